// The images all notebooks of a process share: icons 1 to 12 (loaded when first drawn) and the
// bitmaps 13 to 20 (loaded when a notebook is created), with the count of live notebooks that
// decides when the bitmaps go. Platform-free: the loading and deleting come in as ImageOps.
#pragma once
#include <cstdint>

namespace tarn::notebook {

using ImageRef = std::uintptr_t;

constexpr int kFirstIcon = 1;
constexpr int kLastIcon = 12;
constexpr int kFirstBitmap = 13;
constexpr int kLastBitmap = 20;

struct ImageOps {
    ImageRef (*loadIcon)(int id);
    ImageRef (*loadBitmap)(int id);
    bool (*bitmapResourcePresent)(int id);
    void (*deleteBitmap)(ImageRef bitmap);
};

class NotebookBitmapCache {
public:
    // Loads the bitmaps not yet loaded. A bitmap whose resource the library does not carry stays
    // empty (drawing skips it). A bitmap that is there but cannot be loaded fails the creation; the
    // bitmaps are then deleted only if no live notebook uses them.
    bool LoadBitmapsForCreation(const ImageOps& ops);
    void NotebookCreated() { ++liveNotebooks_; }
    // The last notebook takes the bitmaps with it. Icons from the system's icon loader are shared
    // and never destroyed; their slots are only forgotten.
    void NotebookDestroyed(const ImageOps& ops);

    ImageRef Icon(int id, const ImageOps& ops);  // loaded on first use; 0 outside 1 to 12
    ImageRef Bitmap(int id) const;               // 0 outside 13 to 20 or when not loaded
    std::uint16_t liveNotebooks() const { return liveNotebooks_; }

private:
    void DeleteBitmaps(const ImageOps& ops);

    ImageRef images_[kLastBitmap + 1] = {};  // indexed by identifier; slot 0 unused
    std::uint16_t liveNotebooks_ = 0;
};

}  // namespace tarn::notebook
