// What the worksheet functions share.
#pragma once

#include "platform/excel/export.h"
#include "zam/fp.h"
#include "zam/guarded.h"
#include "zam/handle.h"
#include "zam/register.h"

/// The category of every function of the add-in.
inline constexpr auto mkl_category = "MKL";

namespace zam {

/// The value of an enumeration argument: a number, truncated; the name of a worksheet function that gives
/// one, such as "VSL_BRNG_MT19937"; or 0 if it was left out. A number that no int can hold gives `INT_MIN`.
int Enum_(const XLOPER& e);

/// `x`, unless it is a single number: that is taken for the handle of an array.
const _FP* fetch(const _FP* x);

}  // namespace zam
