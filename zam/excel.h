// Calls into Excel.
#pragma once

#include <cstdint>
#include <utility>

#include "zam/oper.h"

namespace zam {

/// The bits of a return code that raise an exception.
inline std::uint32_t xlret_mask = 0xFFFFFFFF;

/// Throws the `std::runtime_error` that describes the return code, unless the mask lets it pass.
void check_xlret(int code);

}  // namespace zam

/// What a call into Excel returned. The memory is Excel's, and goes back through `xlFree`.
///
/// Copy it into an `OPER` to keep it. That does not work for an `xltypeRef`, whose areas die with this
/// object.
template <class X>
class XExcelValue : public X {
public:
    /// Makes the call, and throws if Excel refuses it. `zam::Excel` is the convenient form.
    explicit XExcelValue(int xlfn, const std::derived_from<X> auto&... arguments) : X{} {
        zam::check_xlret(zam::traits<X>::Excel(xlfn, this, sizeof...(arguments), &arguments...));
        owned = true;
    }

    XExcelValue(XExcelValue&& other) noexcept : X(other), owned(std::exchange(other.owned, false)) {}

    XExcelValue& operator=(XExcelValue other) noexcept {
        std::swap<X>(*this, other);
        std::swap(owned, other.owned);
        return *this;
    }

    ~XExcelValue() {
        if (owned) zam::traits<X>::Excel(xlFree, nullptr, 1, this);
    }

private:
    bool owned = false;
};

using ExcelValue = XExcelValue<XLOPER>;
using ExcelValue12 = XExcelValue<XLOPER12>;

namespace zam {
namespace detail {

template <class X, class A>
decltype(auto) argument(const A& a) {
    if constexpr (excel_value<A>) {
        return static_cast<const X&>(a);
    } else if constexpr (std::is_convertible_v<A, const char*>) {
        return text<X>(a);
    } else {
        return XOPER<X>(a);
    }
}

}  // namespace detail

/// Calls an Excel function or command, and throws if the return code says that it failed.
///
/// An Excel value is passed as it is; a number, Boolean or 8-bit string as an `OPER` made for the call.
template <class X = XLOPER, class... Arguments>
XExcelValue<X> Excel(int xlfn, const Arguments&... arguments) {
    static_assert(sizeof...(Arguments) <= 5, "longer calls go through traits<X>::Excel");
    return XExcelValue<X>(xlfn, detail::argument<X>(arguments)...);
}

/// Shows `message` with Excel's ALERT command, cut to the 255 characters that it takes.
template <class X>
void excel_alert(const X& message) {
    constexpr std::size_t longest = 255;
    if (type(message) == xltypeStr && characters(message).size() > longest) {
        Excel<X>(xlcAlert, XOPER<X>(characters(message).data(), longest));
    } else {
        Excel<X>(xlcAlert, message);
    }
}

}  // namespace zam
