// The shared notebook image cache with the real loaders, against the images in TARNLIB.DLL: the
// bitmaps are real GDI bitmaps while a notebook lives and are deleted with the last one.
#include <gtest/gtest.h>
#include <windows.h>

#include "notebook/bitmap_cache.h"

namespace {

// Runs the notebook image cache against real resources and watches the GDI handles it hands out.
// The four loader functions cast between Windows handles and ImageRef and reach the cache through
// kOps. The test counts two notebooks in and out, loading before each creation, and checks that
// the bitmaps survive the first destruction but not the second.
HMODULE Library() { return GetModuleHandleA("TARNLIB.DLL"); }

tarn::notebook::ImageRef LoadIcon(int id) {
    return reinterpret_cast<tarn::notebook::ImageRef>(LoadIconA(Library(), MAKEINTRESOURCEA(id)));
}
tarn::notebook::ImageRef LoadBitmap(int id) {
    return reinterpret_cast<tarn::notebook::ImageRef>(LoadBitmapA(Library(), MAKEINTRESOURCEA(id)));
}
// Finds the resource without loading it, so a bitmap the library lacks can be told from one that
// fails to load.
bool Present(int id) { return FindResourceA(Library(), MAKEINTRESOURCEA(id), RT_BITMAP) != nullptr; }
void Delete(tarn::notebook::ImageRef b) { DeleteObject(reinterpret_cast<HGDIOBJ>(b)); }
const tarn::notebook::ImageOps kOps = {LoadIcon, LoadBitmap, Present, Delete};

// GetObjectType returns 0 for a deleted handle, which is how the test sees a release.
bool IsBitmap(tarn::notebook::ImageRef b) { return b && GetObjectType(reinterpret_cast<HGDIOBJ>(b)) == OBJ_BITMAP; }

TEST(NotebookImages, BitmapsLiveWithTheNotebooks) {
    ASSERT_TRUE(Library());
    for (int id = tarn::notebook::kFirstBitmap; id <= tarn::notebook::kLastBitmap; ++id) ASSERT_TRUE(Present(id)) << id;
    tarn::notebook::NotebookBitmapCache cache;
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kOps));
    cache.NotebookCreated();
    // Indexed by resource id. The copies are needed because the cache returns 0 for its bitmaps
    // after the last release.
    tarn::notebook::ImageRef bitmaps[tarn::notebook::kLastBitmap + 1] = {};
    for (int id = tarn::notebook::kFirstBitmap; id <= tarn::notebook::kLastBitmap; ++id) {
        bitmaps[id] = cache.Bitmap(id);
        EXPECT_TRUE(IsBitmap(bitmaps[id])) << id;
        BITMAP info{};
        GetObjectA(reinterpret_cast<HGDIOBJ>(bitmaps[id]), sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 16) << id;
        EXPECT_EQ(info.bmHeight, 15) << id;
    }
    ASSERT_TRUE(cache.LoadBitmapsForCreation(kOps));
    cache.NotebookCreated();
    // The count goes from two to one here, so nothing may be deleted yet.
    cache.NotebookDestroyed(kOps);
    for (int id = tarn::notebook::kFirstBitmap; id <= tarn::notebook::kLastBitmap; ++id) EXPECT_TRUE(IsBitmap(bitmaps[id])) << id;
    const tarn::notebook::ImageRef icon = cache.Icon(1, kOps);
    cache.NotebookDestroyed(kOps);
    for (int id = tarn::notebook::kFirstBitmap; id <= tarn::notebook::kLastBitmap; ++id) EXPECT_FALSE(IsBitmap(bitmaps[id])) << id;
    // The system's shared icon outlives the cache.
    if (icon) {
        ICONINFO info{};
        EXPECT_TRUE(GetIconInfo(reinterpret_cast<HICON>(icon), &info));
        // GetIconInfo creates new bitmaps that the caller must delete; a monochrome icon has no
        // colour bitmap.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
}

}  // namespace
