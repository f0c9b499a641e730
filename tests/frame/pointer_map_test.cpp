// The address table behind every pointer check: insert and erase sequences whose probe runs wrap
// round the end of the table (where a backward shift goes wrong first), run on both the map and
// the set, then churn against a reference map, room reservation and refusals.
#include "frame/pointer_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_map>

namespace {

using tarn::PointerHomeSlot;
using tarn::PointerMap;
using tarn::PointerSet;

constexpr uint32_t kSlots = 16;  // eight members at most keep a table at 16 slots

struct WrapCase {
    const char* name;
    const char* homes;   // "a15 b0": key a has home slot 15, key b home slot 0
    const char* steps;   // "+a -b": insert a, erase b (absent keys are erased too)
    const char* layout;  // the slots afterwards, one letter per member, '.' for empty
};

const WrapCase kWrapCases[] = {
    {"erasing the head of a wrapped run pulls it back over the end", "a15 b15 c15", "+a +b +c -a",
     "c..............b"},
    {"members homed after the hole stay", "a15 b15 c1 d1", "+a +b +c +d -b", ".cd............a"},
    {"erasing inside a wrapped run", "a14 b14 c15 d0", "+a +b +c +d -b", "d.............ac"},
    {"a member homed before the end moves past the wrap", "a15 b15 c15 d14", "+d +a +b +c -b",
     "c.............da"},
    {"re-inserting into a shifted run", "a15 b15 c15", "+a +b +c -b +b -a -c", "...............b"},
    {"erasing an absent key homed in a wrapped run", "a15 b15 x0", "+a +b -x", "b..............a"},
    {"a full half table wrapping twice round", "a14 b14 c14 d15 e15 f0 g0 h1",
     "+a +b +c +d +e +f +g +h -a -d -g", "efh...........bc"},
};

// Distinct aligned keys with the asked-for home slots in a 16-slot table.
std::map<char, uintptr_t> KeysFor(const std::string& homes) {
    std::map<char, uintptr_t> keys;
    std::set<uintptr_t> used;
    for (size_t at = 0; at < homes.size();) {
        const char letter = homes[at];
        const uint32_t home = static_cast<uint32_t>(std::stoul(homes.substr(at + 1)));
        uintptr_t key = 16;
        while (PointerHomeSlot(key, kSlots) != home || used.count(key)) key += 16;
        used.insert(key);
        keys[letter] = key;
        at = homes.find(' ', at);
        if (at == std::string::npos) break;
        ++at;
    }
    return keys;
}

const void* P(uintptr_t key) { return reinterpret_cast<const void*>(key); }

bool InsertInto(PointerMap<uintptr_t>& map, uintptr_t key) { return map.Put(P(key), key ^ 0x5A); }
bool InsertInto(PointerSet& set, uintptr_t key) { return set.Insert(P(key)); }
bool ValueMatches(const PointerMap<uintptr_t>& map, uintptr_t key) { return map.Find(P(key)) == (key ^ 0x5A); }
bool ValueMatches(const PointerSet&, uintptr_t) { return true; }

template <typename Table>
void RunWrapCase(const WrapCase& row) {
    SCOPED_TRACE(row.name);
    const std::map<char, uintptr_t> keys = KeysFor(row.homes);
    Table table{};
    ASSERT_TRUE(table.Reserve(1));
    ASSERT_EQ(table.capacity, kSlots);
    std::set<char> members;
    const std::string steps = row.steps;
    for (size_t at = 0; at + 1 < steps.size(); at += 3) {
        const char letter = steps[at + 1];
        const uintptr_t key = keys.at(letter);
        if (steps[at] == '+') {
            ASSERT_TRUE(InsertInto(table, key)) << letter;
            members.insert(letter);
        } else {
            EXPECT_EQ(table.Erase(P(key)), members.erase(letter) == 1) << letter;
        }
        for (const auto& [name, k] : keys) {
            const bool member = members.count(name) == 1;
            ASSERT_EQ(table.Contains(P(k)), member) << "key " << name << " after " << steps.substr(0, at + 2);
            if (member) {
                EXPECT_TRUE(ValueMatches(table, k)) << name;
            }
        }
    }
    ASSERT_EQ(table.capacity, kSlots);
    std::string layout(kSlots, '.');
    for (uint32_t slot = 0; slot < kSlots; ++slot) {
        for (const auto& [name, k] : keys) {
            if (table.slots[slot].key == k) layout[slot] = name;
        }
    }
    EXPECT_EQ(layout, row.layout);
    EXPECT_EQ(table.size(), members.size());
    table.Release();
}

TEST(PointerMapTest, RunsThatWrapRoundTheEnd) {
    for (const WrapCase& row : kWrapCases) {
        RunWrapCase<PointerMap<uintptr_t>>(row);
        RunWrapCase<PointerSet>(row);
    }
}

TEST(PointerMapTest, MatchesAReferenceUnderChurn) {
    PointerMap<uintptr_t> map{};
    PointerSet set{};
    std::unordered_map<uintptr_t, uintptr_t> reference;
    std::mt19937 random(3);
    for (int step = 0; step < 200000; ++step) {
        // Keys from a small range collide and cluster, which exercises the backward shift;
        // alternate phases grow and shrink the tables.
        const bool draining = (step / 40000) % 2 == 1;
        const uintptr_t key = (random() % 5000 + 1) * 16;
        const bool erase = draining ? random() % 4 != 0 : random() % 3 == 0;
        if (!erase) {
            ASSERT_TRUE(map.Put(P(key), key ^ 0x55));
            ASSERT_TRUE(set.Insert(P(key)));
            reference[key] = key ^ 0x55;
            continue;
        }
        const bool present = reference.erase(key) == 1;
        EXPECT_EQ(map.Erase(P(key)), present);
        EXPECT_EQ(set.Erase(P(key)), present);
    }
    EXPECT_EQ(map.size(), reference.size());
    EXPECT_EQ(set.size(), reference.size());
    for (uintptr_t key = 16; key <= 5000 * 16; key += 16) {
        auto it = reference.find(key);
        ASSERT_EQ(map.Contains(P(key)), it != reference.end()) << key;
        ASSERT_EQ(set.Contains(P(key)), it != reference.end()) << key;
        EXPECT_EQ(map.Find(P(key)), it != reference.end() ? it->second : 0u);
    }
    map.Release();
    set.Release();
}

TEST(PointerMapTest, EmptyingGivesTheRoomBackAndKeepsTheRest) {
    PointerMap<uintptr_t> map{};
    for (uintptr_t key = 8; key <= 8 * 4000; key += 8) ASSERT_TRUE(map.Put(P(key), key));
    const uint32_t full = map.capacity;
    for (uintptr_t key = 8; key <= 8 * 3990; key += 8) ASSERT_TRUE(map.Erase(P(key)));
    EXPECT_LT(map.capacity, full / 16);
    EXPECT_GE(map.capacity, map.size() * 2);
    for (uintptr_t key = 8 * 3991; key <= 8 * 4000; key += 8) EXPECT_EQ(map.Find(P(key)), key);
    map.Release();
    EXPECT_EQ(map.capacity, 0u);
    EXPECT_EQ(map.slots, nullptr);
    EXPECT_FALSE(map.Contains(P(8 * 4000)));
}

TEST(PointerMapTest, ReservedRoomAndRefusals) {
    PointerMap<void*> map{};
    int a, b, c;
    // Without room AddNew refuses; after Reserve it cannot fail for the reserved count.
    EXPECT_FALSE(map.AddNew(&a, &b));
    ASSERT_TRUE(map.Reserve(3));
    const uint32_t reserved = map.capacity;
    EXPECT_TRUE(map.AddNew(&a, &b));
    EXPECT_TRUE(map.AddNew(&b, &c));
    EXPECT_TRUE(map.AddNew(&c, nullptr));
    EXPECT_EQ(map.capacity, reserved);
    EXPECT_FALSE(map.AddNew(&a, &c));  // present: refused, value kept
    EXPECT_EQ(map.Find(&a), &b);
    // Assign replaces only present keys and never allocates.
    EXPECT_TRUE(map.Assign(&c, &a));
    EXPECT_EQ(map.Find(&c), &a);
    int absent;
    EXPECT_FALSE(map.Assign(&absent, &a));
    EXPECT_FALSE(map.Contains(&absent));
    // The null address is never a member, and a table beyond the largest size is refused unchanged.
    EXPECT_FALSE(map.Put(nullptr, &a));
    EXPECT_FALSE(map.Contains(nullptr));
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_FALSE(map.Erase(nullptr));
    EXPECT_FALSE(map.Reserve(tarn::kPointerTableMaxSlots));
    EXPECT_EQ(map.capacity, reserved);
    EXPECT_EQ(map.size(), 3u);
    map.Release();

    PointerSet set{};
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_TRUE(set.Insert(&a));
    EXPECT_TRUE(set.Insert(&a));  // a member already: still true, counted once
    EXPECT_EQ(set.size(), 1u);
    set.Clear();
    EXPECT_FALSE(set.Contains(&a));
    EXPECT_NE(set.capacity, 0u);
    set.Release();
}

}  // namespace
