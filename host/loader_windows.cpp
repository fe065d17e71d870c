#include <fcntl.h>
#include <io.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/loader.h"
#include "platform/excel/export.h"

ZAMEXPORT("MdCallBack12", MdCallBack12, 16);
ZAMEXPORT("StandInCallBack", StandInCallBack, 16);
ZAMEXPORT("StandInVersion", StandInVersion, 0);

// Copies `count` words to a misaligned stack, calls the stdcall `function`, and stores by how much it left
// the stack off balance. The result passes through untouched, in EAX or on the x87 stack.
asm(R"(
    .text
call_misaligned:
    push %ebp
    mov  %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov  16(%ebp), %ecx
    lea  (,%ecx,4), %eax
    sub  %eax, %esp
    and  $-16, %esp
    sub  $4, %esp
    lea  (%esp,%eax), %ebx
    mov  12(%ebp), %esi
    mov  %esp, %edi
    rep movsl
    call *8(%ebp)
    sub  %esp, %ebx
    mov  20(%ebp), %ecx
    mov  %ebx, (%ecx)
    lea  -12(%ebp), %esp
    pop  %edi
    pop  %esi
    pop  %ebx
    pop  %ebp
    ret
    .set call_misaligned_for_double, call_misaligned
)");
std::uintptr_t call_for_word(void* function, const std::uint32_t* words, std::size_t count,
                             int* imbalance) asm("call_misaligned");
double call_for_double(void* function, const std::uint32_t* words, std::size_t count,
                       int* imbalance) asm("call_misaligned_for_double");

namespace host::loader {

HMODULE load(const std::string& path) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    char full_path[4096];
    if (!GetFullPathNameA(path.c_str(), sizeof full_path, full_path, nullptr)) return nullptr;
    return LoadLibraryA(full_path);
}

void unload(HMODULE add_in) {
    FreeLibrary(add_in);
}

void* find(HMODULE add_in, const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(add_in, name.c_str()));
}

Outcome call(void* function, std::span<const Word> arguments, bool returns_double) {
    std::vector<std::uint32_t> words;
    for (const Word& argument : arguments) {
        if (const auto* number = std::get_if<double>(&argument)) {
            const auto halves = std::bit_cast<std::array<std::uint32_t, 2>>(*number);
            words.insert(words.end(), halves.begin(), halves.end());
        } else {
            words.push_back(std::get<std::uintptr_t>(argument));
        }
    }
    int imbalance = 0;
    const Word result = returns_double
                            ? Word(call_for_double(function, words.data(), words.size(), &imbalance))
                            : Word(call_for_word(function, words.data(), words.size(), &imbalance));
    return {result, imbalance == 0};
}

void replace_import(HMODULE module, const char* name, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
        base + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);

    for (; library->Name; ++library) {
        const auto* import = reinterpret_cast<DWORD*>(base + library->OriginalFirstThunk);
        for (auto* slot = reinterpret_cast<void**>(base + library->FirstThunk); *import; ++import, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*import)) continue;
            const auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + *import);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), name) != 0) continue;

            DWORD protection = 0;
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
            *slot = replacement;
            VirtualProtect(slot, sizeof *slot, protection, &protection);
        }
    }
}

void answer_message_boxes(HMODULE module, decltype(&MessageBoxA) handler) {
    replace_import(module, "MessageBoxA", reinterpret_cast<void*>(handler));
}

void use_empty_registry() {
    const std::string name = "Software\\stand-in-excel " + std::to_string(GetCurrentProcessId());
    RegDeleteTreeA(HKEY_CURRENT_USER, name.c_str());  // An earlier process may have had the same id.
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
        throw std::runtime_error("the registry cannot be set up");
    }
    RegCloseKey(key);
}

void use_plain_newlines() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace host::loader
