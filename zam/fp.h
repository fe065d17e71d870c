#pragma once

#include <cstdint>

#include "platform/excel/xlcall.h"

namespace zam {

/// The number of elements. An `_FP` cannot have none, so a single NaN stands for the empty array.
std::uint32_t size(const _FP& x) noexcept;

/// An array of doubles that it owns, in the layout in which Excel reads a K result.
template <class X>
class XFP {
public:
    /// The empty array.
    XFP() : XFP(0, 0) {}
    /// The elements are not initialised.
    XFP(std::uint16_t r, std::uint16_t c) { realloc(r, c); }

    XFP(const XFP& other) { *this = other; }
    XFP& operator=(const XFP& other);
    ~XFP();

    /// Sets every element.
    XFP& operator=(double value) noexcept;

    /// Gives the array that shape and keeps its leading elements; the same count needs no allocation.
    /// Throws "FP::realloc" if there is no memory, and is then without a block until the next call.
    void realloc(std::uint16_t r, std::uint16_t c);

    /// Copies the elements of an array of the same shape.
    void copy(const _FP* p);

    std::uint16_t rows() const noexcept { return pf ? pf->rows : 0; }
    std::uint16_t columns() const noexcept { return pf ? pf->columns : 0; }
    std::uint32_t size() const noexcept { return pf ? zam::size(*pf) : 0; }

    /// These are valid until the next `realloc`, and null without a block.
    _FP* get() noexcept { return pf; }
    const _FP* get() const noexcept { return pf; }
    double* data() noexcept { return pf ? pf->array : nullptr; }

private:
    _FP* pf = nullptr;
};

extern template class XFP<XLOPER>;

}  // namespace zam

using FP = zam::XFP<XLOPER>;
