/*
 * Keeps an array of doubles and its shape in one malloc block that Excel can read. Changes of
 * shape go through realloc, on which construction and assignment build. A lone NaN marks the empty
 * array, and a null pf the state after a failed allocation.
 */
#include "zam/fp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "zam/ensure.h"

namespace zam {

std::uint32_t size(const _FP& x) noexcept {
    // Widened first: 65535 * 65535 would overflow an int but fits 32 unsigned bits.
    const std::uint32_t count = std::uint32_t{x.rows} * x.columns;
    return count == 1 && std::isnan(x.array[0]) ? 0 : count;
}

template <class X>
XFP<X>::~XFP() {
    std::free(pf);
}

template <class X>
XFP<X>& XFP<X>::operator=(const XFP& other) {
    if (this != &other) {
        realloc(other.rows(), other.columns());
        // Copying an empty array brings its NaN along, which makes this one empty too; if other
        // has no block, realloc(0, 0) has already done so.
        if (other.pf) copy(other.pf);
    }
    return *this;
}

template <class X>
XFP<X>& XFP<X>::operator=(double value) noexcept {
    std::fill_n(data(), size(), value);
    return *this;
}

template <class X>
void XFP<X>::realloc(std::uint16_t r, std::uint16_t c) {
    const std::uint32_t count = std::uint32_t{r} * c;

    if (!pf || size() != count) {
        // Counted in 64 bits, where it cannot wrap. No 32-bit process has a block of 2 GiB to give.
        const std::uint64_t bytes = sizeof(_FP) + std::uint64_t{count} * sizeof(double);
        const bool is_new = !pf;
        void* block = bytes <= INT32_MAX ? std::realloc(pf, static_cast<std::size_t>(bytes)) : nullptr;
        if (!block) {
            // A failed std::realloc leaves the old block allocated, so it is freed here.
            std::free(std::exchange(pf, nullptr));
            throw std::runtime_error("FP::realloc");
        }
        pf = static_cast<_FP*>(block);
        // size() below reads this element, which a new block leaves uninitialised.
        if (is_new) pf->array[0] = 0;
    }

    pf->rows = count == 0 ? 1 : r;
    pf->columns = count == 0 ? 1 : c;
    if (count == 0) {
        pf->array[0] = std::numeric_limits<double>::quiet_NaN();
    } else if (size() == 0) {
        pf->array[0] = 0;  // A real 1 x 1 array must not pass for the empty one.
    }
}

template <class X>
void XFP<X>::copy(const _FP* p) {
    ensure_as(rows() == p->rows, "pf->rows == p->rows");
    ensure_as(columns() == p->columns, "pf->columns == p->columns");
    if (p != pf) std::copy_n(p->array, std::uint32_t{p->rows} * p->columns, data());
}

template class XFP<XLOPER>;

}  // namespace zam
