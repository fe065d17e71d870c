/*
 * Manages the memory behind an OPER: deep copies, changes of size and release, all on malloc
 * blocks. The copy constructor starts from a value of the right type and lets the realloc for that
 * type fill it. Texts and byte blocks are completed in a new block before the old one goes, so a
 * check that fails leaves the old value as it was. destroy frees by type and leaves Missing, which
 * owns nothing.
 */
#include "zam/oper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <utility>

namespace {

// Seen as XOPER, the elements are copied and destroyed by the owning class and not as plain
// structs.
template <class X>
std::span<XOPER<X>> elements(const XOPER<X>& array) noexcept {
    return {static_cast<XOPER<X>*>(array.val.array.lparray), static_cast<std::size_t>(array.size())};
}

/// Copies `n` characters; from a NUL in `from` on, writes NUL.
template <class Char>
void copy_padded(const Char* from, std::size_t n, Char* to) noexcept {
    const Char* end = std::find(from, from + n, Char{});
    std::fill(std::copy(from, end, to), to + n, Char{});
}

}  // namespace

// The delegated constructor has finished when the body runs, so the destructor still runs if a
// realloc throws.
template <class X>
XOPER<X>::XOPER(const X& x) : XOPER(Type{zam::type(x)}) {
    switch (this->xltype) {
    case xltypeStr: realloc(zam::characters(x).data(), zam::characters(x).size()); break;
    case xltypeBigData: realloc(x.val.bigdata.cbData, x.val.bigdata.h.lpbData); break;
    case xltypeMulti:
        realloc(x.val.array.rows, x.val.array.columns);
        std::copy_n(x.val.array.lparray, size(), elements(*this).begin());
        break;
    // For an xltypeRef this copies the pointer and not the areas, and destroy does not free them.
    default: this->val = x.val;
    }
}

template <class X>
XOPER<X>::operator double() const noexcept {
    switch (zam::type(*this)) {
    case xltypeNum: return this->val.num;
    case xltypeStr: return static_cast<double>(zam::characters(*this).size());
    case xltypeBool: return this->val.xbool;
    case xltypeInt: return this->val.w;
    case xltypeErr:
    case xltypeMissing:
    case xltypeNil: return 0;
    case xltypeMulti:
        for (const XOPER& element : elements(*this)) {
            // The first element that is not zero stands for the array: {0, "", 3} gives 3.
            if (const auto n = static_cast<double>(element); n != 0) return n;
        }
        return 0;
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

// Texts and byte blocks always move to a new block, because the source may lie in the old one.

template <class X>
void XOPER<X>::realloc(const xchar* s, std::size_t count) {
    ensure_as(this->xltype == xltypeStr, "xltype == xltypeStr");
    ensure(count <= zam::limits<X>::maxchars);

    auto* block = static_cast<xchar*>(std::malloc((count + 1) * sizeof(xchar)));
    ensure_as(block, "0 != (val.str = static_cast<zam::traits<X>::xchar*>"
                     "(::realloc(val.str, (count + 1)*sizeof(xchar))))");
    block[0] = static_cast<xchar>(count);
    copy_padded(s, count, block + 1);
    std::free(std::exchange(this->val.str, block));
}

template <class X>
void XOPER<X>::realloc(std::int32_t cbData, const BYTE* data) {
    ensure_as(this->xltype == xltypeBigData, "xltype == xltypeBigData");

    // With cbData 0 the pointer itself is the value: nothing is copied, and destroy does not free
    // it.
    auto* block = const_cast<BYTE*>(data);
    if (cbData != 0) {
        block = cbData > 0 ? static_cast<BYTE*>(std::malloc(cbData)) : nullptr;
        ensure_as(block, "0 != (val.bigdata.h.lpbData = static_cast<BYTE*>"
                         "(::realloc(val.bigdata.h.lpbData, cbData)))");
        std::copy_n(data, cbData, block);
    }
    destroy();
    this->xltype = xltypeBigData;
    this->val.bigdata = {{block}, cbData};
}

template <class X>
void XOPER<X>::realloc(zam::detail::Shape shape, const X* source, std::size_t na) {
    const auto [r, c] = shape;
    if (r == 0 || c == 0) return destroy();
    ensure(r <= zam::limits<X>::maxrows);
    ensure(c <= zam::limits<X>::maxcols);
    ensure_as(this->xltype == xltypeMulti, "xltype == xltypeMulti");
    // Dividing avoids an overflow in r * c; c is not 0 here.
    ensure(r <= zam::limits<X>::maxsize / c);

    auto& array = this->val.array;
    const std::size_t before = size(), after = r * c;

    // The source may be elements of this array, which are about to move or die.
    const std::size_t wanted = na ? na : after;
    // Nothing is copied when the source is this array's own first element, since the elements stay
    // in place, or when there are more than fit, which throws at the end.
    const std::size_t count = source && source != array.lparray && wanted <= after ? wanted : 0;
    XOPER copies(count ? r : 0, c);
    std::copy_n(source, count, elements(copies).begin());

    // The surplus elements must free their own memory while the block still holds them.
    if (after < before) std::ranges::destroy(elements(*this).subspan(after));
    if (after != before) {
        // An OPER holds no pointer to itself, so it may be moved as bytes. A block that fails to shrink
        // stays.
        void* block = std::realloc(array.lparray, after * sizeof(X));
        // If growing fails, the shape has not changed yet and the array is still whole.
        ensure_as(block || after < before,
                  "0 != (val.array.lparray = static_cast<X*>(::realloc(val.array.lparray, r*c*sizeof(X))))");
        if (block) array.lparray = static_cast<X*>(block);
    }
    // Elements keep their position in the block, not their cell: {1, 2; 3, 4} made 2 x 3 has the
    // first row {1, 2, 3}, and 4 starts the second.
    array.rows = static_cast<decltype(array.rows)>(r);
    array.columns = static_cast<decltype(array.columns)>(c);
    // elements() goes by the new shape, so this must follow the two lines above. From 2 x 2 to 3 x
    // 2 it builds elements 4 and 5.
    if (after > before) std::ranges::uninitialized_default_construct(elements(*this).subspan(before));

    if (source) ensure(na <= size());
    std::ranges::move(elements(copies).first(count), elements(*this).begin());
}

template <class X>
void XOPER<X>::resize(std::uint64_t r, std::uint64_t c) {
    if (this->xltype == xltypeMulti) return realloc(r, c);

    XOPER array(r, c);
    // A single value becomes the first element; an empty shape drops it.
    if (array.size() != 0) zam::index(array, 0) = std::move(*this);
    *this = std::move(array);
}

template <class X>
void XOPER<X>::append(const xchar* s, std::size_t n) {
    if (n == 0) n = zam::traits<X>::strlen(s);
    if (n == 0) return;

    const bool is_blank = this->xltype & (xltypeMissing | xltypeNil);
    ensure_as(is_blank || this->xltype == xltypeStr, "xltype == xltypeStr");
    const auto present = is_blank ? std::basic_string_view<xchar>() : zam::characters(*this);
    const std::size_t count = present.size();
    ensure(n <= zam::limits<X>::maxchars - count);

    auto* block = static_cast<xchar*>(std::malloc((count + n + 1) * sizeof(xchar)));
    ensure(block != nullptr);
    block[0] = static_cast<xchar>(count + n);
    copy_padded(s, n, std::ranges::copy(present, block + 1).out);
    // Only now, because s may point into the old text.
    destroy();
    this->xltype = xltypeStr;
    this->val.str = block;
}

template <class X>
void XOPER<X>::push_back(XOPER x) {
    const std::uint64_t n = size();
    if (n == 0) {
        *this = std::move(x);
        return;
    }

    // Equal widths stack: 2 x 3 and 1 x 3 give 3 x 3. Otherwise a single row grows to the right by
    // all elements of x: 1 x 3 and 2 x 2 give 1 x 7.
    if (x.columns() == columns()) {
        resize(rows() + x.rows(), columns());
    } else {
        ensure(rows() == 1);
        resize(1, n + x.size());
    }
    for (std::size_t k = 0; k < x.size(); ++k) zam::index(*this, n + k) = zam::index(x, k);
}

template <class X>
X XOPER<X>::blank(unsigned xltype) noexcept {
    X x;
    std::memset(&x, 0, sizeof x);
    x.xltype = static_cast<decltype(x.xltype)>(xltype);
    return x;
}

template <class X>
X XOPER<X>::release() noexcept {
    // Leaves Nil behind, so the blocks now belong to the caller alone.
    X record = std::exchange(static_cast<X&>(*this), blank(xltypeNil));
    record.xltype = static_cast<decltype(record.xltype)>(zam::type(record));
    return record;
}

template <class X>
void XOPER<X>::destroy() noexcept {
    switch (zam::type(*this)) {
    case xltypeStr: std::free(this->val.str); break;
    case xltypeBigData:
        if (this->val.bigdata.cbData != 0) std::free(this->val.bigdata.h.lpbData);
        break;
    case xltypeMulti:
        std::ranges::destroy(elements(*this));
        std::free(this->val.array.lparray);
        break;
    }
    X::operator=(blank(xltypeMissing));
}

// The definitions above are visible only here, so another record type would need a line of its
// own.
template class XOPER<XLOPER>;
template class XOPER<XLOPER12>;
