// What only the Windows build can show: the file that ships, and the real loader and registry.
#include <filesystem>

#include "tests/support/fixture.h"
#include "zam/utility/registry.h"

namespace {

/// GoogleTest repeats each failure with OutputDebugString. Under Wine with QEMU a test program crashes right
/// after that call, even with no add-in loaded, which would hide every test after the first to fail.
const struct NoDebugOutput {
    static void WINAPI ignore(const char*) {}
    NoDebugOutput() {
        host::loader::replace_import(GetModuleHandleA(nullptr), "OutputDebugStringA",
                                     reinterpret_cast<void*>(ignore));
    }
} no_debug_output;

class Dll : public WithExcel {
protected:
    template <class T>
    const T* address(DWORD offset) const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(excel.add_in()) + offset);
    }

    template <class T>
    const T* directory(int entry) const {
        const auto* headers = address<IMAGE_NT_HEADERS>(address<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return address<T>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
    }
};

TEST_F(Dll, IsSmallAndNeedsOnlyWindowsAndExcel) {
    open(TESVEL_XLL);
    EXPECT_LE(std::filesystem::file_size(TESVEL_XLL), 1u << 20);

    std::set<std::string> libraries;
    for (auto* library = directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); library->Name;
         ++library) {
        const std::string name = host::upper(address<char>(library->Name));
        libraries.insert(name);
        for (const DWORD* import = address<DWORD>(library->OriginalFirstThunk); *import; ++import) {
            EXPECT_EQ(IMAGE_SNAP_BY_ORDINAL(*import), name == "XLCALL32.DLL") << name;
        }
    }
    EXPECT_THAT(libraries,
                ElementsAre("ADVAPI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL", "XLCALL32.DLL"));
}

TEST_F(Dll, ExportsItsEntryPointsAndProceduresAndNothingElse) {
    open(TESVEL_XLL);
    std::set<std::string> expected = {"xlAutoOpen",     "xlAutoClose",         "xlAutoAdd",  "xlAutoRemove",
                                      "xlAutoRegister", "xlAutoRegister12",    "xlAutoFree", "xlAutoFree12",
                                      "_XLCallVer@0",   "_SetExcel12EntryPt@4"};
    for (const auto& registration : excel.registrations) expected.insert(registration.procedure);

    const auto* exports = directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::set<std::string> names;
    for (const DWORD name : std::span(address<DWORD>(exports->AddressOfNames), exports->NumberOfNames)) {
        names.insert(address<char>(name));
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(exports->NumberOfFunctions, expected.size());
    EXPECT_EQ(excel.call_entry("_XLCallVer@0"), excel.version);
}

TEST_F(Dll, AHostWithoutTheExportCanHandItsCallbackOver) {
    ASSERT_TRUE(excel.load(TEST_ADD_IN_XLL));
    FARPROC(WINAPI * finds_nothing)
    (HMODULE, const char*) = [](HMODULE, const char*) WINAPI { return FARPROC(); };
    host::loader::replace_import(excel.add_in(), "GetProcAddress", reinterpret_cast<void*>(finds_nothing));
    EXPECT_EQ(excel.call_entry("xlAutoOpen"), 0);
    EXPECT_THAT(alerts(), ElementsAre("ALERT: Excel returned command failed"));

    const host::loader::Word callback =
        reinterpret_cast<std::uintptr_t>(host::loader::find(GetModuleHandleA(nullptr), "MdCallBack12"));
    host::loader::call(host::loader::find(excel.add_in(), "_SetExcel12EntryPt@4"), {&callback, 1}, false);
    EXPECT_EQ(excel.call_entry("xlAutoOpen"), 1);
}

TEST_F(Dll, AFailingInitialiserFailsTheLoadAndTheHostLivesOn) {
    const Reg::CreateKey<char> deleted(HKEY_CURRENT_USER, "Software\\tesvel deleted", KEY_ALL_ACCESS);
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\tesvel deleted"), ERROR_SUCCESS);

    EXPECT_THAT(
        FAILURE_OF(Reg::CreateKey<wchar_t>(deleted.get(), L"below", KEY_ALL_ACCESS)),
        Ensures("Reg::CreateKey<wchar_t>::CreateKey",
                "ERROR_SUCCESS == RegCreateKeyEx_<X>(h, k, 0, NULL, REG_OPTION_VOLATILE, r, NULL, &h_, 0)"));

    RegOverridePredefKey(HKEY_CURRENT_USER, deleted.get());
    EXPECT_FALSE(excel.load(TESVEL_XLL));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DLL_INIT_FAILED));
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);

    open(TESVEL_XLL);
}

TEST_F(Dll, ThrowsAndCatchesBesideMinGwsSharedRuntime) {
    // In this order, because the runtime never unloads.
    for (const bool ours_first : {true, false}) {
        SCOPED_TRACE(ours_first ? "loaded before the runtime" : "loaded after the runtime");
        if (ours_first) open(TESVEL_XLL);
        ASSERT_TRUE(host::loader::load(SHARED_RUNTIME "/libwinpthread-1.dll"));
        ASSERT_TRUE(host::loader::load(SHARED_RUNTIME "/libgcc_s_dw2-1.dll"));
        if (!ours_first) open(TESVEL_XLL);

        EXPECT_EQ(evaluate("BLAS.GEMM({1,2}, 3)"), Value(xlerrNum));
        EXPECT_THAT(alerts(), ElementsAre(Ensures("zam_blas_gemm", "k == b->rows")));

        excel.unload();
        EXPECT_FALSE(GetModuleHandleA("tesvel.xll"));
    }
}

TEST_F(Dll, TheSettingsKeyIsVolatileAndHasBothValues) {
    open(TESVEL_XLL);
    const Reg::CreateKey<char> key(HKEY_CURRENT_USER, "Software\\Vorn\\zam", KEY_ALL_ACCESS);
    EXPECT_EQ(key.QueryValue<DWORD>("zam_alert_level12"), 3u);
    HKEY lasting = nullptr;
    EXPECT_EQ(RegCreateKeyA(key.get(), "lasting", &lasting), ERROR_CHILD_MUST_BE_VOLATILE);
}

}  // namespace
