// The slider window under Wine, through its public messages only: creation with and without a
// control-data block, the result of every slider message on success and failure, and the
// notifications the parent receives, in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/window_slots.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

// The sliders these tests create carry this child ID, so NotificationCodes can check the low word
// of a WM_COMMAND against it. Two sliders under one parent share the ID and differ by window
// handle alone.
constexpr int kId = 7;

// A null block stands for creation without control data. WS_VISIBLE is added here, so callers pass
// just the slider's own style bits.
HWND MakeSlider(TestParent& parent, DWORD style, int width, int height, void* block = nullptr) {
    return tarntest::CreateControl(TARN_SLIDER_CLASS, style | WS_VISIBLE, 10, 10, width, height,
                                   parent.hwnd(), kId, block);
}

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }
// The attribute travels in the low word of wParam and the mode in the high word. SetInfo packs its
// request the same way and adds the value in lParam.
LRESULT GetInfo(HWND w, WORD attribute, WORD mode = 0) {
    return Send(w, SLDM_GETINFO, MAKEWPARAM(attribute, mode));
}
LRESULT SetInfo(HWND w, WORD attribute, WORD mode, LPARAM value) {
    return Send(w, SLDM_SETINFO, MAKEWPARAM(attribute, mode), value);
}
// The size shares wParam with the index, so it is limited to 16 bits. The ScaleTexts test relies
// on that limit for its longest copy.
LRESULT GetText(HWND w, WORD index, WORD size, char* buffer) {
    return Send(w, SLDM_GETSCALETEXT, MAKEWPARAM(index, size), reinterpret_cast<LPARAM>(buffer));
}
LRESULT SystemColor(int index) { return static_cast<LRESULT>(GetSysColor(index)); }
// Typed as LRESULT so that comparisons with a message result have the same type and signedness on
// both sides. Several queries answer -1 on failure, because 0 can be a real value there.
constexpr LRESULT kMinusOne = -1;

// Dimensions that do not depend on the screen: shaft breadth 8, arm 8 long and 12 broad.
void UseFixedDimensions(HWND slider) {
    // The shaft comes first because an arm narrower than the shaft is refused: with a default
    // shaft broader than 12, setting the arm first would fail. The ASSERT macros return from this
    // void function alone, so the calling test goes on after a failure here.
    ASSERT_EQ(SetInfo(slider, SLDA_SHAFTSIZE, 0, 8), 1);
    ASSERT_EQ(SetInfo(slider, SLDA_ARMSIZE, 0, MAKELPARAM(8, 12)), 1);
}

// A 200 x 40 horizontal slider, 11 increments fitted: spacing 18, shaft 192 at (4, 16), range 180.
HWND StandardSlider(TestParent& parent, DWORD style = 0) {
    // A spacing of 0 asks for a fitted scale. The width 200 less the arm's 8 and 4 more leaves
    // 188, and 188 / 10 gaps gives 18, so the range is 180. The shaft is 180 + 8 + 4 = 192 long
    // and centred: x = (200 - 192) / 2 = 4, y = (40 - 8) / 2 = 16. The expected numbers in many
    // tests below follow from these.
    SliderControlData data = {sizeof(SliderControlData), 11, 0, 2, 0};
    HWND slider = MakeSlider(parent, style, 200, 40, &data);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed
    // creation is therefore reported, and the null handle is still passed on.
    EXPECT_NE(slider, nullptr);
    UseFixedDimensions(slider);
    // Drops whatever the setup made the parent receive, so a test sees just the notifications it
    // causes itself.
    parent.Clear();
    return slider;
}

// Returns the notification codes in order of arrival and checks the sender of each one. A command
// from another control counts as a failure, so a test with several controls must clear the parent
// first or filter by handle itself.
std::vector<WORD> NotificationCodes(const TestParent& parent, HWND slider) {
    std::vector<WORD> codes;
    for (const auto& m : parent.Commands()) {
        EXPECT_EQ(LOWORD(m.wParam), kId);
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(slider));
        codes.push_back(HIWORD(m.wParam));
    }
    return codes;
}

TEST(SliderCreation, NullAndWrongSizeBlocksGiveTheDefaults) {
    TestParent parent;
    // The size field says 16 where the structure has 12 bytes, so the remaining fields must be
    // ignored. If they were read, the single increment of scale 1 would make the creation fail
    // instead of giving the defaults.
    SliderControlData wrongSize = {16, 1, 5, 1, 5};
    for (void* block : {static_cast<void*>(nullptr), static_cast<void*>(&wrongSize)}) {
        HWND slider = MakeSlider(parent, 0, 100, 30, block);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(2, 2));
        const WORD armLength = LOWORD(GetInfo(slider, SLDA_ARMSIZE));
        // The default arm size depends on the screen, so it is read back and not assumed. With two
        // increments there is one gap, which takes the whole width less the arm and 4 pixels;
        // adding those back gives the shaft length of 100 checked below.
        const WORD spacing = static_cast<WORD>(100 - armLength - 4);
        EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_SPACING), MAKELONG(spacing, spacing));
        EXPECT_EQ(LOWORD(GetInfo(slider, SLDA_SHAFTSIZE)), 100);
        // The low word is the arm's position and the high word is the number of positions. That is
        // the range plus one, since both ends count.
        EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS), MAKELONG(0, spacing + 1));
        // The instance lives in window slot 1 (byte 4 in the 32-bit build); slot 2 is cleared.
        EXPECT_NE(GetWindowLongPtrA(slider, tarn::WindowSlot(1)), 0);
        EXPECT_EQ(GetWindowLongPtrA(slider, tarn::WindowSlot(2)), 0);
        DestroyWindow(slider);
    }
}

TEST(SliderCreation, APrimaryScaleNeedsTwoIncrements) {
    TestParent parent;
    struct Row {
        const char* name;
        DWORD style;
        SliderControlData data;
        bool created;
    };
    // Just the primary scale has to have two increments: {1, 5} fails by default but succeeds once
    // scale 2 leads, and {5, 1} fails when scale 2 leads. In the last row two gaps of 30000
    // already make 60000 pixels before the arm is added.
    const Row rows[] = {
        {"one increment", 0, {12, 1, 0, 5, 0}, false},
        {"no increments", 0, {12, 0, 0, 5, 0}, false},
        {"scale 2 leads with 5", SLDS_SCALE2PRIMARY, {12, 1, 0, 5, 0}, true},
        {"scale 2 leads with 1", SLDS_SCALE2PRIMARY, {12, 5, 0, 1, 0}, false},
        {"an explicit shaft too long to lay out", 0, {12, 3, 30000, 2, 0}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SliderControlData data = r.data;
        HWND slider = MakeSlider(parent, r.style, 200, 40, &data);
        EXPECT_EQ(slider != nullptr, r.created);
        if (slider) {
            // One row alone is expected to succeed, so its counts can be fixed here: 1 for scale 1
            // and 5 for scale 2, in that order even though scale 2 is primary.
            EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(1, 5));
            DestroyWindow(slider);
        }
    }
    // Failed creations took no share of what the living sliders use.
    HWND survivor = StandardSlider(parent);
    SliderControlData bad = {12, 1, 0, 2, 0};
    EXPECT_EQ(MakeSlider(parent, 0, 200, 40, &bad), nullptr);
    EXPECT_EQ(GetInfo(survivor, SLDA_SHAFTSIZE), MAKELONG(192, 8));
    DestroyWindow(survivor);
}

TEST(SliderCreation, ConflictingStyleBitsAreRewritten) {
    TestParent parent;
    HWND both = MakeSlider(parent, SLDS_BUTTONSBOTTOMLEFT | SLDS_BUTTONSTOPRIGHT, 200, 40);
    ASSERT_NE(both, nullptr);
    // Asking for buttons at both ends of the choice gives neither: the bits are cleared in the
    // window's style itself, where other code can read the result.
    EXPECT_EQ(GetWindowLongA(both, GWL_STYLE) & 0x30, 0);
    HWND readOnly = MakeSlider(parent, SLDS_READONLY | SLDS_BUTTONSTOPRIGHT, 200, 40);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(GetWindowLongA(readOnly, GWL_STYLE) & 0x30, 0);
    const LRESULT shaft = GetInfo(readOnly, SLDA_SHAFTSIZE);
    // A read-only slider has an arm one pixel long and exactly as broad as the shaft. The shaft is
    // read first because its default breadth depends on the screen.
    EXPECT_EQ(GetInfo(readOnly, SLDA_ARMSIZE), MAKELONG(1, HIWORD(shaft)));
    DestroyWindow(both);
    DestroyWindow(readOnly);
}

TEST(SliderMessages, InfoQueries) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    // The mode is ignored for the shaft size, so the odd value 5 changes nothing. For the arm
    // position and the scales an unknown mode gives -1, as checked below.
    EXPECT_EQ(GetInfo(slider, SLDA_SHAFTSIZE, 5), MAKELONG(192, 8));
    EXPECT_EQ(GetInfo(slider, SLDA_SHAFTPOS), MAKELONG(4, 16));
    EXPECT_EQ(GetInfo(slider, SLDA_ARMSIZE), MAKELONG(8, 12));
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS), MAKELONG(0, 181));
    ASSERT_EQ(SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 44), 1);
    // A pixel position between two increments reads back as the nearer one: 44 lies between 36 and
    // 54 and is closer to 36, which is increment 2.
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_INCREMENT), 2);
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, 2), kMinusOne);
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(11, 2));
    // The second scale's spacing comes from the primary range: 180 pixels over its single gap
    // gives 180, while scale 1 has 18.
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_SPACING), MAKELONG(18, 180));
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, 2), kMinusOne);
    EXPECT_EQ(GetInfo(slider, 5), kMinusOne);
}

TEST(SliderMessages, InfoSettings) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    struct Row {
        const char* name;
        WORD attribute, mode;
        LPARAM value;
        LRESULT result;
    };
    // Each row must be refused without side effects, so the loop reads the position and arm size
    // again after every attempt. The wrapping row matters most: 3641 x 18 = 65538, which cut to 16
    // bits is 2 and would pass a range check done on the short product.
    const Row refused[] = {
        {"shaft breadth 5", SLDA_SHAFTSIZE, 0, 5, 0},
        {"arm length 3", SLDA_ARMSIZE, 0, MAKELPARAM(3, 12), 0},
        {"arm narrower than shaft", SLDA_ARMSIZE, 0, MAKELPARAM(8, 7), 0},
        {"position mode 2", SLDA_ARMPOS, 2, 5, 0},
        {"pixel beyond the range", SLDA_ARMPOS, SLDP_PIXELS, 181, 0},
        {"increment beyond the range", SLDA_ARMPOS, SLDP_INCREMENT, 11, 0},
        {"increment whose 16-bit product wraps", SLDA_ARMPOS, SLDP_INCREMENT, 3641, 0},
        {"unknown attribute", 5, 0, 0, 0},
    };
    for (const Row& r : refused) {
        EXPECT_EQ(SetInfo(slider, r.attribute, r.mode, r.value), r.result) << r.name;
        EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS), MAKELONG(0, 181)) << r.name;
        EXPECT_EQ(GetInfo(slider, SLDA_ARMSIZE), MAKELONG(8, 12)) << r.name;
    }
    SliderControlData bad = {12, 1, 0, 2, 0};
    // The result convention differs for scales: -1 is failure and 0 is success, while the other
    // attributes answer 1 for success and 0 for refusal. A rejected block leaves the old scales in
    // force.
    EXPECT_EQ(SetInfo(slider, SLDA_SCALES, 0, reinterpret_cast<LPARAM>(&bad)), kMinusOne);
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(11, 2));

    EXPECT_EQ(SetInfo(slider, SLDA_ARMPOS, SLDP_INCREMENT, 3), 1);
    EXPECT_EQ(LOWORD(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS)), 54);
    EXPECT_EQ(SetInfo(slider, SLDA_SHAFTSIZE, 0, 14), 1);  // the arm widens with the shaft
    // The arm was 12 broad and the shaft is now 14. The arm may not be narrower than the shaft, so
    // it grows to 14 and keeps its length of 8.
    EXPECT_EQ(GetInfo(slider, SLDA_ARMSIZE), MAKELONG(8, 14));
    EXPECT_EQ(HIWORD(GetInfo(slider, SLDA_SHAFTSIZE)), 14);
    EXPECT_EQ(SetInfo(slider, SLDA_ARMSIZE, 0, MAKELPARAM(10, 20)), 1);
    EXPECT_EQ(GetInfo(slider, SLDA_ARMSIZE), MAKELONG(10, 20));
    // The shaft position is a pair of signed 16-bit values, so a negative x must come back
    // unchanged.
    EXPECT_EQ(SetInfo(slider, SLDA_SHAFTPOS, 0, MAKELPARAM(-3, 9)), 1);
    EXPECT_EQ(GetInfo(slider, SLDA_SHAFTPOS), MAKELONG(-3, 9));
    SliderControlData five = {12, 5, 20, 3, 0};
    EXPECT_EQ(SetInfo(slider, SLDA_SCALES, 0, reinterpret_cast<LPARAM>(&five)), 0);
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(5, 3));
    // The explicit spacing of 20 over four gaps gives a range of 80. Scale 2 has two gaps across
    // the same 80 pixels, hence 40.
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_SPACING), MAKELONG(20, 40));
    EXPECT_EQ(SetInfo(slider, SLDA_SCALES, 0, 0), 0);  // no block: the defaults
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(2, 2));
}

TEST(SliderMessages, Detents) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    // The range is 0 to 180 with both ends included: 181 is refused with 0, while 180 is accepted
    // below.
    EXPECT_EQ(Send(slider, SLDM_ADDDETENT, 181), 0);
    const LRESULT a = Send(slider, SLDM_ADDDETENT, 90);
    const LRESULT b = Send(slider, SLDM_ADDDETENT, MAKEWPARAM(180, 0x5555));  // high half ignored
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(Send(slider, SLDM_GETDETENTPOS, a), MAKELONG(90, 1));
    EXPECT_EQ(Send(slider, SLDM_GETDETENTPOS, b), MAKELONG(180, 1));
    EXPECT_EQ(Send(slider, SLDM_GETDETENTPOS, 0), kMinusOne);
    // A value that was never handed out as a detent must get the same -1 as a null or an already
    // removed one.
    EXPECT_EQ(Send(slider, SLDM_GETDETENTPOS, 0x12345678), kMinusOne);
    EXPECT_EQ(Send(slider, SLDM_REMOVEDETENT, a), 1);
    EXPECT_EQ(Send(slider, SLDM_REMOVEDETENT, a), 0);
    EXPECT_EQ(Send(slider, SLDM_GETDETENTPOS, a), kMinusOne);
    EXPECT_EQ(Send(slider, SLDM_REMOVEDETENT, 0), 0);
    EXPECT_EQ(Send(slider, SLDM_REMOVEDETENT, b), 1);
    EXPECT_EQ(Send(slider, SLDM_REMOVEDETENT, b), 0);  // the list is empty now
}

TEST(SliderMessages, TicksAndTickPoints) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    // An index within the scale that has no record answers 0, and an index outside the scale
    // answers -1. Index 10 is the last of the 11 increments.
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 3), 0);  // no record yet
    // Index 0xFFFF sets the size for the whole scale at once. A later call with a single index,
    // such as 4 below, replaces that one size.
    EXPECT_EQ(Send(slider, SLDM_SETTICKSIZE, MAKEWPARAM(0xFFFF, 6)), 1);
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 3), 6);
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 10), 6);
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 11), kMinusOne);
    EXPECT_EQ(Send(slider, SLDM_SETTICKSIZE, MAKEWPARAM(11, 6)), 0);
    EXPECT_EQ(Send(slider, SLDM_SETTICKSIZE, MAKEWPARAM(4, 10)), 1);
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 4), 10);
    // Increment 2 of scale 1, above the shaft: x = 4 + 2 x 18 + 4 + 1, y = 16 - 3.
    EXPECT_EQ(Send(slider, SLDM_GETTICKPOS, 2), MAKELONG(45, 13));
    // Unlike the tick size query, the position query answers 0 and not -1 for an index outside the
    // scale.
    EXPECT_EQ(Send(slider, SLDM_GETTICKPOS, 11), 0);

    // After scale 2 becomes primary the scale-1 records are no longer found by index.
    SetWindowLongA(slider, GWL_STYLE, GetWindowLongA(slider, GWL_STYLE) | SLDS_SCALE2PRIMARY);
    // Scale 1 has size 6 stored at index 1, but the index now refers to scale 2. That index is
    // valid there and has no record, so the answer is 0.
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 1), 0);
    EXPECT_EQ(Send(slider, SLDM_GETTICKSIZE, 2), kMinusOne);  // scale 2 has 2 increments
}

TEST(SliderMessages, ScaleTexts) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    char buffer[8];
    EXPECT_EQ(GetText(slider, 1, 8, buffer),
              kMinusOne);  // no record
    EXPECT_EQ(Send(slider, SLDM_SETSCALETEXT, 11, reinterpret_cast<LPARAM>("x")), 0);
    char label[] = "Seventy";
    ASSERT_EQ(Send(slider, SLDM_SETSCALETEXT, 1, reinterpret_cast<LPARAM>(label)), 1);
    label[0] = 'Z';  // copied, not referenced

    // The filler shows which bytes the slider wrote. A size of 4 holds three characters and the
    // terminator, so the fifth byte must still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetText(slider, 1, 4, buffer), 3);
    EXPECT_EQ(std::string(buffer, 5), std::string("Sev\0#", 5));  // nothing past the size given
    // A size of 0 asks for the full length without the terminator, which lets a caller size its
    // buffer first.
    EXPECT_EQ(GetText(slider, 1, 0, buffer), 7);
    EXPECT_EQ(GetText(slider, 1, 4, nullptr), kMinusOne);
    EXPECT_EQ(GetText(slider, 11, 4, buffer),
              kMinusOne);
    // A null text leaves a record with an empty text, so the next query answers 0 and not the -1
    // that means no record.
    ASSERT_EQ(Send(slider, SLDM_SETSCALETEXT, 1, 0), 1);
    EXPECT_EQ(GetText(slider, 1, 4, buffer), 0);

    // Kept in 16 bits, the length 65536 would become 0, so the query below has to return the full
    // value.
    const std::string huge(65536, 'q');  // one past what a 16-bit length holds
    ASSERT_EQ(Send(slider, SLDM_SETSCALETEXT, 2, reinterpret_cast<LPARAM>(huge.c_str())), 1);
    EXPECT_EQ(Send(slider, SLDM_GETSCALETEXT, MAKEWPARAM(2, 0)), 65536);
    std::vector<char> big(0x10000, '#');
    // The largest size wParam can carry is 0xFFFF, which leaves 0xFFFE characters and the
    // terminator at index 0xFFFE. The buffer is one byte longer to catch a write past the size
    // given.
    EXPECT_EQ(Send(slider, SLDM_GETSCALETEXT, MAKEWPARAM(2, 0xFFFF),
                   reinterpret_cast<LPARAM>(big.data())),
              0xFFFE);
    EXPECT_EQ(big[0xFFFE], '\0');
    EXPECT_EQ(big[0xFFFF], '#');
}

TEST(SliderMessages, ColoursFontAndDialogCode) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_BACKGROUND), SystemColor(COLOR_WINDOW));
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_FOREGROUND),
              SystemColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(Send(slider, SLDM_SETCOLOR, SLDC_FOREGROUND, RGB(1, 2, 3)), 1);
    EXPECT_EQ(Send(slider, SLDM_SETCOLOR, SLDC_BACKGROUND, RGB(4, 5, 6)), 1);
    EXPECT_EQ(Send(slider, SLDM_SETCOLOR, 3, RGB(7, 8, 9)), 0);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_FOREGROUND), static_cast<LRESULT>(RGB(1, 2, 3)));
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_BACKGROUND), static_cast<LRESULT>(RGB(4, 5, 6)));
    // An unknown colour index answers 0, the same value as black, so the result of this query
    // alone does not reveal the failure.
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, 0), 0);
    EXPECT_EQ(Send(slider, SLDM_RESETCOLOR, SLDC_BACKGROUND), 1);
    EXPECT_EQ(Send(slider, SLDM_RESETCOLOR, 3), 0);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_BACKGROUND), SystemColor(COLOR_WINDOW));
    // Resetting one colour leaves the other as it was set. WM_SYSCOLORCHANGE below goes further
    // and drops the custom foreground as well.
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_FOREGROUND), static_cast<LRESULT>(RGB(1, 2, 3)));
    Send(slider, WM_SYSCOLORCHANGE);
    EXPECT_EQ(Send(slider, SLDM_GETCOLOR, SLDC_FOREGROUND),
              SystemColor(COLOR_WINDOWTEXT));

    HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);
    // A null result means that no font has been set, as with standard controls.
    EXPECT_EQ(Send(slider, WM_GETFONT), 0);
    Send(slider, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    EXPECT_EQ(Send(slider, WM_GETFONT), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(Send(slider, WM_GETDLGCODE), DLGC_WANTARROWS);
}

TEST(SliderNotifications, ChangedAfterEveryRequestedMoveAndNothingElse) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 50);
    SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 50);  // the same place still notifies
    SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 500);  // refused: silent
    SetInfo(slider, SLDA_SHAFTSIZE, 0, 10);
    Send(slider, SLDM_ADDDETENT, 20);
    Send(slider, SLDM_SETTICKSIZE, MAKEWPARAM(0xFFFF, 4));
    SetWindowPos(slider, nullptr, 0, 0, 120, 40, SWP_NOMOVE | SWP_NOZORDER);  // a resize: silent
    // Delivers anything still queued before the codes are compared, so that a late notification
    // from the resize or the other settings would be noticed.
    tarntest::PumpMessages();
    EXPECT_EQ(NotificationCodes(parent, slider), (std::vector<WORD>{SLDN_CHANGED, SLDN_CHANGED}));
    // The resize refitted the scale and kept the arm's pixel position (within the new range).
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_SPACING), MAKELONG(10, 100));
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS), MAKELONG(50, 101));
}

TEST(SliderNotifications, SnapSendsOneChangeWhenItIsFirstApplied) {
    TestParent parent;
    // An explicit spacing of 10 fixes the range at 100 whatever the arm size, so the snapping
    // numbers below do not depend on the screen.
    SliderControlData data = {12, 11, 10, 2, 0};
    HWND snapping = MakeSlider(parent, SLDS_SNAP, 200, 40, &data);
    ASSERT_NE(snapping, nullptr);
    tarntest::PumpMessages();
    GetInfo(snapping, SLDA_ARMPOS);
    EXPECT_EQ(NotificationCodes(parent, snapping), (std::vector<WORD>{SLDN_CHANGED}));

    HWND plain = MakeSlider(parent, 0, 200, 40, &data);
    ASSERT_NE(plain, nullptr);
    UseFixedDimensions(plain);
    ASSERT_EQ(SetInfo(plain, SLDA_ARMPOS, SLDP_PIXELS, 14), 1);
    // Moving to 14 has already sent a change. It is cleared here so that the one counted below
    // comes from the snap.
    parent.Clear();
    SetWindowLongA(plain, GWL_STYLE, GetWindowLongA(plain, GWL_STYLE) | SLDS_SNAP);
    // The style was changed without a slider message, and the arm is on an increment by the time
    // this query is answered: 14 goes to 10, the nearer of 10 and 20.
    EXPECT_EQ(LOWORD(GetInfo(plain, SLDA_ARMPOS, SLDP_PIXELS)), 10);
    EXPECT_EQ(NotificationCodes(parent, plain), (std::vector<WORD>{SLDN_CHANGED}));
    parent.Clear();
    // Ties round up; the increment read back is the nearest one.
    ASSERT_EQ(SetInfo(plain, SLDA_ARMPOS, SLDP_PIXELS, 15), 1);
    EXPECT_EQ(LOWORD(GetInfo(plain, SLDA_ARMPOS, SLDP_PIXELS)), 20);
    EXPECT_EQ(GetInfo(plain, SLDA_ARMPOS, SLDP_INCREMENT), 2);
    // The requested move and its snap from 15 to 20 count as one change, not two.
    EXPECT_EQ(NotificationCodes(parent, plain), (std::vector<WORD>{SLDN_CHANGED}));
}

TEST(SliderNotifications, FocusChangesAreReported) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    // Gives the focus somewhere else to go, so that the slider can lose it and gain it again.
    HWND other = tarntest::CreateControl("BUTTON", WS_VISIBLE, 10, 100, 60, 20, parent.hwnd(), 9);
    SetActiveWindow(parent.hwnd());
    SetFocus(other);
    parent.Clear();
    SetFocus(slider);
    SetFocus(other);
    SetFocus(slider);
    tarntest::PumpMessages();
    std::vector<WORD> codes;
    for (const auto& m : parent.Commands())
        if (reinterpret_cast<HWND>(m.lParam) == slider) codes.push_back(HIWORD(m.wParam));
    // The handle filter above replaces NotificationCodes, which would report a failure for a
    // command from the button. The order matters as much as the codes.
    EXPECT_EQ(codes, (std::vector<WORD>{SLDN_SETFOCUS, SLDN_KILLFOCUS, SLDN_SETFOCUS}));
}

TEST(SliderNotifications, AParentMayDestroyTheSliderWhileNotified) {
    TestParent parent;
    HWND slider = StandardSlider(parent);
    // This runs inside the slider's own handling of SLDA_ARMPOS, so its window is gone before that
    // handling ends. After notifying, the slider must not use its instance or window again, yet it
    // still has to answer 1.
    parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT& r) {
        if (m == WM_COMMAND && HIWORD(wp) == SLDN_CHANGED) DestroyWindow(slider);
        r = 0;
        return false;
    };
    EXPECT_EQ(SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 36), 1);
    // No messages are pumped in between, so this also shows that the change is sent directly and
    // handled before SetInfo returns.
    EXPECT_FALSE(IsWindow(slider));
}

// Live GDI objects of this process (Wine answers GetGuiResources with 0; there a handle value
// with an empty upper word names whatever object lives in that table slot).
int CountGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return static_cast<int>(reported);
    int count = 0;
    // Slot 0 is skipped because it would be the null handle. GetObjectType answers 0 for a value
    // that names no object, so free slots are not counted.
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++count;
    return count;
}

TEST(SliderCreation, AHandSentCreateChangesNothing) {
    TestParent parent;
    DestroyWindow(StandardSlider(parent));  // what the system makes once
    // The baseline is taken after one slider has come and gone, so objects made just once do not
    // look like a leak at the end.
    const int before = CountGdiObjects();
    HWND slider = StandardSlider(parent);
    const LONG instance = GetWindowLongA(slider, 4);
    EXPECT_EQ(Send(slider, WM_CREATE, 0, 0), 0);  // no creation structure
    SliderControlData other = {12, 3, 0, 2, 0};
    CREATESTRUCTA create{};
    create.lpCreateParams = &other;
    create.cx = 100;
    create.cy = 30;
    // This block is valid and would give 3 increments in a 100 x 30 window if it were taken. The
    // unchanged instance, the count of 11 and the move to increment 10, which a scale of 3 does
    // not have, show that it was not.
    EXPECT_EQ(Send(slider, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)), 0);
    EXPECT_EQ(GetWindowLongA(slider, 4), instance);
    EXPECT_EQ(GetInfo(slider, SLDA_SCALES, SLDQ_COUNT), MAKELONG(11, 2));
    EXPECT_EQ(SetInfo(slider, SLDA_ARMPOS, SLDP_INCREMENT, 10), 1);
    DestroyWindow(slider);
    EXPECT_EQ(CountGdiObjects(), before);  // no second share keeps the drawing resources
}

TEST(SliderRange, TheArmStaysWithinARangeThatShrinks) {
    TestParent parent;
    SliderControlData data = {12, 11, 0, 3, 10};
    HWND slider = MakeSlider(parent, 0, 200, 40, &data);
    ASSERT_NE(slider, nullptr);
    UseFixedDimensions(slider);
    ASSERT_EQ(SetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS, 180), 1);
    parent.Clear();
    // Scale 2 (3 increments of 10) becomes primary: the range is 20 from the next message on.
    SetWindowLongA(slider, GWL_STYLE, GetWindowLongA(slider, GWL_STYLE) | SLDS_SCALE2PRIMARY);
    // The arm stood at 180, beyond the new range of (3 - 1) x 10 = 20, so it is pulled back to the
    // new end. Increment 2 and a detent at 20 are then valid as well.
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_PIXELS), MAKELONG(20, 21));
    EXPECT_EQ(GetInfo(slider, SLDA_ARMPOS, SLDP_INCREMENT), 2);
    EXPECT_NE(Send(slider, SLDM_ADDDETENT, 20), 0);
    const LPARAM self = reinterpret_cast<LPARAM>(slider);
    // Nobody asked for this move, but the arm's position did change, so the parent is told once.
    tarntest::ExpectNotices(parent, {{SLDN_CHANGED, kId, self}});

    // A broader shaft lengthens the arrow buttons and shortens a fitted scale.
    SliderControlData fitted = {12, 11, 0, 2, 0};
    HWND buttons = MakeSlider(parent, SLDS_BUTTONSTOPRIGHT, 200, 40, &fitted);
    ASSERT_NE(buttons, nullptr);
    UseFixedDimensions(buttons);
    // The length of the buttons is not assumed, so the range is read back as the number of
    // positions less one. The arm is then put at its very end, where any shortening must move it.
    const WORD range = HIWORD(GetInfo(buttons, SLDA_ARMPOS, SLDP_PIXELS)) - 1;
    ASSERT_EQ(SetInfo(buttons, SLDA_ARMPOS, SLDP_PIXELS, range), 1);
    parent.Clear();
    ASSERT_EQ(SetInfo(buttons, SLDA_SHAFTSIZE, 0, 20), 1);
    const LRESULT now = GetInfo(buttons, SLDA_ARMPOS, SLDP_PIXELS);
    EXPECT_LT(HIWORD(now) - 1, range);
    // The arm must sit exactly at the end of the shorter range, not merely somewhere inside it.
    EXPECT_EQ(LOWORD(now), HIWORD(now) - 1);
    tarntest::ExpectNotices(parent, {{SLDN_CHANGED, kId, reinterpret_cast<LPARAM>(buttons)}});
}

}  // namespace
