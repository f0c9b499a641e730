// The five control drivers of the fuzzer: content, random private messages with well-formed and
// hostile arguments, and the invariants a client can check through the public messages.
#include <cstdio>
#include <cstring>

#include "tarnlib.h"
#include "tests/fuzz/fuzz_session.h"

namespace tarnfuzz {

namespace {

// Drives five window controls with random messages and checks that they stay consistent. Each
// control has four functions, to create, populate, step and check, which Drivers() gathers into
// one table. A step draws from the session's random generator, builds its arguments in session
// memory and sends them with a label. Objects that the library hands out are registered with Know,
// so that the callbacks and checks can recognise them later. The checks query the control with
// plain SendMessageA and return an empty string on success or a sentence that describes the broken
// invariant.
HWND CreateChild(Session& s, const char* className, DWORD style, HWND parent, int id, void* params) {
    // For a child window the menu parameter carries the control's id, hence the cast by way of
    // INT_PTR. The size varies from 220 by 120 up to 379 by 279, and params reaches the control as
    // its creation data.
    return CreateWindowExA(0, className, "Fuzz", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10,
                           220 + s.rng.Below(160), 120 + s.rng.Below(160), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), params);
}

// An array of `count` object pointers in client memory; entries picked like any other object.
void** ObjectArray(Session& s, int count) {
    // A count of zero still gets room for one pointer, so the address sent is a real one and the
    // count alone says that the list is empty.
    auto** array = static_cast<void**>(s.memory.Block(sizeof(void*) * (count ? count : 1)));
    for (int i = 0; i < count; ++i) array[i] = PickObject(s);
    return array;
}

// The usual branch gives 1 to 6 and the rarer one 0 to 63, so callers have to cope with zero.
int SmallCount(Rng& r) { return r.Chance(90) ? 1 + r.Below(6) : static_cast<int>(r.Below(64)); }

// A texts-only string: the walk of a text a client's comparison would make.
int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Given out by the library in this session (freed ones included: the fuzzer cannot tell which a
// removal freed, so a walk or callback that hands back a freed pointer shows up as a crash instead).
bool IsKnownLive(Session& s, void* p) { return p && (s.known.count(p) || s.peerKnown.count(p)); }

// ---- container ----------------------------------------------------------------------------

// Fills freshly allocated records: texts, images, positions, and the cells in their `extra` bytes.
void FillRecords(Session& s, ContainerRecord* first, int count, size_t extra) {
    Rng& r = s.rng;
    // Two things end the walk: the null at the end of the chain and the count. A failed allocation
    // gives a null first record and the loop does nothing.
    for (ContainerRecord* rec = first; rec && count-- > 0; rec = rec->nextRecord) {
        // Registering comes before anything else, since FuzzCompare and FuzzFilter report a
        // failure for a record that the session does not know.
        s.Know(rec);
        rec->x = r.Chance(80) ? static_cast<LONG>(r.Below(400)) : static_cast<LONG>(EdgeNumber(r));
        rec->y = r.Chance(80) ? static_cast<LONG>(r.Below(300)) : static_cast<LONG>(EdgeNumber(r));
        // The record stores the pointer itself, so the text has to stay valid for as long as the
        // control may read the record.
        rec->iconText = const_cast<char*>(LastingText(r));
        rec->icon = r.Chance(70) ? RealIcon() : static_cast<HICON>(AnyHandle(r));
        // A record whose own size is below CT_RECORDSIZE has no room for the members that follow,
        // and writing them would overrun its allocation.
        if (rec->cb < CT_RECORDSIZE) continue;
        rec->miniIcon = static_cast<HICON>(AnyHandle(r));
        rec->bitmap = r.Chance(50) ? RealBitmap() : static_cast<HBITMAP>(AnyHandle(r));
        rec->text = const_cast<char*>(LastingText(r));
        rec->name = const_cast<char*>(LastingText(r));
        rec->treeText = const_cast<char*>(LastingText(r));
        // The extra bytes start right after the structure. At most four DWORD cells are written,
        // and only those that fit whole: 16 extra bytes take four cells, 10 take two and 3 take
        // none.
        auto* cells = reinterpret_cast<DWORD*>(rec + 1);
        for (size_t i = 0; i < 4 && (i + 1) * sizeof(DWORD) <= extra; ++i) cells[i] = AnyNumber(r);
    }
}

// Orders records by the length of their icon text, a null text counting as 0: lengths 2 and 4 give
// -2. It runs while the library is sorting, so it finds its session through CurrentSession and
// calls the records equal when there is none.
LONG CALLBACK FuzzCompare(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    Session* s = CurrentSession();
    if (!s) return 0;
    // Checked before either record is read, so a bad pointer ends as a described failure and not
    // as a crash inside the callback.
    if (!IsKnownLive(*s, a) || !IsKnownLive(*s, b)) {
        char why[120];
        std::snprintf(why, sizeof why, "the comparison was called with %p and %p, not two live records",
                      static_cast<void*>(a), static_cast<void*>(b));
        s->Fail(why);
        return 0;
    }
    // May send further messages from inside the callback, which tests whether the control copes
    // with being called again in the middle of a sort.
    s->MaybeReenter();
    return TextLength(a->iconText) - TextLength(b->iconText);
}

// The answer is random and does not depend on the record, so two filter runs over the same records
// can keep different sets. Without a session it accepts the record.
BOOL CALLBACK FuzzFilter(ContainerRecord* record, LPARAM) {
    Session* s = CurrentSession();
    if (!s) return TRUE;
    if (!IsKnownLive(*s, record)) s->Fail("the filter was called with a record that is not live");
    s->MaybeReenter();
    return s->rng.Chance(60);
}

// Allocates a chain of columns and gives each one a random kind, title, offset and width. It does
// not insert them: the caller does that with the returned head, or a later step picks them from
// the known objects.
void* NewColumns(Session& s, int count) {
    auto* first = reinterpret_cast<ColumnInfo*>(s.Send(CTM_ALLOCCOLUMNS, count, 0, "CTM_ALLOCCOLUMNS"));
    static const DWORD kKinds[] = {CTC_STRING, CTC_NUMBER, CTC_DATE, CTC_TIME, CTC_HANDLE, CTC_OWNERDRAW, 0};
    Rng& r = s.rng;
    for (ColumnInfo* c = first; c && count-- > 0; c = c->nextColumn) {
        s.Know(c);
        // The kind is one of the seven table entries, the last of which is 0, no kind at all.
        // Alignment, separator and visibility bits are then added independently.
        c->dataFlags = kKinds[r.Below(7)] | (r.Chance(30) ? CTC_RIGHT | CTC_VSEPARATOR : 0) |
                       (r.Chance(10) ? CTC_INVISIBLE : 0);
        c->titleFlags = r.Chance(20) ? CTC_HANDLE : 0;
        // The same member holds a handle or a text pointer, depending on titleFlags, so the flags
        // must be chosen first.
        c->titleData = c->titleFlags ? static_cast<const void*>(AnyHandle(r)) : LastingText(r);
        // The usual offsets name one of the four cells that FillRecords writes behind a record: a
        // draw of 2 gives CT_RECORDSIZE + 8, the third cell. Otherwise the offset is an edge
        // value.
        c->dataOffset = r.Chance(85) ? CT_RECORDSIZE + 4 * r.Below(4) : EdgeNumber(r);
        // Overrides the offset just chosen. A string column makes the control follow a pointer
        // stored in the record, so it is aimed at the name member, which holds one, and not at a
        // cell with a random number.
        if (c->dataFlags & CTC_STRING) c->dataOffset = offsetof(ContainerRecord, name);
        c->width = r.Chance(70) ? 0 : AnyNumber(r);
    }
    return first;
}

HWND CreateContainer(Session& s, HWND parent, int id) {
    const DWORD style = s.rng.Below(0x80) | (s.rng.Chance(50) ? CTS_CHECKPOINTERS : 0);
    // Strips CTS_SHORTRECORDS whatever the random bits hold. NewColumns points string columns at
    // the name member, which FillRecords does not set in records smaller than CT_RECORDSIZE.
    return CreateChild(s, TARN_CONTAINER_CLASS, style & ~CTS_SHORTRECORDS, parent, id, nullptr);
}

// Gives the new control something to work on: a view and a title, 6 to 15 top-level records, three
// children and three columns. Most messages go to the window passed in, but NewColumns sends
// through the session, so the session must already be set up for this control.
void PopulateContainer(Session& s, HWND c) {
    static const DWORD kViews[] = {CTV_ICON, CTV_NAME, CTV_TEXT, CTV_DETAIL | CTV_COLUMNTITLES,
                                   CTV_TREE | CTV_NAME | CTV_TREELINES, CTV_NAME | CTV_FLOW, CTV_ICON | CTV_MINI};
    ContainerInfo info{};
    info.size = sizeof info;
    info.viewFlags = kViews[s.rng.Below(7)] | CTV_TITLE;
    info.title = const_cast<char*>("Fuzzed container");
    // The last argument names the two members that were filled in; the rest of the structure is
    // zero.
    SendMessageA(c, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS | CTI_TITLE);
    const int count = 6 + s.rng.Below(10);
    // Sixteen extra bytes per record make room for exactly the four cells that FillRecords writes
    // and that the columns refer to.
    auto* chain = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, 16, count));
    FillRecords(s, chain, count, 16);
    RecordInsertInfo insert{sizeof insert, CTQ_END, nullptr, 1, 0, static_cast<WORD>(count)};
    SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(chain), reinterpret_cast<LPARAM>(&insert));
    auto* children = reinterpret_cast<ContainerRecord*>(SendMessageA(c, CTM_ALLOCRECORDS, 16, 3));
    FillRecords(s, children, 3, 16);
    // The parent is the first record of the chain inserted above, which gives the tree a second
    // level. That insertion therefore has to come first.
    RecordInsertInfo under{sizeof under, CTQ_END, chain, 1, 0, 3};
    SendMessageA(c, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(children), reinterpret_cast<LPARAM>(&under));
    auto* columns = static_cast<ColumnInfo*>(NewColumns(s, 3));
    ColumnInsertInfo cols{sizeof cols, CTQ_END, 1, 3, 0};
    SendMessageA(c, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(columns), reinterpret_cast<LPARAM>(&cols));
}

// Fills a whole ContainerInfo with a mix of plausible and extreme values, then sends it with a
// random 15-bit mask. A given call may thus name few of the members, or none.
void ContainerInfoStep(Session& s) {
    Rng& r = s.rng;
    auto* info = static_cast<ContainerInfo*>(s.memory.Block(sizeof(ContainerInfo)));
    info->size = r.Chance(85) ? sizeof(ContainerInfo) : EdgeNumber(r);
    info->sortCompare = r.Chance(50) ? FuzzCompare : nullptr;
    // PickObject returns an untyped pointer, and records and columns are registered through the
    // same Know, so a record can turn up where a column is expected.
    info->splitColumn = static_cast<ColumnInfo*>(PickObject(s));
    info->emphasisColumn = static_cast<ColumnInfo*>(PickObject(s));
    info->title = const_cast<char*>(LastingText(r));
    // The usual branch sets exactly one of the seven lowest bits and adds random bits from 7 to
    // 22: a draw of 2 gives 0x4 plus those. The other branch takes a raw number, so several low
    // bits may be set together.
    info->viewFlags = r.Chance(70) ? (1u << r.Below(7)) | (r.Next() & 0x7FFF80u) : r.Next();
    info->originX = static_cast<LONG>(AnyNumber(r));
    info->originY = static_cast<LONG>(AnyNumber(r));
    info->delta = static_cast<LONG>(AnyNumber(r));
    info->iconWidth = static_cast<LONG>(r.Chance(70) ? r.Below(64) : AnyNumber(r));
    info->iconHeight = static_cast<LONG>(r.Chance(70) ? r.Below(64) : AnyNumber(r));
    info->treeIconWidth = static_cast<LONG>(AnyNumber(r));
    info->treeIconHeight = static_cast<LONG>(AnyNumber(r));
    info->treeExpandedBitmap = static_cast<HBITMAP>(AnyHandle(r));
    info->treeCollapsedBitmap = static_cast<HBITMAP>(AnyHandle(r));
    info->treeExpandedIcon = static_cast<HICON>(AnyHandle(r));
    info->treeCollapsedIcon = static_cast<HICON>(AnyHandle(r));
    info->lineSpacing = static_cast<LONG>(AnyNumber(r));
    info->treeIndent = static_cast<LONG>(AnyNumber(r));
    info->treeLineWidth = static_cast<LONG>(AnyNumber(r));
    info->splitBarX = static_cast<LONG>(AnyNumber(r));
    s.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(info), r.Next() & 0x7FFF, "CTM_SETINFO");
}

// Sends one record message, chosen by `which`. ContainerStep passes 0 to 9, and 9 lands in the
// default branch, so a new case also needs a larger bound there.
void ContainerRecordStep(Session& s, int which) {
    Rng& r = s.rng;
    switch (which) {
        case 0: {
            const WPARAM extra = r.Chance(90) ? r.Below(64) : EdgeNumber(r);
            const int count = r.Chance(95) ? SmallCount(r) : static_cast<int>(EdgeNumber(r) & 0xFFFF);
            auto* chain = reinterpret_cast<ContainerRecord*>(s.Send(CTM_ALLOCRECORDS, extra, count, "CTM_ALLOCRECORDS"));
            // The count can reach 65535, so content goes to the first 200 records only. With 1000
            // records, 0 to 199 are filled here and the loop below registers 200 to 999. Passing
            // `extra` on keeps the cells inside what was asked for.
            FillRecords(s, chain, count < 200 ? count : 200, extra);
            // The rest of a long chain is left as allocated (zero), but known.
            int index = 0;
            for (ContainerRecord* rec = chain; rec && index < count; rec = rec->nextRecord, ++index)
                if (index >= 200) s.Know(rec);
            break;
        }
        case 1: {
            auto* insert = static_cast<RecordInsertInfo*>(s.memory.Block(sizeof(RecordInsertInfo)));
            insert->cb = r.Chance(90) ? sizeof(RecordInsertInfo) : EdgeNumber(r);
            // One integer member carries either a position constant or the address of an object,
            // which is why the pointer is cast.
            insert->order = r.Chance(60) ? (r.Chance(50) ? CTQ_END : CTQ_FIRST) : reinterpret_cast<ULONG_PTR>(PickObject(s));
            insert->parent = r.Chance(60) ? nullptr : static_cast<ContainerRecord*>(PickObject(s));
            insert->invalidate = r.Below(2);
            insert->zOrder = r.Chance(30) ? CTZ_BOTTOM : 0;
            // Chosen without looking at the chain that is sent, so the count often disagrees with
            // the number of records really linked there.
            insert->count = static_cast<WORD>(r.Chance(90) ? 1 + r.Below(4) : EdgeNumber(r));
            s.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(PickObject(s)), reinterpret_cast<LPARAM>(insert),
                   "CTM_INSERTRECORDS");
            break;
        }
        case 2: {
            // Zero gets its own share of the draws, beyond the few that SmallCount yields, so that
            // a removal with an empty list is tried often.
            const int count = r.Chance(25) ? 0 : SmallCount(r);
            const LPARAM flags = (r.Chance(50) ? CTR_FREE : 0) | (r.Chance(50) ? CTR_INVALIDATE : 0);
            // The count and the option flags travel together in one parameter, and the array holds
            // exactly as many entries as the count says.
            s.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(ObjectArray(s, count)), count | flags, "CTM_REMOVERECORDS");
            break;
        }
        case 3: {
            const int count = SmallCount(r);
            s.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(ObjectArray(s, count)), count, "CTM_FREERECORDS");
            break;
        }
        case 4: {
            // Two raw numbers stand beside the named commands, so the query is also tried with
            // values that are not taken from the constants.
            static const WORD kCommands[] = {CTQ_PARENT, CTQ_FIRSTCHILD, CTQ_LASTCHILD, CTQ_FIRST, CTQ_LAST,
                                             CTQ_PREV, CTQ_NEXT, 0x0008, 0xFFFF};
            const WORD order = r.Chance(80) ? (r.Chance(50) ? CTO_DISPLAY : CTO_ZORDER) : static_cast<WORD>(EdgeNumber(r));
            s.Send(CTM_QUERYRECORD, reinterpret_cast<WPARAM>(PickObject(s)), MAKELPARAM(kCommands[r.Below(9)], order),
                   "CTM_QUERYRECORD");
            break;
        }
        case 5: {
            const int count = r.Chance(30) ? 0 : SmallCount(r);
            // Both messages are sent with the same layout, an object array with the count in the
            // low word and flags in the high word, so one case serves both.
            const UINT message = r.Chance(50) ? CTM_QUERYRECORDINFO : CTM_INVALIDATERECORD;
            s.Send(message, reinterpret_cast<WPARAM>(ObjectArray(s, count)), MAKELPARAM(count, r.Below(16)),
                   message == CTM_QUERYRECORDINFO ? "CTM_QUERYRECORDINFO" : "CTM_INVALIDATERECORD");
            break;
        }
        case 6: s.Send(CTM_DRAWRECORD, reinterpret_cast<WPARAM>(PickObject(s)), 0, "CTM_DRAWRECORD"); break;
        case 7: {
            const UINT message = r.Chance(50) ? CTM_EXPANDTREE : CTM_COLLAPSETREE;
            s.Send(message, reinterpret_cast<WPARAM>(r.Chance(30) ? nullptr : PickObject(s)), 0, "expand or collapse");
            break;
        }
        case 8: {
            // Usually a single emphasis bit from 0 to 14, for example 8 for a draw of 3. It goes
            // in the high word, while the low word holds 0 or 1.
            const WORD bits = static_cast<WORD>(r.Chance(80) ? (1u << r.Below(15)) : r.Next());
            s.Send(CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(PickObject(s)), MAKELPARAM(r.Below(2), bits),
                   "CTM_SETRECORDEMPHASIS");
            break;
        }
        default: {
            const WPARAM start = r.Chance(40) ? CTQ_FIRST : reinterpret_cast<WPARAM>(PickObject(s));
            s.Send(CTM_QUERYRECORDEMPHASIS, start, r.Chance(80) ? (1u << r.Below(15)) : r.Next(), "CTM_QUERYRECORDEMPHASIS");
            break;
        }
    }
}

void ContainerColumnStep(Session& s, int which) {
    Rng& r = s.rng;
    switch (which) {
        // The remainder applies to the rare branch alone, because % binds tighter than the
        // conditional: 0xFFFF becomes 135. The returned head can be dropped, since NewColumns has
        // registered each column for later steps.
        case 0: NewColumns(s, r.Chance(95) ? SmallCount(r) : static_cast<int>(EdgeNumber(r) & 0xFFFF) % 300); break;
        case 1: {
            auto* insert = static_cast<ColumnInsertInfo*>(s.memory.Block(sizeof(ColumnInsertInfo)));
            insert->cb = r.Chance(90) ? sizeof(ColumnInsertInfo) : EdgeNumber(r);
            // As with records, this is either a position constant or the address of an object to
            // insert after, which may be of the wrong kind.
            insert->insertAfter = r.Chance(60) ? (r.Chance(50) ? CTQ_END : CTQ_FIRST) : reinterpret_cast<ULONG_PTR>(PickObject(s));
            insert->invalidate = r.Below(2);
            insert->count = static_cast<USHORT>(r.Chance(90) ? 1 + r.Below(3) : EdgeNumber(r));
            s.Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(PickObject(s)), reinterpret_cast<LPARAM>(insert),
                   "CTM_INSERTCOLUMNS");
            break;
        }
        case 2: {
            const int count = r.Chance(25) ? 0 : SmallCount(r);
            const LPARAM flags = (r.Chance(50) ? CTR_FREE : 0) | (r.Chance(50) ? CTR_INVALIDATE : 0);
            s.Send(CTM_REMOVECOLUMNS, reinterpret_cast<WPARAM>(ObjectArray(s, count)), count | flags, "CTM_REMOVECOLUMNS");
            break;
        }
        case 3: {
            const int count = SmallCount(r);
            s.Send(CTM_FREECOLUMNS, reinterpret_cast<WPARAM>(ObjectArray(s, count)), count, "CTM_FREECOLUMNS");
            break;
        }
        case 4: {
            static const WORD kCommands[] = {CTQ_FIRST, CTQ_LAST, CTQ_PREV, CTQ_NEXT, CTQ_WIDTH, 0xFFFF};
            s.Send(CTM_QUERYCOLUMN, reinterpret_cast<WPARAM>(PickObject(s)), kCommands[r.Below(6)], "CTM_QUERYCOLUMN");
            break;
        }
        default: s.Send(CTM_INVALIDATECOLUMNS, 0, 0, "CTM_INVALIDATECOLUMNS"); break;
    }
}

// Covers the messages that concern the control as a whole. ContainerStep passes 0 to 10, and the
// default branch takes 10.
void ContainerOtherStep(Session& s, int which) {
    Rng& r = s.rng;
    switch (which) {
        // The callback is now and then null, so sorting is also requested without a comparison.
        // The extra parameter is random because FuzzCompare ignores it.
        case 0: s.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(r.Chance(90) ? FuzzCompare : nullptr), r.Next(), "CTM_SORTRECORDS"); break;
        case 1: s.Send(CTM_FILTER, reinterpret_cast<WPARAM>(r.Chance(70) ? FuzzFilter : nullptr), r.Next(), "CTM_FILTER"); break;
        case 2: s.Send(CTM_ARRANGE, 0, 0, "CTM_ARRANGE"); break;
        case 3: {
            const LPARAM size = r.Chance(70) ? sizeof(ContainerInfo) : r.Below(120);
            // The block is as large as the size announced, so a write beyond that size falls
            // outside it. Size zero gets one byte to keep the pointer valid.
            void* out = s.memory.Block(size ? size : 1);
            s.Send(CTM_QUERYINFO, reinterpret_cast<WPARAM>(out), size, "CTM_QUERYINFO");
            break;
        }
        case 4: ContainerInfoStep(s); break;
        case 5: {
            const UINT message = r.Chance(50) ? CTM_SCROLLWINDOW : CTM_SCROLLSPLITPANE;
            static const WPARAM kDirections[] = {0x400, 0x200, 4, 8, 0, 0xFFFF};
            s.Send(message, kDirections[r.Below(6)], static_cast<LPARAM>(AnyNumber(r)), "scroll message");
            break;
        }
        case 6: {
            auto* rect = static_cast<RECT*>(s.memory.Block(sizeof(RECT)));
            s.Send(CTM_QUERYVIEWPORT, reinterpret_cast<WPARAM>(rect), MAKELPARAM(r.Below(8), r.Below(2)), "CTM_QUERYVIEWPORT");
            break;
        }
        case 7: s.Send(CTM_SETCOLOR, r.Below(7), r.Next() & 0xFFFFFF, "CTM_SETCOLOR"); break;
        case 8: s.Send(CTM_QUERYCOLOR, r.Below(7), 0, "CTM_QUERYCOLOR"); break;
        case 9: s.Send(CTM_SETOWNERANSWER, AnyNumber(r), 0, "CTM_SETOWNERANSWER"); break;
        default: s.Send(CTM_ENDEDIT, 0, 0, "CTM_ENDEDIT"); break;
    }
}

void ContainerStep(Session& s) {
    // Ten equal draws set the weights: 0 to 4 go to records, 5 and 6 to columns, 7 to 9 to the
    // rest. The second draw in each branch must match the number of cases in the function it
    // calls.
    const int group = s.rng.Below(10);
    if (group < 5) ContainerRecordStep(s, s.rng.Below(10));
    else if (group < 7) ContainerColumnStep(s, s.rng.Below(6));
    else ContainerOtherStep(s, s.rng.Below(11));
}

// Walks the children of `first`'s parent in display order; false when the walk fails or loops.
bool WalkRecords(Session& s, WPARAM parent, int depth, std::vector<ContainerRecord*>& seen, std::string& why) {
    // Stops runaway recursion if the control reports a parent as its own descendant. The returns
    // here use the comma operator: the reason is assigned to `why` first, then false is returned.
    if (depth > 64) return why = "the tree is deeper than 64 levels", false;
    // The first call passes parent 0, so the walk relies on the control answering that with the
    // first top-level record.
    LRESULT r = SendMessageA(s.control, CTM_QUERYRECORD, parent, MAKELPARAM(CTQ_FIRSTCHILD, CTO_DISPLAY));
    while (r != 0) {
        if (r == -1) return why = "a display-order walk answered -1", false;
        auto* rec = reinterpret_cast<ContainerRecord*>(r);
        if (!IsKnownLive(s, rec)) return why = "a walk returned a pointer that is no live record", false;
        // The list is shared by all levels, so this catches a cycle among siblings as well as a
        // record that hangs under two parents. The search is linear, which makes the whole walk
        // quadratic.
        for (ContainerRecord* other : seen)
            if (other == rec) return why = "a record appears twice in the walk", false;
        seen.push_back(rec);
        // An upper bound rather than an exact count, because the session's objects include columns
        // too.
        if (seen.size() > s.objects.size()) return why = "the walk is longer than the records", false;
        // Goes down before moving on to the next sibling, so `seen` ends up in depth-first order,
        // each parent ahead of its children.
        if (!WalkRecords(s, r, depth + 1, seen, why)) return false;
        r = SendMessageA(s.control, CTM_QUERYRECORD, r, MAKELPARAM(CTQ_NEXT, CTO_DISPLAY));
    }
    return true;
}

// Compares the control's own counts with what walking it finds, then checks the state bits of each
// record. The pointer walk comes before the flags are read, so that only records accepted as known
// are dereferenced.
std::string CheckContainer(Session& s) {
    ContainerInfo info{};
    info.size = sizeof info;
    SendMessageA(s.control, CTM_QUERYINFO, reinterpret_cast<WPARAM>(&info), sizeof info);
    int top = 0;
    // The bound lets the count go one past recordCount and no further. If five records are
    // reported but the chain loops, the walk stops at 6 and the mismatch is reported instead of
    // hanging.
    for (LRESULT r = SendMessageA(s.control, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY));
         r != 0 && r != -1 && top <= static_cast<int>(info.recordCount);
         r = SendMessageA(s.control, CTM_QUERYRECORD, r, MAKELPARAM(CTQ_NEXT, CTO_DISPLAY)))
        ++top;
    if (top != static_cast<int>(info.recordCount))
        return "recordCount " + std::to_string(info.recordCount) + " but the top-level walk finds " + std::to_string(top);
    std::vector<ContainerRecord*> all;
    std::string why;
    if (!WalkRecords(s, 0, 0, all, why)) return why;
    SendMessageA(s.control, CTM_QUERYRECORDINFO, 0, 0);  // refreshes every header
    int cursored = 0;
    for (ContainerRecord* rec : all) {
        // Exactly one of the two bits must be set. Neither and both fail alike, and the rule holds
        // for records without children too.
        const DWORD tree = rec->flags & (CTE_EXPANDED | CTE_COLLAPSED);
        if (tree != CTE_EXPANDED && tree != CTE_COLLAPSED) return "a record without exactly one tree state";
        if (rec->flags & CTE_CURSORED) ++cursored;
    }
    if (cursored > 1) return std::to_string(cursored) + " records carry the cursor";
    int columns = 0;
    // The same bounded walk as for the records: it ends on 0, on -1 or one past the reported
    // number.
    for (LRESULT c = SendMessageA(s.control, CTM_QUERYCOLUMN, 0, CTQ_FIRST);
         c != 0 && c != -1 && columns <= static_cast<int>(info.columnCount);
         c = SendMessageA(s.control, CTM_QUERYCOLUMN, c, CTQ_NEXT))
        ++columns;
    if (columns != static_cast<int>(info.columnCount))
        return "columnCount " + std::to_string(info.columnCount) + " but the column walk finds " + std::to_string(columns);
    return {};
}

// ---- notebook -----------------------------------------------------------------------------

HWND CreateNotebook(Session& s, HWND parent, int id) {
    // The mask lets the low sixteen style bits vary but keeps bits 0 and 11 clear.
    return CreateChild(s, TARN_NOTEBOOK_CLASS, s.rng.Next() & 0xF7FE, parent, id, nullptr);
}

void AddPage(Session& s, WPARAM reference, LPARAM flags) {
    const LRESULT page = s.Send(NBM_ADDPAGE, reference, flags, "NBM_ADDPAGE");
    // Both 0 and -1 are treated as no page. Registering anything else matters twice: later steps
    // can pick the page, and CheckNotebook accepts no identifier that is missing here.
    if (page && page != -1) s.Know(reinterpret_cast<void*>(page));
}

// Ignores the window it is given and works through the session, so s.control must already be this
// notebook.
void PopulateNotebook(Session& s, HWND) {
    static const char* const kTabs[] = {"General", "Colours", "Fonts", "Printing", "Advanced"};
    for (int i = 0; i < 5; ++i) {
        // Each page is added at the end. All five are major pages, and the second and fourth are
        // minor pages as well.
        AddPage(s, 0, MAKELPARAM(NBPS_MAJOR | NBPS_STATUSTEXT | (i % 2 ? NBPS_MINOR : 0), NBP_LAST));
        if (!s.objects.empty()) {
            // Takes the newest known object for the page just added, so AddPage has to run
            // directly before it. If that failed, the text goes to the object before it.
            SendMessageA(s.control, NBM_SETTABTEXT, reinterpret_cast<WPARAM>(s.objects.back()), reinterpret_cast<LPARAM>(kTabs[i]));
            SendMessageA(s.control, NBM_SETSTATUSTEXT, reinterpret_cast<WPARAM>(s.objects.back()), reinterpret_cast<LPARAM>("Page"));
        }
    }
}

void NotebookStep(Session& s) {
    Rng& r = s.rng;
    // Drawn before the switch, so a page is picked even for the cases that do not use one. Moving
    // this line would change the random sequence of a given seed.
    const WPARAM page = reinterpret_cast<WPARAM>(PickObject(s));
    switch (r.Below(16)) {
        case 0:
        // Two of the sixteen draws lead here, which makes adding pages twice as likely as any
        // other single case and offsets the removals.
        case 1: AddPage(s, page, MAKELPARAM(r.Next() & 0x0FFF, 1u << r.Below(7))); break;
        case 2: s.Send(NBM_REMOVEPAGES, page, r.Chance(90) ? 1u << r.Below(3) : r.Next(), "NBM_REMOVEPAGES"); break;
        case 3: s.Send(NBM_SHOWPAGE, page, 0, "NBM_SHOWPAGE"); break;
        // Multiplication binds tighter than the bitwise or, so NBCOUNT_END is either added whole
        // or left out.
        case 4: s.Send(NBM_COUNTPAGES, page, r.Chance(80) ? (NBPS_MAJOR << r.Below(2)) | NBCOUNT_END * r.Below(2) : r.Next(), "NBM_COUNTPAGES"); break;
        case 5: s.Send(NBM_FINDPAGE, page, MAKELPARAM(1u << r.Below(8), r.Below(2) ? NBPS_MAJOR : NBPS_MINOR), "NBM_FINDPAGE"); break;
        case 6: s.Send(r.Chance(50) ? NBM_SETPAGEDATA : NBM_GETPAGEDATA, page, AnyNumber(r), "page data"); break;
        case 7: s.Send(NBM_SETPAGEWINDOW, page, reinterpret_cast<LPARAM>(r.Chance(60) ? r.Pick(s.spareWindows) : PickWindow(s)), "NBM_SETPAGEWINDOW"); break;
        case 8: s.Send(NBM_SETTABBITMAP, page, reinterpret_cast<LPARAM>(AnyHandle(r)), "NBM_SETTABBITMAP"); break;
        case 9: s.Send(NBM_SETTABTEXT, page, reinterpret_cast<LPARAM>(LastingText(r)), "NBM_SETTABTEXT"); break;
        case 10: s.Send(NBM_SETSTATUSTEXT, page, reinterpret_cast<LPARAM>(LastingText(r)), "NBM_SETSTATUSTEXT"); break;
        case 11: {
            const USHORT size = static_cast<USHORT>(r.Chance(70) ? r.Below(40) : 0);
            auto* text = static_cast<NotebookTextBuffer*>(s.memory.Block(sizeof(NotebookTextBuffer)));
            // The buffer matches the stated size exactly. With size zero the pointer is either
            // null or a one-byte block, so both forms of an empty buffer are tried.
            text->buffer = size ? static_cast<char*>(s.memory.Block(size)) : (r.Chance(50) ? nullptr : static_cast<char*>(s.memory.Block(1)));
            text->size = size;
            s.Send(r.Chance(50) ? NBM_GETTABTEXT : NBM_GETSTATUSTEXT, page, reinterpret_cast<LPARAM>(text), "get text");
            break;
        }
        case 12: s.Send(NBM_SETSIZES, AnyNumber(r), r.Chance(80) ? 1u << r.Below(9) : r.Next(), "NBM_SETSIZES"); break;
        case 13: s.Send(NBM_SETCOLOR, r.Next() & 0xFFFFFF, r.Below(12), "NBM_SETCOLOR"); break;
        case 14: {
            auto* rect = static_cast<RECT*>(s.memory.Block(sizeof(RECT)));
            *rect = {static_cast<LONG>(AnyNumber(r)), static_cast<LONG>(AnyNumber(r)), static_cast<LONG>(AnyNumber(r)),
                     static_cast<LONG>(AnyNumber(r))};
            s.Send(NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(rect), r.Below(2), "NBM_COMPUTEPAGERECT");
            break;
        }
        default: s.Send(r.Chance(50) ? NBM_GETPAGEFLAGS : NBM_REDRAWTABS, page, 0, "flags or redraw"); break;
    }
}

std::string CheckNotebook(Session& s) {
    const LRESULT count = SendMessageA(s.control, NBM_COUNTPAGES, 0, NBCOUNT_END);
    int walked = 0;
    // Bounded like the container walks: a looping page list ends one past the reported count and
    // fails the comparison below.
    for (LRESULT p = SendMessageA(s.control, NBM_FINDPAGE, 0, NBP_FIRST); p != 0 && p != -1 && walked <= count;
         p = SendMessageA(s.control, NBM_FINDPAGE, p, NBP_NEXT)) {
        // Looks in this session's own set and not in the peer's, so a page identifier that belongs
        // to the other control counts as an error here.
        if (!s.known.count(reinterpret_cast<void*>(p))) return "a page walk returned an identifier the notebook never gave out";
        ++walked;
    }
    if (walked != count) return "NBM_COUNTPAGES says " + std::to_string(count) + " but the walk finds " + std::to_string(walked);
    return {};
}

// ---- slider -------------------------------------------------------------------------------

SliderControlData* AnySliderData(Session& s) {
    Rng& r = s.rng;
    auto* data = static_cast<SliderControlData*>(s.memory.Block(sizeof(SliderControlData)));
    data->size = r.Chance(85) ? sizeof(SliderControlData) : EdgeNumber(r);
    data->scale1Increments = static_cast<WORD>(r.Chance(85) ? r.Below(30) : EdgeNumber(r));
    data->scale1Spacing = static_cast<WORD>(r.Chance(70) ? r.Below(20) : EdgeNumber(r));
    data->scale2Increments = static_cast<WORD>(r.Chance(85) ? r.Below(30) : EdgeNumber(r));
    data->scale2Spacing = static_cast<WORD>(r.Chance(70) ? r.Below(20) : EdgeNumber(r));
    return data;
}

HWND CreateSlider(Session& s, HWND parent, int id) {
    // Creation data is sometimes left out, so the control is also started with a null parameter.
    return CreateChild(s, TARN_SLIDER_CLASS, s.rng.Next() & 0x07FF, parent, id, s.rng.Chance(80) ? AnySliderData(s) : nullptr);
}

void PopulateSlider(Session& s, HWND c) {
    for (int i = 0; i < 5; ++i) SendMessageA(c, SLDM_SETSCALETEXT, i, reinterpret_cast<LPARAM>("10"));
    SendMessageA(c, SLDM_ADDDETENT, 30, 0);
    (void)s;
}

void SliderStep(Session& s) {
    Rng& r = s.rng;
    // Shared by the scale text and tick cases. Indexes usually run from 0 to 39, while
    // AnySliderData usually asks for fewer than 30 increments, so some fall beyond the scale.
    const WORD index = static_cast<WORD>(r.Chance(80) ? r.Below(40) : EdgeNumber(r));
    switch (r.Below(13)) {
        case 0: s.Send(SLDM_ADDDETENT, AnyNumber(r), 0, "SLDM_ADDDETENT"); break;
        case 1: s.Send(r.Chance(50) ? SLDM_GETDETENTPOS : SLDM_REMOVEDETENT, AnyNumber(r), 0, "detent"); break;
        case 2: {
            // Two draws in three give 0 to 19 and the third forces 0, so an empty buffer is asked
            // for often. The block then has one byte, or the pointer is null.
            const WORD size = static_cast<WORD>(r.Below(3) ? r.Below(20) : 0);
            void* buffer = r.Chance(85) ? s.memory.Block(size ? size : 1) : nullptr;
            s.Send(SLDM_GETSCALETEXT, MAKEWPARAM(index, size), reinterpret_cast<LPARAM>(buffer), "SLDM_GETSCALETEXT");
            break;
        }
        case 3:
        case 4: s.Send(SLDM_GETINFO, MAKEWPARAM(r.Below(6), r.Below(3)), 0, "SLDM_GETINFO"); break;
        case 5: s.Send(r.Chance(50) ? SLDM_GETTICKPOS : SLDM_GETTICKSIZE, index, 0, "tick query"); break;
        case 6: s.Send(SLDM_SETSCALETEXT, index, reinterpret_cast<LPARAM>(LastingText(r)), "SLDM_SETSCALETEXT"); break;
        case 7:
        case 8: {
            const WORD attribute = static_cast<WORD>(r.Below(6));
            // For SLDA_SCALES the value is an address that the control will read, so it has to
            // point to real data. The other attributes take a plain number.
            const LPARAM value = attribute == SLDA_SCALES ? reinterpret_cast<LPARAM>(AnySliderData(s))
                                                          : static_cast<LPARAM>(r.Chance(60) ? r.Below(300) : AnyNumber(r));
            s.Send(SLDM_SETINFO, MAKEWPARAM(attribute, r.Below(3)), value, "SLDM_SETINFO");
            break;
        }
        case 9: s.Send(SLDM_SETTICKSIZE, MAKEWPARAM(r.Chance(30) ? 0xFFFF : index, r.Below(80)), 0, "SLDM_SETTICKSIZE"); break;
        case 10: s.Send(SLDM_SETCOLOR, r.Below(4), r.Next() & 0xFFFFFF, "SLDM_SETCOLOR"); break;
        case 11: s.Send(SLDM_GETCOLOR, r.Below(4), 0, "SLDM_GETCOLOR"); break;
        default: s.Send(SLDM_RESETCOLOR, r.Below(4), 0, "SLDM_RESETCOLOR"); break;
    }
}

std::string CheckSlider(Session& s) {
    // The reply packs two numbers: the arm's position in the low word and the length of its range
    // in the high word. A reply of -1 means there is nothing to check.
    const LRESULT arm = SendMessageA(s.control, SLDM_GETINFO, MAKEWPARAM(SLDA_ARMPOS, SLDP_PIXELS), 0);
    if (arm == -1) return {};
    // Positions count from 0, so the largest is one less than the length: a length of 101 allows 0
    // to 100. A length of 0 gives -1, and the comparison is skipped.
    const int position = LOWORD(arm), range = static_cast<int>(HIWORD(arm)) - 1;
    if (range >= 0 && position > range)
        return "the arm stands at " + std::to_string(position) + " beyond its range 0 to " + std::to_string(range);
    return {};
}

// ---- circular slider ----------------------------------------------------------------------

HWND CreateDial(Session& s, HWND parent, int id) {
    return CreateChild(s, TARN_CIRCULAR_SLIDER_CLASS, s.rng.Next() & 0x01FF, parent, id, nullptr);
}

// The cast carries the negative lower limit through the unsigned parameter. The resulting range,
// -50 to 50, is what the value draws in DialStep are centred on.
void PopulateDial(Session&, HWND c) { SendMessageA(c, CSLM_SETRANGE, static_cast<WPARAM>(-50), 50); }

void DialStep(Session& s) {
    Rng& r = s.rng;
    // Makes an output argument: a block of exactly the size asked for, or now and then null. The
    // callers ask for 2 bytes, the size of the SHORT that CheckDial reads.
    auto out = [&](size_t bytes) { return reinterpret_cast<WPARAM>(r.Chance(92) ? s.memory.Block(bytes) : nullptr); };
    switch (r.Below(8)) {
        case 0: s.Send(CSLM_GETRANGE, out(2), static_cast<LPARAM>(out(2)), "CSLM_GETRANGE"); break;
        case 1: s.Send(CSLM_SETRANGE, AnyNumber(r), static_cast<LPARAM>(AnyNumber(r)), "CSLM_SETRANGE"); break;
        case 2: s.Send(CSLM_GETVALUE, out(2), 0, "CSLM_GETVALUE"); break;
        // The low 16 bits usually read as -60 to 59, which goes past both ends of the initial
        // range of -50 to 50.
        case 3: s.Send(CSLM_SETVALUE, r.Chance(60) ? r.Below(120) - 60 : AnyNumber(r), 0, "CSLM_SETVALUE"); break;
        case 4: s.Send(CSLM_GETRADIUS, out(2), 0, "CSLM_GETRADIUS"); break;
        case 5: s.Send(CSLM_SETINCREMENTS, AnyNumber(r), static_cast<LPARAM>(AnyNumber(r)), "CSLM_SETINCREMENTS"); break;
        case 6: s.Send(CSLM_GETINCREMENTS, out(2), static_cast<LPARAM>(out(2)), "CSLM_GETINCREMENTS"); break;
        default: {
            auto* bitmaps = static_cast<CircularSliderBitmaps*>(s.memory.Block(sizeof(CircularSliderBitmaps)));
            *bitmaps = {static_cast<HBITMAP>(AnyHandle(r)), static_cast<HBITMAP>(AnyHandle(r)),
                        static_cast<HBITMAP>(AnyHandle(r)), static_cast<HBITMAP>(AnyHandle(r))};
            s.Send(CSLM_SETBITMAPS, r.Chance(90) ? reinterpret_cast<WPARAM>(bitmaps) : 0, 0, "CSLM_SETBITMAPS");
            break;
        }
    }
}

std::string CheckDial(Session& s) {
    SHORT low = 0, high = 0, value = 0;
    SendMessageA(s.control, CSLM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    // Both numbers start at 0, so a range query that writes nothing is reported here too, as the
    // empty range 0 to 0.
    if (low >= high) return "the dial's range " + std::to_string(low) + " to " + std::to_string(high) + " is empty";
    // Forces an immediate paint before the value is read, because the value is required to lie in
    // the range only after a paint. Reading it first could report a value that the control has yet
    // to adjust.
    RedrawWindow(s.control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SendMessageA(s.control, CSLM_GETVALUE, reinterpret_cast<WPARAM>(&value), 0);
    RECT client{};
    GetClientRect(s.control, &client);
    // A hidden window or one with an empty client area does not get painted, so its value is not
    // judged.
    if (client.right > 0 && client.bottom > 0 && IsWindowVisible(s.control) && (value < low || value > high))
        return "after a paint the dial's value " + std::to_string(value) + " lies outside " + std::to_string(low) +
               " to " + std::to_string(high);
    return {};
}

// ---- spin button --------------------------------------------------------------------------

HWND CreateSpin(Session& s, HWND parent, int id) {
    // Of the low nine style bits, bit 6 is kept clear and the others vary.
    return CreateChild(s, TARN_SPIN_BUTTON_CLASS, s.rng.Next() & 0x01BF, parent, id, nullptr);
}

void PopulateSpin(Session& s, HWND c) {
    if (s.rng.Chance(50)) {
        // Static, so the array and its strings stay valid after this function returns, whether or
        // not the control copies them.
        static const char* const kMonths[] = {"January", "February", "March", "April"};
        SendMessageA(c, SPNM_SETARRAY, reinterpret_cast<WPARAM>(kMonths), 4);
    } else {
        // The upper limit goes first and the lower one second, the same order in which CheckSpin
        // reads them back.
        SendMessageA(c, SPNM_SETLIMITS, 100, static_cast<LPARAM>(-100));
    }
}

void SpinStep(Session& s) {
    Rng& r = s.rng;
    switch (r.Below(12)) {
        case 0: s.Send(r.Chance(50) ? SPNM_SETLIMITS : SPNM_SETLIMITSQUIET, AnyNumber(r), static_cast<LPARAM>(AnyNumber(r)), "limits"); break;
        case 1: {
            WPARAM upper = reinterpret_cast<WPARAM>(r.Chance(90) ? s.memory.Block(4) : nullptr);
            s.Send(SPNM_GETLIMITS, upper, reinterpret_cast<LPARAM>(r.Chance(90) ? s.memory.Block(4) : nullptr), "SPNM_GETLIMITS");
            break;
        }
        case 2: s.Send(SPNM_SETTEXTLIMIT, r.Chance(80) ? r.Below(300) : AnyNumber(r), 0, "SPNM_SETTEXTLIMIT"); break;
        case 3: s.Send(r.Chance(50) ? SPNM_SPINUP : SPNM_SPINDOWN, r.Chance(70) ? r.Below(5) : AnyNumber(r), 0, "spin"); break;
        case 4: {
            // Size zero asks for the value as a number, so the block then has the 4 bytes of a
            // LONG. Any other size announces a text buffer of just that many bytes.
            const WORD size = static_cast<WORD>(r.Chance(50) ? 0 : 1 + r.Below(40));
            void* out = r.Chance(90) ? s.memory.Block(size ? size : 4) : nullptr;
            s.Send(SPNM_GETVALUE, reinterpret_cast<WPARAM>(out), MAKELPARAM(size, r.Below(4)), "SPNM_GETVALUE");
            break;
        }
        case 5: {
            const int count = r.Chance(90) ? 1 + r.Below(8) : 0;
            auto** strings = static_cast<const char**>(s.memory.Block(sizeof(char*) * (count ? count : 1)));
            for (int i = 0; i < count; ++i) {
                const char* t = LastingText(r);
                // A null text is replaced, so each entry within the count is a readable string.
                // With count zero the one reserved slot stays unset.
                strings[i] = t ? t : "x";
            }
            s.Send(SPNM_SETARRAY, reinterpret_cast<WPARAM>(strings), count, "SPNM_SETARRAY");
            break;
        }
        case 6: s.Send(SPNM_SETVALUE, r.Chance(60) ? r.Below(20) : AnyNumber(r), 0, "SPNM_SETVALUE"); break;
        case 7: s.Send(SPNM_SETMASTER, reinterpret_cast<WPARAM>(PickWindow(s)), 0, "SPNM_SETMASTER"); break;
        case 8: s.Send(SPNM_SETCOLOR, r.Below(4), r.Next() & 0xFFFFFF, "SPNM_SETCOLOR"); break;
        case 9: s.Send(r.Chance(50) ? SPNM_GETCOLOR : SPNM_RESETCOLOR, r.Below(4), 0, "colour"); break;
        case 10: s.Send(SPNM_FOCUSENTRY, 0, 0, "SPNM_FOCUSENTRY"); break;
        default: {
            // The system's edit control takes seconds to paint a line of tens of thousands of
            // characters (its drawing, not the spin button's); typing is at most a line.
            HWND entry = GetWindow(s.control, GW_CHILD);
            const char* text = LastingText(r);
            while (text && std::strlen(text) > 300) text = LastingText(r);
            if (entry) s.SendTo(entry, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""), "typing into the entry field");
            break;
        }
    }
}

std::string CheckSpin(Session& s) {
    LONG upper = 0, lower = 0, value = 0;
    // If the control has no numeric limits to give, there is nothing to compare and the check
    // passes.
    if (!SendMessageA(s.control, SPNM_GETLIMITS, reinterpret_cast<WPARAM>(&upper), reinterpret_cast<LPARAM>(&lower))) return {};
    // Reversed limits describe no interval, and the random limit messages can ask for them, so
    // this is not counted as an error.
    if (lower > upper) return {};
    // Size zero asks for a number, which fits the LONG passed in. The value is judged only when
    // the query succeeds, and both limits themselves are allowed.
    if (SendMessageA(s.control, SPNM_GETVALUE, reinterpret_cast<WPARAM>(&value), MAKELPARAM(0, SPNQ_PEEK)) &&
        (value < lower || value > upper))
        return "the spin button's value " + std::to_string(value) + " lies outside " + std::to_string(lower) + " to " +
               std::to_string(upper);
    return {};
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. Each
// row lists a short name, the window class and then the create, populate, step and check
// functions. A new control needs those four functions and one row here.
const std::vector<ControlDriver>& Drivers() {
    static const std::vector<ControlDriver> drivers = {
        {"container", TARN_CONTAINER_CLASS, CreateContainer, PopulateContainer, ContainerStep, CheckContainer},
        {"notebook", TARN_NOTEBOOK_CLASS, CreateNotebook, PopulateNotebook, NotebookStep, CheckNotebook},
        {"slider", TARN_SLIDER_CLASS, CreateSlider, PopulateSlider, SliderStep, CheckSlider},
        {"circular_slider", TARN_CIRCULAR_SLIDER_CLASS, CreateDial, PopulateDial, DialStep, CheckDial},
        {"spin_button", TARN_SPIN_BUTTON_CLASS, CreateSpin, PopulateSpin, SpinStep, CheckSpin},
    };
    return drivers;
}

}  // namespace tarnfuzz
