// Open addressing with linear probing; deletion shifts the following run back so no tombstones
// build up while pages come and go.
#include "notebook/page_index.h"

#include <cstdlib>

namespace tarn::notebook {

namespace {

std::size_t Hash(const NotebookPage* page, std::size_t mask) {
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(page));
    v ^= v >> 17;
    v *= 0x9E3779B97F4A7C15ull;
    v ^= v >> 29;
    return static_cast<std::size_t>(v) & mask;
}

}  // namespace

PageIndex::~PageIndex() { std::free(slots_); }

std::size_t PageIndex::Slot(const NotebookPage* page) const {
    const std::size_t mask = capacity_ - 1;
    std::size_t i = Hash(page, mask);
    while (slots_[i] && slots_[i] != page) i = (i + 1) & mask;
    return i;
}

bool PageIndex::Contains(const NotebookPage* page) const {
    if (!page || count_ == 0) return false;
    return slots_[Slot(page)] == page;
}

bool PageIndex::Rehash(std::size_t capacity) {
    auto* fresh = static_cast<const NotebookPage**>(std::calloc(capacity, sizeof(NotebookPage*)));
    if (!fresh) return false;
    const NotebookPage** old = slots_;
    const std::size_t oldCapacity = capacity_;
    slots_ = fresh;
    capacity_ = capacity;
    for (std::size_t i = 0; i < oldCapacity; ++i)
        if (old[i]) slots_[Slot(old[i])] = old[i];
    std::free(old);
    return true;
}

bool PageIndex::Reserve() {
    // Load stays at most one half, so probe runs stay short.
    if ((count_ + 1) * 2 <= capacity_) return true;
    return Rehash(capacity_ ? capacity_ * 2 : 16);
}

void PageIndex::Insert(const NotebookPage* page) {
    const std::size_t i = Slot(page);
    if (slots_[i]) return;
    slots_[i] = page;
    ++count_;
}

void PageIndex::Erase(const NotebookPage* page) {
    if (!Contains(page)) return;
    const std::size_t mask = capacity_ - 1;
    std::size_t hole = Slot(page);
    slots_[hole] = nullptr;
    --count_;
    // Move back every later entry of the run whose home slot does not lie between hole and it.
    for (std::size_t j = (hole + 1) & mask; slots_[j]; j = (j + 1) & mask) {
        const std::size_t home = Hash(slots_[j], mask);
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        slots_[j] = nullptr;
        hole = j;
    }
}

void PageIndex::Clear() {
    for (std::size_t i = 0; i < capacity_; ++i) slots_[i] = nullptr;
    count_ = 0;
}

}  // namespace tarn::notebook
