// The container's settings steps for any block, mask and style, with a host whose every answer
// the input decides: after settings that were applied the view bits name one view, and that view
// stays the same however often the value is normalised again.
#include "container/container_bits.h"
#include "container/container_settings.h"
#include "tests/fuzz/native/fuzz_input.h"

using namespace tarn::container;

namespace {

class FuzzHost final : public SettingsHost {
public:
    explicit FuzzHost(uint32_t answers) : answers_(answers) {}
    bool CreateDetailWindows() override { return Answer(); }
    void DestroyDetailWindows() override {}
    void ReleaseRecordIcons() override {}
    bool RegisterAllIcons() override { return Answer(); }
    void ResizeIconCaches() override {}
    void ResizeTreeIconCache() override {}
    void ReleaseTreeIcons(void*, void*) override {}
    void RegisterTreeIcons(void*, void*) override {}
    void SmallIconSize(int32_t& width, int32_t& height) override { width = height = 16; }
    void FillEmptyTopNodes() override {}
    void EnterTreeSelection() override {}
    void LeaveTreeSelection() override {}
    bool HasRecords() override { return Answer(); }
    void SortRecords(void*) override {}
    void ExtendIconBounds() override {}
    bool SetEmphasisColumn(const void*) override { return Answer(); }
    bool SetSplitColumn(const void*) override { return Answer(); }
    bool MeasureTitle(const char*, int32_t& height) override {
        height = 18;
        return Answer();
    }
    void ClientSize(int32_t& width, int32_t& height) override { width = 300, height = 200; }
    void RunDetailLayout() override {}
    void RepaintAll() override {}
    void InvalidateTitle() override {}

private:
    bool Answer() {
        const bool yes = (answers_ & 1) != 0 || answers_ == 0;
        answers_ >>= 1;
        return yes;
    }
    uint32_t answers_;
};

SettingsBlock TakeBlock(tarnfuzz::FuzzInput& in) {
    SettingsBlock b = InitialSettings();
    b.size = in.Take<uint8_t>() < 200 ? kSettingsBlockSize : in.Take<uint32_t>();
    b.sortCompare = reinterpret_cast<void*>(static_cast<uintptr_t>(in.Take<uint8_t>()));
    b.splitColumn = reinterpret_cast<const void*>(static_cast<uintptr_t>(in.Take<uint8_t>()));
    b.emphasisColumn = reinterpret_cast<const void*>(static_cast<uintptr_t>(in.Take<uint8_t>()));
    static char title[] = "Title";
    b.title = in.Take<uint8_t>() & 1 ? title : nullptr;
    b.viewFlags = in.Take<uint32_t>();
    b.originX = in.Take<int32_t>();
    b.originY = in.Take<int32_t>();
    b.delta = in.Take<int32_t>();
    b.iconWidth = in.Take<int32_t>();
    b.iconHeight = in.Take<int32_t>();
    b.treeIconWidth = in.Take<int32_t>();
    b.treeIconHeight = in.Take<int32_t>();
    b.lineSpacing = in.Take<int32_t>();
    b.treeIndent = in.Take<int32_t>();
    b.treeLineWidth = in.Take<int32_t>();
    b.splitBarX = in.Take<int32_t>();
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarnfuzz::FuzzInput in(data, size);
    const uint32_t style = in.Take<uint8_t>();
    SettingsBlock info = InitialSettings();
    ViewState view = InitialViewState(style);
    while (!in.Empty()) {
        const uint32_t mask = in.Take<uint16_t>();
        FuzzHost host(in.Take<uint32_t>());
        const SettingsBlock block = TakeBlock(in);
        // A refused icon registration fails the view step after the new value is stored: only
        // runs whose settings were all applied are checked.
        if (!ApplySettings(info, view, style, block, mask, host)) break;
        // A value that names no view keeps an unused flow bit beside the icon bit, so normalising
        // twice may clear that bit; the view it names never changes.
        FUZZ_CHECK((info.viewFlags & kViewBits) != 0);
        FUZZ_CHECK(CurrentView(NormaliseViewBits(info.viewFlags)) == CurrentView(info.viewFlags));
        FUZZ_CHECK((NormaliseViewBits(info.viewFlags) & ~kViewFlow) == (info.viewFlags & ~kViewFlow));
    }
    return 0;
}
