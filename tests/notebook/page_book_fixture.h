// A page book with a recording host for the native tests: pages have names, every notice and every
// window operation is logged as text, and a test may act while a notice is being sent.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "notebook/notebook_style.h"
#include "notebook/page_store.h"
#include "notebook/tab_rows.h"

namespace nbtest {

using namespace tarn::notebook;

// The tab rows a host may keep up to date, with the layout they are placed in.
struct RowWiring {
    Geometry geometry;
    Metrics metrics;
    std::uint32_t style = 0x11;
    RowsState state;
    // Set by TabRemoving and read by TabRemoved, so it carries what BeforeRemoval found over to
    // AfterRemoval.
    RemovalNote note;
    RowDamage damage;  // everything the rows asked to repaint since the last Clear
};

// Windows are only entries in a map and a set here, so no test needs a real one. The calls about
// tabs and rows do nothing while rows is null.
class RecordingHost final : public PageHost {
public:
    RowWiring* rows = nullptr;
    PageBook* rowBook = nullptr;
    // Must be set before the first notice, since both senders call it without a check; Book does
    // so in its constructor.
    std::function<std::string(const NotebookPage*)> nameOf;
    std::vector<std::string> log;
    std::function<void(std::uint16_t, TurnNotice&)> onTurn;
    std::function<void(const NotebookPage&)> onRemove;
    // Fake windows: existing ones with their parent, and the visible ones.
    std::map<WindowRef, WindowRef> parentOf;
    std::set<WindowRef> visible;
    WindowRef pageWindow = 0;
    WindowRef focus = 0;
    WindowRef subclassed = 0;
    const PageBook* book = nullptr;

    void SendTurnNotice(std::uint16_t code, TurnNotice& n) override {
        // Codes other than kNotifyPageShowing are logged as "shown". The entry is written before
        // onTurn runs, so whatever a nested action logs comes after the notice that led to it.
        log.push_back(std::string(code == kNotifyPageShowing ? "showing " : "shown ") + nameOf(n.pageLeft) +
                      ">" + nameOf(n.newPage));
        if (onTurn) onTurn(code, n);
    }
    void SendRemoveNotice(const NotebookPage& p) override {
        log.push_back("removed " + nameOf(&p));
        if (onRemove) onRemove(p);
    }
    bool WindowExists(WindowRef w) override { return parentOf.count(w) != 0; }
    // Asks count first because operator[] alone would insert an unknown window, and WindowExists
    // would then report it as existing.
    WindowRef ParentOf(WindowRef w) override { return parentOf.count(w) ? parentOf[w] : 0; }
    bool MayHoldWindow(WindowRef w) override { return w != pageWindow; }
    void AdoptWindow(WindowRef w) override {
        parentOf[w] = pageWindow;
        log.push_back("adopt " + std::to_string(w));
    }
    void GiveWindowBack(WindowRef w, WindowRef parent) override {
        // Leaves a trace in the log when the order is wrong: the subclass has to be undone before
        // the window changes hands.
        if (subclassed == w) log.push_back("given back while subclassed");
        parentOf[w] = parent;
        visible.erase(w);
        log.push_back("give back " + std::to_string(w));
    }
    void HideWindow(WindowRef w) override { visible.erase(w); }
    bool HasFocus(WindowRef w) override { return focus == w; }
    void FocusWindow(WindowRef w) override { focus = w; }
    void ShowTopPageWindow() override {
        // Cleared first so that a top page without a window leaves nothing subclassed. Other
        // windows are not hidden here; they leave the visible set through HideWindow or
        // GiveWindowBack.
        subclassed = 0;
        const NotebookPage* top = TopPage(*book);
        if (top && top->clientWindow && WindowExists(top->clientWindow)) {
            visible.insert(top->clientWindow);
            subclassed = top->clientWindow;
        }
    }
    void UnsubclassTopPage() override { subclassed = 0; }
    void ClearTopPageArea(bool) override {}
    void UpdatePageButtons() override {}

    void TabListStarted(NotebookPage* p) override {
        if (rows) Rows().TabListStarted(p);
    }
    void TabInserted(NotebookPage* p) override {
        if (rows) rows->damage.Add(Rows().AfterInsertion(p));
    }
    void TabRemoving(NotebookPage* p) override {
        if (rows) rows->note = Rows().BeforeRemoval(p);
    }
    void TabRemoved(NotebookPage*) override {
        if (rows) rows->damage.Add(Rows().AfterRemoval(rows->note));
    }
    void AllTabsRemoved() override {
        if (rows) rows->damage.Add(Rows().AllTabsRemoved());
    }
    void RowsAfterTurn(const TurnOrigin& origin, bool) override {
        if (rows) rows->damage.Add(Rows().AfterTurn(origin));
    }
    void UntabbedTopRemoved() override {
        if (rows) rows->damage.Add(Rows().AfterUntabbedTopRemoved());
    }
    void UpdateScrollButtons() override {
        if (rows) Rows().UpdateButtons();
    }
    // A new TabRows is built for each call, and what has to last between calls is kept in the
    // RowWiring. Both rows and rowBook must be set.
    TabRows Rows() { return TabRows(*rowBook, rows->geometry, rows->metrics, rows->style, rows->state); }
};

// Builds books from short scripts: "J" major, "m" minor, anything else plain (by the first letter).
class Book {
public:
    // The host keeps addresses inside this object and nameOf captures this, so a Book has to stay
    // where it was built.
    Book() {
        host.book = &book;
        host.rowBook = &book;
        host.pageWindow = book.pageWindow = 999;
        host.nameOf = [this](const NotebookPage* p) { return Name(p); };
    }
    // Passing false keeps the remove notices from being sent, so a test's onRemove is not called
    // when locals it captured may already be gone.
    ~Book() { RemovePages(book, host, nullptr, kRemoveAll, false); }

    static std::uint16_t FlagsFor(const std::string& name) {
        if (name[0] == 'J') return kPageMajor;
        if (name[0] == 'm') return kPageMinor;
        return 0;
    }

    NotebookPage* Add(const std::string& name, std::uint16_t position = kPosLast, const std::string& ref = "",
                      std::uint16_t extraFlags = 0) {
        pending = name;  // names the new page in the notices sent while it is added
        // An empty ref becomes a null reference page, while a name that is not in pages makes at
        // throw.
        NotebookPage* page = AddPage(book, host, ref.empty() ? nullptr : pages.at(ref),
                                     static_cast<std::uint16_t>(FlagsFor(name) | extraFlags), position);
        pending.clear();
        // A refused add leaves the map unchanged. Adding a second page under a used name replaces
        // the entry, so the first page can no longer be named.
        if (page) pages[name] = page;
        return page;
    }
    // Pages separated by spaces, each appended.
    void AddAll(const std::string& names) {
        // ASSERT_TRUE returns from AddAll alone, so after a failed add the calling test carries on
        // with a shorter book.
        for (const std::string& n : Split(names)) ASSERT_TRUE(Add(n)) << n;
    }
    NotebookPage* operator[](const std::string& name) const { return pages.at(name); }

    // Compares addresses and does not follow the pointer, so it also works for a removed page
    // whose entry is still in the map. A page without an entry gets the name being added, or "?".
    std::string Name(const NotebookPage* p) const {
        if (!p) return "-";
        for (const auto& [name, page] : pages)
            if (page == p) return name;
        return pending.empty() ? "?" : pending;
    }
    std::string Order() const {
        std::string s;
        for (const NotebookPage* p = book.firstPage; p; p = p->next) s += (s.empty() ? "" : " ") + Name(p);
        return s;
    }
    std::string Tabs() const {
        std::string s;
        for (const NotebookPage* p = book.firstTab; p; p = p->tab->nextTab) s += (s.empty() ? "" : " ") + Name(p);
        return s;
    }
    std::string BackwardOrder() const {
        std::string s;
        // Each name is put in front of the text so far, so the result reads first to last and
        // equals Order when the prev and next links agree.
        for (const NotebookPage* p = book.lastPage; p; p = p->prev) s = Name(p) + (s.empty() ? "" : " ") + s;
        return s;
    }
    std::string Log() const {
        std::string s;
        for (const std::string& e : host.log) s += (s.empty() ? "" : "; ") + e;
        return s;
    }
    // Top page, then the section and subsection pointers.
    std::string Current() const {
        return Name(TopPage(book)) + " J=" + Name(book.currentMajor) + " m=" + Name(book.currentMinor);
    }
    // RemovePages does not know this map. If a later page were allocated at the address of a
    // removed one, Name could report it under the old name unless the entry is dropped.
    void Forget(const std::string& name) { pages.erase(name); }

    static std::vector<std::string> Split(const std::string& s) {
        std::vector<std::string> out;
        std::string word;
        for (char c : s) {
            if (c == ' ') {
                // Empty words are skipped, so leading, trailing and repeated spaces add nothing.
                if (!word.empty()) out.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty()) out.push_back(word);
        return out;
    }

    PageBook book;
    RecordingHost host;
    std::map<std::string, NotebookPage*> pages;
    std::string pending;
};

// A book whose host keeps tab rows, laid out with small fixed fits, for the row tests and the
// page store's fuzz target.
struct Fits {
    int major = 20, majorScrolled = 19, minor = 20, minorScrolled = 19;
};

class RowBook : public Book {
public:
    explicit RowBook(Fits fits = {}, std::uint32_t windowStyle = 0) {
        wiring.style = NormalizeStyle(windowStyle);
        wiring.metrics.majorWidth = 30;
        wiring.metrics.majorHeight = 20;
        wiring.metrics.minorWidth = 25;
        wiring.metrics.minorHeight = 12;
        // Needs the normalized style and the metrics set above. The fits are written afterwards,
        // because assigning the whole geometry would overwrite them.
        wiring.geometry = LayOutBook({0, 0, 2000, 1000}, wiring.style, wiring.metrics);
        wiring.geometry.majorFit = static_cast<std::int16_t>(fits.major);
        wiring.geometry.majorFitScrolled = static_cast<std::int16_t>(fits.majorScrolled);
        wiring.geometry.minorFit = static_cast<std::int16_t>(fits.minor);
        wiring.geometry.minorFitScrolled = static_cast<std::int16_t>(fits.minorScrolled);
        // Connected last, once the layout is complete, so the host does not place tabs with
        // half-filled wiring.
        host.rows = &wiring;
    }
    // The wiring is destroyed before the Book destructor runs. The pages therefore go while the
    // rows still exist, and the host is then cut off from them, leaving the base class an empty
    // book to clear.
    ~RowBook() {
        RemovePages(book, host, nullptr, kRemoveAll, false);
        host.rows = nullptr;
    }
    TabRows Rows() { return host.Rows(); }
    std::string Run(std::uint16_t kind) {
        std::string s;
        Rows().ForEachShown(kind, [&](NotebookPage* t) { s += (s.empty() ? "" : " ") + Name(t); });
        return s;
    }
    std::string Steps(std::uint16_t kind) {
        std::string s;
        Rows().ForEachShown(kind, [&](NotebookPage* t) {
            s += (s.empty() ? "" : " ") + std::to_string(t->tab->offsetSteps);
        });
        return s;
    }
    const ScrollPair& Pair(std::uint16_t kind) { return Rows().PairOf(kind); }
    void Turn(const std::string& name) { ASSERT_TRUE(TurnToPage(book, host, pages.at(name), 0, false)) << name; }
    void Remove(const std::string& name) {
        ASSERT_TRUE(RemovePages(book, host, pages.at(name), kRemoveSingle, false)) << name;
        // Reached only when the removal succeeded; after a refusal the page is still in the book
        // and keeps its name.
        Forget(name);
    }
    const char* Check() {
        return CheckRows(book, wiring.geometry, wiring.metrics, wiring.style, wiring.state);
    }
    RowWiring wiring;
};

}  // namespace nbtest
