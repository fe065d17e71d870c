#include "tesvel/tesvel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "zam/ascii.h"
#include "zam/excel.h"

namespace zam {
namespace {

/// A text goes into a formula, and may have been imported from anywhere. A plain name is all that it may be.
bool is_name(const XLOPER& x) {
    const auto in_name = [](char c) {
        return ascii::is_lower(ascii::to_lower(c)) || ascii::is_digit(c) || c == '_' || c == '.';
    };
    return type(x) == xltypeStr && !characters(x).empty() && std::ranges::all_of(characters(x), in_name);
}

}  // namespace

int Enum_(const XLOPER& e) {
    if (type(e) == xltypeMissing) return 0;

    const OPER e_ = is_name(e) ? OPER(Excel(xlfEvaluate, Excel(xlfConcatenate, "=", e, "()"))) : OPER(e);
    ensure(e_.xltype == xltypeNum);
    return std::fabs(e_.val.num) < 0x1p31 ? static_cast<int>(e_.val.num) : INT_MIN;
}

const _FP* fetch(const _FP* x) {
    if (size(*x) != 1) return x;

    const FP* a = HandleSet<FP>::get(x->array[0]);
    ensure(a);
    return a->get();
}

}  // namespace zam
