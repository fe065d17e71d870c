#pragma once

#include <concepts>
#include <string_view>

#include "zam/compare.h"
#include "zam/xloper.h"

namespace zam {

template <class T, class... Types>
concept one_of = (std::same_as<T, Types> || ...);

/// What an `OPER` stores as a number.
template <class T>
concept number = std::is_arithmetic_v<T> && !one_of<T, bool, char, wchar_t, char8_t, char16_t, char32_t>;

}  // namespace zam

/// An Excel value that owns its text, array or byte block.
///
/// It is an `X` in memory, so it goes to Excel as it is. The area list of an `xltypeRef` is the one thing
/// that it does not own: copies share the list, which must outlive them.
///
/// Any argument may be the value itself or a part of it. An operation that is refused changes nothing.
template <class X>
class XOPER : public X {
public:
    using xchar = typename zam::traits<X>::xchar;

    XOPER() noexcept : XOPER(Type{xltypeNil}) {}
    XOPER(zam::number auto n) noexcept : XOPER(Type{xltypeNum}) { this->val.num = static_cast<double>(n); }
    XOPER(std::same_as<bool> auto b) noexcept : XOPER(Type{xltypeBool}) { this->val.xbool = b; }
    XOPER(XlError code) noexcept : XOPER(Type{xltypeErr}) { this->val.err = code; }

    /// A null pointer gives the empty text.
    XOPER(const xchar* s) : XOPER(s, zam::traits<X>::strlen(s)) {}
    XOPER(const xchar* s, std::size_t count) : XOPER(Type{xltypeStr}) { realloc(s, count); }

    /// An array of Nil, or Missing if that has no elements.
    XOPER(std::integral auto r, std::integral auto c) : XOPER(Type{xltypeMulti}) { realloc(r, c); }

    XOPER(const X& x);
    XOPER(const XOPER& x) : XOPER(static_cast<const X&>(x)) {}

    /// Leaves `x` Nil.
    XOPER(XOPER&& x) noexcept : X(x.release()) {}

    /// Every assignment ends here, so the new value is complete before the old one is released.
    XOPER& operator=(XOPER&& x) noexcept {
        if (&x == this) return *this;
        const X record = x.release();
        destroy();
        X::operator=(record);
        return *this;
    }

    XOPER& operator=(const std::derived_from<X> auto& x) {
        return &x == static_cast<X*>(this) ? *this : *this = XOPER(x);
    }
    XOPER& operator=(const XOPER& x) { return *this = static_cast<const X&>(x); }

    ~XOPER() { destroy(); }

    std::size_t rows() const noexcept { return zam::rows(*this); }
    std::size_t columns() const noexcept { return zam::columns(*this); }
    std::uint64_t size() const noexcept { return zam::size(*this); }

    /// Of a text its length; of an array the first that is not 0; of an error, Missing and Nil 0; of what has
    /// no sensible number NaN.
    explicit operator double() const noexcept;

    /// Whether this is the number `n`, the integer `n`, or an array of that one number.
    bool operator==(std::same_as<int> auto n) const noexcept {
        if (this->xltype == xltypeInt) return this->val.w == n;
        const X* x = this->xltype == xltypeMulti && size() == 1 ? this->val.array.lparray : this;
        return x->xltype == xltypeNum && x->val.num == n;
    }

    /// Replaces a text by `count` characters of `s`. From a NUL in `s` on, the text is filled with NUL.
    void realloc(const xchar* s, std::size_t count);

    /// Replaces a byte block by `cbData` bytes of `data`, or by the handle `data` if `cbData` is 0.
    void realloc(std::int32_t cbData, const BYTE* data);

    /// Reshapes an array, keeping its elements in row order, and copies the first `na` elements of `source`
    /// into it, or all if `na` is 0. Without elements, any value becomes Missing.
    void realloc(std::integral auto r, std::integral auto c, const X* source = nullptr, std::size_t na = 0) {
        realloc(zam::detail::Shape{static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(c)}, source, na);
    }

    /// As the array `realloc`, but a value that is no array becomes element 0 of the new one.
    void resize(std::uint64_t r, std::uint64_t c);

    /// Adds `n` characters of `s`, or all if `n` is 0, to a text. Missing and Nil count as the empty text.
    void append(const xchar* s, std::size_t n = 0);

    /// Adds the rows of `x` below if it is as wide as this value, else its elements to this value's one row.
    void push_back(XOPER x);

private:
    struct Type {
        unsigned xltype;
    };

    explicit XOPER(Type type) noexcept : X(blank(type.xltype)) {}

    /// A record of that type that points to nothing.
    static X blank(unsigned xltype) noexcept;

    void realloc(zam::detail::Shape shape, const X* source, std::size_t na);

    /// Gives up the record with all that it owns, and leaves Nil.
    X release() noexcept;

    /// Frees all that the value owns, and leaves Missing.
    void destroy() noexcept;
};

extern template class XOPER<XLOPER>;
extern template class XOPER<XLOPER12>;

using OPER = XOPER<XLOPER>;
using OPER12 = XOPER<XLOPER12>;

static_assert(sizeof(OPER) == sizeof(XLOPER) && sizeof(OPER12) == sizeof(XLOPER12),
              "Excel reads an array of OPERs as an array of its own records");

namespace zam {

/// An 8-bit character gives a text of either width, and a wide one a wide text only.
template <class X = XLOPER>
XOPER<X> one_char(std::same_as<char> auto c) {
    const typename traits<X>::xchar character = static_cast<unsigned char>(c);
    return {&character, 1};
}

template <std::same_as<XLOPER12> X = XLOPER12>
XOPER<X> one_char(std::same_as<char16_t> auto c) {
    return {&c, 1};
}

/// The 8-bit string `s`, which may be null, as a text of either width.
template <class X>
XOPER<X> text(const char* s) {
    const auto* begin = reinterpret_cast<const unsigned char*>(s ? s : "");
    const auto* end = begin + std::char_traits<char>::length(s ? s : "");
    return std::basic_string<typename traits<X>::xchar>(begin, end).c_str();
}

}  // namespace zam
