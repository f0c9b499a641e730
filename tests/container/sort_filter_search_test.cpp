// Native tests of sorting, filtering and searching over the record store:
// sorted results against a reference on tables of keys, the exact comparisons of a small sort, every
// level of a tree (one 100,000 levels deep too), comparisons that answer at random, the lists
// refusing every change while a callback runs, the cursor moving off filtered records, the search
// table with its view texts and detail cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "container/column_store.h"
#include "container/record_registry.h"
#include "container/sort_filter_search.h"

namespace {

// The key of a record: its first name letter (the name is one letter and a zero).
char Key(const RecordHeader* r) { return r->name ? r->name[0] : '?'; }

// A store whose records carry one-letter names; everything is given back at the end.
class Store {
public:
    explicit Store(StoreRules rules = {}) : rules(rules) { store.owner = this; }
    ~Store() {
        RemoveAllRecords(store, true);
        ReleaseRecordStore(store);
        ReleaseNames();
    }

    // Records named by `names`, inserted at the end of `parent`'s children.
    std::vector<RecordHeader*> Add(const std::string& names, RecordHeader* parent = nullptr,
                                   uint32_t extra = 0) {
        std::vector<RecordHeader*> out;
        if (names.empty()) return out;
        RecordHeader* first = AllocateRecords(extra, static_cast<uint32_t>(names.size()), false);
        RecordHeader* r = first;
        for (char c : names) {
            r->name = NewName(c);
            out.push_back(r);
            r = r->nextRecord;
        }
        InsertRequest request{first, kInsertInfoSize, kQueryEnd, parent, 0, 0,
                              static_cast<uint16_t>(names.size())};
        InsertOutcome outcome;
        EXPECT_TRUE(InsertRecords(store, rules, request, nullptr, outcome));
        return out;
    }
    RecordHeader* One(char name, RecordHeader* parent = nullptr) { return Add(std::string(1, name), parent)[0]; }

    std::string Level(RecordHeader* parent = nullptr, bool zOrder = false) const {
        const RecordNode* p = parent ? NodeOf(store, parent) : nullptr;
        std::string out;
        if (zOrder) {
            for (const RecordNode* n = ZFirstChild(store, p); n; n = n->zNext) out += Key(n->record);
        } else {
            for (const RecordNode* n = FirstChild(store, p); n; n = n->next) out += Key(n->record);
        }
        return out;
    }
    // Pre-order over the whole tree, children in brackets: "a(bc)d".
    std::string Tree() const {
        std::string out;
        AppendLevel(nullptr, out);
        return out;
    }
    std::string Cursor() const { return store.cursorNode ? std::string(1, Key(store.cursorNode->record)) : "-"; }
    std::string Filtered() const {
        std::string out;
        for (const RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
            if (IsFiltered(n)) out += Key(n->record);
        }
        return out;
    }
    RecordNode* Node(RecordHeader* r) const { return NodeOf(store, r); }
    void Expand(RecordHeader* r) {
        TreeOutcome outcome;
        ASSERT_TRUE(ChangeTreeState(store, rules, r, true, outcome));
    }
    void Filter(RecordHeader* r) { Node(r)->flags |= kRecordFiltered; }

    RecordStore store{};
    StoreRules rules;

private:
    void AppendLevel(const RecordNode* parent, std::string& out) const {
        for (const RecordNode* n = FirstChild(store, parent); n; n = n->next) {
            out += Key(n->record);
            if (n->firstChild) {
                out += '(';
                AppendLevel(n, out);
                out += ')';
            }
        }
    }
    char* NewName(char c) {
        char* name = new char[2]{c, 0};
        names_.push_back(name);
        return name;
    }
    void ReleaseNames() {
        for (char* n : names_) delete[] n;
    }
    std::vector<char*> names_;
};

// ---- Sorting ----

// Comparisons seen, as pairs of keys.
struct CompareLog {
    std::string calls;
    int32_t (*answer)(RecordHeader*, RecordHeader*) = nullptr;
};

int32_t ByKey(RecordHeader* a, RecordHeader* b) { return Key(a) - Key(b); }

int32_t LoggedCompare(void* context, RecordHeader* a, RecordHeader* b) {
    auto* log = static_cast<CompareLog*>(context);
    log->calls += Key(a);
    log->calls += Key(b);
    log->calls += ' ';
    return log->answer ? log->answer(a, b) : ByKey(a, b);
}

int32_t CompareKeys(void*, RecordHeader* a, RecordHeader* b) { return ByKey(a, b); }

TEST(SortSiblings, TablesOfKeysAgainstAReference) {
    std::mt19937 random(23);
    std::string randomKeys;
    for (int i = 0; i < 300; ++i) randomKeys += static_cast<char>('a' + random() % 26);
    const std::string rows[] = {"", "q", "abcdefgh", "hgfedcba", "mmmmmm", "abab", randomKeys};
    for (const std::string& keys : rows) {
        SCOPED_TRACE(keys);
        Store s;
        s.Add(keys);
        RecordComparer comparer{CompareKeys, nullptr};
        ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
        std::string expected = keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(s.Level(), expected);
        EXPECT_EQ(s.Level(nullptr, true), keys);  // the z-order is kept
        EXPECT_TRUE(CheckRecordStore(s.store));
        EXPECT_EQ(s.store.callbackDepth, 0u);
    }
}

TEST(SortSiblings, ExactComparisonsOfASmallTree) {
    Store s;
    auto top = s.Add("ba");
    s.Add("yx", top[0]);
    s.Add("qp", top[1]);
    CompareLog log;
    RecordComparer comparer{LoggedCompare, &log};
    ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
    // Each record's children before its own level; for three records the heap is built with two
    // comparisons at the root and one more after the first swap.
    EXPECT_EQ(log.calls, "yx qp ba ");
    EXPECT_EQ(s.Tree(), "a(pq)b(xy)");
    EXPECT_EQ(s.Level(top[0], true), "yx");

    Store three;
    three.Add("cab");
    log.calls.clear();
    ASSERT_TRUE(SortSiblings(three.store, nullptr, comparer));
    EXPECT_EQ(log.calls, "ba cb ba ");
    EXPECT_EQ(three.Level(), "abc");
}

TEST(SortSiblings, EveryLevelOfATreeAndParentsBeforeChildren) {
    Store s;
    auto top = s.Add("dbca");
    s.Add("zyx", top[0]);
    auto mid = s.Add("nml", top[2]);
    s.Add("tsr", mid[1]);
    RecordComparer comparer{CompareKeys, nullptr};
    ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
    EXPECT_EQ(s.Tree(), "abc(lm(rst)n)d(xyz)");
    EXPECT_EQ(s.Level(mid[1], true), "tsr");
    EXPECT_TRUE(CheckRecordStore(s.store));

    // One subtree alone: the other levels stay as they are.
    Store part;
    auto roots = part.Add("ba");
    part.Add("ed", roots[0]);
    auto inner = part.Add("hg", roots[1]);
    part.Add("kj", inner[0]);
    ASSERT_TRUE(SortSiblings(part.store, part.Node(roots[1]), comparer));
    EXPECT_EQ(part.Tree(), "b(ed)a(gh(jk))");
}

TEST(SortSiblings, RandomAnswersKeepEveryRecordAndConsistentLists) {
    static std::mt19937 random(5);
    CompareLog log;
    log.answer = [](RecordHeader*, RecordHeader*) { return static_cast<int32_t>(random() % 3) - 1; };
    RecordComparer comparer{LoggedCompare, &log};
    for (int round = 0; round < 20; ++round) {
        Store s;
        auto top = s.Add("abcdefghijklmnop");
        s.Add("qrstuvw", top[3]);
        s.Add("xyz", top[9]);
        ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
        std::string all = s.Tree();
        std::erase(all, '(');
        std::erase(all, ')');
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, "abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(s.Level(s.Level().empty() ? nullptr : top[3]).size(), 7u);
        EXPECT_TRUE(CheckRecordStore(s.store));
    }
}

TEST(SortSiblings, ATreeOneHundredThousandLevelsDeepSorts) {
    Store s;
    RecordHeader* parent = nullptr;
    std::vector<RecordHeader*> levels;
    for (int depth = 0; depth < 100000; ++depth) {
        auto pair = s.Add("ba", parent);  // the deep chain runs through "b", the first of each pair
        levels.push_back(pair[0]);
        parent = pair[0];
    }
    RecordComparer comparer{CompareKeys, nullptr};
    ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
    for (RecordHeader* b : {levels.front(), levels[50000], levels.back()}) {
        const RecordNode* node = s.Node(b);
        ASSERT_NE(node->prev, nullptr);
        EXPECT_EQ(Key(node->prev->record), 'a');
        EXPECT_EQ(node->next, nullptr);
    }
    EXPECT_TRUE(CheckRecordStore(s.store));
}

// ---- Callbacks may not change the lists ----

struct Reentry {
    Store* s;
    std::string refused;  // one letter per refused attempt
};
Reentry* g_reentry;

void TryEveryListChange(RecordHeader* record) {
    Store& s = *g_reentry->s;
    RecordHeader* fresh = AllocateRecords(0, 1, false);
    InsertRequest request{fresh, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1};
    InsertOutcome inserted;
    if (!InsertRecords(s.store, s.rules, request, nullptr, inserted)) g_reentry->refused += 'i';
    FreeRecords(&fresh, 1);
    RemovalOutcome removal;
    if (BeginRemoval(s.store, s.rules, &record, 1, removal) == -1) g_reentry->refused += 'r';
    if (!RemoveAllRecords(s.store, true)) g_reentry->refused += 'a';
    RecordComparer comparer{CompareKeys, nullptr};
    if (!SortSiblings(s.store, nullptr, comparer)) g_reentry->refused += 's';
    FilterOutcome filtered;
    if (FilterRecords(s.store, s.rules, nullptr, filtered) == FilterResult::Refused) g_reentry->refused += 'f';
    if (!FreeRecords(&record, 1)) g_reentry->refused += 'x';
}

TEST(SortAndFilterCallbacks, EveryListChangeIsRefusedMeanwhile) {
    Store s;
    s.Add("cab");
    s.Filter(s.store.lastNode->record);
    Reentry reentry{&s, ""};
    g_reentry = &reentry;
    RecordComparer comparer{[](void*, RecordHeader* a, RecordHeader* b) -> int32_t {
                                if (g_reentry->refused.empty()) TryEveryListChange(a);
                                return ByKey(a, b);
                            },
                            nullptr};
    ASSERT_TRUE(SortSiblings(s.store, nullptr, comparer));
    EXPECT_EQ(reentry.refused, "irasfx");
    EXPECT_EQ(s.Level(), "abc");

    reentry.refused.clear();
    RecordFilter filter{[](void*, RecordHeader* r) -> int32_t {
                            if (g_reentry->refused.empty()) TryEveryListChange(r);
                            return 1;
                        },
                        nullptr};
    FilterOutcome outcome;
    EXPECT_EQ(FilterRecords(s.store, s.rules, &filter, outcome), FilterResult::Done);
    EXPECT_EQ(reentry.refused, "irasfx");
    EXPECT_EQ(s.Level(), "abc");
    EXPECT_EQ(s.Filtered(), "");
    EXPECT_TRUE(CheckRecordStore(s.store));
}

// ---- Filtering ----

// Hides the records whose key is in the string given as context.
int32_t KeepUnlisted(void* context, RecordHeader* r) {
    return std::strchr(static_cast<const char*>(context), Key(r)) ? 0 : 1;
}

TEST(FilterRecords, CursorAndResultsTable) {
    struct Row {
        const char* cursor;      // the cursored record before
        const char* before;      // filtered before
        const char* hide;        // the filter hides these; 0: no filter
        FilterResult result;
        const char* filtered;    // filtered after
        const char* cursorAfter;
        const char* told;        // records listed as gaining emphasis
    } rows[] = {
        {"c", "", "c", FilterResult::Done, "c", "b", "b"},        // to the previous shown sibling
        {"a", "", "a", FilterResult::Done, "a", "b", "b"},        // the first: to the next one
        {"c", "", "bc", FilterResult::Done, "bc", "a", "a"},
        {"c", "", "abc", FilterResult::Done, "abc", "d", "d"},    // the next one, met later, stays
        {"c", "", "abcde", FilterResult::Done, "abcde", "-", ""}, // nothing left: nobody told
        {"c", "", "", FilterResult::Done, "", "c", ""},           // a filter that keeps all: 1
        {"c", "", nullptr, FilterResult::Unchanged, "", "c", ""}, // no filter, nothing filtered
        {"c", "be", nullptr, FilterResult::Done, "", "c", ""},    // no filter shows them all
        {"c", "b", "bc", FilterResult::Done, "bc", "a", "a"},     // previous filtered: passed over
        {"c", "b", "c", FilterResult::Done, "c", "b", "b"},       // shown again before c is asked
        {"a", "bcde", "a", FilterResult::Done, "a", "b", "b"},    // none left, then b shown again
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("cursor ") + row.cursor + " before " + row.before + " hide " +
                     (row.hide ? row.hide : "(no filter)"));
        Store s;
        auto records = s.Add("abcde");
        RecordNode* first = s.Node(records[0]);
        RecordNode* cursor = s.Node(records[*row.cursor - 'a']);
        first->flags &= ~(kRecordCursored | kRecordSelected);
        cursor->flags |= kRecordCursored | kRecordSelected;
        s.store.cursorNode = cursor;
        for (const char* f = row.before; *f; ++f) s.Filter(records[*f - 'a']);
        RecordFilter filter{KeepUnlisted, const_cast<char*>(row.hide)};
        FilterOutcome outcome;
        EXPECT_EQ(FilterRecords(s.store, s.rules, row.hide ? &filter : nullptr, outcome), row.result);
        EXPECT_EQ(s.Filtered(), row.filtered);
        EXPECT_EQ(s.Cursor(), row.cursorAfter);
        std::string told;
        for (const RecordEvent& e : outcome.events) told += Key(e.record);
        EXPECT_EQ(told, row.told);
        EXPECT_TRUE(CheckRecordStore(s.store));
        // Header flags follow the nodes.
        for (RecordHeader* r : records) EXPECT_EQ(r->flags & kRecordFiltered, s.Node(r)->flags & kRecordFiltered);
    }
}

TEST(FilterRecords, EmptyStoreAndTheCursorBitAlone) {
    Store empty;
    RecordFilter filter{KeepUnlisted, const_cast<char*>("")};
    FilterOutcome outcome;
    EXPECT_EQ(FilterRecords(empty.store, empty.rules, &filter, outcome), FilterResult::Unchanged);

    // Shown again with no cursor anywhere: the first shown record takes the cursor bit only.
    Store s;
    auto records = s.Add("ab");
    FilterOutcome hideAll;
    RecordFilter none{KeepUnlisted, const_cast<char*>("ab")};
    ASSERT_EQ(FilterRecords(s.store, s.rules, &none, hideAll), FilterResult::Done);
    EXPECT_EQ(s.Cursor(), "-");
    FilterOutcome showAll;
    ASSERT_EQ(FilterRecords(s.store, s.rules, nullptr, showAll), FilterResult::Done);
    EXPECT_EQ(s.Cursor(), "a");
    EXPECT_EQ(s.Node(records[0])->flags & (kRecordCursored | kRecordSelected), kRecordCursored);
    ASSERT_EQ(showAll.events.size(), 1u);
    EXPECT_EQ(showAll.events[0].changed, kRecordCursored);
}

TEST(FilterRecords, TreeInPreOrderWithTheCursorBelowAHiddenParent) {
    StoreRules tree;
    tree.treeView = true;
    Store s(tree);
    auto top = s.Add("abc");
    auto kids = s.Add("xy", top[1]);
    s.Add("z", kids[0]);
    RecordNode* first = s.Node(top[0]);
    first->flags &= ~(kRecordCursored | kRecordSelected);
    s.Node(kids[0])->flags |= kRecordCursored | kRecordSelected;
    s.store.cursorNode = s.Node(kids[0]);
    s.store.tops.treeTopNode = s.Node(top[1]);
    static std::string asked;
    asked.clear();
    RecordFilter filter{[](void*, RecordHeader* r) -> int32_t {
                            asked += Key(r);
                            return Key(r) != 'b';
                        },
                        nullptr};
    FilterOutcome outcome;
    ASSERT_EQ(FilterRecords(s.store, s.rules, &filter, outcome), FilterResult::Done);
    EXPECT_EQ(asked, "abxzyc");  // collapsed branches are asked too
    EXPECT_EQ(s.Cursor(), "a");  // off b's subtree to b's previous shown sibling, selected in the tree
    EXPECT_TRUE(s.Node(top[0])->flags & kRecordSelected);
    EXPECT_FALSE(s.Node(kids[0])->flags & (kRecordCursored | kRecordSelected));
    EXPECT_EQ(s.store.tops.treeTopNode, s.Node(top[2]));  // the first-shown record moved off b
    EXPECT_TRUE(CheckRecordStore(s.store));
}

TEST(FilterRecords, AnchorAndRangeEndStay) {
    StoreRules extended;
    extended.singleSelection = false;
    Store s(extended);
    auto records = s.Add("abc");
    s.store.anchorNode = s.Node(records[1]);
    s.store.rangeEndNode = s.Node(records[2]);
    RecordFilter filter{KeepUnlisted, const_cast<char*>("bc")};
    FilterOutcome outcome;
    ASSERT_EQ(FilterRecords(s.store, s.rules, &filter, outcome), FilterResult::Done);
    EXPECT_EQ(s.store.anchorNode, s.Node(records[1]));
    EXPECT_EQ(s.store.rangeEndNode, s.Node(records[2]));
}

// ---- Searching ----

struct Texts {
    const char* iconText;
    const char* name;
    const char* text;
    const char* treeText;
};

TEST(SearchRecords, TableOfTextsStringsAndViews) {
    struct Row {
        Texts texts;
        const char* string;
        bool prefix;
        bool caseSensitive;
        uint32_t view;
        bool found;
    } rows[] = {
        {{"", "Banana", "", ""}, "ba", true, false, kSearchName, true},
        {{"", "Banana", "", ""}, "ba", true, true, kSearchName, false},
        {{"", "Banana", "", ""}, "an", false, false, kSearchName, true},   // at offset 1
        {{"", "Banana", "", ""}, "an", true, false, kSearchName, false},
        {{"", "Banana", "", ""}, "nana", false, true, kSearchName, true},  // the last offset
        {{"", "Banana", "", ""}, "Bananas", true, false, kSearchName, false},
        {{"", "Banana", "", ""}, "Bananas", false, false, kSearchName, false},
        {{"", "Banana", "", ""}, "", false, false, kSearchName, false},     // an empty string
        {{"", "Banana", "", ""}, nullptr, false, false, kSearchName, false},
        {{"Banana", nullptr, "", ""}, "ba", true, false, kSearchName, false},  // no text
        {{"Banana", nullptr, "", ""}, "ba", true, false, kSearchIcon, true},
        {{"", "", "Cherry", ""}, "ERR", false, false, kSearchText, true},
        {{"", "", "Cherry", ""}, "ERR", false, true, kSearchText, false},
        {{"", "", "", "Plum"}, "plum", true, false, kSearchTree, true},
        {{"", "", "", "Plum"}, "plum", true, false, kSearchName, false},
        {{"", "", "", "[x]"}, "[X]", true, false, kSearchTree, true},     // only letters fold
        {{"", "", "", "\xC4pfel"}, "\xE4", true, false, kSearchTree, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.string ? row.string : "(null)") + " view " + std::to_string(row.view));
        Store s;
        RecordHeader* r = s.One('r');
        r->iconText = const_cast<char*>(row.texts.iconText);
        r->name = const_cast<char*>(row.texts.name);
        r->text = const_cast<char*>(row.texts.text);
        r->treeText = const_cast<char*>(row.texts.treeText);
        ColumnStore columns{};
        SearchRequest request{row.string, row.caseSensitive, row.prefix, row.view, false};
        RecordNode* found = SearchRecords(columns, s.store.firstNode, nullptr, request);
        EXPECT_EQ(found, row.found ? s.Node(r) : nullptr);
        r->name = nullptr;  // the store frees nothing of these
    }
}

TEST(SearchRecords, ShortRecordsUseTheIconText) {
    Store s;
    RecordHeader* shortRecord = AllocateRecords(0, 1, true);
    shortRecord->iconText = const_cast<char*>("Melon");
    InsertRequest request{shortRecord, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1};
    InsertOutcome outcome;
    ASSERT_TRUE(InsertRecords(s.store, s.rules, request, nullptr, outcome));
    ColumnStore columns{};
    for (uint32_t view : {kSearchName, kSearchText, kSearchTree, kSearchIcon}) {
        SearchRequest search{"mel", false, true, view, false};
        EXPECT_EQ(SearchRecords(columns, s.store.firstNode, nullptr, search), s.store.firstNode);
    }
    // A short block whose size field claims the full header: its texts are still never read.
    shortRecord->cb = static_cast<uint32_t>(kFullHeaderSize);
    SearchRequest search{"mel", false, true, kSearchName, false};
    EXPECT_EQ(SearchRecords(columns, s.store.firstNode, nullptr, search), s.store.firstNode);
}

TEST(SearchRecords, WalksSiblingsOrTheTreeAndStops) {
    Store s;
    auto top = s.Add("abc");
    auto kids = s.Add("xy", top[0]);
    s.Filter(top[1]);
    for (RecordHeader* r : {top[0], top[1], top[2], kids[0], kids[1]}) {
        r->iconText = r->name;
        r->treeText = r->name;
    }
    ColumnStore columns{};
    auto find = [&](const char* string, RecordHeader* from, RecordHeader* stop, uint32_t view, bool shownOnly) {
        SearchRequest request{string, true, true, view, shownOnly};
        RecordNode* found = SearchRecords(columns, s.Node(from), stop ? s.Node(stop) : nullptr, request);
        return found ? std::string(1, Key(found->record)) : std::string("-");
    };
    EXPECT_EQ(find("y", top[0], nullptr, kSearchIcon, false), "-");  // siblings only
    EXPECT_EQ(find("y", top[0], nullptr, kSearchTree, false), "y");  // collapsed branch searched
    EXPECT_EQ(find("y", top[0], nullptr, kSearchTree, true), "-");   // skipped while collapsed
    EXPECT_EQ(find("b", top[0], nullptr, kSearchIcon, false), "b");  // filtered: found
    EXPECT_EQ(find("b", top[0], nullptr, kSearchIcon, true), "-");   // skipped when shown only
    EXPECT_EQ(find("c", top[0], top[1], kSearchIcon, false), "-");   // ends after the stop
    EXPECT_EQ(find("b", top[0], top[1], kSearchIcon, false), "b");   // the stop itself is tested
    EXPECT_EQ(find("y", kids[0], nullptr, kSearchIcon, true), "-");  // children not shown outside the tree
    EXPECT_EQ(find("c", kids[0], nullptr, kSearchTree, false), "c"); // pre-order climbs back up
    EXPECT_EQ(find("c", kids[1], nullptr, kSearchTree, true), "c");  // from inside a collapsed branch
    s.Expand(top[0]);
    EXPECT_EQ(find("y", top[0], nullptr, kSearchTree, true), "y");
    s.Filter(top[0]);
    EXPECT_EQ(find("y", top[0], nullptr, kSearchTree, true), "-");   // under a filtered parent
    for (RecordHeader* r : {top[0], top[1], top[2], kids[0], kids[1]}) r->iconText = r->treeText = nullptr;
}

TEST(SearchRecords, DetailCellsInColumnOrderInsideTheBlock) {
    Store s;
    constexpr uint32_t kExtra = 2 * sizeof(char*);
    const uint32_t cellA = kFullHeaderSize;             // first extra word
    const uint32_t cellB = kFullHeaderSize + sizeof(char*);
    auto records = s.Add("pq", nullptr, kExtra);
    const char* cells[2][2] = {{"Kiwi", ""}, {nullptr, "Lime"}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const char* value = cells[i][j];
            std::memcpy(reinterpret_cast<char*>(records[i]) + (j ? cellB : cellA), &value, sizeof value);
        }
    }
    EXPECT_EQ(s.Node(records[0])->blockBytes, kFullHeaderSize + kExtra);

    ColumnStore columns{};
    ColumnDescriptor* first = AllocColumns(4);
    ColumnDescriptor* c[4];
    c[0] = first;
    for (int i = 1; i < 4; ++i) c[i] = c[i - 1]->nextColumn;
    c[0]->dataFlags = kColumnNumber;  // not a string column: never a match
    c[0]->dataOffset = cellA;
    c[1]->dataFlags = kColumnString;
    c[1]->dataOffset = cellA;
    c[2]->dataFlags = kColumnString | kColumnInvisible;
    c[2]->dataOffset = cellB;
    c[3]->dataFlags = kColumnString;
    c[3]->dataOffset = kFullHeaderSize + kExtra - 1;  // runs past the block: never read
    ColumnInsertBlock info{kColumnInsertBlockSize, kColumnEnd, 0, 4, 0};
    ASSERT_EQ(InsertColumns(columns, first, &info, false, ColumnIconHooks{}), 4u);

    auto find = [&](const char* string, bool shownOnly) {
        SearchRequest request{string, false, false, kSearchDetail, shownOnly};
        RecordNode* found = SearchRecords(columns, s.store.firstNode, nullptr, request);
        return found ? std::string(1, Key(found->record)) : std::string("-");
    };
    EXPECT_EQ(find("iw", false), "p");
    EXPECT_EQ(find("lim", false), "q");  // the second string column, after a null cell
    EXPECT_EQ(find("lim", true), "-");   // that column is invisible
    EXPECT_EQ(find("x", false), "-");    // an empty cell never matches
    DestroyColumns(columns, ColumnIconHooks{});
}

}  // namespace
