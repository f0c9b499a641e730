// Native tests of the record store: allocation and freeing, insertion (positions, parents, z-order,
// sorted insertion, the first cursor), the refusal of every pointer that is not the container's,
// removal with the cursor and the other pointers moving off, queries, traversal, expanding and
// collapsing, and the address map underneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "container/record_ops.h"
#include "container/record_registry.h"

namespace {

// A store whose memory is given back at the end of each test, with helpers that speak in names.
class Store {
public:
    // The store starts value-initialised, so `owner` is the one field set here. The default rules
    // are those of `StoreRules{}`; a test passes its own to get a tree view or another selection
    // mode.
    explicit Store(StoreRules rules = {}) : rules(rules) { store.owner = this; }
    // Removal comes before the release, and `true` also frees the records that no other container
    // holds. A record that a test took out without freeing, or never inserted, is not reached from
    // here, so the test has to free it itself.
    ~Store() {
        RemoveAllRecords(store, true);
        ReleaseRecordStore(store);
    }

    // A chain of records named by the letters of `names`.
    RecordHeader* Chain(const std::string& names, bool shortHeader = false) {
        // Records are made with no extra bytes, linked through `nextRecord`, one for each letter.
        // An empty `names` asks for zero records, which the allocator answers with null; the loop
        // then does not run and null is returned.
        RecordHeader* first = AllocateRecords(0, static_cast<uint32_t>(names.size()), shortHeader);
        RecordHeader* r = first;
        for (char c : names) {
            r->name = Name(c);
            r = r->nextRecord;
        }
        return first;
    }
    // For tests that need just the yes or no: the outcome with its events is dropped. The defaults
    // append at the end of the top level, and `zOrder` 0 puts the records on top of the z-order.
    bool Insert(RecordHeader* first, uint16_t count, uintptr_t order = kQueryEnd,
                RecordHeader* parent = nullptr, uint16_t zOrder = 0) {
        InsertOutcome outcome;
        return InsertWith(first, count, order, parent, zOrder, outcome);
    }
    bool InsertWith(RecordHeader* first, uint16_t count, uintptr_t order, RecordHeader* parent,
                    uint16_t zOrder, InsertOutcome& outcome) {
        // `order` is either a position constant or the address of a record to insert after.
        // `count` must agree with the chain: a chain that ends before `count` records is refused.
        InsertRequest request{first, kInsertInfoSize, order, parent, 0, zOrder, count};
        // The store is checked after a refused insertion as well as after a successful one, so a
        // half-done insertion shows up at the call that caused it.
        const bool ok = InsertRecords(store, rules, request, comparer, outcome);
        EXPECT_TRUE(CheckRecordStore(store));
        return ok;
    }
    // Appends one record as the last child of `parent`, or at the end of the top level when
    // `parent` is null. The returned record stays owned by the container until it is removed.
    RecordHeader* Add(char name, RecordHeader* parent = nullptr) {
        RecordHeader* r = Chain(std::string(1, name));
        EXPECT_TRUE(Insert(r, 1, kQueryEnd, parent));
        return r;
    }
    // Passes on the answer of `BeginRemoval`: 1 when the records were taken out, 0 when the
    // container is empty, -1 when the array is refused. With `freeRecords` false the caller gets
    // the records back and must free them.
    int Remove(std::vector<RecordHeader*> records, bool freeRecords = false) {
        RemovalOutcome outcome;
        const int begun = BeginRemoval(store, rules, records.data(), static_cast<uint32_t>(records.size()), outcome);
        // Removal has two phases, and the second one runs on the outcome the first has filled.
        // After 0 or -1 there is nothing to complete.
        if (begun == 1) CompleteRemoval(store, outcome, freeRecords);
        EXPECT_TRUE(CheckRecordStore(store));
        // Keeps the number of events of the latest call, refused ones included, since the outcome
        // itself ends with this function.
        events = outcome.events.size();
        return begun;
    }

    // The names of one level, in display order or z-order.
    std::string Level(RecordHeader* parent = nullptr, bool zOrder = false) const {
        // A null node stands for the top level. A `parent` that is not in this container also
        // gives null from `NodeOf`, so the top level would be listed in its place; pass records
        // this store holds.
        const RecordNode* p = parent ? NodeOf(store, parent) : nullptr;
        std::string out;
        if (zOrder) {
            for (const RecordNode* n = ZFirstChild(store, p); n; n = n->zNext) out += *n->record->name;
        } else {
            for (const RecordNode* n = FirstChild(store, p); n; n = n->next) out += *n->record->name;
        }
        return out;
    }
    // The dash stands for no cursor and cannot be mistaken for a record, as the tests name records
    // with letters.
    std::string Cursor() const { return store.cursorNode ? std::string(store.cursorNode->record->name) : "-"; }
    // Reads the flags of the container's node, not those in the record. A record in two containers
    // has a node in each, with separate flags. The record must be in this store, because the null
    // from `NodeOf` is not checked.
    uint32_t Flags(RecordHeader* r) const { return NodeOf(store, r)->flags; }

    // Gives a one-letter string that lives as long as the program, so a record may keep the
    // pointer after its `Store` is gone. Static storage starts as zero and just the first byte is
    // written, so the second byte ends the string. The cast to unsigned keeps the index within 0
    // to 255.
    static char* Name(char c) {
        static char names[256][2];
        names[static_cast<unsigned char>(c)][0] = c;
        return names[static_cast<unsigned char>(c)];
    }

    RecordStore store{};
    StoreRules rules;
    const RecordComparer* comparer = nullptr;
    size_t events = 0;
};

// The chain's records as a vector.
std::vector<RecordHeader*> Records(RecordHeader* first) {
    // Taking the pointers out of the chain early matters, because insertion, removal or
    // overwriting a record can change `nextRecord` afterwards.
    std::vector<RecordHeader*> out;
    for (RecordHeader* r = first; r; r = r->nextRecord) out.push_back(r);
    return out;
}

// Reads the word stored just before the record. It is zero while no container holds the record,
// and otherwise holds the address of a node that stands for it.
uintptr_t HiddenWord(const RecordHeader* r) { return reinterpret_cast<const uintptr_t*>(r)[-1]; }

// ---- Allocation and freeing ----

TEST(RecordAllocation, LimitsAndChainShape) {
    // The limit on extra bytes lies between 64000, which is accepted below, and 64001. A count of
    // zero is refused too, not answered with an empty chain.
    EXPECT_EQ(AllocateRecords(64001, 1, false), nullptr);
    EXPECT_EQ(AllocateRecords(0, 0, false), nullptr);
    for (bool shortHeader : {false, true}) {
        // The count covers the whole process, so the test compares with a starting value and does
        // not expect zero.
        const uint32_t before = LiveRecordCount();
        RecordHeader* first = AllocateRecords(64000, 3, shortHeader);
        ASSERT_NE(first, nullptr);
        std::vector<RecordHeader*> records = Records(first);
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(LiveRecordCount(), before + 3);
        for (RecordHeader* r : records) {
            EXPECT_EQ(r->cb, shortHeader ? kShortHeaderSize : kFullHeaderSize);
            EXPECT_EQ(HiddenWord(r), 0u);
            // The extra bytes begin right after the header, whose size is in `cb`. Looking at
            // offsets 0 and 63999 covers both ends of the 64000 bytes asked for.
            const unsigned char* extra = reinterpret_cast<unsigned char*>(r) + r->cb;
            EXPECT_EQ(extra[0], 0);
            EXPECT_EQ(extra[63999], 0);
            EXPECT_TRUE(IsLibraryRecord(r));
        }
        EXPECT_TRUE(FreeRecords(records.data(), 3));
        EXPECT_EQ(LiveRecordCount(), before);
    }
}

TEST(RecordAllocation, FreeingRules) {
    Store s;
    RecordHeader* a = s.Chain("ab");
    RecordHeader* b = a->nextRecord;
    // A count of 1 inserts `b` alone, leaving `a` allocated but unheld. The test thus has one
    // record that may be freed and one that may not.
    ASSERT_TRUE(s.Insert(b, 1));
    RecordHeader stackRecord{};
    RecordHeader* nullEntry[] = {a, nullptr};
    EXPECT_FALSE(FreeRecords(nullEntry, 2));  // the null entry stops it; `a` before it is freed
    EXPECT_FALSE(IsLibraryRecord(a));
    // Four different reasons to refuse: a record freed already, one that never came from the
    // allocator, an address that belongs to nothing, and a live record that a container still
    // holds.
    RecordHeader* bad[][1] = {{a} /* freed */, {&stackRecord}, {reinterpret_cast<RecordHeader*>(0x12345670)}, {b}};
    for (auto& entry : bad) EXPECT_FALSE(FreeRecords(entry, 1));
    EXPECT_TRUE(IsLibraryRecord(b));  // still held by the container
    // The removal does not free, so `b` is still a live library record afterwards and can be freed
    // by hand below.
    EXPECT_EQ(s.Remove({b}), 1);
    EXPECT_EQ(HiddenWord(b), 0u);  // the chain emptied: nothing points at the freed node
    EXPECT_TRUE(FreeRecords(&b, 1));
    EXPECT_FALSE(FreeRecords(nullptr, 1));
}

// ---- The slab registry ----

TEST(RecordSlabs, SlabGoesBackWithItsLastRecordInAnyOrder) {
    // Other tests may have left slabs in place, so the test asks for a return to this number and
    // not to zero.
    const uint32_t slabsBefore = SlabCount();
    // Two calls of large records: each call fills slabs of its own, far above the size kept.
    std::vector<RecordHeader*> records = Records(AllocateRecords(3000, 700, false));
    std::vector<RecordHeader*> more = Records(AllocateRecords(3000, 700, false));
    records.insert(records.end(), more.begin(), more.end());
    ASSERT_EQ(records.size(), 1400u);
    EXPECT_GT(SlabCount(), slabsBefore);
    std::mt19937 random(7);
    // The shuffle mixes both calls, so slabs empty in an irregular order. The fixed seed makes a
    // failure repeatable.
    std::shuffle(records.begin(), records.end(), random);
    // Records are freed one at a time with a registry check after each, which pins a broken
    // registry to the free that broke it.
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(FreeRecords(&records[i], 1));
        ASSERT_TRUE(CheckRecordRegistry());
    }
    EXPECT_EQ(SlabCount(), slabsBefore);
    for (RecordHeader* r : records) EXPECT_FALSE(IsLibraryRecord(r));  // their slabs are gone
}

TEST(RecordSlabs, FreedRecordsAreReusedZeroFilled) {
    std::vector<RecordHeader*> first = Records(AllocateRecords(8, 40, true));
    // Fills everything from the hidden word to the last extra byte with 0xAB. The length is worked
    // out before the bytes are overwritten, so `cb` is still right there. Afterwards `cb` and
    // `nextRecord` are garbage, and the frees must succeed all the same: they may not depend on
    // what a client left in the record.
    for (RecordHeader* r : first) std::memset(reinterpret_cast<char*>(r) - sizeof(uintptr_t), 0xAB, sizeof(uintptr_t) + r->cb + 8);
    ASSERT_TRUE(FreeRecords(first.data(), 20));
    // Room never handed out goes first: a freed address stays refused while there is other room,
    // and comes back zero-filled once the room is used up.
    std::unordered_map<RecordHeader*, bool> waiting;
    for (int i = 0; i < 20; ++i) waiting[first[i]] = true;
    // Starts with the 20 records that are still live and collects each new one, so that a single
    // call can free them all at the end.
    std::vector<RecordHeader*> all(first.begin() + 20, first.end());
    bool firstIsNew = true;
    // Ends when all 20 freed addresses have come back. The bound of 100000 stops the loop if they
    // never do, and the check on `waiting` after it then fails.
    while (!waiting.empty() && all.size() < 100000) {
        RecordHeader* r = AllocateRecords(8, 1, true);
        ASSERT_NE(r, nullptr);
        // A size of 20 means that this is the first allocation of the loop. Its address must not
        // be one of the freed ones.
        if (all.size() == 20) firstIsNew = waiting.count(r) == 0;
        all.push_back(r);
        // Does nothing for an address that was not waiting.
        waiting.erase(r);
        unsigned char bytes[sizeof(uintptr_t) + kShortHeaderSize + 8];
        std::memcpy(bytes, reinterpret_cast<char*>(r) - sizeof(uintptr_t), sizeof bytes);
        // `cb` is the one field the allocator sets in a single record, so it is cleared in the
        // copy before all bytes are compared with zero. A reused record that kept any 0xAB, in the
        // hidden word, the header or the extra bytes, fails here.
        reinterpret_cast<RecordHeader*>(bytes + sizeof(uintptr_t))->cb = 0;
        for (unsigned char byte : bytes) ASSERT_EQ(byte, 0);
    }
    EXPECT_TRUE(firstIsNew);
    EXPECT_TRUE(waiting.empty());
    EXPECT_TRUE(FreeRecords(all.data(), static_cast<uint32_t>(all.size())));
    EXPECT_TRUE(CheckRecordRegistry());
}

// Random allocation calls of mixed sizes, insertions into two containers, removals and frees in
// random order, against a reference of what is live and where. After every step every address
// ever handed out, the address one byte inside each, and the one a record past each is asked for:
// the registry and the containers must answer as the reference does.
TEST(RecordSlabs, MatchReferenceUnderRandomWork) {
    // The reference's view of one address. `stride` is the distance to where a neighbouring record
    // would start; zero means the address was never handed out, which is what `known[r]` creates
    // on first use.
    struct Known {
        uint32_t stride;
        bool live = false;
        bool inContainer[2] = {false, false};
    };
    Store containers[2];
    std::unordered_map<RecordHeader*, Known> known;
    std::vector<RecordHeader*> everAllocated;
    std::mt19937 random(20261218);
    // `n` must not be zero, as it is the divisor.
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    // Lists the live records that `accept` approves, in random order. Callers cut the list down to
    // the length they want, which makes it a random sample.
    auto live = [&](auto accept) {
        std::vector<RecordHeader*> out;
        for (RecordHeader* r : everAllocated) {
            if (known[r].live && accept(known[r])) out.push_back(r);
        }
        std::shuffle(out.begin(), out.end(), random);
        return out;
    };
    const uint32_t liveBefore = LiveRecordCount();
    const uint32_t extras[] = {0, 1, 13, 100, 3000};
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const size_t action = pick(10);
        if (action < 3) {  // allocate
            // One call in four asks for 300 to 999 records, the others for 1 to 12, so both calls
            // that need much room and calls that need little are mixed.
            const uint32_t count = pick(4) == 0 ? 300 + static_cast<uint32_t>(pick(700)) : 1 + static_cast<uint32_t>(pick(12));
            const uint32_t extra = extras[pick(5)];
            const bool shortHeader = pick(2) == 0;
            const uint32_t header = shortHeader ? kShortHeaderSize : kFullHeaderSize;
            uint32_t made = 0;
            // A null answer ends the loop with `made` at 0, which the comparison with `count` then
            // reports.
            for (RecordHeader* r = AllocateRecords(extra, count, shortHeader); r; r = r->nextRecord, ++made) {
                ASSERT_EQ(r->cb, header);
                // The allocator may reuse an address, but never one whose record is still live.
                ASSERT_FALSE(known[r].live);
                if (known[r].stride == 0) everAllocated.push_back(r);
                constexpr uint32_t kAlign = sizeof(uintptr_t);
                // Hidden word, header and extra bytes are added and rounded up to a multiple of
                // the word size. With 8-byte words a sum of 109 becomes (109 + 7) & ~7 = 112. The
                // entry is replaced as a whole, because a reused address may now belong to a
                // record of another size and is in no container.
                known[r] = Known{(kAlign + header + extra + kAlign - 1) & ~(kAlign - 1), true, {}};
            }
            ASSERT_EQ(made, count);
        } else if (action < 6) {  // insert a chain into one container
            const int c = static_cast<int>(pick(2));
            // Leaves out the records already in container `c` but not those in the other one, so
            // records come to be shared by both.
            std::vector<RecordHeader*> chain = live([&](const Known& k) { return !k.inContainer[c]; });
            // Takes at most 1 to 40 records, or fewer if there are not that many. A step that
            // finds none is skipped.
            chain.resize(std::min<size_t>(chain.size(), 1 + pick(40)));
            if (chain.empty()) continue;
            // Links the picked records in their shuffled order. The old `nextRecord` values are
            // stale by now, so each one is written, the last with null.
            for (size_t i = 0; i < chain.size(); ++i) chain[i]->nextRecord = i + 1 < chain.size() ? chain[i + 1] : nullptr;
            const bool twice = pick(5) == 0;  // a record met again: refused, nothing changes
            // The last record points back to the first and `count` grows by one, so the walk meets
            // the first record again. A chain of one record then points at itself with a count of
            // 2.
            if (twice) chain.back()->nextRecord = chain.front();
            const auto count = static_cast<uint16_t>(chain.size() + (twice ? 1 : 0));
            ASSERT_EQ(containers[c].Insert(chain.front(), count), !twice);
            // The chain was picked from records outside `c`, so they are inside afterwards exactly
            // when the insertion was accepted. A refusal leaves the whole chain outside, not just
            // the repeated record.
            for (RecordHeader* r : chain) known[r].inContainer[c] = known[r].inContainer[c] || !twice;
        } else if (action < 8) {  // remove some records from one container, perhaps freeing them
            const int c = static_cast<int>(pick(2));
            std::vector<RecordHeader*> out = live([&](const Known& k) { return k.inContainer[c]; });
            out.resize(std::min<size_t>(out.size(), 1 + pick(30)));
            if (out.empty()) continue;
            const bool freeing = pick(2) == 0;
            ASSERT_EQ(containers[c].Remove(out, freeing), 1);
            for (RecordHeader* r : out) {
                known[r].inContainer[c] = false;
                // `1 - c` is the other container. A record held there outlives a freeing removal
                // from this one, and is freed later on its own.
                if (freeing && !known[r].inContainer[1 - c]) known[r].live = false;
            }
        } else {  // free records, held ones among them
            std::vector<RecordHeader*> some = live([](const Known&) { return true; });
            some.resize(std::min<size_t>(some.size(), 1 + pick(300)));
            for (RecordHeader* r : some) {
                const bool held = known[r].inContainer[0] || known[r].inContainer[1];
                // Each record is freed by its own call, because a refused entry ends a call and
                // would leave the fate of the later ones open.
                ASSERT_EQ(FreeRecords(&r, 1), !held);
                if (!held) known[r].live = false;
            }
        }
        ASSERT_TRUE(CheckRecordRegistry());
        uint32_t liveNow = 0;
        for (RecordHeader* r : everAllocated) {
            const Known& k = known[r];
            liveNow += k.live ? 1 : 0;
            ASSERT_EQ(IsLibraryRecord(r), k.live);
            // Asks both ways: whether any container holds the record, and below whether each
            // single container has a node for it. A node left behind in the wrong container would
            // pass the first question but not the second.
            ASSERT_EQ(RecordHeldByAnyContainer(r), k.inContainer[0] || k.inContainer[1]);
            for (int c = 0; c < 2; ++c) ASSERT_EQ(NodeOf(containers[c].store, r) != nullptr, k.inContainer[c]);
            // This address is only asked about and never read through. It lies within a record, so
            // a lookup that rounds down to the record's start would wrongly accept it.
            auto* inside = reinterpret_cast<RecordHeader*>(reinterpret_cast<char*>(r) + 1);
            ASSERT_FALSE(IsLibraryRecord(inside));
            ASSERT_EQ(NodeOf(containers[0].store, inside), nullptr);
            // One stride further may be the next record, a freed place or no record at all. The
            // reference decides which; `find` is used so that asking does not add an entry to it.
            auto* past = reinterpret_cast<RecordHeader*>(reinterpret_cast<char*>(r) + k.stride);
            const auto next = known.find(past);
            ASSERT_EQ(IsLibraryRecord(past), next != known.end() && next->second.live);
        }
        ASSERT_EQ(LiveRecordCount(), liveBefore + liveNow);
    }
    // Both containers let go without freeing, so no record is held any more and the single call
    // below can free all that are live.
    for (Store& s : containers) RemoveAllRecords(s.store, false);
    std::vector<RecordHeader*> rest = live([](const Known&) { return true; });
    if (!rest.empty()) {
        EXPECT_TRUE(FreeRecords(rest.data(), static_cast<uint32_t>(rest.size())));
    }
    EXPECT_EQ(LiveRecordCount(), liveBefore);
    EXPECT_TRUE(CheckRecordRegistry());
}

// ---- Insertion ----

TEST(RecordInsertion, PositionsParentsAndZOrder) {
    Store s;
    RecordHeader* chain = s.Chain("123");
    std::vector<RecordHeader*> r = Records(chain);
    ASSERT_TRUE(s.Insert(chain, 3));
    EXPECT_EQ(s.Level(), "123");
    EXPECT_EQ(s.store.recordCount, 3u);
    // The address of record 2 as the order places 4 right behind it, giving 1243.
    ASSERT_TRUE(s.Insert(s.Chain("4"), 1, reinterpret_cast<uintptr_t>(r[1])));
    EXPECT_EQ(s.Level(), "1243");
    ASSERT_TRUE(s.Insert(s.Chain("5"), 1, kQueryFirst));
    EXPECT_EQ(s.Level(), "51243");
    // z-order: the last insertions went on top; zOrder 2 puts a record at the bottom.
    EXPECT_EQ(s.Level(nullptr, true), "12345");
    ASSERT_TRUE(s.Insert(s.Chain("6"), 1, kQueryEnd, nullptr, kZOrderBottom));
    EXPECT_EQ(s.Level(nullptr, true), "612345");
    // Children: under r[0], not counted; "after a child" inherits the child's parent.
    RecordHeader* kids = s.Chain("ab");
    ASSERT_TRUE(s.Insert(kids, 2, kQueryEnd, r[0]));
    // `c` goes to the front of the children a, b. The next insertion then names `a` as its order
    // and no parent, and lands behind it, so the children read c, a, d, b.
    ASSERT_TRUE(s.Insert(s.Chain("c"), 1, kQueryFirst, r[0]));
    ASSERT_TRUE(s.Insert(s.Chain("d"), 1, reinterpret_cast<uintptr_t>(kids)));
    EXPECT_EQ(s.Level(r[0]), "cadb");
    EXPECT_EQ(s.Level(r[0], true), "abcd");
    EXPECT_EQ(s.store.recordCount, 6u);
    // The store keeps the resolved parent and neighbour of the latest insertion. The request for
    // `d` had a null parent, so this node was found through the record it was placed after.
    EXPECT_EQ(s.store.insertState.parent, NodeOf(s.store, r[0]));
    EXPECT_EQ(s.store.insertState.displayAfter, NodeOf(s.store, kids));
}

TEST(RecordInsertion, TreeStateIsNormalised) {
    // `node` is the expected result in both the node and the record. With neither bit set a record
    // counts as collapsed, with both set collapsed wins, and other bits such as in-use pass
    // through.
    struct Case { uint32_t in, node; } cases[] = {
        {0, kRecordCollapsed},
        {kRecordExpanded, kRecordExpanded},
        {kRecordCollapsed, kRecordCollapsed},
        {kRecordExpanded | kRecordCollapsed | kRecordInUse, kRecordCollapsed | kRecordInUse},
    };
    for (const Case& c : cases) {
        Store s(StoreRules{.singleSelection = false, .multipleSelection = true});
        s.Add('x');  // takes the cursor, so the tested record keeps its own bits
        RecordHeader* r = s.Chain("y");
        r->flags = c.in;
        ASSERT_TRUE(s.Insert(r, 1));
        EXPECT_EQ(s.Flags(r), c.node) << c.in;
        EXPECT_EQ(r->flags, c.node) << c.in;
    }
}

TEST(RecordInsertion, FirstRecordTakesCursorAndSelection) {
    // cSelected: whether c keeps the selected bit it came in with (only where selection is not
    // exclusive); the cursored bit a client sets never survives.
    struct Case { const char* what; StoreRules rules; uint32_t bFlags; bool anchored; bool cSelected; } cases[] = {
        {"single", StoreRules{}, kRecordCursored | kRecordSelected, true, false},
        {"extended", StoreRules{.singleSelection = false}, kRecordCursored | kRecordSelected, true, true},
        {"multiple", StoreRules{.singleSelection = false, .multipleSelection = true}, kRecordCursored, false, true},
        {"multiple tree", StoreRules{.treeView = true, .singleSelection = false, .multipleSelection = true},
         kRecordCursored | kRecordSelected, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s(c.rules);
        RecordHeader* chain = s.Chain("abc");
        RecordHeader* b = chain->nextRecord;
        RecordHeader* third = b->nextRecord;
        chain->flags = kRecordFiltered;  // a filtered record cannot take the cursor
        third->flags = kRecordSelected | kRecordCursored;
        InsertOutcome outcome;
        ASSERT_TRUE(s.InsertWith(chain, 3, kQueryEnd, nullptr, 0, outcome));
        EXPECT_EQ(s.Cursor(), "b");
        EXPECT_EQ(s.Flags(b) & (kRecordCursored | kRecordSelected), c.bFlags);
        EXPECT_EQ(s.Flags(third) & (kRecordCursored | kRecordSelected), c.cSelected ? kRecordSelected : 0u);
        EXPECT_EQ(s.store.anchorNode == NodeOf(s.store, b), c.anchored);
        // Taking the cursor is reported once, for `b`. Dropping the flags that the third record
        // came in with is not reported.
        ASSERT_EQ(outcome.events.size(), 1u);
        EXPECT_EQ(outcome.events[0].record, b);
        EXPECT_EQ(outcome.events[0].changed, c.bFlags);
        // A later insertion leaves the cursor where it is and reports nothing.
        InsertOutcome later;
        ASSERT_TRUE(s.InsertWith(s.Chain("d"), 1, kQueryFirst, nullptr, 0, later));
        EXPECT_EQ(s.Cursor(), "b");
        EXPECT_TRUE(later.events.empty());
        // Every view's first-shown cache starts at the first record.
        EXPECT_EQ(s.store.tops.detailTopNode, NodeOf(s.store, chain));
    }
}

int32_t CompareNames(void*, RecordHeader* a, RecordHeader* b) { return std::strcmp(a->name, b->name); }

TEST(RecordInsertion, SortedInsertionAndEqualKeys) {
    Store s;
    RecordComparer byName{CompareNames, nullptr};
    s.comparer = &byName;
    RecordHeader* first = s.Chain("bac");
    ASSERT_TRUE(s.Insert(first, 3));
    EXPECT_EQ(s.Level(), "abc");
    EXPECT_EQ(s.Level(nullptr, true), "bac");  // z-order keeps the chain's order
    RecordHeader* secondB = s.Chain("b");
    ASSERT_TRUE(s.Insert(secondB, 1, kQueryFirst));  // the order does not place a sorted record
    EXPECT_EQ(s.Level(), "abbc");
    // A new record with an equal key is placed in front of the one already there, so among equal
    // names the latest insertion comes first.
    EXPECT_EQ(NodeOf(s.store, secondB)->next, NodeOf(s.store, first));  // before the existing b
    // Five more names are sorted in among the four present. The second `a` and the existing ones
    // interleave, so merging must work at the front, in the middle and at the end.
    ASSERT_TRUE(s.Insert(s.Chain("edzya"), 5));
    EXPECT_EQ(s.Level(), "aabbcdeyz");
}

// Compares first letters by their difference: negative, zero or positive. Equal letters do give 0,
// whatever the name says.
int32_t Unequal(void*, RecordHeader* a, RecordHeader* b) { return *a->name - *b->name; }

TEST(RecordInsertion, HeapSortOrdersAnyInput) {
    std::mt19937 random(7);
    // The sizes cover a single node, the smallest real sorts and longer inputs, both a power of
    // two and not.
    for (uint32_t n : {1u, 2u, 3u, 17u, 256u}) {
        std::vector<RecordNode> nodes(n);
        std::vector<RecordHeader> headers(n);
        std::vector<RecordNode*> order(n);
        // Two bytes for each name, zero-filled, with the letter at the even index and the zero
        // after it. The vectors keep their size from here on, so the pointers into them stay
        // valid.
        std::vector<char> names(n * 2);
        for (uint32_t i = 0; i < n; ++i) {
            // Just 20 different letters are used, so 256 nodes are certain to contain equal keys.
            names[2 * i] = static_cast<char>('a' + random() % 20);
            headers[i].name = &names[2 * i];
            nodes[i].record = &headers[i];
            order[i] = &nodes[i];
        }
        RecordComparer c{Unequal, nullptr};
        HeapSort(order.data(), n, c);
        // Equal neighbours are allowed, and nothing is said about which of two equal keys comes
        // first.
        for (uint32_t i = 1; i < n; ++i) EXPECT_LE(*order[i - 1]->record->name, *order[i]->record->name);
    }
}

// Each refused insertion changes nothing at all.
TEST(RecordInsertion, RefusedRequestsChangeNothing) {
    Store s;
    RecordHeader* a = s.Add('a');
    Store other;
    RecordHeader* foreign = other.Add('f');
    // Keeps the address of a record that has been freed, to show that an old pointer is refused.
    RecordHeader* freed = s.Chain("q");
    ASSERT_TRUE(FreeRecords(&freed, 1));
    RecordHeader stackRecord{};
    RecordHeader* loop = s.Chain("xy");
    loop->nextRecord->nextRecord = loop;  // a chain that comes back to its first record
    RecordHeader* shortChain = s.Chain("uv");
    RecordHeader* intoContainer = s.Chain("m");
    intoContainer->nextRecord = a;        // the second record is already in the container
    RecordHeader* fresh = s.Chain("n");
    // Each request departs from a valid one in what its label says. The fields are chain,
    // structure size, order, parent, an unused zero, z-order and count.
    struct Case { const char* what; InsertRequest request; } cases[] = {
        {"size", {fresh, kInsertInfoSize - 1, kQueryEnd, nullptr, 0, 0, 1}},
        {"order 0", {fresh, kInsertInfoSize, 0, nullptr, 0, 0, 1}},
        {"count 0", {fresh, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 0}},
        {"no chain", {nullptr, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1}},
        {"chain shorter than count", {shortChain, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 3}},
        {"record twice in chain", {loop, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 3}},
        {"already in container", {a, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1}},
        {"chain runs into container", {intoContainer, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 2}},
        {"stack record", {&stackRecord, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1}},
        {"freed record", {freed, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1}},
        {"random address", {reinterpret_cast<RecordHeader*>(0x7654320), kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1}},
        {"parent of another container", {fresh, kInsertInfoSize, kQueryEnd, foreign, 0, 0, 1}},
        {"parent on the stack", {fresh, kInsertInfoSize, kQueryFirst, &stackRecord, 0, 0, 1}},
        {"order of another container", {fresh, kInsertInfoSize, reinterpret_cast<uintptr_t>(foreign), nullptr, 0, 0, 1}},
        {"order is the new record", {fresh, kInsertInfoSize, reinterpret_cast<uintptr_t>(fresh), nullptr, 0, 0, 1}},
    };
    // Flags that insertion would rewrite: a refused chain keeps them as they were.
    shortChain->flags = kRecordExpanded | kRecordCollapsed;
    // Insertion would turn both chosen values into collapsed alone: expanded with collapsed loses
    // one bit, and 0 gains one. If a refused chain had been rewritten before the refusal, the
    // checks below would see it.
    loop->flags = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InsertOutcome outcome;
        // Calls the store directly, since the helper fills in the structure size itself and could
        // not send a wrong one.
        EXPECT_FALSE(InsertRecords(s.store, s.rules, c.request, nullptr, outcome));
        EXPECT_EQ(shortChain->flags, kRecordExpanded | kRecordCollapsed);
        EXPECT_EQ(loop->flags, 0u);
        EXPECT_EQ(intoContainer->flags, 0u);
        EXPECT_TRUE(CheckRecordStore(s.store));
        EXPECT_EQ(s.Level(), "a");
        EXPECT_EQ(s.store.recordCount, 1u);
        // One live node, that of `a`. Nodes taken for the start of a chain must have gone back to
        // the pool when a later record was refused.
        EXPECT_EQ(s.store.pool.liveCount, 1u);
        EXPECT_FALSE(RecordHeldByAnyContainer(fresh));
        EXPECT_TRUE(outcome.events.empty());
    }
    EXPECT_EQ(NodeOf(s.store, foreign), nullptr);
    EXPECT_EQ(NodeOf(s.store, &stackRecord), nullptr);
    loop->nextRecord->nextRecord = nullptr;
    intoContainer->nextRecord = nullptr;
    // The list is built in full before the first free, so `nextRecord` is read while the records
    // are still live. That each free succeeds also shows that no refused insertion left a record
    // held.
    for (RecordHeader* r : {loop, loop->nextRecord, shortChain, shortChain->nextRecord, intoContainer, fresh}) {
        EXPECT_TRUE(FreeRecords(&r, 1));
    }
}

TEST(RecordInsertion, ComparisonMayNotChangeTheLists) {
    Store s;
    // The comparison has to be a plain function, so its lambda cannot capture `s`. A static
    // variable can be used without capturing.
    static Store* current;
    current = &s;
    RecordComparer reentrant{[](void*, RecordHeader* a, RecordHeader* b) -> int32_t {
                                 // A client that tries to change the lists while it is asked to compare.
                                 RecordHeader* r = current->Chain("z");
                                 InsertOutcome o;
                                 InsertRequest req{r, kInsertInfoSize, kQueryEnd, nullptr, 0, 0, 1};
                                 EXPECT_FALSE(InsertRecords(current->store, current->rules, req, nullptr, o));
                                 RemovalOutcome ro;
                                 // The container holds `b` at this time, so -1 is a real refusal
                                 // and not the answer for an empty container, which would be 0.
                                 EXPECT_EQ(BeginRemoval(current->store, current->rules, &a, 1, ro), -1);
                                 // The refused insertion left `r` unheld, so it can be freed on
                                 // the spot.
                                 EXPECT_TRUE(FreeRecords(&r, 1));
                                 return std::strcmp(a->name, b->name);
                             },
                             nullptr};
    // Goes in before the comparison is set, which gives the next insertion a record to be compared
    // with.
    s.Add('b');
    s.comparer = &reentrant;
    ASSERT_TRUE(s.Insert(s.Chain("ca"), 2));
    EXPECT_EQ(s.Level(), "abc");
}

// ---- Removal ----

TEST(RecordRemoval, CursorMovesOff) {
    // `removed` and `filtered` list records by letter, and `cursorAfter` is what `Cursor` must
    // return. The search for a new cursor goes backwards first and turns forwards when nothing
    // unfiltered lies before.
    struct Case { const char* removed; const char* cursorBefore; const char* filtered; const char* cursorAfter; } cases[] = {
        {"c", "c", "", "b"},    // to the previous unfiltered sibling
        {"c", "c", "b", "a"},
        {"a", "a", "", "b"},    // the first one: to the next
        {"ab", "b", "", "c"},   // the new cursor is removed too and moves again
        {"b", "a", "", "a"},    // another record: the cursor stays
        {"c", "c", "ab", "-"},  // no unfiltered sibling at the top level: no cursor at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.removed) + " cursor " + c.cursorBefore);
        Store s;
        std::vector<RecordHeader*> r = Records(s.Chain("abc"));
        ASSERT_TRUE(s.Insert(r[0], 3));
        RecordStore& st = s.store;
        // The letter gives the index into the chain, so 'c' - 'a' picks record 2.
        RecordNode* cursor = NodeOf(st, r[*c.cursorBefore - 'a']);
        // Insertion gave the cursor to `a`, so it is moved by hand, flags and pointer together,
        // because a store may have just one cursored node. Clearing comes first: when the cursor
        // is to stay on `a`, both steps touch the same node and the flags must end up set.
        st.cursorNode->flags &= ~(kRecordCursored | kRecordSelected);
        st.cursorNode = cursor;
        cursor->flags |= kRecordCursored | kRecordSelected;
        for (const char* f = c.filtered; *f; ++f) NodeOf(st, r[*f - 'a'])->flags |= kRecordFiltered;
        std::vector<RecordHeader*> removed;
        for (const char* p = c.removed; *p; ++p) removed.push_back(r[*p - 'a']);
        EXPECT_EQ(s.Remove(removed), 1);
        EXPECT_EQ(s.Cursor(), c.cursorAfter);
        // A cursor that has moved brings the selection with it; the last case leaves no cursor to
        // look at.
        if (st.cursorNode) {
            EXPECT_EQ(st.cursorNode->flags & (kRecordCursored | kRecordSelected), kRecordCursored | kRecordSelected);
        }
    }
}

TEST(RecordRemoval, SubtreePointersAreClearedAndNodesFreed) {
    Store s(StoreRules{.treeView = true});
    RecordHeader* a = s.Add('a');
    RecordHeader* b = s.Add('b');
    RecordHeader* child = s.Add('c', a);
    RecordHeader* grandchild = s.Add('d', child);
    RecordStore& st = s.store;
    RecordNode* deep = NodeOf(st, grandchild);
    st.cursorNode->flags &= ~(kRecordCursored | kRecordSelected);
    st.cursorNode = deep;  // a cursor deep in the subtree
    deep->flags |= kRecordCursored | kRecordSelected;
    // From here each pointer that a store keeps into its nodes is aimed at the subtree below `a`,
    // though `a` alone will be named in the removal.
    st.anchorNode = st.rangeEndNode = deep;
    st.pressNode = NodeOf(st, child);
    st.editNode = deep;
    st.tops.treeTopNode = NodeOf(st, child);
    // The entry is handed over to the store's list, and the test does not free it. The removal has
    // to drop it because its node goes away.
    auto* entry = static_cast<RubberBandEntry*>(std::calloc(1, sizeof(RubberBandEntry)));
    entry->node = deep;
    st.band.first = st.band.last = entry;
    const uint32_t live = LiveRecordCount();
    EXPECT_EQ(s.Remove({a}, true), 1);
    // The cursor was two levels below `a`. It cannot stay in the subtree, and `a` has no sibling
    // before it, so it goes to the next one.
    EXPECT_EQ(s.Cursor(), "b");
    EXPECT_EQ(s.events, 1u);  // b gained the cursor and the selection
    EXPECT_EQ(st.anchorNode, nullptr);
    EXPECT_EQ(st.rangeEndNode, nullptr);
    EXPECT_EQ(st.pressNode, nullptr);
    EXPECT_EQ(st.editNode, nullptr);
    EXPECT_EQ(st.band.first, nullptr);
    // Unlike the pointers above, the first shown record of the tree is not cleared but moves on to
    // a record that stays.
    EXPECT_EQ(st.tops.treeTopNode, NodeOf(st, b));
    EXPECT_EQ(st.pool.liveCount, 1u);
    EXPECT_EQ(LiveRecordCount(), live - 3);  // a and its descendants were in no other container
    EXPECT_EQ(s.Level(), "b");
    EXPECT_EQ(b->nextRecord, nullptr);
    (void)grandchild;
}

TEST(RecordRemoval, RefusedArraysChangeNothing) {
    Store s;
    std::vector<RecordHeader*> r = Records(s.Chain("abc"));
    ASSERT_TRUE(s.Insert(r[0], 3));
    Store other;
    RecordHeader* foreign = other.Add('f');
    RecordHeader stackRecord{};
    struct Case { const char* what; std::vector<RecordHeader*> array; } cases[] = {
        {"listed twice", {r[0], r[1], r[0]}},
        {"other container", {r[1], foreign}},
        {"stack", {r[2], &stackRecord}},
        {"null", {r[0], nullptr}},
        {"random", {reinterpret_cast<RecordHeader*>(0x4444440)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One bad entry refuses the whole array, even when the entries before it are good ones.
        EXPECT_EQ(s.Remove(c.array), -1);
        EXPECT_EQ(s.Level(), "abc");
        EXPECT_EQ(s.store.recordCount, 3u);
        // A successful removal relinks the records in array order, so an unchanged link shows that
        // a refused one had not begun to do so.
        EXPECT_EQ(r[0]->nextRecord, r[1]);
    }
    // A parent and its child listed together are both removed, chained in array order.
    RecordHeader* kid = s.Add('k', r[1]);
    // The child is listed before its parent, which would take the child along anyway; it must
    // still be removed once and not twice.
    EXPECT_EQ(s.Remove({kid, r[1]}), 1);
    EXPECT_EQ(kid->nextRecord, r[1]);
    EXPECT_EQ(r[1]->nextRecord, nullptr);
    EXPECT_EQ(s.Level(), "ac");
    EXPECT_EQ(s.store.pool.liveCount, 2u);
    EXPECT_TRUE(FreeRecords(&kid, 1));
    EXPECT_TRUE(FreeRecords(&r[1], 1));
    // An empty container answers 0 at once.
    RemoveAllRecords(s.store, true);
    RemovalOutcome outcome;
    // `foreign` is not in this container and would be refused with -1 if there were records in it.
    // The empty container is noticed before the array is looked at.
    EXPECT_EQ(BeginRemoval(s.store, s.rules, &foreign, 1, outcome), 0);
}

TEST(RecordRemoval, SharedRecordsAndFreeing) {
    Store one;
    Store two;
    std::vector<RecordHeader*> r = Records(one.Chain("abc"));
    ASSERT_TRUE(one.Insert(r[0], 3));
    // b is in both containers, each with its own emphasis.
    ASSERT_TRUE(two.Insert(r[1], 1));
    // As the first record of `two`, b takes cursor and selection there. In `one` that place
    // belongs to `a`, so the same record is selected in one container and not in the other.
    EXPECT_TRUE(two.Flags(r[1]) & kRecordSelected);
    EXPECT_FALSE(one.Flags(r[1]) & kRecordSelected);
    EXPECT_FALSE(FreeRecords(&r[1], 1));
    const uint32_t live = LiveRecordCount();
    RemoveAllRecords(one.store, true);
    EXPECT_TRUE(CheckRecordStore(one.store));
    EXPECT_EQ(LiveRecordCount(), live - 2);  // a and c freed, b kept for the other container
    EXPECT_TRUE(IsLibraryRecord(r[1]));
    // The hidden word now leads to the node of the container that is left, so no trace of the node
    // freed with `one` remains in the record.
    EXPECT_EQ(HiddenWord(r[1]), reinterpret_cast<uintptr_t>(NodeOf(two.store, r[1])));
    EXPECT_FALSE(FreeRecords(&r[1], 1));
    // Letting go without freeing empties the hidden word and leaves the record to the caller, who
    // can now free it.
    RemoveAllRecords(two.store, false);
    EXPECT_EQ(HiddenWord(r[1]), 0u);
    EXPECT_TRUE(FreeRecords(&r[1], 1));
    EXPECT_EQ(one.store.cursorNode, nullptr);
    EXPECT_EQ(one.store.tops.topRowNode, nullptr);
}

// ---- Queries ----

TEST(RecordQueries, EveryCommandAndOrder) {
    Store s;
    std::vector<RecordHeader*> r = Records(s.Chain("abc"));
    ASSERT_TRUE(s.Insert(r[0], 3));
    RecordHeader* x = s.Chain("x");
    ASSERT_TRUE(s.Insert(x, 1, kQueryFirst, nullptr, kZOrderBottom));  // display x a b c, z x a b c
    RecordHeader* kids = s.Chain("pq");
    ASSERT_TRUE(s.Insert(kids, 2, kQueryEnd, r[1]));
    RecordHeader* q = kids->nextRecord;
    RecordHeader stackRecord{};
    // The result is 1 for a record found, 0 when the question is valid but there is no such
    // record, and -1 for a bad command, order or pointer. The parent and child commands take order
    // 0. A null record asks for the first or last child of the top level, but is refused for next
    // and parent.
    struct Case { RecordHeader* record; uint32_t command, order; int result; RecordHeader* found; } cases[] = {
        {nullptr, kQueryFirst, kOrderDisplay, 1, x},
        {nullptr, kQueryLast, kOrderDisplay, 1, r[2]},
        {nullptr, kQueryFirst, kOrderZ, 1, x},
        {nullptr, kQueryLast, kOrderZ, 1, r[2]},
        {r[0], kQueryPrev, kOrderDisplay, 1, x},
        {x, kQueryPrev, kOrderDisplay, 0, nullptr},
        {r[2], kQueryNext, kOrderDisplay, 0, nullptr},
        {q, kQueryPrev, kOrderZ, 1, kids},
        {r[1], kQueryFirstChild, 0, 1, kids},
        {r[1], kQueryLastChild, 0, 1, q},
        {r[0], kQueryFirstChild, 0, 0, nullptr},
        {nullptr, kQueryFirstChild, 0, 1, x},
        {nullptr, kQueryLastChild, 0, 1, r[2]},
        {q, kQueryParent, 0, 1, r[1]},
        {r[1], kQueryParent, 0, 0, nullptr},
        {r[0], kQueryNext, 2, -1, nullptr},       // bad order
        {nullptr, kQueryFirst, 0, -1, nullptr},
        {r[0], 0x8, kOrderDisplay, -1, nullptr},  // bad command
        {r[0], 0x30, kOrderDisplay, -1, nullptr},
        {nullptr, kQueryNext, kOrderDisplay, -1, nullptr},  // pointers not in the container
        {nullptr, kQueryParent, 0, -1, nullptr},
        {&stackRecord, kQueryNext, kOrderDisplay, -1, nullptr},
        {&stackRecord, kQueryFirstChild, 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " order " << c.order);
        // Starts as a non-null value that no query returns, so the test notices if a call
        // answering 0 or -1 does not set the result to null.
        RecordNode* found = reinterpret_cast<RecordNode*>(1);
        EXPECT_EQ(QueryRecord(s.store, c.record, c.command, c.order, &found), c.result);
        EXPECT_EQ(found ? found->record : nullptr, c.found);
    }
}

TEST(RecordQueries, InfoAndRereading) {
    Store s(StoreRules{.singleSelection = true});
    std::vector<RecordHeader*> r = Records(s.Chain("ab"));
    ASSERT_TRUE(s.Insert(r[0], 2));
    RecordHeader* kid = s.Add('k', r[0]);
    // Changes the node alone. The record shows 17 only after the query has copied the node's state
    // out.
    NodeOf(s.store, kid)->x = 17;
    RecordHeader stackRecord{};
    RecordHeader* withStranger[] = {r[1], &stackRecord};
    EXPECT_FALSE(QueryRecordInfo(s.store, withStranger, 2));
    EXPECT_EQ(r[1]->flags, kRecordCollapsed);
    // A null array with a count of 0 means all records, children included, as the position of
    // `kid` shows below.
    EXPECT_TRUE(QueryRecordInfo(s.store, nullptr, 0));
    EXPECT_EQ(r[0]->flags, kRecordCollapsed | kRecordCursored | kRecordSelected);
    EXPECT_EQ(kid->x, 17);
    // Re-reading takes the client's bits and position but not the container's cursor and selection.
    r[0]->flags = kRecordInUse;
    // Asks for things the client may not decide: this record does not have the cursor or the
    // selection. It also sets both tree bits, which must come out as collapsed.
    r[1]->flags = kRecordCursored | kRecordSelected | kRecordExpanded | kRecordCollapsed;
    r[1]->y = 40;
    PodArray<RecordNode*> nodes;
    ASSERT_TRUE(RereadRecords(s.store, s.rules, r.data(), 2, nodes));
    // The client's value had just the in-use bit. Cursor and selection come from the node, and
    // collapsed is filled in because neither tree bit was given.
    EXPECT_EQ(s.Flags(r[0]), kRecordInUse | kRecordCollapsed | kRecordCursored | kRecordSelected);
    EXPECT_EQ(s.Flags(r[1]), kRecordCollapsed);
    EXPECT_EQ(NodeOf(s.store, r[1])->y, 40);
    EXPECT_TRUE(CheckRecordStore(s.store));
    PodArray<RecordNode*> none;
    EXPECT_FALSE(RereadRecords(s.store, s.rules, withStranger, 2, none));
    // A refused call hands back no nodes, not even the one for the valid record before the
    // stranger.
    EXPECT_EQ(none.size(), 0u);
}

// ---- Traversal ----

TEST(RecordTraversal, TreeOrdersAndShownRecords) {
    // a(b(c), d)  e(f)   with b expanded, a expanded, e collapsed, d filtered
    Store s(StoreRules{.treeView = true});
    RecordHeader* a = s.Add('a');
    RecordHeader* b = s.Add('b', a);
    RecordHeader* c = s.Add('c', b);
    RecordHeader* d = s.Add('d', a);
    RecordHeader* e = s.Add('e');
    RecordHeader* f = s.Add('f', e);
    RecordStore& st = s.store;
    auto n = [&](RecordHeader* r) { return NodeOf(st, r); };
    // Collapsed is cleared as expanded is set, since a node carries exactly one of the two.
    n(a)->flags = (n(a)->flags & ~kRecordCollapsed) | kRecordExpanded;
    n(b)->flags = (n(b)->flags & ~kRecordCollapsed) | kRecordExpanded;
    n(d)->flags |= kRecordFiltered;
    std::string pre, back, shown, shownBack;
    for (RecordNode* x = st.firstNode; x; x = NextNode(x, true)) pre += *x->record->name;
    // Going back from `f` leads to its parent `e`, then to the deepest last descendant of the
    // sibling before, which is `d`, then to `c` at the bottom of `b`, and up to `a`.
    for (RecordNode* x = n(f); x; x = PrevNode(x, true)) back += *x->record->name;
    for (RecordNode* x = st.firstNode; x; x = NextShown(x, true)) shown += *x->record->name;
    // From `e` the walk passes over the filtered `d` and lands on `c`, the last record shown
    // inside `b`.
    for (RecordNode* x = n(e); x; x = PrevShown(x, true)) shownBack += *x->record->name;
    EXPECT_EQ(pre, "abcdef");
    EXPECT_EQ(back, "fedcba");
    EXPECT_EQ(shown, "abce");
    EXPECT_EQ(shownBack, "ecba");
    // With false the walk stays among siblings and does not enter the children of `a`.
    EXPECT_EQ(NextNode(n(a), false), n(e));
    EXPECT_EQ(NextShown(n(b), false), nullptr);  // d, b's next sibling, is filtered
    EXPECT_TRUE(ShownInTree(n(c)));
    EXPECT_FALSE(ShownInTree(n(f)));
    EXPECT_FALSE(ShownInTree(nullptr));
    // Depth counts from 1 at the top level, so `a` is 1, `b` is 2 and `c` is 3.
    EXPECT_EQ(Depth(n(c)), 3);
    EXPECT_EQ(TopAncestor(n(c)), n(a));
    EXPECT_TRUE(IsAncestor(n(a), n(c)));
    EXPECT_FALSE(IsAncestor(n(c), n(c)));
    // The answer depends on whether a child is filtered and not on the parent being expanded: `e`
    // is collapsed and still has a child that could be shown.
    EXPECT_TRUE(HasShownChild(n(e)));
    EXPECT_FALSE(HasShownChild(n(c)));
}

TEST(RecordTraversal, DeepTreesNeedNoRecursion) {
    // Far deeper than one chain can supply: 200000 records need four allocations of 65535, the
    // last used in part.
    constexpr int kDepth = 200000;
    Store s(StoreRules{.treeView = true});
    RecordHeader* parent = nullptr;
    RecordHeader* top = nullptr;
    RecordHeader* chain = AllocateRecords(0, 65535, false);
    std::vector<RecordHeader*> records;
    for (int made = 0; made < kDepth;) {
        for (RecordHeader* r = chain; r && made < kDepth; ++made) {
            // The link is read before it is cut. Each record goes in alone as a child of the one
            // before, so it must not pull the rest of the chain along.
            RecordHeader* next = r->nextRecord;
            r->nextRecord = nullptr;
            r->flags = kRecordExpanded;
            InsertRequest request{r, kInsertInfoSize, kQueryEnd, parent, 0, 0, 1};
            InsertOutcome outcome;
            // Goes to the store directly, because the helper checks the whole store after each
            // insertion and would do so 200000 times here.
            ASSERT_TRUE(InsertRecords(s.store, s.rules, request, nullptr, outcome));
            if (!top) top = r;
            parent = r;
            r = next;
        }
        chain = made < kDepth ? AllocateRecords(0, 65535, false) : nullptr;
    }
    // `parent` is the record inserted last, the deepest one, and counting starts at 1.
    EXPECT_EQ(Depth(NodeOf(s.store, parent)), kDepth);
    EXPECT_TRUE(CheckRecordStore(s.store));
    int walked = 0;
    for (RecordNode* n = s.store.firstNode; n; n = NextShown(n, true)) ++walked;
    EXPECT_EQ(walked, kDepth);
    TreeOutcome collapsed;
    // A null record means the whole tree. All records came in expanded, so each one must be
    // reported as changed, including the deepest, which has no child.
    ASSERT_TRUE(ChangeTreeState(s.store, s.rules, nullptr, false, collapsed));
    EXPECT_EQ(collapsed.changed.size(), static_cast<uint32_t>(kDepth));
    const uint32_t live = LiveRecordCount();
    // Just the top record is named; the other 199999 go with it as its descendants.
    EXPECT_EQ(s.Remove({top}, true), 1);
    EXPECT_EQ(LiveRecordCount(), live - kDepth);
}

// ---- Expanding and collapsing ----

TEST(RecordTree, ExpandCollapseEvents) {
    Store s(StoreRules{.treeView = true});
    RecordHeader* a = s.Add('a');
    RecordHeader* b = s.Add('b', a);
    RecordHeader* c = s.Add('c');
    RecordStore& st = s.store;
    // Turns the events into a string in the order they came: E for a change of cursor or
    // selection, + for expanded, - for collapsed, each followed by the record's name.
    auto run = [&](RecordHeader* r, bool expand) {
        TreeOutcome outcome;
        EXPECT_TRUE(ChangeTreeState(st, s.rules, r, expand, outcome));
        std::string out;
        for (const RecordEvent& e : outcome.events) {
            out += e.kind == RecordEventKind::Emphasis ? 'E' : e.kind == RecordEventKind::Expanded ? '+' : '-';
            out += *e.record->name;
        }
        return out;
    };
    EXPECT_EQ(run(a, true), "+a");
    EXPECT_EQ(a->flags & (kRecordExpanded | kRecordCollapsed), kRecordExpanded);  // synced
    EXPECT_EQ(run(a, true), "");  // already expanded: nothing
    // `a` is expanded already and yields no event. Records without children, `b` and `c`, change
    // state and are reported like the others.
    EXPECT_EQ(run(nullptr, true), "+b+c");
    EXPECT_EQ(run(nullptr, true), "");
    // Collapsing a record whose descendant holds the cursor moves the cursor up to it first.
    NodeOf(st, a)->flags &= ~(kRecordCursored | kRecordSelected);
    st.cursorNode = NodeOf(st, b);
    st.cursorNode->flags |= kRecordCursored | kRecordSelected;
    // First `b` loses cursor and selection, then `a` gains them, and after that `a` collapses. The
    // cursor is thus never on a record that is hidden.
    EXPECT_EQ(run(a, false), "EbEa-a");
    EXPECT_EQ(s.Cursor(), "a");
    // Collapsing all from a child cursor moves it to its top-level ancestor.
    EXPECT_EQ(run(a, true), "+a");
    NodeOf(st, a)->flags &= ~(kRecordCursored | kRecordSelected);
    st.cursorNode = NodeOf(st, b);
    st.cursorNode->flags |= kRecordCursored | kRecordSelected;
    // The cursor moves from `b` to its top-level ancestor `a` before anything closes. Then all
    // three collapse in tree order; `b` and `c` are still expanded from the earlier call for the
    // whole tree.
    EXPECT_EQ(run(nullptr, false), "EbEa-a-b-c");
    RecordHeader stackRecord{};
    TreeOutcome refused;
    EXPECT_FALSE(ChangeTreeState(st, s.rules, &stackRecord, true, refused));
    EXPECT_TRUE(refused.events.empty());
    // Collapsing all with no cursor at all is fine.
    RemoveAllRecords(st, true);
    EXPECT_EQ(run(nullptr, false), "");
    (void)c;
}

}  // namespace
