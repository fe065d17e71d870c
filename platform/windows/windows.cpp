#include <dlfcn.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

struct RegistryValue {
    DWORD type;
    std::vector<BYTE> data;
};
using RegistryValues = std::map<std::string, RegistryValue>;

std::string narrow(const wchar_t* ascii) {
    return {ascii, ascii + std::wcslen(ascii)};
}

}  // namespace

/// Each open key is an allocation of its own, so that the sanitizer reports one that is never closed.
struct RegistryKey {
    RegistryValues& values;
};

LONG RegCreateKeyExA(HKEY, const char* path, DWORD, char*, DWORD, REGSAM, void*, HKEY* key, DWORD*) {
    static std::map<std::string, RegistryValues> keys;
    *key = new RegistryKey{keys[path]};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY root, const wchar_t* path, DWORD, wchar_t*, DWORD options, REGSAM access, void*,
                     HKEY* key, DWORD*) {
    return RegCreateKeyExA(root, narrow(path).c_str(), 0, nullptr, options, access, nullptr, key, nullptr);
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    const auto found = key->values.find(name);
    if (found == key->values.end()) return ERROR_FILE_NOT_FOUND;

    const RegistryValue& value = found->second;
    const bool fits = value.data.size() <= *size;
    *type = value.type;
    *size = static_cast<DWORD>(value.data.size());
    if (!fits) return ERROR_MORE_DATA;
    std::ranges::copy(value.data, data);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExA(key, narrow(name).c_str(), nullptr, type, data, size);
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    RegistryValue& value = key->values[name];
    value.type = type;
    value.data.assign(data, data + size);
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return RegSetValueExA(key, narrow(name).c_str(), 0, type, data, size);
}

LONG RegDeleteValueA(HKEY key, const char* name) {
    return key->values.erase(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
    delete key;
    return ERROR_SUCCESS;
}

HMODULE GetModuleHandleA(const char*) {
    return RTLD_DEFAULT;
}

void* GetProcAddress(HMODULE module, const char* name) {
    return dlsym(module, name);
}

HWND GetForegroundWindow() {
    return nullptr;
}

decltype(&MessageBoxA) message_box_handler = nullptr;

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
    return message_box_handler ? message_box_handler(owner, text, caption, style) : 0;
}
