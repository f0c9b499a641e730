// A container's own drawing steps over the shared pieces of item_draw.h: its painter, the owner
// draw and background hand-offs, the image and text a record shows in the current view, redrawing
// one part of a record, text measuring with the container's font, and the registration of record,
// column and tree icons in the container's icon caches. Window-side.
#pragma once
#include <windows.h>

#include <optional>

#include "container/container_instance.h"
#include "container/item_draw.h"
#include "container/record_array.h"

// The colours, font and metrics of the container.
ItemPainter PainterOf(const ContainerInstance* self);

// ---- hand-offs inside paint loops ----

// The parent may remove records or destroy the container while it answers: `gone` says the
// container was destroyed, or the record or column left it, and the caller stops drawing.
struct OwnerAnswer {
    bool drawn;
    bool gone;
};
// WM_DRAWITEM to the parent for one part (itemID CTX_ICON, CTX_TEXT, CTX_TREEBUTTON, or 0 for a
// cell or title); the record's header is refreshed from its node first.
OwnerAnswer SendOwnerDraw(ContainerInstance* self, HWND painted, HDC dc, UINT itemID, const RECT& rect,
                          RecordNode* node, ColumnDescriptor* column);
// The background of `rect` in `painted` (the container or one of its child windows): offered to a
// window procedure in front of the container under CTV_OWNERBACKGROUND, else filled with backColor
// (outside the detail view the container's own area grows one pixel up and one to the right).
// False when the container was destroyed meanwhile.
bool PaintBackground(ContainerInstance* self, HWND painted, HDC dc, const RECT& rect);

// ---- what a record shows ----

// True when the record's block holds the whole 56-byte header and says so.
bool IsFullRecord(const RecordNode* node);
// The record's text in the current view: the icon-view text of a short record and in the icon and
// detail views, else the tree text, the name or the text of the tree, name and text views.
const char* RecordViewText(const ContainerInstance* self, const RecordNode* node);
// The icon (from the caches) or bitmap the record shows in the current view; neither when none.
ItemImage RecordImage(ContainerInstance* self, const RecordNode* node);

// Parts of DrawRecordPart.
constexpr uint32_t kPartImage = 1;
constexpr uint32_t kPartText = 2;
constexpr uint32_t kPartShowFrame = 4;
constexpr uint32_t kPartEraseFrame = 8;
// Redraws parts of one record in the icon, name, text or tree view: under CTV_OWNERDRAW the part
// is offered to the owner first (rcItem = frameRect); the text with the record's flags, centred in
// the icon view; the image, a missing one offered to the owner; then the frames on frameRect.
// False when the container or the record went away meanwhile.
bool DrawRecordTextPart(ContainerInstance* self, HDC dc, RecordNode* node, uint32_t parts,
                        const RECT& textRect, const RECT& frameRect);
bool DrawRecordImagePart(ContainerInstance* self, HDC dc, RecordNode* node, uint32_t parts,
                         const RECT& imageRect, const RECT& frameRect);
// The frames a view draws where it draws the record's cursor frame.
void DrawFramesOf(ContainerInstance* self, HDC dc, const RecordNode* node, const RECT& rect, bool show);

// ---- measuring ----

// Reads the metrics and single-byte widths of the container's font (creation, WM_SETFONT).
void MeasureContainerFontWidths(ContainerInstance* self, HDC dc);
// Measures the lines of a run of texts with the container's font: from the font's advance table
// when it is exact, so a run takes no device context; the first line the table cannot measure
// takes the container's context with the font selected, kept until the measurer goes.
class ContainerTextMeasurer final : public tarn::container::LineMeasurer {
public:
    explicit ContainerTextMeasurer(const ContainerInstance* self) : self_(self) {}
    ~ContainerTextMeasurer();
    ContainerTextMeasurer(const ContainerTextMeasurer&) = delete;
    ContainerTextMeasurer& operator=(const ContainerTextMeasurer&) = delete;
    int32_t LineWidth(const char* line, size_t length) override;

private:
    const ContainerInstance* self_;
    HDC dc_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};
// Measures a text with the container's font, through `measurer` or on `dc`, which has that font
// selected. Returns false, leaving `size` alone, for an empty text without options.
bool MeasureContainerText(const ContainerInstance* self, tarn::container::LineMeasurer& measurer, const char* text,
                          uint32_t options, int32_t minWidth, tarn::container::TextSize& size);
bool MeasureContainerText(const ContainerInstance* self, HDC dc, const char* text, uint32_t options,
                          int32_t minWidth, tarn::container::TextSize& size);

// ---- icon registration ----

// The icon maker of a run of registrations: the container's device context is taken when the
// first entry is built, so a run that only counts up entries already made takes none.
class ContainerIconMaker final : public tarn::container::IconBitmapMaker {
public:
    explicit ContainerIconMaker(HWND window) : window_(window) {}
    ~ContainerIconMaker();
    ContainerIconMaker(const ContainerIconMaker&) = delete;
    ContainerIconMaker& operator=(const ContainerIconMaker&) = delete;
    tarn::container::IconBitmapMaker& get() { return *this; }
    void MakeBitmaps(void* icon, int32_t& cx, int32_t& cy, void*& mask, void*& color) override;
    void DeleteBitmap(void* bitmap) override;

private:
    HWND window_;
    HDC dc_ = nullptr;
    std::optional<GdiIconBitmapMaker> maker_;
};

// Registers the record's icon, mini icon, tree-descriptor icons and (at the top level) handle-cell
// icons while icons are drawn, and remembers them in the node. False, with nothing of this node registered, when an entry cannot
// be made.
bool RegisterRecordImages(ContainerInstance* self, tarn::container::IconBitmapMaker& maker, RecordNode* node);
// Releases exactly what the node registered.
void ReleaseRecordImages(ContainerInstance* self, tarn::container::IconBitmapMaker& maker, RecordNode* node);
// Every record of the container, tree included (a change of the drawing mode).
bool RegisterAllRecordImages(ContainerInstance* self);
void ReleaseAllRecordImages(ContainerInstance* self);
// The column store's hooks: a column's handle title and its cells in the top-level records.
ColumnIconHooks ColumnIconHooksFor(ContainerInstance* self);
// The icon and mini-icon caches remade at the current sizes; the tree cache at the tree icon size.
void ResizeRecordIconCaches(ContainerInstance* self);
void ResizeTreeIcons(ContainerInstance* self);
void RegisterTreeButtonIcons(ContainerInstance* self, HICON expanded, HICON collapsed);
void ReleaseTreeButtonIcons(ContainerInstance* self, HICON expanded, HICON collapsed);
// Destruction: every entry of the three caches and its bitmaps.
void FreeIconCaches(ContainerInstance* self);

// ---- insertion and removal ----

// The icons of `count` newly inserted records, the chain from `first`, children included.
// False at the first entry that cannot be made (the records before it stay registered).
bool RegisterInsertedImages(ContainerInstance* self, RecordNode* first, uint32_t count);
// The new records' texts measured for the current view (icon view: at least the icon's width plus
// 3; name, text and tree views: one line high when empty; the detail view measures its cells at
// layout), and the detail row of the first new unfiltered top-level record: its tallest visible
// cell raises the store's tallestRowHeight.
void MeasureInsertedTexts(ContainerInstance* self, RecordNode* first, uint32_t count);
// CTM_INVALIDATERECORD: the records' icons registered again from what they say now; the entries
// they held before are released afterwards, so an icon that stays keeps its stretched images.
void RefreshRecordImages(ContainerInstance* self, const PodArray<RecordNode*>& nodes);
// Releases the images of a removed node and of all its descendants.
void ReleaseSubtreeImages(ContainerInstance* self, RecordNode* node);
