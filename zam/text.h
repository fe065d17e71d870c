// The text of a value. Excel does the formatting, so these work only while it is calling the add-in.
#pragma once

#include <string>
#include <type_traits>

#include "zam/excel.h"

namespace zam {

/// "#N/A" and the like; "#UNK!?" for a code that Excel does not have.
const char* error_name(unsigned code) noexcept;

/// The separators, which may be null, go between the elements of an array.
std::string to_string(const XLOPER& x, const char* column_separator = nullptr,
                      const char* row_separator = nullptr);

}  // namespace zam

/// Replaces `x` by Excel's CONCATENATE of `x` and `y`, which need not be a text.
template <class X>
XOPER<X>& operator&=(XOPER<X>& x, std::type_identity_t<XOPER<X>> y) {
    return x = zam::Excel<X>(xlfConcatenate, x, y);
}
