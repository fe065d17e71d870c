// The few Windows calls that the add-in makes, so that it also builds natively, under the sanitizers.
// Nothing here ships.
#pragma once

#include <cstdint>

#define WINAPI

using BYTE = std::uint8_t;
using UINT = unsigned;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using REGSAM = DWORD;
using HWND = struct WindowHandle*;
using HMODULE = void*;
using HKEY = struct RegistryKey*;

inline constexpr HKEY HKEY_CURRENT_USER = nullptr;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_SZ = 1, REG_DWORD = 4;
inline constexpr LONG ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_MORE_DATA = 234;

inline constexpr UINT MB_OKCANCEL = 1, MB_ICONERROR = 0x10, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1, IDCANCEL = 2;

extern "C" {

// A registry in memory, with one root.
LONG RegCreateKeyExA(HKEY, const char* path, DWORD, char*, DWORD options, REGSAM, void*, HKEY* key, DWORD*);
LONG RegCreateKeyExW(HKEY, const wchar_t* path, DWORD, wchar_t*, DWORD options, REGSAM, void*, HKEY* key,
                     DWORD*);
LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size);
LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size);
LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueA(HKEY key, const char* name);
LONG RegCloseKey(HKEY key);

/// Only the program itself can be asked for, with a null name.
HMODULE GetModuleHandleA(const char* name);
void* GetProcAddress(HMODULE module, const char* name);

HWND GetForegroundWindow();
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style);

/// Not Windows': answers `MessageBoxA`, which fails while this is null.
extern decltype(&MessageBoxA) message_box_handler;
}
