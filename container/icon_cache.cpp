// Icon cache bookkeeping and the size rules of its lists.
#include "container/icon_cache.h"

#include <cstdlib>

namespace tarn::container {

namespace {

void DeleteEntryBitmaps(IconCacheEntry& entry, IconBitmapMaker& maker) {
    if (entry.mask) maker.DeleteBitmap(entry.mask);
    if (entry.color) maker.DeleteBitmap(entry.color);
    // Cleared so that MakeBitmaps, which leaves both at 0 when it makes nothing, cannot leave a
    // deleted handle behind in IconCacheResize.
    entry.mask = entry.color = nullptr;
}

// A missing neighbour is replaced by the list's own end: removing the only entry sets first and
// last to null. The index and the entry's memory are left to the caller.
void Unlink(IconCache& cache, IconCacheEntry* entry) {
    (entry->prev ? entry->prev->next : cache.first) = entry->next;
    (entry->next ? entry->next->prev : cache.last) = entry->prev;
    --cache.count;
}

}  // namespace

IconCacheEntry* IconCacheAdd(IconCache& cache, void* icon, int32_t cx, int32_t cy, IconBitmapMaker& maker) {
    if (!icon) return nullptr;
    if (IconCacheEntry* entry = IconCacheLookup(cache, icon)) {
        // The existing entry keeps its size; cx and cy count only for a new one.
        ++entry->refCount;
        return entry;
    }
    auto* entry = static_cast<IconCacheEntry*>(std::calloc(1, sizeof(IconCacheEntry)));
    if (!entry) return nullptr;
    // Indexed before it is linked, so a failure here leaves nothing but the entry itself to undo.
    if (!cache.byIcon.Put(icon, entry)) {
        std::free(entry);
        return nullptr;
    }
    *entry = IconCacheEntry{1, icon, nullptr, nullptr, cx, cy, nullptr, cache.last};
    (cache.last ? cache.last->next : cache.first) = entry;
    cache.last = entry;
    ++cache.count;
    // cx and cy are passed by reference: a 0 becomes the icon's own size in the entry. An entry
    // without bitmaps still counts as added.
    maker.MakeBitmaps(icon, entry->cx, entry->cy, entry->mask, entry->color);
    return entry;
}

void IconCacheRelease(IconCache& cache, void* icon, IconBitmapMaker& maker) {
    IconCacheEntry* entry = IconCacheLookup(cache, icon);
    if (!entry || --entry->refCount > 0) return;
    // The index drops its pointer before the entry is freed.
    cache.byIcon.Erase(icon);
    Unlink(cache, entry);
    DeleteEntryBitmaps(*entry, maker);
    std::free(entry);
}

IconCacheEntry* IconCacheLookup(const IconCache& cache, const void* icon) {
    if (!icon) return nullptr;
    return cache.byIcon.Find(icon);
}

IconCacheEntry* IconCacheFind(IconCache& cache, void* icon, int32_t cx, int32_t cy, IconBitmapMaker& maker) {
    // An existing entry gets no new user here, unlike in IconCacheAdd; a new one starts with a
    // count of 1.
    if (IconCacheEntry* entry = IconCacheLookup(cache, icon)) return entry;
    return IconCacheAdd(cache, icon, cx, cy, maker);
}

void IconCacheResize(IconCache& cache, int32_t cx, int32_t cy, IconBitmapMaker& maker) {
    for (IconCacheEntry* entry = cache.first; entry; entry = entry->next) {
        if (entry->cx == cx && entry->cy == cy) continue;
        DeleteEntryBitmaps(*entry, maker);
        entry->cx = cx;
        entry->cy = cy;
        maker.MakeBitmaps(entry->icon, entry->cx, entry->cy, entry->mask, entry->color);
    }
}

void IconCacheFreeAll(IconCache& cache, IconBitmapMaker& maker) {
    for (IconCacheEntry* entry = cache.first; entry;) {
        // Read before the entry is freed. Reference counts play no part here.
        IconCacheEntry* next = entry->next;
        DeleteEntryBitmaps(*entry, maker);
        std::free(entry);
        entry = next;
    }
    cache.byIcon.Release();
    cache = IconCache{};
}

// ---- sizes ----

IconDimensions IconSize(SettingsBlock& info, const SystemIconSizes& system) {
    // The small size replaces whatever was set in info. Without kViewMini the system size is used
    // only when both fields are 0: (48, 0) is returned as it is.
    if (info.viewFlags & kViewMini) {
        info.iconWidth = system.smallCx;
        info.iconHeight = system.smallCy;
    } else if (info.iconWidth == 0 && info.iconHeight == 0) {
        info.iconWidth = system.iconCx;
        info.iconHeight = system.iconCy;
    }
    return IconDimensions{info.iconWidth, info.iconHeight};
}

// Unlike IconSize, this leaves info unchanged.
IconDimensions RecordIconSize(const SettingsBlock& info, const SystemIconSizes& system) {
    if (info.iconWidth > 0 || info.iconHeight > 0) return IconDimensions{info.iconWidth, info.iconHeight};
    return IconDimensions{system.iconCx, system.iconCy};
}

IconDimensions ColumnIconSize(const SettingsBlock& info, const SystemIconSizes& system) {
    if (info.viewFlags & kViewMini) return IconDimensions{system.smallCx, system.smallCy};
    return RecordIconSize(info, system);
}

IconDimensions MiniIconSize(const SettingsBlock& info, const SystemIconSizes& system) {
    if ((info.viewFlags & kViewDrawIcons) && !(info.viewFlags & kViewMini))
        return IconDimensions{system.iconCx, system.iconCy};
    return IconDimensions{system.smallCx, system.smallCy};
}

bool DrawsIcons(uint32_t viewFlags) {
    // Only kViewDrawBitmaps without kViewDrawIcons turns icons off.
    return (viewFlags & kViewDrawIcons) || !(viewFlags & kViewDrawBitmaps);
}

}  // namespace tarn::container
