// The container's drawing steps: owner and background hand-offs, record images and texts, part
// redraws, measuring with the container's font, and icon registration.
#include "container/record_draw.h"

#include <cstdlib>
#include <cstring>

#include "container/cell_value.h"
#include "container/column_cell.h"

#include "frame/gdi_objects.h"
#include "frame/relay.h"
#include "tarnlib.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// The 16-byte image block a full record may point to from treeImages.
struct TreeImages {
    HBITMAP expandedBitmap;
    HBITMAP collapsedBitmap;
    HICON expandedIcon;
    HICON collapsedIcon;
};

// These values index RecordNode::registeredImages. The mini slot belongs to miniIconCache and the
// other three to iconCache, so adding and releasing must choose the cache by the same test.
enum RegisteredSlot { kIconSlot, kMiniIconSlot, kExpandedSlot, kCollapsedSlot, kSlotCount };

cs::SystemIconSizes SystemSizes() {
    return cs::SystemIconSizes{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

// The treeImages field is read only after the full-header check, so a short record gives null just
// like a full record without an image block.
const TreeImages* TreeImagesOf(const RecordNode* node) {
    return IsFullRecord(node) ? static_cast<const TreeImages*>(node->record->treeImages) : nullptr;
}

bool NameTreeWithChildren(const ContainerInstance* self, const RecordNode* node) {
    return cs::IsNameTree(self->info.viewFlags) && node->firstChild && TreeImagesOf(node);
}

// Sets `mini` to tell the caller which cache and which size the returned icon belongs to. It is
// true only when the result came from miniIcon, which also happens without kViewMini when the
// record has no normal icon.
HICON RecordIcon(const ContainerInstance* self, const RecordNode* node, bool& mini) {
    mini = false;
    const RecordHeader* r = node->record;
    if (!IsFullRecord(node)) return static_cast<HICON>(r->icon);
    const uint32_t flags = self->info.viewFlags;
    if (cs::IsTreeView(flags)) {
        if (NameTreeWithChildren(self, node)) {
            const TreeImages* images = TreeImagesOf(node);
            // Anything not marked expanded gets the collapsed icon. RecordBitmap tests both flags
            // instead, and with neither set it falls back to the record's plain bitmap.
            return (node->flags & kRecordExpanded) ? images->expandedIcon : images->collapsedIcon;
        }
        return static_cast<HICON>(r->icon);
    }
    if ((flags & cs::kViewMini) && r->miniIcon) {
        mini = true;
        return static_cast<HICON>(r->miniIcon);
    }
    if (r->icon) return static_cast<HICON>(r->icon);
    mini = r->miniIcon != nullptr;
    return static_cast<HICON>(r->miniIcon);
}

HBITMAP RecordBitmap(const ContainerInstance* self, const RecordNode* node) {
    if (!IsFullRecord(node)) return nullptr;
    const RecordHeader* r = node->record;
    const uint32_t flags = self->info.viewFlags;
    if (cs::IsTreeView(flags)) {
        if (NameTreeWithChildren(self, node)) {
            const TreeImages* images = TreeImagesOf(node);
            if (node->flags & kRecordCollapsed) return images->collapsedBitmap;
            if (node->flags & kRecordExpanded) return images->expandedBitmap;
        }
        return static_cast<HBITMAP>(r->bitmap);
    }
    if ((flags & cs::kViewMini) && r->miniBitmap) return static_cast<HBITMAP>(r->miniBitmap);
    // Outside the tree view each size substitutes for the other: a record with only a mini bitmap
    // still shows it when kViewMini is off.
    return static_cast<HBITMAP>(r->bitmap ? r->bitmap : r->miniBitmap);
}

CursorFrameMode FrameMode(const ContainerInstance* self, bool show) {
    const uint32_t flags = self->info.viewFlags;
    return CursorFrameMode{show, GetFocus() == self->window, cs::IsDetailView(flags),
                           (flags & CTV_OWNERDRAW) != 0};
}

// The owner's handler may have removed the record and freed its node, so `node` is only compared
// as an address and never dereferenced. The caller has to pass a record pointer it saved before
// the call. A null node asks about the container alone.
bool StillThere(const ContainerInstance* self, const RecordNode* node, const RecordHeader* record) {
    return !self->destroyed && (!node || NodeOf(self->records, record) == node);
}

// The image part: a missing image is offered to the owner (unless it was offered already under
// CTV_OWNERDRAW), then looked up again.
bool DrawImagePart(ContainerInstance* self, HDC dc, RecordNode* node, const RECT& imageRect,
                   const RECT& frameRect) {
    // The owner may supply the image during the message instead of drawing, which is why the
    // lookup is repeated after an answer that is neither gone nor drawn.
    ItemImage image = RecordImage(self, node);
    if (!image.entry && !image.bitmap && !(self->info.viewFlags & CTV_OWNERDRAW)) {
        const OwnerAnswer answer = SendOwnerDraw(self, self->window, dc, CTX_ICON, frameRect, node, nullptr);
        if (answer.gone) return false;
        if (answer.drawn) return true;
        image = RecordImage(self, node);
    }
    DrawItemImage(dc, PainterOf(self), image, node->flags, imageRect);
    return true;
}

// False means the container or the record went away while the owner was drawing, so the caller
// must not touch either again. True covers both owner drawing and default drawing.
bool DrawPart(ContainerInstance* self, HDC dc, RecordNode* node, uint32_t parts, UINT itemID,
              const RECT& partRect, const RECT& frameRect) {
    if (self->info.viewFlags & CTV_OWNERDRAW) {
        const OwnerAnswer answer = SendOwnerDraw(self, self->window, dc, itemID, frameRect, node, nullptr);
        if (answer.gone) return false;
        // An owner that reports the part as drawn takes over all of it: text, image and frame bits
        // are then skipped.
        if (answer.drawn) return true;
    }
    if (parts & kPartText) {
        const int32_t align = cs::IsIconView(self->info.viewFlags) ? cs::kAlignCenter : cs::kAlignLeft;
        DrawItemText(dc, PainterOf(self), RecordViewText(self, node), node->flags, partRect, align);
    }
    if ((parts & kPartImage) && !DrawImagePart(self, dc, node, partRect, frameRect)) return false;
    // Frames come after the text and image so that these cannot paint over them. If both frame
    // bits are set, the erase runs last.
    if (parts & kPartShowFrame) DrawFramesOf(self, dc, node, frameRect, true);
    if (parts & kPartEraseFrame) DrawFramesOf(self, dc, node, frameRect, false);
    return true;
}

// A non-null slot is the record of one registration held in a cache. Clearing it after the release
// makes a second call for the same slot do nothing.
void ReleaseSlot(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node, int slot) {
    void*& icon = node->registeredImages[slot];
    if (!icon) return;
    cs::IconCacheRelease(slot == kMiniIconSlot ? self->miniIconCache : self->iconCache, icon, maker);
    icon = nullptr;
}

// The slot is written only once the cache has accepted the icon, so a later ReleaseSlot gives back
// exactly what was added. The slot should be empty on entry, because an icon already noted there
// would be overwritten without being released. A null icon counts as success.
bool RegisterSlot(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node, int slot,
                  void* icon, cs::IconDimensions size) {
    if (!icon) return true;
    cs::IconCache& cache = slot == kMiniIconSlot ? self->miniIconCache : self->iconCache;
    if (!cs::IconCacheAdd(cache, icon, size.cx, size.cy, maker)) return false;
    node->registeredImages[slot] = icon;
    return true;
}

bool IsHandleColumn(const ColumnDescriptor& column) {
    return ColumnCellKind(column.dataFlags) == CellKind::Handle;
}

void* HandleCellOf(const RecordNode* node, const ColumnDescriptor& column) {
    CellValue value;
    // A cell that cannot be read gives null, which AddCellIcon treats as nothing to register, not
    // as a failure.
    if (!ReadCell(node->record, node->blockBytes, &column, value)) return nullptr;
    return reinterpret_cast<void*>(value.raw);
}

}  // namespace

// The handle-cell icons one record registered, one per column.
struct CellIcon {
    // Columns are matched by address, so an entry has to be released while its descriptor still
    // exists.
    const ColumnDescriptor* column;
    // The handle as it was when registered. Releases use this copy rather than the cell, whose
    // value may have changed since.
    void* icon;
};
// Owned by RecordNode::cellIcons and created with the first icon, so records without handle cells
// carry only a null pointer. The list and its items are two separate heap blocks, both freed by
// ReleaseCellIcons.
struct CellIconList {
    uint32_t count;
    uint32_t capacity;
    CellIcon* items;
};

namespace {

// The returned pointer is good only until the list changes: an append may move the items, and a
// removal may put another entry in the same place.
CellIcon* FindCellIcon(RecordNode* node, const ColumnDescriptor* column) {
    CellIconList* list = node->cellIcons;
    for (uint32_t i = 0; list && i < list->count; ++i)
        if (list->items[i].column == column) return &list->items[i];
    return nullptr;
}

bool AppendCellIcon(RecordNode* node, const ColumnDescriptor* column, void* icon) {
    CellIconList*& list = node->cellIcons;
    if (!list && !(list = static_cast<CellIconList*>(std::calloc(1, sizeof(CellIconList))))) return false;
    if (list->count == list->capacity) {
        // Capacity goes 2, 4, 8 and so on. If realloc fails, the old items and capacity stay in
        // place and the list can still be released normally.
        const uint32_t capacity = list->capacity ? list->capacity * 2 : 2;
        auto* items = static_cast<CellIcon*>(std::realloc(list->items, capacity * sizeof(CellIcon)));
        if (!items) return false;
        list->items = items;
        list->capacity = capacity;
    }
    list->items[list->count++] = CellIcon{column, icon};
    return true;
}

// Registers the icon of the node's cell in `column` once; true when there is nothing to register.
bool AddCellIcon(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node,
                 const ColumnDescriptor& column) {
    // An icon already noted for this column is not added to the cache again, so each entry in the
    // list stands for exactly one cache registration.
    if (!IsHandleColumn(column) || FindCellIcon(node, &column)) return true;
    void* icon = HandleCellOf(node, column);
    if (!icon) return true;
    const cs::IconDimensions size = cs::ColumnIconSize(self->info, SystemSizes());
    if (!cs::IconCacheAdd(self->iconCache, icon, size.cx, size.cy, maker)) return false;
    if (AppendCellIcon(node, &column, icon)) return true;
    // Without a list entry nothing would remember this registration, so it is taken back at once.
    cs::IconCacheRelease(self->iconCache, icon, maker);
    return false;
}

// The last entry is moved into the gap, so removal does not keep the order of the list. With a
// single entry it is copied onto itself and the count drops to 0.
void ReleaseCellIcon(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node,
                     const ColumnDescriptor* column) {
    CellIcon* item = FindCellIcon(node, column);
    if (!item) return;
    cs::IconCacheRelease(self->iconCache, item->icon, maker);
    *item = node->cellIcons->items[--node->cellIcons->count];
}

void ReleaseCellIcons(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node) {
    CellIconList* list = node->cellIcons;
    if (!list) return;
    for (uint32_t i = 0; i < list->count; ++i) cs::IconCacheRelease(self->iconCache, list->items[i].icon, maker);
    std::free(list->items);
    std::free(list);
    node->cellIcons = nullptr;
}

bool AddRecordCellIcons(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node) {
    // Only top-level records have cell icons registered. The column hooks keep the same rule by
    // walking firstNode through `next` without descending into children.
    if (node->parent) return true;
    // A failure leaves the icons of earlier columns in the list, and RegisterRecordImages then
    // releases them.
    for (const ColumnDescriptor* c = self->columns.columnList; c; c = NextColumn(c))
        if (!AddCellIcon(self, maker, node, *c)) return false;
    return true;
}

// The title icon is read from the column again, not from a saved copy, so titleData must still
// hold the handle that was registered. Cells go through each node's list, and records without an
// entry for the column are passed over.
void ReleaseColumnIcons(ContainerInstance* self, cs::IconBitmapMaker& maker, const ColumnDescriptor& column) {
    if ((column.titleFlags & CTC_HANDLE) && column.titleData)
        cs::IconCacheRelease(self->iconCache, const_cast<void*>(column.titleData), maker);
    if (!IsHandleColumn(column)) return;
    for (RecordNode* node = self->records.firstNode; node; node = node->next)
        ReleaseCellIcon(self, maker, node, &column);
}

// A column's title icon and its cells' icons in every top-level record; on a failure nothing of
// the column stays registered.
bool AddColumnIcons(void* context, const ColumnDescriptor& column) {
    auto* self = static_cast<ContainerInstance*>(context);
    ContainerIconMaker maker(self->window);
    if ((column.titleFlags & CTC_HANDLE) && column.titleData) {
        const cs::IconDimensions size = cs::ColumnIconSize(self->info, SystemSizes());
        // Nothing of the column is registered yet at this point, so this failure needs no undo.
        if (!cs::IconCacheAdd(self->iconCache, const_cast<void*>(column.titleData), size.cx, size.cy, maker.get()))
            return false;
    }
    for (RecordNode* node = self->records.firstNode; node; node = node->next) {
        if (!AddCellIcon(self, maker.get(), node, column)) {
            // The undo walks all top-level records, including those not reached yet. These have no
            // entry for the column, so nothing is released for them.
            ReleaseColumnIcons(self, maker.get(), column);
            return false;
        }
    }
    return true;
}

void ReleaseColumnIconsHook(void* context, const ColumnDescriptor& column) {
    auto* self = static_cast<ContainerInstance*>(context);
    ContainerIconMaker maker(self->window);
    ReleaseColumnIcons(self, maker.get(), column);
}

// Width and height fall back to the text height independently: with treeIconWidth 0,
// treeIconHeight 12 and a text height of 16 the result is 16 by 12. The font therefore has to be
// measured before this is called, and a font change can alter the size.
cs::IconDimensions TreeButtonSize(const ContainerInstance* self) {
    const int32_t cx = self->info.treeIconWidth > 0 ? self->info.treeIconWidth : self->metrics.textHeight;
    const int32_t cy = self->info.treeIconHeight > 0 ? self->info.treeIconHeight : self->metrics.textHeight;
    return cs::IconDimensions{cx, cy};
}

}  // namespace

ItemPainter PainterOf(const ContainerInstance* self) {
    const TextMetrics& m = self->metrics;
    return ItemPainter{self->textColor, self->backColor, self->selTextColor, self->selBackColor, self->font,
                       cs::FontMetrics{m.avgCharWidth, m.textHeight, m.lineHeight}};
}

// ---- hand-offs ----

OwnerAnswer SendOwnerDraw(ContainerInstance* self, HWND painted, HDC dc, UINT itemID, const RECT& rect,
                          RecordNode* node, ColumnDescriptor* column) {
    // Saved before the message goes out, because afterwards the node may be gone and StillThere
    // needs the record to look it up.
    RecordHeader* record = node ? node->record : nullptr;
    SyncRecord(node);
    // This lives on the stack and the item points to it through itemData, so the owner may use it
    // only while it handles the message.
    OwnerDrawItemData data{reinterpret_cast<ContainerRecord*>(record), reinterpret_cast<ColumnInfo*>(column)};
    const UINT id = static_cast<UINT>(GetDlgCtrlID(self->window));
    // itemID carries the CTX_ code of the part being drawn. The two zeros are itemAction and
    // itemState, so the owner gets no selection or focus state through them.
    DRAWITEMSTRUCT item{TARN_ODT_CONTAINER, id, itemID, 0, 0, painted, dc, rect,
                        reinterpret_cast<ULONG_PTR>(&data)};
    LRESULT drawn = 0;
    {
        // The owner may select its own objects or change colours in the DC, and leaving this scope
        // restores them before default drawing continues. If the state cannot be saved, the owner
        // is not asked and the answer is neither drawn nor gone.
        gdi::SavedState saved(dc);
        if (!saved) return OwnerAnswer{false, false};
        drawn = SendControlMessage(GetParent(self->window), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
    }
    // The column is looked up by address as well, since the handler may have removed it while the
    // record stayed.
    const bool gone = !StillThere(self, node, record) || (column && !self->columns.Contains(column));
    return OwnerAnswer{drawn != 0, gone};
}

// False means only that the container was destroyed while the message was handled, and the caller
// must stop painting. Filling the area here and leaving it to the receiver of the message both
// return true.
bool PaintBackground(ContainerInstance* self, HWND painted, HDC dc, const RECT& rect) {
    if (self->info.viewFlags & CTV_OWNERBACKGROUND) {
        BackgroundPaintInfo info{painted, dc, rect, static_cast<DWORD>(GetDlgCtrlID(painted))};
        // The message goes to the container's own window even when `painted` is another one. The
        // receiver learns the real target from the info block, which is valid only during the
        // call.
        const LRESULT answer = SendMessageA(self->window, CTM_PAINTBACKGROUND, reinterpret_cast<WPARAM>(&info), 0);
        if (self->destroyed) return false;
        if (answer) return true;
    }
    RECT area = rect;
    // Outside the detail view the fill reaches one pixel further up and to the right: a rect of
    // left 10, top 20, right 110, bottom 60 is filled as 10, 19, 111, 60.
    if (painted == self->window && !cs::IsDetailView(self->info.viewFlags)) {
        --area.top;
        ++area.right;
    }
    gdi::FillSolid(dc, area, self->backColor);
    return true;
}

// ---- what a record shows ----

bool IsFullRecord(const RecordNode* node) {
    return node->fullHeader && node->record->cb == kFullHeaderSize;
}

const char* RecordViewText(const ContainerInstance* self, const RecordNode* node) {
    const RecordHeader* r = node->record;
    // A short record has a single text, so iconText serves every view.
    if (!IsFullRecord(node)) return r->iconText;
    const uint32_t flags = self->info.viewFlags;
    if (cs::IsTreeView(flags)) return r->treeText;
    switch (cs::CurrentView(flags)) {
        case cs::View::NameText: return (flags & cs::kViewName) ? r->name : r->text;
        case cs::View::Icon:
        case cs::View::Detail:
        case cs::View::Tree: break;
    }
    return r->iconText;
}

// Returns a cache entry or a bitmap, never both, and an empty image when the record has no icon.
// An icon that was never registered is still handled, through IconCacheFind at the end.
ItemImage RecordImage(ContainerInstance* self, const RecordNode* node) {
    if (!cs::DrawsIcons(self->info.viewFlags)) return ItemImage{nullptr, RecordBitmap(self, node)};
    bool mini = false;
    HICON icon = RecordIcon(self, node, mini);
    if (!icon) return ItemImage{};
    cs::IconCache& cache = mini ? self->miniIconCache : self->iconCache;
    // The plain lookup comes first because a hit needs neither the system metrics nor an icon
    // maker, and this runs for each image drawn.
    if (const cs::IconCacheEntry* entry = cs::IconCacheLookup(cache, icon)) return ItemImage{entry, nullptr};
    ContainerIconMaker maker(self->window);
    const cs::SystemIconSizes system = SystemSizes();
    const cs::IconDimensions size = mini ? cs::MiniIconSize(self->info, system) : cs::RecordIconSize(self->info, system);
    return ItemImage{cs::IconCacheFind(cache, icon, size.cx, size.cy, maker.get()), nullptr};
}

bool DrawRecordTextPart(ContainerInstance* self, HDC dc, RecordNode* node, uint32_t parts,
                        const RECT& textRect, const RECT& frameRect) {
    // Masking out the image bit keeps the image from being drawn into the text rectangle. The
    // frame bits pass through, so a text redraw can also show or erase the frame.
    return DrawPart(self, dc, node, parts & ~kPartImage, CTX_TEXT, textRect, frameRect);
}

bool DrawRecordImagePart(ContainerInstance* self, HDC dc, RecordNode* node, uint32_t parts,
                         const RECT& imageRect, const RECT& frameRect) {
    return DrawPart(self, dc, node, parts & ~kPartText, CTX_ICON, imageRect, frameRect);
}

void DrawFramesOf(ContainerInstance* self, HDC dc, const RecordNode* node, const RECT& rect, bool show) {
    DrawRecordFrames(dc, PainterOf(self), node->flags, rect, FrameMode(self, show));
}

// ---- measuring ----

ContainerTextMeasurer::~ContainerTextMeasurer() {
    if (!dc_) return;
    // The DC's earlier font goes back before the DC is released, so self's font is not left
    // selected in it.
    if (oldFont_) SelectObject(dc_, oldFont_);
    ReleaseDC(self_->window, dc_);
}

int32_t ContainerTextMeasurer::LineWidth(const char* line, size_t length) {
    const cs::AdvanceTable& table = self_->metrics.advances;
    // With an exact table, widths are sums of stored advances and no DC is fetched. Otherwise the
    // first line measured fetches one, and it is kept for later lines until the destructor runs.
    if (table.exact) return cs::TableLineWidth(table, line, length);
    if (!dc_) {
        dc_ = GetDC(self_->window);
        if (dc_ && self_->font) oldFont_ = SelectObject(dc_, self_->font);
    }
    return GdiLineMeasurer(dc_).LineWidth(line, length);
}

void MeasureContainerFontWidths(ContainerInstance* self, HDC dc) {
    // The font must stay selected for both reads below: the metrics and the advance table have to
    // describe the same font.
    gdi::Selected font(dc, self->font);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(dc, &tm)) {
        TextMetrics& m = self->metrics;
        m.avgCharWidth = tm.tmAveCharWidth;
        m.textHeight = tm.tmHeight;
        m.ascent = tm.tmAscent;
        m.descent = tm.tmDescent;
        m.externalLeading = tm.tmExternalLeading;
        // Text height plus external leading: ascent 13, descent 3 and leading 1 give a line height
        // of 17 with a text height of 16. If GetTextMetricsA fails, the earlier values all stay.
        m.lineHeight = tm.tmAscent + tm.tmDescent + tm.tmExternalLeading;
    }
    ReadAdvanceTable(dc, self->metrics.advances);
}

bool MeasureContainerText(const ContainerInstance* self, HDC dc, const char* text, uint32_t options,
                          int32_t minWidth, cs::TextSize& size) {
    TableLineMeasurer measurer(self->metrics.advances, dc);
    return MeasureContainerText(self, measurer, text, options, minWidth, size);
}

bool MeasureContainerText(const ContainerInstance* self, cs::LineMeasurer& measurer, const char* text,
                          uint32_t options, int32_t minWidth, cs::TextSize& size) {
    const TextMetrics& m = self->metrics;
    return cs::MeasureText(text, options, minWidth, cs::FontMetrics{m.avgCharWidth, m.textHeight, m.lineHeight},
                           measurer, size);
}

// ---- registration ----

ContainerIconMaker::~ContainerIconMaker() {
    // The inner maker was built on dc_, so it has to be destroyed before the DC is released.
    maker_.reset();
    if (dc_) ReleaseDC(window_, dc_);
}

void ContainerIconMaker::MakeBitmaps(void* icon, int32_t& cx, int32_t& cy, void*& mask, void*& color) {
    // The DC and the inner maker are created with the first bitmap actually needed, so a pass that
    // finds every icon cached, or only releases icons, takes no DC.
    if (!maker_) {
        dc_ = GetDC(window_);
        maker_.emplace(dc_);
    }
    maker_->MakeBitmaps(icon, cx, cy, mask, color);
}

void ContainerIconMaker::DeleteBitmap(void* bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

namespace {

// The record's icon, mini icon or tree-descriptor icons: most records of a large load have none,
// and are then passed without asking the system for its icon sizes.
bool NamesAnIcon(const RecordNode* node) {
    const RecordHeader* r = node->record;
    return r->icon || (IsFullRecord(node) && (r->miniIcon || TreeImagesOf(node)));
}

// Stops at the first failure and leaves the slots filled so far. RegisterRecordImages clears them.
bool RegisterOwnIcons(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node) {
    const cs::SystemIconSizes system = SystemSizes();
    const cs::IconDimensions iconSize = cs::RecordIconSize(self->info, system);
    const RecordHeader* r = node->record;
    bool ok = RegisterSlot(self, maker, node, kIconSlot, r->icon, iconSize);
    if (ok && IsFullRecord(node)) {
        ok = RegisterSlot(self, maker, node, kMiniIconSlot, r->miniIcon, cs::MiniIconSize(self->info, system));
        if (const TreeImages* images = TreeImagesOf(node); ok && images) {
            ok = RegisterSlot(self, maker, node, kExpandedSlot, images->expandedIcon, iconSize) &&
                 RegisterSlot(self, maker, node, kCollapsedSlot, images->collapsedIcon, iconSize);
        }
    }
    return ok;
}

}  // namespace

// All or nothing for one node: on false, neither its slots nor its cell list hold a registration.
// The node must come in without any, because the slots are overwritten and the failure path
// releases whatever the node holds. When the view draws no icons this succeeds without
// registering.
bool RegisterRecordImages(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node) {
    if (!cs::DrawsIcons(self->info.viewFlags)) return true;
    const bool ok = (!NamesAnIcon(node) || RegisterOwnIcons(self, maker, node)) && AddRecordCellIcons(self, maker, node);
    if (!ok) ReleaseRecordImages(self, maker, node);
    return ok;
}

// Reads only registeredImages and cellIcons of the node, and does nothing where both are empty.
// RefreshRecordImages depends on this when it passes a temporary node.
void ReleaseRecordImages(ContainerInstance* self, cs::IconBitmapMaker& maker, RecordNode* node) {
    for (int slot = 0; slot < kSlotCount; ++slot) ReleaseSlot(self, maker, node, slot);
    ReleaseCellIcons(self, maker, node);
}

bool RegisterAllRecordImages(ContainerInstance* self) {
    ContainerIconMaker maker(self->window);
    for (RecordNode* node = self->records.firstNode; node; node = NextInTree(node)) {
        // Releasing first empties the slots RegisterRecordImages needs empty. On a failure the
        // nodes before this one keep their new icons, this one has none, and the later ones still
        // hold their old registrations.
        ReleaseRecordImages(self, maker.get(), node);
        if (!RegisterRecordImages(self, maker.get(), node)) return false;
    }
    return true;
}

void ReleaseAllRecordImages(ContainerInstance* self) {
    ContainerIconMaker maker(self->window);
    for (RecordNode* node = self->records.firstNode; node; node = NextInTree(node))
        ReleaseRecordImages(self, maker.get(), node);
}

ColumnIconHooks ColumnIconHooksFor(ContainerInstance* self) {
    // The instance travels as the untyped context that both hooks cast back, so it must outlive
    // any use of the returned hooks.
    return ColumnIconHooks{self, AddColumnIcons, ReleaseColumnIconsHook};
}

void ResizeRecordIconCaches(ContainerInstance* self) {
    ContainerIconMaker maker(self->window);
    const cs::SystemIconSizes system = SystemSizes();
    const cs::IconDimensions size = cs::IconSize(self->info, system);
    cs::IconCacheResize(self->iconCache, size.cx, size.cy, maker.get());
    const cs::IconDimensions mini = cs::MiniIconSize(self->info, system);
    cs::IconCacheResize(self->miniIconCache, mini.cx, mini.cy, maker.get());
}

void ResizeTreeIcons(ContainerInstance* self) {
    ContainerIconMaker maker(self->window);
    const cs::IconDimensions size = TreeButtonSize(self);
    cs::IconCacheResize(self->treeIconCache, size.cx, size.cy, maker.get());
}

void RegisterTreeButtonIcons(ContainerInstance* self, HICON expanded, HICON collapsed) {
    ContainerIconMaker maker(self->window);
    const cs::IconDimensions size = TreeButtonSize(self);
    cs::IconCacheAdd(self->treeIconCache, expanded, size.cx, size.cy, maker.get());
    cs::IconCacheAdd(self->treeIconCache, collapsed, size.cx, size.cy, maker.get());
}

void ReleaseTreeButtonIcons(ContainerInstance* self, HICON expanded, HICON collapsed) {
    ContainerIconMaker maker(self->window);
    cs::IconCacheRelease(self->treeIconCache, expanded, maker.get());
    cs::IconCacheRelease(self->treeIconCache, collapsed, maker.get());
}

// Works on the caches alone. Nodes keep their slots and cell lists, and the heap blocks of those
// lists are freed only through ReleaseCellIcons.
void FreeIconCaches(ContainerInstance* self) {
    ContainerIconMaker maker(self->window);
    cs::IconCacheFreeAll(self->iconCache, maker.get());
    cs::IconCacheFreeAll(self->miniIconCache, maker.get());
    cs::IconCacheFreeAll(self->treeIconCache, maker.get());
}

// ---- insertion and removal ----

namespace {

// The next node of an inserted chain, following the records' chain.
RecordNode* NextInChain(const ContainerInstance* self, const RecordNode* node) {
    return NodeOf(self->records, node->record->nextRecord);
}

}  // namespace

// On false the failing node has been cleaned up, but the nodes before it keep their registrations,
// so the caller has to release those when it abandons the insertion.
bool RegisterInsertedImages(ContainerInstance* self, RecordNode* first, uint32_t count) {
    if (!cs::DrawsIcons(self->info.viewFlags)) return true;
    ContainerIconMaker maker(self->window);
    RecordNode* node = first;
    for (uint32_t i = 0; i < count && node; ++i, node = NextInChain(self, node))
        if (!RegisterRecordImages(self, maker.get(), node)) return false;
    return true;
}

namespace {

// The height of a detail row of `node`: its tallest visible cell (a handle cell is an icon high).
int32_t RowHeightOf(const ContainerInstance* self, cs::LineMeasurer& measurer, const RecordNode* node) {
    int32_t height = 0;
    for (const ColumnDescriptor* c = self->columns.firstVisibleColumn; c; c = NextVisibleColumn(c)) {
        int32_t cell = 0;
        // A handle cell counts with the column icon height even when its handle is null, so row
        // height does not depend on which icons are present.
        if (c->dataFlags & CTC_HANDLE) {
            cell = cs::ColumnIconSize(self->info, SystemSizes()).cy;
        } else {
            const cs::CellShown value = cs::ColumnCellValue(self->intl, node, c);
            cs::TextSize size{0, 0};
            MeasureContainerText(self, measurer, cs::CellText(value), cs::kMeasureEmptyLine, 0, size);
            cell = size.height;
        }
        if (cell > height) height = cell;
    }
    return height;
}

void MeasureViewTexts(ContainerInstance* self, cs::LineMeasurer& measurer, RecordNode* first, uint32_t count) {
    const uint32_t flags = self->info.viewFlags;
    const bool icon = cs::IsIconView(flags);
    const uint32_t options = icon ? cs::kMeasureMinWidth : cs::kMeasureEmptyLine;
    // In the icon view a text box is measured with the record icon's width as its minimum, while
    // the other views pass 0.
    const int32_t minWidth = icon ? cs::RecordIconSize(self->info, SystemSizes()).cx : 0;
    RecordNode* node = first;
    for (uint32_t i = 0; i < count && node; ++i, node = NextInChain(self, node)) {
        // Starts from the node's current box, so a dimension that measuring does not write keeps
        // its earlier value.
        cs::TextSize size{node->textBoxWidth, node->textBoxHeight};
        MeasureContainerText(self, measurer, RecordViewText(self, node), options, minWidth, size);
        node->textBoxWidth = size.width;
        node->textBoxHeight = size.height;
    }
}

}  // namespace

void MeasureInsertedTexts(ContainerInstance* self, RecordNode* first, uint32_t count) {
    // One measurer serves both passes, so at most one DC is fetched however many records are
    // inserted.
    ContainerTextMeasurer measurer(self);
    if (!cs::IsDetailView(self->info.viewFlags)) MeasureViewTexts(self, measurer, first, count);
    RecordNode* node = first;
    for (uint32_t i = 0; i < count && node; ++i, node = NextInChain(self, node)) {
        // Children and filtered records do not count for the detail row height, so the search goes
        // on to the next node of the chain.
        if (node->parent || IsFiltered(node)) continue;
        const int32_t height = RowHeightOf(self, measurer, node);
        // The stored height only grows here: with 18 stored, a row of 16 changes nothing and a row
        // of 22 raises it to 22.
        if (height > self->records.tallestRowHeight) self->records.tallestRowHeight = height;
        // Only the first record that qualifies is measured, so a large insertion costs one row.
        // The later records do not affect tallestRowHeight here.
        break;
    }
}

void ReleaseSubtreeImages(ContainerInstance* self, RecordNode* node) {
    ContainerIconMaker maker(self->window);
    // Walks the subtree parent first, without recursion. For A with children B and C, and D under
    // B, the order is A, B, D, C. The siblings of `node` are never visited.
    for (RecordNode* n = node; n;) {
        ReleaseRecordImages(self, maker.get(), n);
        if (n->firstChild) {
            n = n->firstChild;
            continue;
        }
        while (n != node && !n->next) n = n->parent;
        // The climb above ends either at a node with a next sibling or back at the root. Reaching
        // the root means the subtree is done, which also covers a root without children.
        n = n == node ? nullptr : n->next;
    }
}

// Registers each record's current icons before releasing the previous ones, so an icon present in
// both sets never loses its registration in between.
void RefreshRecordImages(ContainerInstance* self, const PodArray<RecordNode*>& nodes) {
    if (!cs::DrawsIcons(self->info.viewFlags)) return;
    ContainerIconMaker maker(self->window);
    for (RecordNode* node : nodes) {
        // A temporary node that carries the old registrations. Only its slots and cell list are
        // filled in, as ReleaseRecordImages reads nothing else.
        RecordNode before{};
        std::memcpy(before.registeredImages, node->registeredImages, sizeof node->registeredImages);
        before.cellIcons = node->cellIcons;
        // The real node has to look unregistered: otherwise AddCellIcon would skip columns it
        // finds in the old list, and a failed registration would release the old icons too.
        std::memset(node->registeredImages, 0, sizeof node->registeredImages);
        node->cellIcons = nullptr;
        // On failure the new slots and the new list have already been released, so putting the old
        // pointers back loses nothing.
        if (!RegisterRecordImages(self, maker.get(), node)) {
            // Keep what the record showed before rather than nothing.
            std::memcpy(node->registeredImages, before.registeredImages, sizeof node->registeredImages);
            node->cellIcons = before.cellIcons;
            continue;
        }
        // Gives back the old registrations and frees the old cell list, which only `before` still
        // points to.
        ReleaseRecordImages(self, maker.get(), &before);
    }
}
