// The notebook's page store and tab rows for any sequence of additions, removals, turns, counts,
// searches, cursor moves and scroll-button clicks in any corner: after every step the rows' own
// structure check holds (every pointer names a page of the book, every shown tab stands where its
// step and index place it, the major-tab links and window holders are sound).
#include <vector>

#include "tests/fuzz/native/fuzz_input.h"
#include "tests/notebook/page_book_fixture.h"

using namespace nbtest;

namespace {

NotebookPage* PickPage(const PageBook& book, tarnfuzz::FuzzInput& in) {
    std::vector<NotebookPage*> pages;
    for (NotebookPage* p = book.firstPage; p; p = p->next) pages.push_back(p);
    const uint8_t pick = in.Take<uint8_t>();
    if (pages.empty() || pick == 0xFF) return nullptr;
    return pages[pick % pages.size()];
}

void Step(RowBook& b, tarnfuzz::FuzzInput& in) {
    const uint8_t action = in.Take<uint8_t>() % 10;
    NotebookPage* page = PickPage(b.book, in);
    const uint16_t flags = in.Take<uint16_t>(), code = in.Take<uint16_t>();
    switch (action) {
        case 0:
        case 1:
        case 2: AddPage(b.book, b.host, page, flags, code); break;  // both the client's, unchecked
        case 3: RemovePages(b.book, b.host, page, code & 0x7, (flags & 1) != 0); break;
        case 4: {  // the window turns with no direction or with a page button's
            static const uint16_t kDirections[] = {0, kPosNext, kPosPrev};
            TurnToPage(b.book, b.host, page, kDirections[code % 3], false);
            break;
        }
        case 5: CountPages(b.book, page, flags); break;
        case 6: FindPage(b.book, page, code, flags); break;
        case 7: b.Rows().MoveTabCursor(code & 1 ? kPosNext : kPosPrev); break;
        case 8: b.Rows().ScrollButtonClicked(8000 + code % 4); break;
        default: SetTabText(b.book, page, code & 1 ? "Tab" : nullptr); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnfuzz::FuzzInput in(data, size);
    static const uint32_t kStyles[] = {0x00, 0x80, 0x22, 0x04, 0x48, 0x11, 0x2F0};
    const uint32_t style = kStyles[in.Take<uint8_t>() % 7];
    // As a layout gives them: a row that scrolls fits one tab fewer beside its scroll buttons.
    Fits fits;
    fits.major = 2 + in.Take<uint8_t>() % 6;
    fits.majorScrolled = fits.major - 1;
    fits.minor = 2 + in.Take<uint8_t>() % 6;
    fits.minorScrolled = fits.minor - 1;
    RowBook b(fits, style);
    for (int steps = 0; steps < 200 && !in.Empty(); ++steps) {
        Step(b, in);
        b.host.log.clear();
        const char* broken = b.Check();
        if (broken) std::fprintf(stderr, "notebook rows broken: %s\n", broken);
        FUZZ_CHECK(broken == nullptr);
    }
    return 0;
}
