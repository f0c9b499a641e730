// The notebook's internal style and its shared image cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "notebook/bitmap_cache.h"
#include "notebook/notebook_style.h"

namespace {

TEST(NotebookStyle, CornerEdgeAndAlternatives) {
    struct StyleCase {
        std::uint32_t window;
        std::uint32_t internal;
    };
    const StyleCase cases[] = {
        {0x0000, 0x11},            // bottom-right, major tabs right
        {0x0080, 0x81},            // bottom-right, major tabs bottom
        {0x0020, 0x11},            // left does not meet bottom-right
        {0x0002, 0x82},            // bottom-left: bottom by default
        {0x0022, 0x22},
        {0x0004, 0x44},            // top-right: top by default
        {0x0014, 0x14},
        {0x0008, 0x28},            // top-left: left by default
        {0x0048, 0x48},
        {0x0018, 0x28},            // right does not meet top-left
        {0x000E, 0x82},            // the first corner bit decides
        {0x0300, 0x0111},          // rounded wins over polygonal
        {0x0200, 0x0211},
        {0x3000, 0x2011},          // centred wins over right-aligned status
        {0x1000, 0x1011},
        {0xC000, 0x4011},          // right-aligned wins over centred tab text
        {0x8000, 0x8011},
        {0x0400, 0x0411},
        {0x0801, 0x0011},          // bits without meaning are dropped
        {0x42000000, 0x11},        // only the low word is read
    };
    for (const StyleCase& c : cases) EXPECT_EQ(tarn::notebook::NormalizeStyle(c.window), c.internal) << std::hex << c.window;
}

// ---- image cache with recording loaders ----

struct FakeImages {
    static inline std::vector<int> loaded;
    static inline std::vector<tarn::notebook::ImageRef> deleted;
    static inline std::set<int> absent;     // resources the library does not carry
    static inline std::set<int> failing;    // present but cannot be loaded
    static void Reset() {
        loaded.clear();
        deleted.clear();
        absent.clear();
        failing.clear();
    }
    static tarn::notebook::ImageRef Icon(int id) { return 0x100 + id; }
    static tarn::notebook::ImageRef Bitmap(int id) {
        if (absent.count(id) || failing.count(id)) return 0;
        loaded.push_back(id);
        return 0x1000 + id;
    }
    static bool Present(int id) { return !absent.count(id); }
    static void Delete(tarn::notebook::ImageRef b) { deleted.push_back(b); }
};
const tarn::notebook::ImageOps kFakeOps = {FakeImages::Icon, FakeImages::Bitmap, FakeImages::Present, FakeImages::Delete};

TEST(NotebookBitmapCache, LoadedWithTheFirstNotebookReleasedWithTheLast) {
    FakeImages::Reset();
    tarn::notebook::NotebookBitmapCache cache;
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kFakeOps));
    cache.NotebookCreated();
    EXPECT_EQ(FakeImages::loaded, (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(cache.Bitmap(20), 0x1000u + 20);  // the highest identifier has its own slot
    EXPECT_EQ(cache.Icon(12, kFakeOps), 0x100u + 12);
    EXPECT_EQ(cache.Icon(13, kFakeOps), 0u);
    EXPECT_EQ(cache.Bitmap(21), 0u);
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kFakeOps));  // a second notebook loads nothing
    cache.NotebookCreated();
    EXPECT_EQ(FakeImages::loaded.size(), 8u);
    cache.NotebookDestroyed(kFakeOps);
    EXPECT_TRUE(FakeImages::deleted.empty());
    cache.NotebookDestroyed(kFakeOps);
    EXPECT_EQ(FakeImages::deleted.size(), 8u);  // bitmaps only: icons are shared by the system
    EXPECT_EQ(cache.Bitmap(13), 0u);
    cache.NotebookDestroyed(kFakeOps);  // more destructions than creations change nothing
    EXPECT_EQ(cache.liveNotebooks(), 0u);
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kFakeOps));  // loaded again afterwards
    EXPECT_EQ(FakeImages::loaded.size(), 16u);
}

TEST(NotebookBitmapCache, FailedLoadKeepsBitmapsOtherNotebooksUse) {
    FakeImages::Reset();
    tarn::notebook::NotebookBitmapCache cache;
    FakeImages::failing = {17};
    EXPECT_FALSE(cache.LoadBitmapsForCreation(kFakeOps));  // no notebook yet: the loaded ones go
    EXPECT_EQ(FakeImages::deleted.size(), 4u);
    EXPECT_EQ(cache.Bitmap(13), 0u);

    // A live notebook whose cache has a gap (bitmap 17 missing when it was made): a later creation
    // that fails on 17 leaves the bitmaps the live notebook draws with.
    FakeImages::Reset();
    FakeImages::absent = {17};
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kFakeOps));
    cache.NotebookCreated();
    FakeImages::absent.clear();
    FakeImages::failing = {17};
    EXPECT_FALSE(cache.LoadBitmapsForCreation(kFakeOps));
    EXPECT_TRUE(FakeImages::deleted.empty());
    EXPECT_EQ(cache.Bitmap(13), 0x1000u + 13);
    cache.NotebookDestroyed(kFakeOps);
    EXPECT_EQ(FakeImages::deleted.size(), 7u);
}

TEST(NotebookBitmapCache, BitmapsTheLibraryLacksAreHarmless) {
    FakeImages::Reset();
    FakeImages::absent = {13, 14, 15, 16, 17, 18, 19, 20};
    tarn::notebook::NotebookBitmapCache cache;
    EXPECT_TRUE(cache.LoadBitmapsForCreation(kFakeOps));
    cache.NotebookCreated();
    EXPECT_EQ(cache.Bitmap(15), 0u);
    cache.NotebookDestroyed(kFakeOps);
    EXPECT_TRUE(FakeImages::deleted.empty());
}

// ---- page index against a reference set ----


}  // namespace
