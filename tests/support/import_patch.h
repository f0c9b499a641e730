// Test-side replacement of a system function as the library calls it: the library module's import
// address table entry is pointed at a test function for the life of a ScopedImportPatch. Used to
// make timer requests fail, to watch beeps, timers, message boxes and frees, none of which a test
// can cause or see otherwise. active() is false when the library does not import the function.
#pragma once
#include <windows.h>

#include <cstring>

namespace tarntest {

inline void** FindImportSlot(HMODULE module, const char* dllName, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dllName) != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk
                                                                                     : d->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

class ScopedImportPatch {
public:
    ScopedImportPatch(const char* dllName, const char* function, void* replacement)
        : slot_(FindImportSlot(GetModuleHandleA("TARNLIB.DLL"), dllName, function)) {
        if (slot_) original_ = Exchange(replacement);
    }
    ~ScopedImportPatch() {
        if (slot_) Exchange(original_);
    }
    ScopedImportPatch(const ScopedImportPatch&) = delete;
    ScopedImportPatch& operator=(const ScopedImportPatch&) = delete;
    bool active() const { return slot_ != nullptr; }
    void* original() const { return original_; }

private:
    void* Exchange(void* value) {
        DWORD old = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
        void* previous = *slot_;
        *slot_ = value;
        VirtualProtect(slot_, sizeof(void*), old, &old);
        return previous;
    }
    void** slot_;
    void* original_ = nullptr;
};

}  // namespace tarntest
