// Everything in which Excel's two value records differ.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/excel/xlcall.h"
#include "zam/ensure.h"

namespace zam {

template <class X>
struct limits;

template <>
struct limits<XLOPER> {
    static constexpr std::size_t maxchars = 255;
    static constexpr std::size_t maxrows = 0xFFFF;
    static constexpr std::size_t maxcols = 255;
    static constexpr std::size_t maxsize = 0xFFFF;  ///< Elements of an array.
    static constexpr std::size_t maxargs = 30;
};

template <>
struct limits<XLOPER12> {
    static constexpr std::size_t maxchars = 32767;
    static constexpr std::size_t maxrows = 0xFFFFF;
    static constexpr std::size_t maxcols = 0x3FFF;
    static constexpr std::size_t maxsize = INT32_MAX / sizeof(XLOPER12);  ///< What a 32-bit heap can hold.
    static constexpr std::size_t maxargs = 255;
};

namespace detail {

template <class X>
struct variant_traits;

template <>
struct variant_traits<XLOPER> {
    using xchar = char;
    static constexpr auto Excelv = Excel4v;
    static constexpr auto Excel_variadic = Excel4;
    static constexpr auto length_check = "n <= limits<XLOPER>::maxchars";
    static constexpr auto count_check = "count <= limits<XLOPER>::maxargs";
};

template <>
struct variant_traits<XLOPER12> {
    using xchar = char16_t;
    static constexpr auto Excelv = Excel12v;
    static constexpr auto Excel_variadic = Excel12;
    static constexpr auto length_check = "n <= limits<XLOPER12>::maxchars";
    static constexpr auto count_check = "count <= limits<XLOPER12>::maxargs";
};

}  // namespace detail

template <class X>
struct traits : detail::variant_traits<X> {
    using xchar = typename detail::variant_traits<X>::xchar;
    using xcount = std::make_unsigned_t<xchar>;  ///< The count that opens a text.

    /// The length of a NUL-terminated string, which may be null. Throws if it is too long for a text.
    static xcount strlen(const xchar* s) {
        const std::size_t n = s ? std::char_traits<xchar>::length(s) : 0;
        ensure_as(n <= limits<X>::maxchars, traits::length_check);
        return static_cast<xcount>(n);
    }

    /// The raw call into Excel with the first `count` of `arguments`. Gives the return code, unexamined.
    static int Excel(int xlfn, X* result, int count, std::convertible_to<const X*> auto... arguments) {
        ensure_as(count <= static_cast<int>(limits<X>::maxargs), traits::count_check);
        // Excel does not write to its arguments; its C API just predates const.
        std::array<X*, std::max(sizeof...(arguments), limits<X>::maxargs)> pointers{
            const_cast<X*>(static_cast<const X*>(arguments))...};
        return traits::Excelv(xlfn, result, count, pointers.data());
    }
};

}  // namespace zam
