// Native tests of the selection core: the set-emphasis request under each selection type and view,
// the query walk, range selection and select-all as tables with the exact change sequence, the
// memory of a range that shrinks, the refusal of ranges whose record is not met, the cursor keys,
// Space and add mode, clicks and drags, and the rubber band.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "container/record_ops.h"
#include "container/record_registry.h"
#include "container/selection.h"

namespace {

// In the expected change strings these appear as decimal sums: S is 1, C is 4 and both together
// are 5. So "a:4 c:4" is a cursor that moves alone, while "a:5 c:5" is a cursor that takes the
// selection along.
constexpr uint32_t S = kRecordSelected;
constexpr uint32_t C = kRecordCursored;
constexpr uint32_t SC = S | C;

// A container's records named by letters, with helpers that read and set their state by name.
class Records {
public:
    // The store's rules and the selection rules are filled from the same two arguments, because
    // the store calls and the selection calls each read their own set. A test that changes `rules`
    // later leaves `storeRules` as built here.
    explicit Records(const std::string& names, SelectionType type = SelectionType::Single,
                     SelectionView view = SelectionView::List)
        : rules{type, view} {
        store.owner = this;
        storeRules.treeView = view == SelectionView::Tree;
        // There is no flag for extended selection: it is expressed by leaving both the single and
        // the multiple flag false.
        storeRules.singleSelection = type == SelectionType::Single;
        storeRules.multipleSelection = type == SelectionType::Multiple;
        namespace cs = tarn::container;
        storeRules.viewFlags = view == SelectionView::Tree   ? cs::kViewTree | cs::kViewIcon
                               : view == SelectionView::List ? cs::kViewName
                                                             : cs::kViewIcon;
        // An empty name string gives a container with no records, which the add mode test uses to
        // get a store without a cursor.
        if (!names.empty()) Add(names, nullptr);
        LayOut();
    }
    ~Records() {
        // The records go first, while the store that links them still exists; only then is the
        // store itself released.
        RemoveAllRecords(store, true);
        ReleaseRecordStore(store);
    }

    // Inserts one record per letter after the existing ones under `parent`, or at the top level
    // when `parent` is null. Letters should be unique within a container, since the lookup by name
    // returns the first match.
    void Add(const std::string& names, RecordHeader* parent) {
        RecordHeader* first = AllocateRecords(0, static_cast<uint32_t>(names.size()), false);
        RecordHeader* r = first;
        // The allocated records come as a chain linked through `nextRecord`, exactly as long as
        // `names`, so the loop ends with the last record and does not step past it.
        for (char c : names) {
            r->name = Name(c);
            r = r->nextRecord;
        }
        InsertRequest request{first, kInsertInfoSize, kQueryEnd, parent, 0, 0,
                              static_cast<uint16_t>(names.size())};
        InsertOutcome outcome;
        // A failed ASSERT returns from this helper only. The test that called it goes on with the
        // records missing, so later failures may be a consequence of this one.
        ASSERT_TRUE(InsertRecords(store, storeRules, request, nullptr, outcome));
    }
    // List positions as a laid-out list gives them: one row per record.
    void LayOut() {
        // The first row is at 10, so "abcd" gets 10, 20, 30 and 40. The walk follows `next` only:
        // child records get no position here, and neither do records added after the constructor
        // has run.
        int32_t y = 0;
        for (RecordNode* n = store.firstNode; n; n = n->next) n->listY = (y += 10);
    }

    // Searches the whole tree, so children are found by their letter too. An unknown letter fails
    // the test and returns null, which most callers would then dereference.
    RecordNode* N(char c) const {
        for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
            if (*n->record->name == c) return n;
        }
        ADD_FAILURE() << "no record " << c;
        return nullptr;
    }
    // Gives the container an exact starting state: `selected` records selected, `cursor` cursored
    // (selected too where selection is exclusive), the anchor on `anchor`.
    void Start(const std::string& selected, char cursor, char anchor = 0) {
        // Writes the node flags directly, outside any step, so nothing lands in a change list.
        // Only the selected and cursored bits are reset; a filtered or in-use bit set before this
        // call survives it, and tests rely on that when they filter a record first.
        for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
            n->flags &= ~SC;
            if (selected.find(*n->record->name) != std::string::npos) n->flags |= S;
        }
        store.cursorNode = cursor ? N(cursor) : nullptr;
        // This comes after the loop so that the cursor's bits are not wiped again. With exclusive
        // selection both bits are added, so Start("", 'a') leaves a selected; otherwise only the
        // cursored bit is added.
        if (store.cursorNode) store.cursorNode->flags |= ExclusiveBits(rules);
        // Anchor and range end begin on the same record, which stands for a range that has not yet
        // reached past its anchor. Without an anchor both are null.
        store.anchorNode = store.rangeEndNode = anchor ? N(anchor) : nullptr;
    }

    // A fresh step with an empty outcome; the previous step is gone after this.
    SelectionStep& Step() {
        // The step refers to this outcome and to the container's own state, so a copy of a step
        // shares them. Once a new outcome replaces the old one, an earlier step or copy must not
        // be used again. Tests that need two calls to add to one outcome pass the same step twice.
        out = std::make_unique<SelectionOutcome>();
        step = std::make_unique<SelectionStep>(SelectionStep{store, rules, stateFlags, *out});
        return *step;
    }
    // Top-level and child records with `bits`, in tree order.
    std::string With(uint32_t bits) const {
        std::string s;
        for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
            // A record counts only when it has all of `bits`: With(SC) lists records that are both
            // selected and cursored, not those with just one of the two.
            if ((n->flags & bits) == bits) s += *n->record->name;
        }
        return s;
    }
    std::string Selected() const { return With(S); }
    // A dash stands for a container without a cursor, so the result can be compared with a letter
    // in every case.
    char Cursor() const { return store.cursorNode ? *store.cursorNode->record->name : '-'; }
    // The listed changes as "name:changed-bits", each marked ! when it is reported to the owner.
    std::string Changes() const {
        std::string s;
        for (const EmphasisChange& c : out->changes) {
            if (!s.empty()) s += ' ';
            s += *c.record->name;
            // The XOR shows which bits differ but not the direction: 0 to 5 and 5 to 0 both print
            // as 5. The direction is covered by the separate checks of the selected records and
            // the cursor.
            s += ':' + std::to_string(c.oldFlags ^ c.newFlags);
            // A trailing tilde marks a change the owner is not told of, so an expected string
            // without one also asserts that the owner is notified.
            if (!c.notify) s += '~';
        }
        return s;
    }
    bool Consistent() const { return CheckRecordStore(store); }

    static char* Name(char c) {
        // The records keep a pointer to their name, so the text must outlive them. Each character
        // has its own two-byte slot in static storage, whose second byte stays zero and ends the
        // string. Containers share the slots, which is harmless because a slot only ever holds its
        // own letter.
        static char names[256][2];
        names[static_cast<unsigned char>(c)][0] = c;
        // The cast keeps the index within 0 to 255 where plain char is signed.
        return names[static_cast<unsigned char>(c)];
    }

    RecordStore store{};
    StoreRules storeRules;
    SelectionRules rules;
    // Kept here and not in the step, so that add mode and a captured drag carry over from one step
    // to the next.
    uint32_t stateFlags = 0;
    // Declared before `step`, so it is destroyed after the step that refers to it.
    std::unique_ptr<SelectionOutcome> out;
    std::unique_ptr<SelectionStep> step;
};

// ---- Rules ----

TEST(SelectionRules, FromStyleAndViewFlags) {
    // The style 0x3 has both low bits set and still comes out as Multiple. For the view, 0x4 alone
    // gives Icon, but 0x44 gives Tree, so the tree bit wins over the icon bit. That row also shows
    // the tree view making selection exclusive although the type is Multiple.
    struct Row { uint32_t style, viewFlags; SelectionType type; SelectionView view; uint32_t exclusive; };
    const Row rows[] = {
        {0x0, 0x4, SelectionType::Single, SelectionView::Icon, SC},
        {0x1, 0x2, SelectionType::Extended, SelectionView::List, C},
        {0x2, 0x8, SelectionType::Multiple, SelectionView::List, C},
        {0x3, 0x1, SelectionType::Multiple, SelectionView::List, C},
        {0x2, 0x44, SelectionType::Multiple, SelectionView::Tree, SC},  // the tree is exclusive
    };
    for (const Row& r : rows) {
        const SelectionRules rules = SelectionRulesOf(r.style, r.viewFlags);
        EXPECT_EQ(rules.type, r.type) << r.style;
        EXPECT_EQ(rules.view, r.view) << r.viewFlags;
        EXPECT_EQ(ExclusiveBits(rules), r.exclusive);
    }
}

// ---- ApplyEmphasis ----

TEST(ApplyEmphasis, EachOperationAndTheFilterBit) {
    // Worked example for operation 4: 0x10D holds 0x100 plus the bits 0x1, 0x4 and 0x8. Assigning
    // 0x4008 drops those three, puts in 0x4000 and 0x8, and leaves 0x100 alone, which gives
    // 0x4108.
    struct Row { uint32_t start, mask; uint8_t op; uint32_t after; bool listed, notify; };
    const Row rows[] = {
        {0x100, 0x8, 1, 0x108, true, true},
        {0x108, 0x8, 2, 0x100, true, true},
        {0x109, 0x9, 3, 0x100, true, true},
        {0x10D, 0x4008, 4, 0x4108, true, true},  // assign: emphasis bits replaced, tree state kept
        {0x100, 0x8, 5, 0x100, false, false},    // unknown op
        {0x100, 0x8, 0, 0x100, false, false},
        {0x108, 0x8, 1, 0x108, false, false},    // nothing changes, nothing is listed
        {0x100, 0x11, 1, 0x111, true, false},    // with the filter bit the owner is not told
    };
    for (const Row& r : rows) {
        Records rec("a", SelectionType::Multiple);
        RecordNode* a = rec.N('a');
        a->flags = r.start;
        // With no cursor node, the flags written above are the whole starting state of the row.
        rec.store.cursorNode = nullptr;
        EXPECT_EQ(ApplyEmphasis(rec.Step(), a, r.mask, r.op, true), r.listed);
        EXPECT_EQ(a->flags, r.after);
        // The record has its own copy of the flags beside the node's. In rows that list a change,
        // that copy must have followed; in the other rows it is not checked against a value.
        EXPECT_EQ(a->record->flags, r.listed ? r.after : a->record->flags);
        ASSERT_EQ(rec.out->changes.size(), r.listed ? 1u : 0u);
        if (r.listed) {
            // Notification and repaint have separate causes. A mask that contains the filter bit
            // silences the owner, while a record that ends up filtered is not repainted. The last
            // row, 0x100 to 0x111, meets both conditions.
            EXPECT_EQ(rec.out->changes[0].notify, r.notify);
            EXPECT_EQ(rec.out->changes[0].repaint, (r.after & kRecordFiltered) == 0);
        }
    }
}

// ---- The set-emphasis request ----

struct SetRow {
    const char* what;
    SelectionType type;
    SelectionView view;
    const char* startSelected;
    char startCursor;
    char target;  // '1': a child record; 'f': the filtered record
    bool on;
    // May hold bits that the request does not apply: expanded is ignored beside selected, and
    // target has no effect without a settable bit beside it.
    uint32_t bits;
    // A result of 0 does not mean that nothing changed. Clearing both bits on the cursored record
    // under extended selection returns 0 because the cursor cannot be cleared, yet the selected
    // bit goes and "a:1" is listed.
    int result;
    const char* selected;
    char cursor;
    const char* changes;
};

// Under exclusive selection a request for either bit moves both, and the old cursor record is
// listed before the new one: "a:5 b:5". The larger sums come from bits outside S and C: 16392 is
// picked, 16384, plus in use, 8, and "b:3" is selected, 1, plus target, 2.
TEST(SetRecordEmphasis, Table) {
    const SetRow rows[] = {
        {"single: selecting moves selection and cursor", SelectionType::Single, SelectionView::List, "a", 'a', 'b', true, S, 1, "b", 'b', "a:5 b:5"},
        {"single: cursoring carries the selection", SelectionType::Single, SelectionView::List, "a", 'a', 'c', true, C, 1, "c", 'c', "a:5 c:5"},
        {"single: the cursored record keeps its bits", SelectionType::Single, SelectionView::List, "a", 'a', 'a', false, S, 0, "a", 'a', ""},
        {"single: a record without them clears nothing", SelectionType::Single, SelectionView::List, "a", 'a', 'b', false, S, 1, "a", 'a', ""},
        {"single: in use on the cursored record", SelectionType::Single, SelectionView::List, "a", 'a', 'a', false, C | kRecordInUse, 0, "a", 'a', ""},
        {"single: filtered record refused", SelectionType::Single, SelectionView::List, "a", 'a', 'f', true, S, 0, "a", 'a', ""},
        {"single: child is not shown outside the tree", SelectionType::Single, SelectionView::List, "a", 'a', '1', true, S, 0, "a", 'a', ""},
        {"extended: cursor moves alone", SelectionType::Extended, SelectionView::List, "ab", 'a', 'c', true, C, 1, "ab", 'c', "a:4 c:4"},
        {"extended: selection does not move the cursor", SelectionType::Extended, SelectionView::List, "a", 'a', 'c', true, S, 1, "ac", 'a', "c:1"},
        {"extended: clearing the cursor refused", SelectionType::Extended, SelectionView::List, "a", 'a', 'a', false, SC, 0, "", 'a', "a:1"},
        {"multiple: three selected, cursor stays", SelectionType::Multiple, SelectionView::List, "ab", 'a', 'c', true, S, 1, "abc", 'a', "c:1"},
        {"multiple: filtered record may be selected", SelectionType::Multiple, SelectionView::List, "", 'a', 'f', true, S, 1, "f", 'a', "f:1"},
        {"multiple: filtered record may not be cursored", SelectionType::Multiple, SelectionView::List, "", 'a', 'f', true, SC, 0, "f", 'a', "f:1"},
        {"tree: selection is exclusive", SelectionType::Multiple, SelectionView::Tree, "a", 'a', 'b', true, S, 1, "b", 'b', "a:5 b:5"},
        {"tree: collapsed child is not shown", SelectionType::Multiple, SelectionView::Tree, "a", 'a', '1', true, S, 0, "a", 'a', ""},
        {"picked and in use pass", SelectionType::Multiple, SelectionView::List, "", 'a', 'b', true, kRecordPicked | kRecordInUse, 1, "", 'a', "b:16392"},
        {"no settable bit", SelectionType::Multiple, SelectionView::List, "", 'a', 'b', true, kRecordTarget | kRecordReadOnly, 0, "", 'a', ""},
        {"other bits ride along", SelectionType::Multiple, SelectionView::List, "", 'a', 'b', true, S | kRecordTarget, 1, "b", 'a', "b:3"},
        {"tree state bits are left alone", SelectionType::Multiple, SelectionView::List, "", 'a', 'b', true, S | kRecordExpanded, 1, "b", 'a', "b:1"},
    };
    for (const SetRow& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcf", r.type, r.view);
        // The child sits under a, which is not expanded. The child is therefore refused in both
        // views: the list does not show children, and the tree does not show those of a collapsed
        // parent.
        rec.Add("1", rec.N('a')->record);
        // Set before the starting state is applied, which keeps this bit, so every row runs with f
        // filtered.
        rec.N('f')->flags |= kRecordFiltered;
        rec.Start(r.startSelected, r.startCursor);
        // The request is looked up by letter, so '1' reaches the child although the list view has
        // no row for it.
        EXPECT_EQ(SetRecordEmphasis(rec.Step(), rec.N(r.target), r.on, r.bits), r.result);
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Cursor(), r.cursor);
        EXPECT_EQ(rec.Changes(), r.changes);
        EXPECT_TRUE(rec.Consistent());
    }
}

// The request names two bits that meet different fates. The cursored bit is refused, which makes
// the result 0, but the in-use bit is cleared all the same and listed as "a:8". The table has the
// same request on a record that is not in use, where no change is listed.
TEST(SetRecordEmphasis, InUseClearedOnCursoredRecordWhileItKeepsTheCursor) {
    Records rec("ab", SelectionType::Single);
    rec.Start("a", 'a');
    rec.N('a')->flags |= kRecordInUse;
    EXPECT_EQ(SetRecordEmphasis(rec.Step(), rec.N('a'), false, C | kRecordInUse), 0);
    EXPECT_EQ(rec.N('a')->flags & (SC | kRecordInUse), SC);
    EXPECT_EQ(rec.Changes(), "a:8");
    EXPECT_EQ(SetRecordEmphasis(rec.Step(), nullptr, true, S), 0);  // not in the container
}

TEST(FindEmphasis, WalksFromAStartInItsOrder) {
    Records rec("abcd", SelectionType::Multiple, SelectionView::Tree);
    rec.Add("12", rec.N('b')->record);
    // The tree view makes selection exclusive, so putting the cursor on a also selects it. The
    // walk below therefore meets selected records in the order a, b, 2, d.
    rec.Start("b2d", 'a');
    EXPECT_EQ(FindEmphasis(rec.store.firstNode, S, true), rec.N('a'));  // the cursor, selected
    EXPECT_EQ(FindEmphasis(NextNode(rec.N('a'), true), S, true), rec.N('b'));
    EXPECT_EQ(FindEmphasis(NextNode(rec.N('b'), true), S, true), rec.N('2'));   // the tree walk
    // With the flag false the children 1 and 2 are passed over and c is not selected, so the next
    // hit is d.
    EXPECT_EQ(FindEmphasis(NextNode(rec.N('b'), false), S, false), rec.N('d'));  // siblings only
    // Nothing follows d, so the search is handed a null start and has to answer null.
    EXPECT_EQ(FindEmphasis(NextNode(rec.N('d'), true), S, true), nullptr);
    EXPECT_EQ(FindEmphasis(rec.N('c'), 0, true), rec.N('c'));  // mask 0: the first walked
    // Every bit of the mask must be present on one record: plenty are selected, but none is also
    // in use.
    EXPECT_EQ(FindEmphasis(rec.store.firstNode, S | kRecordInUse, true), nullptr);
}

// ---- Range selection ----

struct RangeRow {
    const char* what;
    SelectionType type;
    const char* startSelected;
    // Also the starting cursor, so the cursor change in a row runs from the anchor to the target.
    char anchor;
    char target;
    RangeKind kind;
    bool exclusive;
    // The state that Paint gives to the records it covers: 1 turns them on, 0 turns them off.
    uint32_t pressSelected;
    const char* selected;
    const char* changes;
};

// The order of the changes is part of the contract. Records are changed from the anchor towards
// the target, then an exclusive range clears the others, and the cursor moves last. With "acef"
// selected, anchor c and target d, d is selected first, then e and f past the range lose their
// selection, then a before it, and finally the cursor goes from c to d.
TEST(RangeSelect, Table) {
    const RangeRow rows[] = {
        {"forward, select", SelectionType::Extended, "b", 'b', 'e', RangeKind::Select, true, 1, "bcde", "c:1 d:1 e:1 b:4 e:4"},
        {"backward, select", SelectionType::Extended, "e", 'e', 'b', RangeKind::Select, true, 1, "bcde", "d:1 c:1 b:1 e:4 b:4"},
        {"exclusive clears both sides", SelectionType::Extended, "acef", 'c', 'd', RangeKind::Select, true, 1, "cd", "d:1 e:1 f:1 a:1 c:4 d:4"},
        {"not exclusive keeps others", SelectionType::Multiple, "acf", 'c', 'd', RangeKind::Select, false, 1, "acdf", "d:1 c:4 d:4"},
        {"the anchor is not changed by select", SelectionType::Extended, "", 'b', 'd', RangeKind::Select, false, 1, "cd", "c:1 d:1 b:4 d:4"},
        {"deselect includes the anchor", SelectionType::Multiple, "abcdef", 'b', 'd', RangeKind::Deselect, false, 0, "aef", "b:1 c:1 d:1 b:4 d:4"},
        {"paint on", SelectionType::Multiple, "b", 'b', 'd', RangeKind::Paint, false, 1, "bcd", "c:1 d:1 b:4 d:4"},
        {"paint off", SelectionType::Multiple, "acde", 'b', 'd', RangeKind::Paint, false, 0, "ae", "c:1 d:1 b:4 d:4"},
        {"target is the anchor", SelectionType::Extended, "b", 'b', 'b', RangeKind::Select, true, 1, "b", ""},
    };
    for (const RangeRow& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcdef", r.type);
        rec.Start(r.startSelected, r.anchor, r.anchor);
        rec.store.pressSelected = r.pressSelected;
        rec.out.reset();
        RangeSelect(rec.Step(), rec.N(r.target), r.kind, r.exclusive);
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Changes(), r.changes);
        EXPECT_EQ(rec.Cursor(), r.target);
        // The target becomes the range end and the anchor stays put; a later range from the same
        // anchor needs both to know which records the previous one covered.
        EXPECT_EQ(rec.store.rangeEndNode, rec.N(r.target));
        EXPECT_EQ(rec.store.anchorNode, rec.N(r.anchor));
        EXPECT_TRUE(rec.Consistent());
    }
}

TEST(RangeSelect, ShrinkingRangeGivesRecordsTheirEarlierStateBack) {
    // Multiple selection, c was selected on its own before the ranges: it stays selected.
    Records rec("abcdef", SelectionType::Multiple);
    // Both a and c are selected beforehand. The first range, up to e, therefore changes only b, d
    // and e, while c keeps a selection that was not given by the range.
    rec.Start("ac", 'a', 'a');
    rec.store.pressSelected = 1;
    RangeSelect(rec.Step(), rec.N('e'), RangeKind::Paint, false);
    EXPECT_EQ(rec.Selected(), "abcde");
    RangeSelect(rec.Step(), rec.N('b'), RangeKind::Paint, false);
    EXPECT_EQ(rec.Selected(), "abc");
    // Shrinking from e to b takes d and e out of the range and they return to unselected. c leaves
    // the range as well, but its earlier state was selected, so it is not listed. The cursor
    // change from e to b comes last.
    EXPECT_EQ(rec.Changes(), "d:1 e:1 e:4 b:4");
    // A new anchor starts afresh: its ranges remember nothing of the old one.
    SetAnchor(*rec.step, rec.N('f'));
    // The range from f reaches e and then shrinks back to f, so e ends unselected. The records a,
    // b and c came from the old anchor and must not be given back by this range.
    RangeSelect(rec.Step(), rec.N('e'), RangeKind::Paint, false);
    RangeSelect(rec.Step(), rec.N('f'), RangeKind::Paint, false);
    EXPECT_EQ(rec.Selected(), "abcf");
    EXPECT_TRUE(rec.Consistent());
}

TEST(RangeSelect, ExtendedShiftClicksAsTheUserSeesThem) {
    Records rec("abcd", SelectionType::Extended);
    rec.Start("a", 'a', 'a');
    RangeSelect(rec.Step(), rec.N('d'), RangeKind::Select, true);
    EXPECT_EQ(rec.Selected(), "abcd");
    RangeSelect(rec.Step(), rec.N('b'), RangeKind::Select, true);
    EXPECT_EQ(rec.Selected(), "ab");
    // No separate clearing shows up for the shorter range: c and d each change once, and then the
    // cursor moves from d to b.
    EXPECT_EQ(rec.Changes(), "c:1 d:1 d:4 b:4");
}

TEST(RangeSelect, RecordNotMetChangesNothing) {
    struct Row { const char* what; int setup; };
    // 0: the target is a child of another record; 1: stale positions point the wrong way;
    // 2: the target is filtered; 3: no anchor.
    for (int setup = 0; setup < 4; ++setup) {
        SCOPED_TRACE(setup);
        Records rec("abcd", SelectionType::Extended);
        rec.Add("1", rec.N('c')->record);
        rec.Start("b", 'b', setup == 3 ? 0 : 'b');
        // Child 1 hangs under c while the anchor b is at the top level, so a walk along the
        // anchor's siblings does not come across it.
        RecordNode* target = rec.N(setup == 0 ? '1' : 'd');
        if (setup == 1) rec.N('b')->listY = 100;  // b now looks after d, but lies before it
        if (setup == 2) target->flags |= kRecordFiltered;
        RangeSelect(rec.Step(), target, RangeKind::Select, true);
        EXPECT_EQ(rec.Selected(), "b");
        // The refusal covers the whole request. The cursor must not move to the target either, or
        // it would part from a selection that stayed as it was.
        EXPECT_EQ(rec.Cursor(), 'b');
        EXPECT_TRUE(rec.out->changes.empty());
        EXPECT_TRUE(rec.Consistent());
    }
}

TEST(RangeSelect, PositionsNotLaidOutFollowTheDisplayOrder) {
    Records rec("abcd", SelectionType::Extended);
    // With every position at zero, comparing them cannot tell whether the target lies before or
    // after the anchor. The order of the records has to decide: a is before c, d is after it.
    for (RecordNode* n = rec.store.firstNode; n; n = n->next) n->listY = 0;
    rec.Start("", 'c', 'c');
    RangeSelect(rec.Step(), rec.N('a'), RangeKind::Select, true);
    EXPECT_EQ(rec.Selected(), "ab");  // the anchor's own state stays
    RangeSelect(rec.Step(), rec.N('d'), RangeKind::Select, true);
    // Turning round at the anchor gives a and b back and selects d. The anchor c was not selected
    // at the start and selecting a range does not change its anchor, so c is missing from both
    // results.
    EXPECT_EQ(rec.Selected(), "d");
}

TEST(RangeSelect, FilteredRecordsInsideTheRangeAreSkipped) {
    Records rec("abcde", SelectionType::Extended);
    // Lies between the anchor a and the target e. The range must step over it and still go on to d
    // and e.
    rec.N('c')->flags |= kRecordFiltered;
    rec.Start("a", 'a', 'a');
    RangeSelect(rec.Step(), rec.N('e'), RangeKind::Select, true);
    EXPECT_EQ(rec.Selected(), "abde");
}

// ---- Select-all ----

TEST(SelectAll, Table) {
    // Single selection and the tree view allow one selected record, so select-all leaves them
    // untouched. In the other rows only records whose state differs are listed: starting from "b",
    // the changes are a, c and d. No change contains a 4, because the cursor stays where it is.
    struct Row { SelectionType type; SelectionView view; bool on; const char* start; const char* selected; const char* changes; };
    const Row rows[] = {
        {SelectionType::Extended, SelectionView::List, true, "b", "abcd", "a:1 c:1 d:1"},
        {SelectionType::Multiple, SelectionView::Icon, true, "", "abcd", "a:1 b:1 c:1 d:1"},
        {SelectionType::Multiple, SelectionView::List, false, "bd", "", "b:1 d:1"},
        {SelectionType::Single, SelectionView::List, true, "a", "a", ""},
        {SelectionType::Multiple, SelectionView::Tree, true, "a", "a", ""},
    };
    for (const Row& r : rows) {
        Records rec("abcd", r.type, r.view);
        // Being filtered does not exempt a record: c is selected and cleared like the others.
        rec.N('c')->flags |= kRecordFiltered;
        rec.Start(r.start, 'a');
        SelectAll(rec.Step(), r.on);
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Changes(), r.changes);
        for (const EmphasisChange& c : rec.out->changes) {
            EXPECT_EQ(c.repaint, *c.record->name != 'c');  // the filtered record is not repainted
            // The owner hears of the filtered record too, unlike a change of the filter bit
            // itself, which is kept from it.
            EXPECT_TRUE(c.notify);
        }
    }
}

// ---- Entering and leaving the tree view ----

TEST(TreeSelection, EnteringKeepsOnlyTheCursorAndLeavingLiftsIt) {
    Records rec("abc", SelectionType::Multiple);
    rec.Add("12", rec.N('b')->record);
    // The cursor record b is deliberately not among the selected ones, so entering the tree has to
    // take the selection from a, 2 and c and also give it to b.
    rec.Start("ac2", 'b');
    EnterTreeSelection(rec.Step());
    EXPECT_EQ(rec.With(SC), "b");
    EXPECT_EQ(rec.Selected(), "b");
    // The others lose their selection in tree order, children included, and the cursor record
    // gains its own last.
    EXPECT_EQ(rec.Changes(), "a:1 2:1 c:1 b:1");
    // The cursor deep in the tree goes up to its top-level ancestor, selection with it.
    rec.rules.view = SelectionView::Tree;
    rec.Start("", '2');
    rec.N('2')->flags |= S;
    LeaveTreeSelection(rec.Step());
    // Both bits leave child 2 and arrive at its parent b, so each of them is listed with 5.
    EXPECT_EQ(rec.Changes(), "2:5 b:5");
    EXPECT_EQ(rec.With(SC), "b");
    LeaveTreeSelection(rec.Step());  // already at the top: nothing
    EXPECT_TRUE(rec.out->changes.empty());
    EXPECT_TRUE(rec.Consistent());
}

TEST(TreeSelection, EnteringWithoutACursorTakesTheFirstShownRecord) {
    Records rec("abc", SelectionType::Multiple);
    // The first record in order is filtered, so the cursor has to go to b. Record c, selected at
    // the start, loses its selection in the same call.
    rec.N('a')->flags |= kRecordFiltered;
    rec.Start("c", 0);
    EnterTreeSelection(rec.Step());
    EXPECT_EQ(rec.With(SC), "b");
    EXPECT_EQ(rec.Selected(), "b");
    EXPECT_TRUE(rec.Consistent());
}

// ---- Keyboard ----

TEST(MoveCursorTo, SelectionFollowsAsTheTypeSays) {
    // The start is b and d selected with the cursor on b, and the cursor moves to c. Record d
    // tells the cases apart: it drops out when the move is exclusive and stays with Shift and Ctrl
    // together, in add mode and under multiple selection. The anchor follows to c only where a
    // plain move selects the new record.
    struct Row { const char* what; SelectionType type; SelectionView view; bool addMode; KeyModifiers keys; const char* selected; char anchor; };
    const Row rows[] = {
        {"single: selection follows", SelectionType::Single, SelectionView::List, false, {}, "c", 'c'},
        {"extended: others lose it", SelectionType::Extended, SelectionView::List, false, {}, "c", 'c'},
        {"extended+shift: a range", SelectionType::Extended, SelectionView::List, false, {true, false}, "bc", 'b'},
        {"extended+shift in the icon view: no range", SelectionType::Extended, SelectionView::Icon, false, {true, false}, "c", 'c'},
        {"extended+shift+ctrl: range kept with others", SelectionType::Extended, SelectionView::List, false, {true, true}, "bcd", 'b'},
        {"extended add mode: cursor only", SelectionType::Extended, SelectionView::List, true, {}, "bd", 'b'},
        {"multiple: cursor only", SelectionType::Multiple, SelectionView::List, false, {}, "bd", 'b'},
        {"tree: both move", SelectionType::Multiple, SelectionView::Tree, false, {}, "c", 'b'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcd", r.type, r.view);
        // In the tree the cursor record is selected by the start itself, and no second record may
        // be selected beside it, so d is left out.
        rec.Start(r.view == SelectionView::Tree ? "" : "bd", 'b', 'b');
        rec.store.pressSelected = 1;
        if (r.addMode) rec.stateFlags |= kAddMode;
        MoveCursorTo(rec.Step(), rec.N('b'), rec.N('c'), r.keys);
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Cursor(), 'c');
        EXPECT_EQ(*rec.store.anchorNode->record->name, r.anchor);
        // Whatever happens to the selection, the record that takes the cursor is also the one to
        // scroll into view.
        EXPECT_EQ(rec.out->makeVisible, rec.N('c'));
        EXPECT_TRUE(rec.Consistent());
    }
}

TEST(SpaceSelect, TogglesRangesAndAddMode) {
    struct Row { const char* what; SelectionType type; bool addMode; bool shift; const char* selected; };
    // The start is a and c selected, the cursor on c and the anchor on a. A plain Space under
    // multiple selection turns c off and leaves a. Under extended selection a is cleared as well,
    // so nothing remains. With Shift the range from a to c is painted on, which adds b.
    const Row rows[] = {
        {"single: nothing", SelectionType::Single, false, false, "c"},
        {"extended: others lose it, cursor toggles", SelectionType::Extended, false, false, ""},
        {"multiple: cursor toggles", SelectionType::Multiple, false, false, "a"},
        {"extended+shift: exclusive paint from the anchor", SelectionType::Extended, false, true, "abc"},
        {"multiple+shift: paint from the anchor", SelectionType::Multiple, false, true, "abc"},
        {"add mode: toggles alone", SelectionType::Extended, true, false, "a"},
        {"add mode+shift: range, not exclusive", SelectionType::Extended, true, true, "abc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcd", r.type);
        rec.Start("ac", 'c', 'a');
        // The common start would leave a and c both selected, a state that single selection does
        // not allow, so this type gets its own.
        if (r.type == SelectionType::Single) rec.Start("", 'c', 'c');
        rec.store.pressSelected = 1;
        if (r.addMode) rec.stateFlags |= kAddMode;
        SpaceSelect(rec.Step(), {r.shift, false});
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Cursor(), 'c');
        EXPECT_TRUE(rec.Consistent());
    }
}

TEST(AddMode, OnlyUnderExtendedSelectionWithACursor) {
    Records rec("ab", SelectionType::Extended);
    rec.Start("a", 'a', 'a');
    EXPECT_TRUE(ToggleAddMode(rec.Step()));
    EXPECT_TRUE(rec.out->addModeStarted);
    EXPECT_TRUE(rec.stateFlags & kAddMode);
    // Space then toggles the cursor's selection and anchors there; the cursor moves alone.
    MoveCursorTo(rec.Step(), rec.N('a'), rec.N('b'), {});
    // Uses the step of the cursor move again instead of a fresh one. The move left b cursored but
    // unselected, so Space turns b on and a keeps its selection.
    SpaceSelect(*rec.step, {});
    EXPECT_EQ(rec.Selected(), "ab");
    EXPECT_EQ(rec.store.anchorNode, rec.N('b'));
    // Any click ends it.
    rec.stateFlags |= kAddModeBlinking;
    ClickInput click;
    click.node = rec.N('a');
    ClickSelect(rec.Step(), click, nullptr);
    EXPECT_TRUE(rec.out->addModeEnded);
    EXPECT_EQ(rec.stateFlags & (kAddMode | kAddModeBlinking), 0u);

    Records none("", SelectionType::Extended);
    // The copy still refers to the outcome and state held by `none`, so it is valid only while
    // that container lives and takes no new step.
    SelectionStep s2 = none.Step();
    EXPECT_FALSE(ToggleAddMode(s2));  // no cursored record
    Records multiple("a", SelectionType::Multiple);
    SelectionStep s3 = multiple.Step();
    EXPECT_FALSE(ToggleAddMode(s3));
}

// ---- Mouse ----

struct ClickRow {
    const char* what;
    SelectionType type;
    SelectionView view;
    // Clicks are applied in order to one container, so the expected values describe the state
    // after the last of them.
    std::vector<std::pair<char, KeyModifiers>> clicks;  // record ('.' = empty space), keys
    const char* selected;
    char cursor;
    char anchor;
};

// A longer row, traced: a click on a, then Shift on d selects "abcd"; Ctrl on b turns b off and
// anchors there; Ctrl+Shift on c paints the state of b, which is now off, so c is cleared and "ad"
// remains. A click on empty space clears the selection but leaves cursor and anchor where they
// were.
TEST(ClickSelect, Sequences) {
    const KeyModifiers none{}, shift{true, false}, ctrl{false, true}, both{true, true};
    const ClickRow rows[] = {
        {"single: click moves both", SelectionType::Single, SelectionView::List, {{'c', none}}, "c", 'c', 'c'},
        {"single: ctrl does nothing", SelectionType::Single, SelectionView::List, {{'c', ctrl}}, "a", 'a', 'a'},
        {"extended: click, shift+click", SelectionType::Extended, SelectionView::List, {{'a', none}, {'d', shift}}, "abcd", 'd', 'a'},
        {"extended: then shift+click back", SelectionType::Extended, SelectionView::List, {{'a', none}, {'d', shift}, {'b', shift}}, "ab", 'b', 'a'},
        {"extended: ctrl+click adds", SelectionType::Extended, SelectionView::List, {{'a', none}, {'c', ctrl}}, "ac", 'c', 'c'},
        {"extended: ctrl+shift paints the anchor's state", SelectionType::Extended, SelectionView::List, {{'a', none}, {'b', ctrl}, {'d', both}}, "abcd", 'd', 'b'},
        {"extended: ctrl+click off, ctrl+shift clears", SelectionType::Extended, SelectionView::List, {{'a', none}, {'d', shift}, {'b', ctrl}, {'c', both}}, "ad", 'c', 'b'},
        {"extended: empty space clears", SelectionType::Extended, SelectionView::List, {{'a', none}, {'c', ctrl}, {'.', none}}, "", 'c', 'c'},
        {"multiple: click toggles", SelectionType::Multiple, SelectionView::List, {{'b', none}, {'c', none}, {'b', none}}, "ac", 'b', 'b'},
        {"extended icon: ctrl+click toggles", SelectionType::Extended, SelectionView::Icon, {{'b', none}, {'c', ctrl}}, "bc", 'c', 'c'},
        {"extended icon: shift+click is no range", SelectionType::Extended, SelectionView::Icon, {{'b', none}, {'d', shift}}, "b", 'b', 'b'},
    };
    for (const ClickRow& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcd", r.type, r.view);
        rec.Start("a", 'a', 'a');
        for (const auto& [name, keys] : r.clicks) {
            SelectionStep step = rec.Step();
            ClickInput click;
            click.node = name == '.' ? nullptr : rec.N(name);
            click.keys = keys;
            ClickSelect(step, click, nullptr);
            // Each click is released before the next one. Otherwise the drag captured by one click
            // would still be active when the next begins.
            EndDragSelect(step);
        }
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Cursor(), r.cursor);
        EXPECT_EQ(*rec.store.anchorNode->record->name, r.anchor);
        EXPECT_TRUE(rec.Consistent());
    }
}

// The changes the owner is told of for a range click, in the order they are told (single
// selection on a fresh container: the first record holds the cursor and the selection).
TEST(ClickSelect, RangeClickChangesInTheOrderTheOwnerIsTold) {
    // A range click reports the selection changes before the cursor, but a Ctrl+click reports the
    // cursor first: "b:4 d:4 d:1". In the toggled-off row the first click has already deselected
    // a, so painting "off" up to c finds nothing to clear and only the cursor move is told.
    const KeyModifiers none{}, shift{true, false}, ctrl{false, true}, both{true, true};
    struct Row {
        const char* what;
        SelectionType type;
        char anchor;  // clicked first
        KeyModifiers anchorKeys;
        char target;  // then clicked with `keys`
        KeyModifiers keys;
        const char* selected;
        const char* told;  // changes of the second click that the owner is told, in order
    };
    const Row rows[] = {
        {"extended: shift+click forward", SelectionType::Extended, 'b', none, 'e', shift, "bcde", "c:1 d:1 e:1 b:4 e:4"},
        {"extended: shift+click backward", SelectionType::Extended, 'd', none, 'a', shift, "abcd", "c:1 b:1 a:1 d:4 a:4"},
        {"extended: ctrl+click keeps the rest", SelectionType::Extended, 'b', none, 'd', ctrl, "bd", "b:4 d:4 d:1"},
        {"extended: ctrl+shift adds a range to the rest", SelectionType::Extended, 'b', ctrl, 'd', both, "abcd", "c:1 d:1 b:4 d:4"},
        {"extended: ctrl+shift from a toggled-off anchor clears", SelectionType::Extended, 'a', ctrl, 'c', both, "", "a:4 c:4"},
        {"multiple: shift+click adds a range", SelectionType::Multiple, 'b', none, 'd', shift, "bcd", "c:1 d:1 b:4 d:4"},
        {"single: shift+click is no range", SelectionType::Single, 'b', none, 'd', shift, "b", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcde", r.type, SelectionView::List);
        rec.Start(r.type == SelectionType::Multiple ? "" : "a", 'a');
        for (const auto& [name, keys] : {std::pair{r.anchor, r.anchorKeys}, std::pair{r.target, r.keys}}) {
            // A fresh step for each click drops the changes of the first one, so after the loop
            // the outcome holds the second click alone.
            SelectionStep& step = rec.Step();
            ClickInput click;
            click.node = rec.N(name);
            click.keys = keys;
            ClickSelect(step, click, nullptr);
            EndDragSelect(step);
        }
        std::string told;
        for (const EmphasisChange& c : rec.out->changes) {
            if (!c.notify) continue;
            if (!told.empty()) told += ' ';
            told += *c.record->name;
            told += ':' + std::to_string(c.oldFlags ^ c.newFlags);
        }
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(told, r.told);
    }
}

TEST(ClickSelect, PlainClickCapturesForDragAndReleaseClearsIt) {
    Records rec("abcd", SelectionType::Extended);
    rec.Start("a", 'a', 'a');
    SelectionStep step = rec.Step();
    ClickInput click;
    click.node = rec.N('b');
    ClickSelect(step, click, nullptr);
    EXPECT_TRUE(rec.out->captureMouse);
    EXPECT_TRUE(rec.stateFlags & kDragCaptured);
    EXPECT_EQ(rec.store.pressNode, rec.N('b'));
    // Record b was unselected before the click and is selected by it. The press state keeps the
    // result, and the drag that follows gives this state to the records it covers.
    EXPECT_EQ(rec.store.pressSelected, 1u);
    // Dragging in a list selects the range from the anchor, without clearing the rest.
    DragSelect(rec.Step(), rec.N('d'));
    EXPECT_EQ(rec.Selected(), "bcd");
    // Moving back from d to c shortens the range, so d is given back while b and c stay selected.
    DragSelect(rec.Step(), rec.N('c'));
    EXPECT_EQ(rec.Selected(), "bc");
    EndDragSelect(rec.Step());
    EXPECT_TRUE(rec.out->releaseMouse);
    EXPECT_EQ(rec.stateFlags & (kDragCaptured | kDragWithCtrl), 0u);
    EXPECT_EQ(rec.store.pressNode, nullptr);
    // The release cleared the captured bit and the press record, so this drag has nothing to go on
    // and must leave the selection alone.
    DragSelect(rec.Step(), rec.N('a'));  // no longer captured
    EXPECT_TRUE(rec.out->changes.empty());
}

// In the icon view a drag affects the records it touches, not a range. In the Ctrl row the path
// goes from a straight to c and d, and b stays unselected. In the "off" row the press record a
// keeps its selection, while b and c on the path lose theirs.
TEST(DragSelect, IconAndSingleRules) {
    struct Row { const char* what; SelectionType type; bool ctrl; uint32_t pressSelected; const char* path; const char* selected; char cursor; };
    const Row rows[] = {
        {"single: selection and cursor follow", SelectionType::Single, false, 1, "bcd", "d", 'd'},
        {"extended: each record gains both", SelectionType::Extended, false, 1, "bcd", "abcd", 'd'},
        {"extended+ctrl, on: records are selected", SelectionType::Extended, true, 1, "cd", "acd", 'd'},
        {"multiple, off: records are cleared", SelectionType::Multiple, false, 0, "bc", "a", 'c'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Records rec("abcd", r.type, SelectionView::Icon);
        rec.Start(r.pressSelected ? "a" : "abc", 'a', 'a');
        // Sets up by hand what a click would leave behind: the press record, its state and the
        // captured bit. A drag without the captured bit does nothing.
        rec.store.pressNode = rec.N('a');
        rec.store.pressSelected = r.pressSelected;
        rec.stateFlags = kDragCaptured | (r.ctrl ? kDragWithCtrl : 0);
        // One step per record, as the pointer passes over them; the press record and the drag
        // flags persist between the steps.
        for (const char* p = r.path; *p; ++p) {
            DragSelect(rec.Step(), rec.N(*p));
        }
        EXPECT_EQ(rec.Selected(), r.selected);
        EXPECT_EQ(rec.Cursor(), r.cursor);
        EXPECT_TRUE(rec.Consistent());
    }
}

// Records a, b, c, d side by side, 10 pixels wide each, every 20 pixels; d is off the visible part.
class RowGeometry : public BandGeometry {
public:
    // Leaves d out of the records the band notes, so the tests can tell noted records from those
    // the band merely overlaps.
    bool ItemBoxVisible(const RecordNode* n) override { return *n->record->name != 'd'; }
    bool ItemMeets(const RecordNode* n, const BandRect& b) override {
        const int32_t left = (*n->record->name - 'a') * 20;
        // Only the horizontal extent counts, and the right edge is exclusive: a covers 0 to 9, b
        // 20 to 29 and c 40 to 49. A band from 5 to 45 meets all three, and one that ends at 25 no
        // longer meets c.
        return b.left < left + 10 && left < b.right;
    }
    BandRect ClientArea() override { return {0, 0, 100, 50}; }
};

TEST(RubberBand, SelectsWhatItMeetsAndGivesBackTheRest) {
    Records rec("abcd", SelectionType::Extended, SelectionView::Icon);
    rec.Start("bd", 'b', 'b');
    RowGeometry geometry;
    SelectionStep step = rec.Step();
    ClickInput click;
    // No record is set on the click, so it counts as a click on empty space, and with a geometry
    // at hand that starts the band at 5, 5.
    click.x = 5;
    click.y = 5;
    ClickSelect(step, click, &geometry);
    EXPECT_TRUE(rec.out->bandStarted);
    // The band and the drag over records are separate modes: starting one must not set the
    // captured bit of the other.
    EXPECT_FALSE(rec.stateFlags & kDragCaptured);
    EXPECT_EQ(rec.Selected(), "");  // extended without Ctrl: the click on space clears first
    MoveBand(rec.Step(), 45, 30, geometry);
    EXPECT_EQ(rec.Selected(), "abc");  // d is not noted: the band never reaches it
    MoveBand(rec.Step(), 25, 30, geometry);
    EXPECT_EQ(rec.Selected(), "ab");
    EXPECT_EQ(rec.Changes(), "c:1");
    // The left edge is held at 0. The client area ends at 50, exclusive, so the bottom edge is
    // held at 49.
    MoveBand(rec.Step(), -40, 999, geometry);  // the corner stays inside the client area
    const BandRect outline = BandOutline(rec.store);
    EXPECT_EQ(outline.left, 0);
    EXPECT_EQ(outline.bottom, 49);
    EndDragSelect(rec.Step());
    EXPECT_TRUE(rec.out->releaseMouse);
    // Ending the band must drop its notes, since they point at records that may be removed later.
    EXPECT_EQ(rec.store.band.first, nullptr);
    EXPECT_FALSE(rec.stateFlags & kSwipeSelecting);

    // With Ctrl the earlier selection stays and is never taken away by the band.
    rec.Start("c", 'c', 'c');
    // Click, band move and release share this one step, so it must be the current one throughout.
    SelectionStep& withCtrl = rec.Step();
    click.keys.ctrl = true;
    click.x = 0;
    ClickSelect(withCtrl, click, &geometry);
    // The band from 0 to 5 meets a only. Record c lies outside it, but was selected before the
    // band began and therefore keeps its selection.
    MoveBand(withCtrl, 5, 5, geometry);
    EXPECT_EQ(rec.Selected(), "ac");
    EndDragSelect(withCtrl);
    EXPECT_TRUE(rec.Consistent());
}

// A geometry that lists the visible records itself (the icon view's index): the band notes those,
// in the listed order, and never walks the records.
class ListingGeometry : public RowGeometry {
public:
    explicit ListingGeometry(std::vector<RecordNode*> listed) : listed_(std::move(listed)) {}
    // Answers true for any record, so if the band did walk the records, d would be noted and the
    // counter would show it.
    bool ItemBoxVisible(const RecordNode*) override {
        ++walked;
        return true;
    }
    bool ListVisible(PodArray<RecordNode*>& visible) override {
        // The order of pushing matters: the band reports its changes in the order in which the
        // records were listed.
        for (RecordNode* n : listed_) visible.Push(n);
        return true;
    }
    int walked = 0;

private:
    std::vector<RecordNode*> listed_;
};

TEST(RubberBand, NotesTheRecordsTheGeometryLists) {
    Records rec("abcd", SelectionType::Multiple, SelectionView::Icon);
    rec.Start("", 'a');
    // Lists c before a, against the order of the records, so the expected "c:1 a:1" can only come
    // from this list.
    ListingGeometry geometry({rec.N('c'), rec.N('a')});
    SelectionStep step = rec.Step();
    ClickInput click;
    ClickSelect(step, click, &geometry);
    ASSERT_TRUE(rec.out->bandStarted);
    MoveBand(rec.Step(), 99, 40, geometry);  // meets a, b, c and d; only c and a were noted
    EXPECT_EQ(rec.Selected(), "ac");
    EXPECT_EQ(rec.Changes(), "c:1 a:1");
    EXPECT_EQ(geometry.walked, 0);
    EndDragSelect(rec.Step());
}

TEST(RubberBand, ARecordRemovedWhileTheBandIsOutLeavesTheBand) {
    Records rec("abc", SelectionType::Multiple, SelectionView::Icon);
    rec.Start("", 'a');
    RowGeometry geometry;
    SelectionStep step = rec.Step();
    ClickInput click;
    ClickSelect(step, click, &geometry);
    // Taken before the removal, since the record can no longer be looked up by its letter
    // afterwards.
    RecordHeader* b = rec.N('b')->record;
    RemovalOutcome removal;
    ASSERT_EQ(BeginRemoval(rec.store, rec.storeRules, &b, 1, removal), 1);
    // The band noted b when it started. Removal has to take b out of those notes, or the next move
    // would touch a node that is gone.
    CompleteRemoval(rec.store, removal, true);
    // The band now reaches across the place where b was and meets a and c, which shows that the
    // remaining notes still work.
    MoveBand(rec.Step(), 60, 10, geometry);
    EXPECT_EQ(rec.Selected(), "ac");
    EndDragSelect(rec.Step());
}

}  // namespace
