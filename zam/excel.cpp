/*
 * Turns the return code of a call into Excel into an exception with a readable text; XExcelValue
 * runs check_xlret on the code before it takes ownership of the result.
 */
#include "zam/excel.h"

#include <stdexcept>

namespace zam {
namespace {

const char* describe(int code) {
    switch (code) {
    case xlretAbort: return "Excel returned macro halted";
    case xlretInvXlfn: return "Excel returned invalid function number";
    case xlretInvCount: return "Excel returned invalid number of arguments";
    case xlretInvXloper: return "Excel returned invalid OPER structure";
    case xlretStackOvfl: return "Excel returned stack overflow";
    case xlretFailed: return "Excel returned command failed";
    case xlretUncalced: return "Excel returned uncalced cell";
    case xlretNotThreadSafe: return "Excel returned not allowed during multi-threaded calc";
    case xlretInvAsynchronousContext: return "Excel returned invalid asynchronous function handle";
    case xlretNotClusterSafe: return "Excel returned not supported on cluster";
    default: return "Excel returned an unknown error. This should never happen!";
    }
}

}  // namespace

void check_xlret(int code) {
    // Success is 0 and passes under any mask. With bit 64 cleared from the mask, xlretUncalced
    // (64) passes too, while the other codes still throw.
    if (static_cast<std::uint32_t>(code) & xlret_mask) throw std::runtime_error(describe(code));
}

}  // namespace zam
