// The shared notebook image cache.
#include "notebook/bitmap_cache.h"

namespace tarn::notebook {

bool NotebookBitmapCache::LoadBitmapsForCreation(const ImageOps& ops) {
    for (int id = kFirstBitmap; id <= kLastBitmap; ++id) {
        if (images_[id]) continue;
        images_[id] = ops.loadBitmap(id);
        if (images_[id] || !ops.bitmapResourcePresent(id)) continue;
        // With no live notebook, no destruction is due that would release the bitmaps loaded so
        // far, so they are deleted here. Otherwise they stay, and a later creation tries only the
        // slots that are still empty.
        if (liveNotebooks_ == 0) DeleteBitmaps(ops);
        return false;
    }
    return true;
}

void NotebookBitmapCache::NotebookDestroyed(const ImageOps& ops) {
    // A call with the count already at zero must stop here: decrementing the unsigned 16-bit count
    // would wrap it to 65535.
    if (liveNotebooks_ == 0) return;
    if (--liveNotebooks_ != 0) return;
    for (int id = kFirstIcon; id <= kLastIcon; ++id) images_[id] = 0;
    DeleteBitmaps(ops);
}

void NotebookBitmapCache::DeleteBitmaps(const ImageOps& ops) {
    for (int id = kFirstBitmap; id <= kLastBitmap; ++id) {
        if (images_[id]) ops.deleteBitmap(images_[id]);
        images_[id] = 0;
    }
}

ImageRef NotebookBitmapCache::Icon(int id, const ImageOps& ops) {
    if (id < kFirstIcon || id > kLastIcon) return 0;
    if (!images_[id]) images_[id] = ops.loadIcon(id);
    return images_[id];
}

ImageRef NotebookBitmapCache::Bitmap(int id) const {
    if (id < kFirstBitmap || id > kLastBitmap) return 0;
    return images_[id];
}

}  // namespace tarn::notebook
