// The container's icon caches: each client icon drawn by a container is kept once per list,
// with its mask and colour images stretched to the list's size, shared by reference count among
// the records and columns that show it. Platform-free: the bitmaps are opaque handles made and
// deleted by an IconBitmapMaker; look-up by icon handle takes constant time.
#pragma once
#include <cstdint>

#include "container/container_settings.h"
#include "frame/pointer_map.h"

namespace tarn::container {

struct IconCacheEntry {
    uint32_t refCount;  // users of the icon
    void* icon;         // the client's icon (the key)
    void* mask;         // AND mask stretched to (cx, cy); 0 at the system size or when unmade
    void* color;        // colour image stretched to (cx, cy), or 0 (monochrome: mask is 2 cy high)
    int32_t cx, cy;     // the entry's size
    IconCacheEntry* next;
    IconCacheEntry* prev;
};

// One list: its entries in the order they were added, and the index by icon handle.
struct IconCache {
    IconCacheEntry* first;
    IconCacheEntry* last;
    uint32_t count;
    PointerMap<IconCacheEntry*> byIcon;  // icon -> entry
};

// What building an entry asks of the drawing side.
class IconBitmapMaker {
public:
    // Makes the stretched images of `icon` at (cx, cy), a dimension of 0 becoming the icon's own;
    // both stay 0 at the system size, for an icon the system rejects, or when a bitmap cannot be
    // made (the entry is then drawn by the system).
    virtual void MakeBitmaps(void* icon, int32_t& cx, int32_t& cy, void*& mask, void*& color) = 0;
    virtual void DeleteBitmap(void* bitmap) = 0;

protected:
    ~IconBitmapMaker() = default;
};

// A new user of `icon`: the entry's count goes up, or a new entry of size (cx, cy) is made.
// 0 for icon 0, or when memory for the entry ran out (nothing changed).
IconCacheEntry* IconCacheAdd(IconCache& cache, void* icon, int32_t cx, int32_t cy, IconBitmapMaker& maker);
// One user fewer; at 0 the entry and its bitmaps go. An icon not in the list is ignored.
void IconCacheRelease(IconCache& cache, void* icon, IconBitmapMaker& maker);
// The entry of `icon`, or 0; never adds.
IconCacheEntry* IconCacheLookup(const IconCache& cache, const void* icon);
// The entry of `icon`, added with (cx, cy) when absent; 0 for icon 0 or no memory.
IconCacheEntry* IconCacheFind(IconCache& cache, void* icon, int32_t cx, int32_t cy, IconBitmapMaker& maker);
// Every entry made again at (cx, cy); an entry already at that size keeps its bitmaps.
void IconCacheResize(IconCache& cache, int32_t cx, int32_t cy, IconBitmapMaker& maker);
// Deletes every entry and its bitmaps; the cache is empty (and all zero) again.
void IconCacheFreeAll(IconCache& cache, IconBitmapMaker& maker);

// ---- sizes ----

struct SystemIconSizes {
    int32_t iconCx, iconCy;    // SM_CXICON, SM_CYICON
    int32_t smallCx, smallCy;  // SM_CXSMICON, SM_CYSMICON
};
struct IconDimensions {
    int32_t cx, cy;
};

// The normal icon size of the views; writes it into iconWidth and iconHeight when it comes from
// the system (CTV_MINI, or neither set).
IconDimensions IconSize(SettingsBlock& info, const SystemIconSizes& system);
// Record icons of iconCache: (iconWidth, iconHeight) when either is above 0, else the system's.
IconDimensions RecordIconSize(const SettingsBlock& info, const SystemIconSizes& system);
// Column cells and titles: the small size under CTV_MINI, else as record icons.
IconDimensions ColumnIconSize(const SettingsBlock& info, const SystemIconSizes& system);
// Record mini icons: the normal size when icons are drawn without CTV_MINI, else the small size.
IconDimensions MiniIconSize(const SettingsBlock& info, const SystemIconSizes& system);
// Icons are drawn with CTV_DRAWICONS, or with neither drawing bit.
bool DrawsIcons(uint32_t viewFlags);

}  // namespace tarn::container
