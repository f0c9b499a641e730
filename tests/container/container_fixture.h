// A container for the Wine tests, driven through its messages only: a visible container under a
// parent that records every notification the container sends while it is being sent (the blocks
// live only during the send), records named by single letters, and the client's usual round trips
// (allocate, insert, remove, query, walk, emphasis).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace tarntest {

constexpr int kContainerId = 0x321;

// One notification as the parent saw it during the send.
struct Told {
    UINT code;
    ContainerRecord* record;  // CTN_EMPHASIS, CTN_EXPANDED, CTN_COLLAPSED
    DWORD changed;            // CTN_EMPHASIS: the changed bits
    HWND window;              // CTN_EMPHASIS: the block's container
    WORD reserved;            // CTN_EMPHASIS: the block's last word
    DWORD flags;              // the record's header flags at the send
    char name;                // the record's name at the send ('?' for none)
};

class ContainerBox {
public:
    explicit ContainerBox(DWORD style = 0, DWORD viewFlags = 0) {
        parent = std::make_unique<TestParent>();
        window = CreateControl(TARN_CONTAINER_CLASS, style | WS_VISIBLE, 10, 10, 300, 200, parent->hwnd(),
                               kContainerId);
        EXPECT_NE(window, nullptr);
        parent->answer = [this](UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
            if (m == WM_COMMAND && LOWORD(wp) == kContainerId) {
                Record(HIWORD(wp), lp);
            }
            return false;
        };
        if (viewFlags) {
            EXPECT_EQ(SetView(viewFlags), 1);
        }
        PumpMessages();
    }
    ~ContainerBox() {
        if (IsWindow(window)) DestroyWindow(window);
    }
    ContainerBox(const ContainerBox&) = delete;
    ContainerBox& operator=(const ContainerBox&) = delete;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(window, message, wParam, lParam);
    }
    LRESULT SetView(DWORD viewFlags) const {
        ContainerInfo info{};
        info.viewFlags = viewFlags;
        return Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS);
    }
    ContainerInfo Info() const {
        ContainerInfo info{};
        Send(CTM_QUERYINFO, reinterpret_cast<WPARAM>(&info), sizeof info);
        return info;
    }

    // ---- records by name ----

    // Records named by the letters of `names`, chained, not inserted.
    ContainerRecord* Alloc(const std::string& names, WPARAM extra = 0) {
        auto* first = reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, extra, names.size()));
        ContainerRecord* r = first;
        for (char c : names) {
            if (!r) break;
            r->name = Name(c);
            all.push_back(r);
            r = r->nextRecord;
        }
        return first;
    }
    LRESULT Insert(ContainerRecord* first, WORD count, ULONG_PTR order = CTQ_END,
                   ContainerRecord* parentRecord = nullptr, WORD zOrder = 0) const {
        RecordInsertInfo info{sizeof(RecordInsertInfo), order, parentRecord, 1, zOrder, count};
        return Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info));
    }
    // Allocates and inserts records named by the letters (under `under` when given), then forgets
    // what the parent was told; returns them in order.
    std::vector<ContainerRecord*> Add(const std::string& names, ContainerRecord* under = nullptr) {
        ContainerRecord* first = Alloc(names);
        EXPECT_NE(Insert(first, static_cast<WORD>(names.size()), CTQ_END, under), 0);
        told.clear();
        std::vector<ContainerRecord*> out;
        for (ContainerRecord* r = first; r && out.size() < names.size(); r = r->nextRecord) out.push_back(r);
        return out;
    }
    // The record named `c` (the last one made with that name).
    ContainerRecord* R(char c) const {
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (*(*it)->name == c) return *it;
        }
        ADD_FAILURE() << "no record " << c;
        return nullptr;
    }
    LRESULT Remove(std::vector<ContainerRecord*> records, DWORD flags = 0) const {
        return Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(records.data()), records.size() | flags);
    }
    LRESULT Query(ContainerRecord* record, WORD command, WORD order = CTO_DISPLAY) const {
        return Send(CTM_QUERYRECORD, reinterpret_cast<WPARAM>(record), MAKELPARAM(command, order));
    }
    // Names of the top level (or of `under`'s children) walked with CTQ_NEXT in an order.
    std::string Names(WORD order = CTO_DISPLAY, ContainerRecord* under = nullptr) const {
        std::string out;
        LRESULT r = under ? Query(under, CTQ_FIRSTCHILD) : Query(nullptr, CTQ_FIRST, order);
        for (int guard = 0; r != 0 && r != -1 && guard < 100; ++guard) {
            auto* record = reinterpret_cast<ContainerRecord*>(r);
            out += *record->name;
            r = Query(record, CTQ_NEXT, order);
        }
        return out;
    }
    DWORD RecordCount() const { return Info().recordCount; }
    // The record's flags as the container reports them.
    DWORD FlagsOf(ContainerRecord* record) const {
        EXPECT_EQ(Send(CTM_QUERYRECORDINFO, reinterpret_cast<WPARAM>(&record), 1), 1);
        return record->flags;
    }

    // ---- emphasis ----

    LRESULT Set(char c, bool on, DWORD bits) const { return Set(R(c), on, bits); }
    LRESULT Set(ContainerRecord* r, bool on, DWORD bits) const {
        return Send(CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(r), MAKELPARAM(on ? 1 : 0, bits));
    }
    LRESULT QueryEmphasis(WPARAM start, DWORD mask) const { return Send(CTM_QUERYRECORDEMPHASIS, start, mask); }
    // Every record with all of `mask`, walked with the emphasis query from CTQ_FIRST.
    std::string With(DWORD mask) const {
        std::string out;
        LRESULT r = QueryEmphasis(CTQ_FIRST, mask);
        for (int guard = 0; r != 0 && r != -1 && guard < 100; ++guard) {
            out += *reinterpret_cast<ContainerRecord*>(r)->name;
            r = QueryEmphasis(static_cast<WPARAM>(r), mask);
        }
        return out;
    }
    // Marks a record filtered the way a client re-reads one.
    void Filter(char c) const {
        ContainerRecord* r = R(c);
        r->flags |= CTE_FILTERED;
        EXPECT_NE(Send(CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(&r), 1), 0);
    }

    // ---- what the parent was told ----

    // The CTN_EMPHASIS notifications as "name:changed", in order.
    std::string Sequence() const {
        std::string out;
        for (const Told& t : told) {
            if (t.code != CTN_EMPHASIS) continue;
            if (!out.empty()) out += ' ';
            out += t.name;
            out += ':' + std::to_string(t.changed);
        }
        return out;
    }
    // The record notifications as E (emphasis), + (expanded) and - (collapsed) with the name.
    std::string ToldCodes() const {
        std::string out;
        for (const Told& t : told) {
            out += t.code == CTN_EMPHASIS ? "E" : t.code == CTN_EXPANDED ? "+" : "-";
            out += t.name;
        }
        return out;
    }

    static char* Name(char c) {
        static char names[256][2];
        names[static_cast<unsigned char>(c)][0] = c;
        return names[static_cast<unsigned char>(c)];
    }

    std::unique_ptr<TestParent> parent;
    HWND window = nullptr;
    std::vector<ContainerRecord*> all;  // every record made by name, in order
    std::vector<Told> told;             // record notifications, in the order they were sent
    std::function<void(const Told&)> onTold;  // runs inside the send, after the notice is noted

private:
    void Record(UINT code, LPARAM lp) {
        Told t{code, nullptr, 0, nullptr, 0, 0, '?'};
        if (code == CTN_EMPHASIS) {
            const auto* info = reinterpret_cast<const EmphasisInfo*>(lp);
            t = {code, info->record, info->changed, info->window, info->reserved, info->record->flags, '?'};
        } else if (code == CTN_EXPANDED || code == CTN_COLLAPSED) {
            auto* record = reinterpret_cast<ContainerRecord*>(lp);
            t = {code, record, 0, nullptr, 0, record->flags, '?'};
        } else {
            return;
        }
        if (t.record && t.record->name) t.name = *t.record->name;
        told.push_back(t);
        if (onTold) onTold(told.back());
    }
};

}  // namespace tarntest
