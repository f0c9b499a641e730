// The classes the library registers, read back field by field, and what the DLL file exports
// and imports.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "frame/window_slots.h"
#include "tarnlib.h"

namespace {

// Looks up the DLL already mapped into this process and takes no reference, so there is nothing to
// free. The handle is also the image's base address, which the ModuleFile tests use to walk its
// headers.
HINSTANCE Library() { return GetModuleHandleA("TARNLIB.DLL"); }

struct ClassRow {
    const char* name;
    UINT style;
    int extraBytes;  // the 32-bit count; the 64-bit build widens each long to a pointer-sized slot
    bool applicationIcon;
    // The hbrBackground value as an integer. Windows accepts a system colour index plus one in
    // place of a brush handle, and 0 means the class has no background brush.
    INT_PTR background;
};

const ClassRow kClasses[] = {
    {TARN_CONTAINER_CLASS, 0x400B, 12, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_EDGE_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_TITLE_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_LDETAIL_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_RDETAIL_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_LCOLTITLE_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_CONTAINER_RCOLTITLE_CLASS, 0x400B, 0, true, COLOR_WINDOW + 1},
    {TARN_NOTEBOOK_CLASS, 0x4003, 8, false, COLOR_BTNFACE + 1},
    {TARN_NOTEBOOK_PAGE_CLASS, 0x4003, 0, false, COLOR_BTNFACE + 1},
    {TARN_NOTEBOOK_PAGE_BUTTON_CLASS, 0x4003, 0, false, COLOR_BTNFACE + 1},
    {TARN_NOTEBOOK_SCROLL_TAB_CLASS, 0x4003, 0, false, COLOR_BTNFACE + 1},
    {TARN_SLIDER_CLASS, 0x400B, 12, true, COLOR_WINDOW + 1},
    {TARN_CIRCULAR_SLIDER_CLASS, 0x400B, 4, true, COLOR_WINDOW + 1},
    {TARN_SPIN_BUTTON_CLASS, 0x4003, 8, false, 0},
    {TARN_SPIN_BUTTON_ARROWS_CLASS, 0x400B, 4, false, 0},
};

TEST(Registration, EveryClassFieldByField) {
    ASSERT_NE(Library(), nullptr);
    // System icons and cursors are shared, so loading them again yields the same handles and the
    // class fields can be compared by handle.
    const HICON application = LoadIconA(nullptr, IDI_APPLICATION);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        WNDCLASSEXA wc{};
        // GetClassInfoExA needs the structure size filled in beforehand.
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExA(Library(), row.name, &wc));
        EXPECT_EQ(wc.style, row.style);
        EXPECT_EQ(wc.cbClsExtra, 0);
        // The row counts bytes in four-byte longs, so 12 becomes 3 slots, and WindowSlots turns
        // that into the byte count for the current build.
        EXPECT_EQ(wc.cbWndExtra, tarn::WindowSlots(row.extraBytes / 4));
        EXPECT_EQ(wc.hInstance, Library());
        EXPECT_EQ(wc.hIcon, row.applicationIcon ? application : nullptr);
        EXPECT_EQ(wc.hCursor, arrow);
        EXPECT_EQ(reinterpret_cast<INT_PTR>(wc.hbrBackground), row.background);
        EXPECT_EQ(wc.lpszMenuName, nullptr);
        // Registered by the library, so its window procedure lives in the library's image.
        MEMORY_BASIC_INFORMATION where{};
        // For an address inside a loaded module, AllocationBase is the module's base, which is
        // what its handle holds.
        VirtualQuery(reinterpret_cast<void*>(wc.lpfnWndProc), &where, sizeof where);
        EXPECT_EQ(where.AllocationBase, static_cast<void*>(Library()));
    }
}

// The classes were registered under the DLL's instance, yet they must also be found through the
// program's own handle and through a null one. Windows that name no DLL instance depend on this.
TEST(Registration, GlobalClassesServeAnyModule) {
    WNDCLASSA wc{};
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), TARN_SLIDER_CLASS, &wc));
    EXPECT_TRUE(GetClassInfoA(nullptr, TARN_CONTAINER_CLASS, &wc));
}

// ---- the DLL file's export and import tables ----

const IMAGE_NT_HEADERS* Headers(const BYTE* base) {
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

// Directory entries hold offsets relative to the image base. Adding them to base works directly
// because the module is mapped in memory rather than read as a raw file.
TEST(ModuleFile, ExportsThreeNamesAndOrdinalOne) {
    const BYTE* base = reinterpret_cast<const BYTE*>(Library());
    const auto& dir = Headers(base)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name), "TARNLIB.DLL");
    std::set<std::string> names;
    auto* nameTable = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + nameTable[i]));
    for (const char* name : {"DllS32to16SendMessage", "DllS32to16PostMessage", "DllS16to32Message"}) {
        EXPECT_TRUE(names.count(name)) << name;
        EXPECT_NE(GetProcAddress(Library(), name), nullptr) << name;
    }
    // MAKEINTRESOURCEA passes the ordinal where a name pointer would go, so this looks up export
    // number 1 whether or not it has a name.
    EXPECT_NE(GetProcAddress(Library(), MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(exports->Base, 1u);
}

TEST(ModuleFile, ImportsSystemLibrariesOnly) {
    const BYTE* base = reinterpret_cast<const BYTE*>(Library());
    const auto& dir = Headers(base)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A zero address means there is no import table, and the walk below would then read the
    // image's own header as descriptors.
    ASSERT_NE(dir.VirtualAddress, 0u);
    const std::set<std::string> allowed = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "ADVAPI32.DLL",
                                           "MSVCRT.DLL"};
    int count = 0;
    // The descriptor array has no stored count. It ends at a zeroed entry, recognised here by its
    // Name of 0.
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name;
         ++d, ++count) {
        std::string name = reinterpret_cast<const char*>(base + d->Name);
        // Import names may be spelled in either case, so they are raised to match the upper-case
        // set. The unsigned char cast keeps toupper's argument in its defined range.
        for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(allowed.count(name)) << name;
    }
    // Without this, a table with no entries would pass because the loop checked nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
