// The notebook's navigation under Wine: the key table through messages (modifiers as the thread's
// key state reports them), the dialog's tab order, the keyboard hook and the page subclass with real
// input, and the mouse on the tabs, the page buttons, the scroll buttons and the page window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

constexpr int kId = 23;

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }

void SetModifiers(bool shift, bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
}

struct Key {
    WPARAM key;
    bool alt = false, shift = false, ctrl = false;
};

// A notebook in a visible parent with pages named by letter: "J" major, "m" minor, else plain.
struct Navigation : ::testing::Test {
    TestParent parent{TestParent::Kind::Dialog, 520, 400};
    HWND notebook = nullptr;
    std::vector<std::pair<std::string, WPARAM>> pages;

    void Make(DWORD style, const std::vector<std::string>& names) {
        notebook = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, WS_VISIBLE | WS_TABSTOP | style, 10, 10, 400, 300,
                                           parent.hwnd(), kId);
        ASSERT_TRUE(notebook);
        Send(notebook, NBM_SETSIZES, MAKEWPARAM(40, 20), NBSZ_MAJORTAB);
        Send(notebook, NBM_SETSIZES, MAKEWPARAM(40, 16), NBSZ_MINORTAB);
        for (const std::string& n : names) {
            const WORD flags = n[0] == 'J' ? NBPS_MAJOR : n[0] == 'm' ? NBPS_MINOR : 0;
            const WPARAM p = static_cast<WPARAM>(Send(notebook, NBM_ADDPAGE, 0, MAKELPARAM(flags, NBP_LAST)));
            ASSERT_TRUE(p) << n;
            pages.push_back({n, p});
            if (flags) {
                const std::string text = n.substr(0, 1) + "&" + n.substr(1);  // mnemonic: the second letter
                Send(notebook, NBM_SETTABTEXT, p, reinterpret_cast<LPARAM>(text.c_str()));
            }
        }
        ShowWindow(parent.hwnd(), SW_SHOW);
        SetForegroundWindow(parent.hwnd());
        parent.Clear();
    }
    void TearDown() override {
        SetModifiers(false, false);
        if (IsWindow(notebook)) DestroyWindow(notebook);
    }
    WPARAM Page(const std::string& name) const {
        for (const auto& [n, p] : pages)
            if (n == name) return p;
        return 0;
    }
    std::string Name(LPARAM page) const {
        for (const auto& [n, p] : pages)
            if (static_cast<LPARAM>(p) == page) return n;
        return page ? "?" : "-";
    }
    std::string Top() const { return Name(Send(notebook, NBM_FINDPAGE, 0, NBP_TOP)); }
    // The tab with the keyboard cursor, as WM_HELP reports it.
    std::string Cursor() {
        parent.Clear();
        Send(notebook, WM_HELP);
        const auto& n = parent.notices;
        const std::string s = n.empty() || n.back().code != NBN_HELP ? "-" : Name(n.back().detail);
        parent.Clear();
        return s;
    }
    LRESULT Press(const Key& k) {
        SetModifiers(k.shift, k.ctrl);
        const LRESULT r = Send(notebook, k.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, k.key, k.alt ? 0x20000001 : 1);
        SetModifiers(false, false);
        return r;
    }
};

TEST_F(Navigation, KeyTable) {
    struct Case {
        const char* before;  // top page
        Key key;
        LRESULT result;
        const char* after;  // top page afterwards
    };
    // Mnemonics: the letter after each name's kind letter (a, b, c, k, b).
    const Case cases[] = {
        {"Ja", {VK_NEXT}, 1, "mb"},
        {"mb", {VK_PRIOR}, 1, "Ja"},
        {"Ja", {VK_PRIOR}, 0, "Ja"},              // previous button disabled: not taken
        {"p", {VK_NEXT}, 0, "p"},                 // the last page
        {"p", {VK_NEXT, true}, 1, "p"},           // Alt+Page Down is taken there, nothing turns
        {"Ja", {VK_END}, 1, "p"},
        {"p", {VK_HOME}, 1, "Ja"},
        {"Ja", {VK_TAB, false, true, true}, 0, "Ja"},   // Shift+Ctrl+Tab
        {"Ja", {VK_LEFT, false, false, true}, 0, "Ja"},  // Ctrl with another key than Tab
        {"Ja", {VK_LEFT, true}, 0, "Ja"},         // Alt with another key than Down, Page Up, Page Down
        {"Ja", {'K'}, 1, "Jk"},
        {"Jk", {'B'}, 1, "Jb"},                   // searched from after the top page
        {"Jb", {'B'}, 1, "mb"},                   // wrapping round to the start of the book
        {"Ja", {VK_F1}, 0, "Ja"},                 // F1 (0x70) is no "p"
        {"Ja", {VK_NUMPAD1}, 0, "Ja"},            // numpad 1 (0x61) is no "a"
        {"Jb", {'A'}, 1, "Ja"},
        {"Ja", {'Q'}, 0, "Ja"},                   // no such mnemonic
    };
    Make(0, {"Ja", "mb", "mc", "Jk", "Jb", "p"});
    for (const Case& c : cases) {
        Send(notebook, NBM_SHOWPAGE, Page(c.before));
        parent.Clear();
        EXPECT_EQ(Press(c.key), c.result) << c.before << " key " << c.key.key;
        EXPECT_EQ(Top(), c.after) << c.before << " key " << c.key.key;
    }
    // Alt+Page Down on the last page announces a turn to nothing.
    Send(notebook, NBM_SHOWPAGE, Page("p"));
    parent.Clear();
    parent.detailOf = [](UINT code, LPARAM lp) -> LPARAM {
        return code == NBN_PAGESHOWING ? reinterpret_cast<LPARAM>(reinterpret_cast<NotebookTurnBlock*>(lp)->newPage) : lp;
    };
    Press({VK_NEXT, true});
    tarntest::ExpectNotices(parent, {{NBN_PAGESHOWING, kId, 0}});
}

TEST_F(Navigation, ArrowsMoveTheCursorAlongItsRowOnly) {
    Make(0, {"J1", "m1", "m2", "J2", "J3"});
    Send(notebook, NBM_SHOWPAGE, Page("m1"));
    EXPECT_EQ(Cursor(), "m1");
    EXPECT_EQ(Press({VK_RIGHT}), 1);
    EXPECT_EQ(Cursor(), "m2");
    EXPECT_EQ(Press({VK_RIGHT}), 1);  // the end of the row
    EXPECT_EQ(Cursor(), "m2");
    EXPECT_EQ(Top(), "m1");           // arrows never turn
    EXPECT_EQ(Press({VK_TAB, false, true}), 1);  // Shift+Tab: to the major row
    EXPECT_EQ(Cursor(), "J1");
    Press({VK_DOWN});
    EXPECT_EQ(Cursor(), "J2");
    EXPECT_EQ(Press({VK_RETURN}), 1);
    EXPECT_EQ(Top(), "J2");
    Send(notebook, NBM_SHOWPAGE, Page("J1"));
    EXPECT_EQ(Cursor(), "J1");
    Press({VK_TAB});  // a major tab with minor tabs: into the minor row
    EXPECT_EQ(Cursor(), "m1");
}

TEST_F(Navigation, ArrowsReversedInATopLeftNotebook) {
    Make(NBS_BACKTOPLEFT, {"J1", "J2", "J3"});  // major tabs on the left, running upwards
    EXPECT_EQ(Cursor(), "J1");
    Press({VK_UP});
    EXPECT_EQ(Cursor(), "J2");
    Press({VK_DOWN});
    EXPECT_EQ(Cursor(), "J1");
}

TEST_F(Navigation, TabMovesThroughTheDialogSkippingHiddenAndDisabledControls) {
    HWND before = CreateWindowExA(0, "BUTTON", "Before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 10, 80, 24,
                                  parent.hwnd(), reinterpret_cast<HMENU>(1), nullptr, nullptr);
    Make(0, {"J1", "m1", "J2"});
    HWND hidden = CreateWindowExA(0, "BUTTON", "Hidden", WS_CHILD | WS_TABSTOP, 420, 40, 80, 24, parent.hwnd(),
                                  reinterpret_cast<HMENU>(2), nullptr, nullptr);
    HWND disabled = CreateWindowExA(0, "BUTTON", "Off", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 420, 70,
                                    80, 24, parent.hwnd(), reinterpret_cast<HMENU>(3), nullptr, nullptr);
    HWND after = CreateWindowExA(0, "BUTTON", "After", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 100, 80, 24,
                                 parent.hwnd(), reinterpret_cast<HMENU>(4), nullptr, nullptr);
    SetFocus(notebook);
    ASSERT_EQ(GetFocus(), notebook);
    Press({VK_TAB});  // from the major row into the minor row
    EXPECT_EQ(Cursor(), "m1");
    EXPECT_EQ(GetFocus(), notebook);
    Press({VK_TAB});  // on to the next enabled, visible control
    EXPECT_EQ(GetFocus(), after);
    SetFocus(notebook);
    Press({VK_TAB, false, true});  // Shift+Tab from the minor row: back into the major row
    EXPECT_EQ(Cursor(), "J1");
    Press({VK_TAB, false, true});
    EXPECT_EQ(GetFocus(), before);
    SetFocus(notebook);
    Press({VK_TAB, false, false, true});  // Ctrl+Tab leaves at once
    EXPECT_EQ(GetFocus(), after);
    // Tabbing in from a sibling puts the cursor on the current major tab.
    Send(notebook, NBM_SHOWPAGE, Page("m1"));
    SetFocus(before);
    SetFocus(notebook);
    EXPECT_EQ(Cursor(), "J1");
    (void)hidden;
    (void)disabled;
}

// Real keys from an edit two levels inside the top page's window.
struct HookTest : Navigation {
    HWND client = nullptr, inner = nullptr, edit = nullptr;
    WNDPROC editProc = nullptr;
    static inline std::vector<WPARAM> editKeys;

    static LRESULT CALLBACK RecordingEdit(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) editKeys.push_back(wp);
        return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(w, "test next")), w, m, wp, lp);
    }
    void MakeBook() {
        Make(0, {"J1", "p1", "J2"});
        client = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150,
                                 parent.hwnd(), nullptr, nullptr, nullptr);
        inner = CreateWindowExA(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 180, 100, client,
                                nullptr, nullptr, nullptr);
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 120, 22, inner, nullptr,
                               nullptr, nullptr);
        SetPropA(edit, "test next",
                 reinterpret_cast<HANDLE>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingEdit))));
        for (const char* n : {"J1", "p1", "J2"}) Send(notebook, NBM_SETPAGEWINDOW, Page(n), reinterpret_cast<LPARAM>(client));
        Send(notebook, NBM_SHOWPAGE, Page("J1"));
        SetForegroundWindow(parent.hwnd());
        SetFocus(edit);
        editKeys.clear();
    }
    static void Chord(std::vector<WORD> held, WORD key) {
        std::vector<INPUT> in;
        auto add = [&](WORD vk, bool up) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            in.push_back(i);
        };
        for (WORD h : held) add(h, false);
        add(key, false);
        add(key, true);
        for (auto it = held.rbegin(); it != held.rend(); ++it) add(*it, true);
        SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
        for (int i = 0; i < 5; ++i) tarntest::PumpMessages(), Sleep(10);
    }
};

TEST_F(HookTest, AltPageKeysFromInsideThePageTurnAndAltUpFocusesTheNotebook) {
    MakeBook();
    ASSERT_EQ(GetFocus(), edit);
    Chord({VK_MENU}, VK_NEXT);
    EXPECT_EQ(Top(), "p1");
    Chord({VK_MENU}, VK_NEXT);
    EXPECT_EQ(Top(), "J2");
    Chord({VK_MENU}, VK_PRIOR);
    EXPECT_EQ(Top(), "p1");
    for (WPARAM k : editKeys) EXPECT_NE(k, static_cast<WPARAM>(VK_NEXT)) << "the edit saw Page Down";
    SetFocus(edit);
    Chord({VK_MENU}, VK_UP);
    EXPECT_EQ(GetFocus(), notebook);
    SetFocus(edit);
    editKeys.clear();
    Chord({VK_MENU, VK_SHIFT}, VK_NEXT);  // with Shift the edit keeps the key
    EXPECT_EQ(Top(), "p1");
    bool seen = false;
    for (WPARAM k : editKeys) seen |= k == VK_NEXT;
    EXPECT_TRUE(seen);
}

TEST_F(HookTest, AParentDestroyingTheNotebookDuringAHookedTurnIsSafe) {
    MakeBook();
    parent.answer = [&](UINT m, WPARAM wp, LPARAM, LRESULT&) {
        if (m == WM_COMMAND && HIWORD(wp) == NBN_PAGESHOWN && IsWindow(notebook)) DestroyWindow(notebook);
        return false;
    };
    Chord({VK_MENU}, VK_NEXT);
    EXPECT_FALSE(IsWindow(notebook));
    parent.answer = nullptr;
    EXPECT_TRUE(IsWindow(client));
}

// A client's own subclass, put on after the notebook's.
struct ClientSubclass {
    static inline int calls = 0;
    static inline WNDPROC next = nullptr;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        ++calls;
        return CallWindowProcA(next, w, m, wp, lp);
    }
};

TEST_F(Navigation, TheSubclassFollowsTheTopPageAndRespectsALaterClientSubclass) {
    Make(0, {"J1", "J2"});
    HWND a = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, parent.hwnd(), nullptr, nullptr, nullptr);
    const LONG_PTR own = GetWindowLongPtrA(a, GWLP_WNDPROC);
    Send(notebook, NBM_SETPAGEWINDOW, Page("J1"), reinterpret_cast<LPARAM>(a));
    EXPECT_NE(GetWindowLongPtrA(a, GWLP_WNDPROC), own);
    EXPECT_TRUE(GetPropA(a, "Tarn Notebook"));
    Send(notebook, NBM_SHOWPAGE, Page("J2"));
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_WNDPROC), own);
    EXPECT_FALSE(GetPropA(a, "Tarn Notebook"));

    // A client that subclasses the window after the notebook keeps its subclass through a turn and
    // after the notebook is gone, keys included.
    Send(notebook, NBM_SHOWPAGE, Page("J1"));
    ClientSubclass::calls = 0;
    ClientSubclass::next = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(a, GWLP_WNDPROC));
    const auto clientProc = &ClientSubclass::Proc;
    SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(clientProc));
    Send(notebook, NBM_SHOWPAGE, Page("J2"));
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(clientProc));
    Send(notebook, NBM_SHOWPAGE, Page("J1"));  // shown again under the same pass-through
    EXPECT_EQ(Send(a, WM_SYSKEYDOWN, VK_NEXT, 0x20000001), 0);
    EXPECT_EQ(Top(), "J2");  // Alt+Page Down reached the notebook through the chain
    DestroyWindow(notebook);
    ClientSubclass::calls = 0;
    Send(a, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still here"));
    Send(a, WM_KEYDOWN, 'X', 1);
    char text[32] = {};
    GetWindowTextA(a, text, sizeof text);
    EXPECT_STREQ(text, "still here");
    EXPECT_GE(ClientSubclass::calls, 2);
    DestroyWindow(a);
}

TEST_F(Navigation, ClientWindowDestroyedWhileShown) {
    Make(0, {"J1", "J2"});
    HWND a = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, parent.hwnd(), nullptr, nullptr, nullptr);
    Send(notebook, NBM_SETPAGEWINDOW, Page("J1"), reinterpret_cast<LPARAM>(a));
    DestroyWindow(a);
    Send(notebook, NBM_SHOWPAGE, Page("J2"));
    Send(notebook, NBM_SHOWPAGE, Page("J1"));
    EXPECT_EQ(Top(), "J1");
}

// Corner bottom-right, major tabs 40 x 20 on the right of a 400 x 300 notebook: the book is
// (1, 1, 340, 264); with the row's scroll buttons shown the first major tab is (340, 37, 380, 57).
TEST_F(Navigation, MouseOnTabsPageButtonsScrollButtonsAndThePage) {
    Make(0, {"J1", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9", "J10", "J11", "J12", "J13"});
    Send(notebook, NBM_SHOWPAGE, Page("J2"));
    SetFocus(parent.hwnd());
    parent.Clear();
    Send(notebook, WM_LBUTTONDOWN, 0, MAKELPARAM(360, 47));
    EXPECT_EQ(Top(), "J1");
    EXPECT_EQ(GetFocus(), notebook);
    EXPECT_EQ(Send(notebook, WM_LBUTTONDOWN, 0, MAKELPARAM(-5, -5)), 0);  // signed: outside every tab
    EXPECT_EQ(Top(), "J1");

    HWND next = GetDlgItem(notebook, 8005);
    ASSERT_TRUE(IsWindowEnabled(next));
    Send(next, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(GetCapture(), next);
    Send(next, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Top(), "J2");  // pressed and released inside
    Send(next, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    Send(next, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0xFFF0, 2));  // left of the button, as unsigned
    Send(next, WM_LBUTTONUP, 0, MAKELPARAM(0xFFF0, 2));
    EXPECT_EQ(Top(), "J2");  // released outside: nothing
    Send(next, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    SetCapture(parent.hwnd());  // another window takes the capture
    ReleaseCapture();
    Send(next, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Top(), "J2");

    HWND forward = GetDlgItem(notebook, 8001), back = GetDlgItem(notebook, 8000);
    ASSERT_TRUE(IsWindowVisible(forward));
    EXPECT_FALSE(IsWindowEnabled(back));
    SetFocus(parent.hwnd());
    for (int i = 0; i < 3; ++i) Send(forward, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(IsWindowEnabled(back));
    EXPECT_EQ(GetFocus(), notebook);
    EXPECT_EQ(Top(), "J2");  // scrolling turns nothing

    SetFocus(parent.hwnd());
    Send(GetDlgItem(notebook, 8006), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetFocus(), notebook);
}

// The child classes under a parent that is no notebook answer as default windows.
TEST(NotebookChildren, UnderAForeignParentTheyDoNothingHarmful) {
    TestParent parent;
    for (const char* name : {TARN_NOTEBOOK_PAGE_CLASS, TARN_NOTEBOOK_PAGE_BUTTON_CLASS, TARN_NOTEBOOK_SCROLL_TAB_CLASS}) {
        HWND child = CreateWindowExA(0, name, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, parent.hwnd(),
                                     reinterpret_cast<HMENU>(8005), nullptr, nullptr);
        ASSERT_TRUE(child) << name;
        parent.Clear();
        for (UINT m : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED, WM_ENABLE, WM_COMMAND})
            Send(child, m, 0, reinterpret_cast<LPARAM>(child));
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(GetCapture(), nullptr) << name;
        bool relayed = false;
        for (const auto& m : parent.messages) relayed |= m.message == WM_SETCURSOR && m.wParam != reinterpret_cast<WPARAM>(child);
        EXPECT_FALSE(relayed) << name;
        DestroyWindow(child);
    }
}

}  // namespace
