/*
 * Turns addresses into cell numbers and back, and reads the handle that the calling cell still
 * holds.
 */
#include "zam/handle.h"

#include <cmath>

#include "zam/excel.h"

namespace zam {

Handle p2h(const void* p) {
    const auto h = static_cast<Handle>(reinterpret_cast<std::uintptr_t>(p));
    ensure_as(std::isnormal(h), "fpclass == _FPCLASS_NN || fpclass == _FPCLASS_PN");
    return h;
}

void* h2p(Handle h) noexcept {
    // Negated so that a NaN, for which the comparison is false, also gives null. The cast below
    // needs a value in the range of int64_t.
    if (!(std::fabs(h) < 0x1p63)) return nullptr;
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::int64_t>(h)));
}

void* caller_handle() {
    const ExcelValue caller = Excel(xlfCaller);
    const ExcelValue value = Excel(xlCoerce, caller);
    return type(value) == xltypeNum ? h2p(value.val.num) : nullptr;
}

}  // namespace zam
