// Record emphasis and selection over the record store, free of the platform. Every operation
// changes node flags and the selection bookkeeping of the store (cursor, anchor, range end, press
// record, add mode and drag flags) and yields the list of emphasis changes in the order they were
// made; the window layer then notifies the owner and repaints from that list, re-checking each
// record first, since the owner may change the container while it is being told.
#pragma once
#include <cstdint>

#include "container/record_array.h"
#include "container/record_store.h"

// Bits a client may set or clear with the set-emphasis message; at least one must be asked for.
constexpr uint32_t kSettableEmphasis = kRecordSelected | kRecordCursored | kRecordInUse | kRecordPicked;
constexpr uint32_t kTreeStateBits = kRecordExpanded | kRecordCollapsed;
// The emphasis proper: what the assign operation replaces.
constexpr uint32_t kEmphasisBits = kRecordSelected | kRecordTarget | kRecordCursored | kRecordInUse |
                                   kRecordPicked;

enum class SelectionType : uint8_t { Single, Extended, Multiple };
// The views as selection sees them: the icon workspace, the lists (name, text, detail), the tree.
enum class SelectionView : uint8_t { Icon, List, Tree };

struct SelectionRules {
    SelectionType type = SelectionType::Single;
    SelectionView view = SelectionView::Icon;
};
// From the window style (CTS_MULTIPLESEL wins over CTS_EXTENDEDSEL) and the view flags.
SelectionRules SelectionRulesOf(uint32_t style, uint32_t viewFlags);
// The bits that only the cursored record may carry: the cursor, and the selection too under single
// selection and in the tree view.
uint32_t ExclusiveBits(const SelectionRules& rules);

// One change of one record's flags.
struct EmphasisChange {
    RecordHeader* record;  // looked up again before the change is reported
    uint32_t oldFlags;
    uint32_t newFlags;
    bool notify;   // the owner is told (changes that touch the filter bit are not reported)
    bool repaint;  // the record is redrawn (never a filtered one)
};

struct SelectionOutcome {
    PodArray<EmphasisChange> changes;
    RecordNode* makeVisible = nullptr;  // the view scrolls this record into sight (cursor keys)
    bool addModeStarted = false;        // the window starts the blink timer
    bool addModeEnded = false;          // the window stops it and redraws the cursored record
    bool captureMouse = false;          // drag selection begins: the window takes the capture
    bool releaseMouse = false;
    bool bandStarted = false;           // the rubber band is out: the window draws it
    bool incomplete = false;            // a change could not be listed (memory): repaint all
};

// The state one selection step works on. `stateFlags` is the container's state word (add mode,
// blinking, swipe and drag bits).
struct SelectionStep {
    RecordStore& store;
    SelectionRules rules;
    uint32_t& stateFlags;
    SelectionOutcome& out;
};

// The state word bits selection keeps.
using tarn::container::kAddMode;
using tarn::container::kAddModeBlinking;
using tarn::container::kBlinkFrameShown;
using tarn::container::kDragCaptured;
using tarn::container::kDragWithCtrl;
using tarn::container::kSwipeSelecting;

// ---- Primitive operations ----

enum class EmphasisOp : uint8_t { Set = 1, Clear = 2, Toggle = 3, Assign = 4 };
// Changes `mask` on the node (assign: the emphasis bits become exactly those of `mask`, the other
// bits of `mask` are added). Any other op value changes nothing. The header is refreshed; the
// change is listed, to be reported unless `mask` has the filter bit, and repainted when `paint`
// and the record is not filtered. Returns whether the flags changed.
bool ApplyEmphasis(SelectionStep& step, RecordNode* node, uint32_t mask, uint8_t op, bool paint);
// Moves the cursor bit alone to `node` (0 leaves the container without a cursor).
void MoveCursor(SelectionStep& step, RecordNode* node, bool noOldRepaint);
// Clears `mask` on every top-level record other than `except` (0 for all) that has any of it.
void DeselectOthers(SelectionStep& step, RecordNode* except, uint32_t mask);
// Makes `node` the anchor and the range end; the previous range is over.
void SetAnchor(SelectionStep& step, RecordNode* node);

enum class RangeKind : uint8_t { Select, Deselect, Paint };
// Applies the kind to the shown siblings from the anchor to `node`, gives the records of the
// previous range beyond `node` their earlier state back and, when exclusive, deselects everything
// else. Nothing happens without an anchor, or when `node` is not met walking from the anchor.
void RangeSelect(SelectionStep& step, RecordNode* node, RangeKind kind, bool exclusive);
// Selects or deselects every top-level record (filtered ones without repainting); only under
// extended or multiple selection outside the tree view.
void SelectAll(SelectionStep& step, bool on);

// Into the tree view: only the cursored record (or, when there is none, the first unfiltered
// top-level record) stays selected and cursored; every other record loses both.
void EnterTreeSelection(SelectionStep& step);
// Out of the tree view: the cursor, with the selection, moves to the top-level ancestor of the
// cursored record.
void LeaveTreeSelection(SelectionStep& step);

// ---- Client messages ----

// The set-emphasis request on `node` (0 for a record that is not in the container). Returns the
// message's result: 1, or 0 when the request was refused or cut down.
int SetRecordEmphasis(SelectionStep& step, RecordNode* node, bool on, uint32_t bits);
// The query walk: from `start` (inclusive) in NextNode order to the first node whose flags hold
// every bit of `mask`; 0 when none.
RecordNode* FindEmphasis(RecordNode* start, uint32_t mask, bool treeView);

// ---- Keyboard ----

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
};
// Arrow, Home and End keys: the cursor goes from `from` to `to`, the selection follows as the
// selection type and add mode say; `to` is to be scrolled into sight.
void MoveCursorTo(SelectionStep& step, RecordNode* from, RecordNode* to, KeyModifiers keys);
// Space on the cursored record.
void SpaceSelect(SelectionStep& step, KeyModifiers keys);
// Shift+F8: add mode on or off (extended selection with a cursored record only). Returns whether
// it changed.
bool ToggleAddMode(SelectionStep& step);
// Ends add mode if it is on.
void EndAddMode(SelectionStep& step);

// ---- Mouse ----

// What the rubber band needs from the icon view's geometry, in client coordinates.
struct BandRect {
    int32_t left, top, right, bottom;
};
class BandGeometry {
public:
    // Whether the record's item box lies in the visible part of the workspace.
    virtual bool ItemBoxVisible(const RecordNode* node) = 0;
    // Whether the record's item rectangle meets the band (normalised).
    virtual bool ItemMeets(const RecordNode* node, const BandRect& band) = 0;
    // The client area the band's free corner is kept in.
    virtual BandRect ClientArea() = 0;
    // Fills `visible` with the unfiltered top-level records whose item box lies in the visible
    // part of the workspace, when the geometry can list them faster than a walk of every record;
    // false: the band walks the records and asks ItemBoxVisible.
    virtual bool ListVisible(PodArray<RecordNode*>& visible) { (void)visible; return false; }

protected:
    ~BandGeometry() = default;
};

struct ClickInput {
    RecordNode* node = nullptr;  // the record under the point, if any
    KeyModifiers keys;
    bool insideClient = true;    // the point lies in the client area
    bool mouseCaptured = false;  // some window has the mouse capture already
    int32_t x = 0, y = 0;        // the point, for the rubber band
};
// Left button down (not in the tree view, whose clicks are its own). `geometry` is needed only in
// the icon view, where a click on empty space starts the rubber band.
void ClickSelect(SelectionStep& step, const ClickInput& click, BandGeometry* geometry);
// The mouse moved with the button captured for drag selection, over `node` (0: over no record).
void DragSelect(SelectionStep& step, RecordNode* node);
// Button up: ends drag selection (and the rubber band, whose entries are freed).
void EndDragSelect(SelectionStep& step);

// The rubber band: moves its free corner (kept inside the client area) and selects or deselects
// every noted record. No-op without a band.
void MoveBand(SelectionStep& step, int32_t x, int32_t y, BandGeometry& geometry);
// The band as drawn: from its start to its current corner.
BandRect BandOutline(const RecordStore& store);
