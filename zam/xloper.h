// Measuring and indexing any Excel value, whoever owns it.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <utility>

#include "zam/traits.h"

template <class X>
class XOPER;

namespace zam {

/// An `XLOPER` or `XLOPER12`, or a class over one of them.
template <class V>
concept excel_value = std::derived_from<V, XLOPER> || std::derived_from<V, XLOPER12>;

/// The record under an Excel value.
template <excel_value V>
using record_t = std::conditional_t<std::derived_from<V, XLOPER>, XLOPER, XLOPER12>;

/// The type word without the bits that say who frees the value.
template <excel_value V>
constexpr unsigned type(const V& x) noexcept {
    return x.xltype & 0xAFFFu;
}

/// The characters of `x`, which must be a text.
template <excel_value V>
auto characters(const V& x) noexcept {
    using text = traits<record_t<V>>;
    return std::basic_string_view<typename text::xchar>(x.val.str + 1,
                                                        static_cast<typename text::xcount>(x.val.str[0]));
}

/// Whether `x` is a text that begins with `c`.
template <excel_value V>
bool starts_with(const V& x, char c) noexcept {
    return type(x) == xltypeStr && characters(x).starts_with(c);
}

namespace detail {

struct Shape {
    std::uint64_t rows, columns;
};

template <excel_value V>
Shape shape(const V& x) noexcept {
    const auto of_area = [](const auto& area) {
        return Shape{static_cast<std::size_t>(area.rwLast - area.rwFirst + 1),
                     static_cast<std::size_t>(area.colLast - area.colFirst + 1)};
    };
    switch (type(x)) {
    case xltypeMulti:
        return {static_cast<std::size_t>(x.val.array.rows), static_cast<std::size_t>(x.val.array.columns)};
    case xltypeSRef: return of_area(x.val.sref.ref);
    case xltypeRef: return of_area(x.val.mref.lpmref->reftbl[0]);
    case xltypeMissing:
    case xltypeNil: return {0, 0};
    default: return {1, 1};
    }
}

/// The elements of an `OPER` are `OPER`s.
template <excel_value V>
using element_t = std::conditional_t<std::is_same_v<V, XOPER<record_t<V>>>, V, record_t<V>>;

/// Element `i` of an array, or else `x` itself.
template <excel_value V>
const auto& element(const V& x, std::size_t i) noexcept {
    using Element = const element_t<V>;
    return type(x) == xltypeMulti ? static_cast<Element&>(x.val.array.lparray[i]) : static_cast<Element&>(x);
}

}  // namespace detail

/// An array has its own shape, a reference that of its first area, Missing and Nil 0 x 0, all else 1 x 1.
template <excel_value V>
std::size_t rows(const V& x) noexcept {
    return detail::shape(x).rows;
}

template <excel_value V>
std::size_t columns(const V& x) noexcept {
    return detail::shape(x).columns;
}

/// Counted in full: Excel can pass more elements than the record's own counts could hold.
template <excel_value V>
std::uint64_t size(const V& x) noexcept {
    return std::uint64_t{rows(x)} * columns(x);
}

/// Element `i` in row order. A value that is no array stands for all its elements.
template <excel_value V>
const auto& index(const V& x, std::size_t i) {
    ensure(i < size(x));
    return detail::element(x, i);
}

template <excel_value V>
const auto& index(const V& x, std::size_t i, std::size_t j) {
    ensure(i < rows(x));
    ensure(j < columns(x));
    return detail::element(x, i * columns(x) + j);
}

template <excel_value V>
auto& index(V& x, std::size_t i) {
    return const_cast<detail::element_t<V>&>(index(std::as_const(x), i));
}

template <excel_value V>
auto& index(V& x, std::size_t i, std::size_t j) {
    return const_cast<detail::element_t<V>&>(index(std::as_const(x), i, j));
}

}  // namespace zam
