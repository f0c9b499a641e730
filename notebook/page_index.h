// The notebook's index of its own pages: an open-addressing set of page addresses, so that every
// page identifier a client passes is checked in constant time before it is followed.
#pragma once
#include <cstddef>
#include <cstdint>

struct NotebookPage;

namespace tarn::notebook {

class PageIndex {
public:
    PageIndex() = default;
    ~PageIndex();
    PageIndex(const PageIndex&) = delete;
    PageIndex& operator=(const PageIndex&) = delete;

    bool Contains(const NotebookPage* page) const;
    // Makes room for one more page; false when memory is short (nothing changes then).
    bool Reserve();
    // Needs a successful Reserve() first; an address already present is left alone.
    void Insert(const NotebookPage* page);
    void Erase(const NotebookPage* page);
    void Clear();
    std::size_t size() const { return count_; }

private:
    std::size_t Slot(const NotebookPage* page) const;
    bool Rehash(std::size_t capacity);

    const NotebookPage** slots_ = nullptr;  // capacity_ entries, a power of two; null = empty
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
};

}  // namespace tarn::notebook
