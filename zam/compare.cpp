/*
 * Compares two Excel values, first by type and then by what the type holds. Both forms of == end
 * in the equal template, which calls itself for the elements of an array. The order is defined for
 * XLOPER alone and hands arrays to array_less, which comes back to == and < for the elements.
 * Texts pass through folded in both operators.
 */
#include "zam/compare.h"

#include <algorithm>
#include <span>

#include "zam/ascii.h"
#include "zam/xloper.h"

namespace {

// Without the unsigned type, a character such as 0xE9 would be negative where char is signed, and
// would sort before the letters rather than after them.
constexpr auto folded = [](auto c) { return zam::ascii::to_lower(std::make_unsigned_t<decltype(c)>(c)); };

template <class X>
auto areas(const X& x) noexcept {
    // The struct declares reftbl with one element, but count of them follow in memory.
    return std::span(&x.val.mref.lpmref->reftbl[0], x.val.mref.lpmref->count);
}

template <class X>
bool equal(const X& x, const X& y) noexcept {
    if (zam::type(x) != y.xltype) return false;

    switch (y.xltype) {
    case xltypeNum: return x.val.num == y.val.num;
    case xltypeStr: return std::ranges::equal(zam::characters(x), zam::characters(y), {}, folded, folded);
    case xltypeBool: return x.val.xbool == y.val.xbool;
    case xltypeErr: return x.val.err == y.val.err;
    case xltypeInt: return x.val.w == y.val.w;
    case xltypeSRef: return x.val.sref.ref == y.val.sref.ref;
    case xltypeRef: return x.val.mref.idSheet == y.val.mref.idSheet && std::ranges::equal(areas(x), areas(y));
    case xltypeMulti: {
        const auto &a = x.val.array, &b = y.val.array;
        // The shapes must be compared first, since std::equal reads as many elements of b as x
        // has.
        return a.rows == b.rows && a.columns == b.columns &&
               std::equal(a.lparray, a.lparray + zam::size(x), b.lparray, equal<X>);
    }
    case xltypeMissing:
    case xltypeNil: return true;
    default: return false;
    }
}

bool array_less(const XLOPER& x, const XLOPER& y) noexcept {
    // This also keeps the loops, which run over the shape of x, inside y.
    if (zam::rows(x) > zam::rows(y) || zam::columns(x) > zam::columns(y)) return false;

    for (std::size_t i = 0; i < zam::rows(x); ++i) {
        for (std::size_t j = 0; j < zam::columns(x); ++j) {
            const XLOPER &a = zam::index(x, i, j), &b = zam::index(y, i, j);
            // The first unequal pair in row order decides: {1, 5, 2} is less than {1, 5, 3}.
            if (a != b) return a < b;
        }
    }
    return false;
}

}  // namespace

bool operator==(const XLOPER& x, const XLOPER& y) noexcept {
    return equal(x, y);
}

bool operator==(const XLOPER12& x, const XLOPER12& y) noexcept {
    return equal(x, y);
}

bool operator<(const XLOPER& x, const XLOPER& y) noexcept {
    if (zam::type(x) != y.xltype) return zam::type(x) < y.xltype;

    switch (y.xltype) {
    case xltypeNum: return x.val.num < y.val.num;
    case xltypeStr:
        return std::ranges::lexicographical_compare(zam::characters(x), zam::characters(y), {}, folded,
                                                    folded);
    case xltypeBool: return x.val.xbool < y.val.xbool;
    case xltypeErr: return x.val.err < y.val.err;
    case xltypeInt: return x.val.w < y.val.w;
    case xltypeSRef: return x.val.sref.ref < y.val.sref.ref;
    case xltypeRef:
        if (x.val.mref.idSheet != y.val.mref.idSheet) return x.val.mref.idSheet < y.val.mref.idSheet;
        return std::ranges::lexicographical_compare(areas(x), areas(y));
    case xltypeMulti: return array_less(x, y);
    default: return false;
    }
}
