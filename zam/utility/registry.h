// Values in the Windows registry. X is char or wchar_t, and picks the A or the W functions.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <type_traits>

#include "zam/ensure.h"

namespace Reg {

template <class X>
constexpr auto for_width(auto narrow, auto wide) {
    if constexpr (std::is_same_v<X, char>) {
        return narrow;
    } else {
        return wide;
    }
}

template <class X>
LONG RegCreateKeyEx_(HKEY h, const X* k, DWORD, X*, DWORD options, REGSAM r, void*, HKEY* key, DWORD*) {
    return for_width<X>(RegCreateKeyExA, RegCreateKeyExW)(h, k, 0, nullptr, options, r, nullptr, key,
                                                          nullptr);
}

template <class X>
LONG RegQueryValueEx_(HKEY h, const X* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    return for_width<X>(RegQueryValueExA, RegQueryValueExW)(h, name, nullptr, type, data, size);
}

template <class X>
LONG RegSetValueEx_(HKEY h, const X* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return for_width<X>(RegSetValueExA, RegSetValueExW)(h, name, 0, type, data, size);
}

/// How a T is stored.
template <class T>
struct traits;

template <>
struct traits<DWORD> {
    static constexpr DWORD type = REG_DWORD;
    static BYTE* data(DWORD& t) noexcept { return reinterpret_cast<BYTE*>(&t); }
};

/// Owns an open key.
template <class X>
class Key {
public:
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (h_) RegCloseKey(h_);
    }

    HKEY get() const noexcept { return h_; }

    /// Throws if the value is missing, or is not a T.
    template <class T>
    T QueryValue(const X* name) const {
        T t{};
        DWORD type = 0, size = sizeof t;
        ensure(ERROR_SUCCESS == RegQueryValueEx_<X>(h_, name, 0, &type, traits<T>::data(t), &size));
        ensure(traits<T>::type == type);
        ensure(size == sizeof t);
        return t;
    }

protected:
    Key() = default;

    HKEY h_ = nullptr;
};

/// Opens the sub-key `k` of `h`. One that has to be created is volatile: it lasts until the user logs off.
template <class X>
class CreateKey : public Key<X> {
public:
    CreateKey(HKEY h, const X* k, REGSAM r) {
        ensure(ERROR_SUCCESS == RegCreateKeyEx_<X>(h, k, 0, NULL, REG_OPTION_VOLATILE, r, NULL, &h_, 0));
    }

protected:
    using Key<X>::h_;
};

/// A registry value, read once and then kept in memory.
template <class X, class T>
class Setting : public CreateKey<X> {
public:
    /// A value that cannot be read is replaced by `fallback`, in the registry too.
    Setting(HKEY root, const X* sub_key, const X* name, const T& fallback)
        : CreateKey<X>(root, sub_key, KEY_ALL_ACCESS), name_(name), value_(fallback) {
        try {
            value_ = this->template QueryValue<T>(name);
        } catch (const std::exception&) {
            Store();
        }
    }

    const T& value() const noexcept { return value_; }

    /// These change the value in memory only.
    Setting& operator&=(T mask) noexcept {
        value_ &= mask;
        return *this;
    }
    Setting& operator|=(T bits) noexcept {
        value_ |= bits;
        return *this;
    }

    /// Writes the value back. If that fails, the value in memory holds all the same.
    void Store() noexcept {
        RegSetValueEx_<X>(this->h_, name_.c_str(), 0, traits<T>::type, traits<T>::data(value_), sizeof(T));
    }

private:
    std::basic_string<X> name_;
    T value_;
};

}  // namespace Reg
