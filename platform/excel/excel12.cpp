// The XLOPER12 entries, which go straight to a callback of the host process.
#include <array>
#include <cstdarg>

#include "platform/excel/xlcall.h"

namespace {

// Read afresh on every call, so a host may hand its callback over late.
Excel12Callback handed_over = nullptr;

Excel12Callback callback() {
    // Looked up once, at the first call, and the answer is kept even if it is null. An exported
    // callback takes precedence over one handed over.
    static const auto exported = reinterpret_cast<Excel12Callback>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "MdCallBack12")));
    return exported ? exported : handed_over;
}

}  // namespace

extern "C" void WINAPI SetExcel12EntryPt(Excel12Callback callback) {
    handed_over = callback;
}

extern "C" int WINAPI Excel12v(int xlfn, XLOPER12* result, int count, XLOPER12* arguments[]) {
    const auto host = callback();
    // The callback takes the result last, so the arguments change places here.
    return host ? host(xlfn, count, arguments, result) : xlretFailed;
}

extern "C" int Excel12(int xlfn, XLOPER12* result, int count, ...) {
    std::array<XLOPER12*, 255> arguments{};
    // Has to come before the first va_arg, since the loop relies on the count fitting the array.
    if (count < 0 || count > std::ssize(arguments)) return xlretInvCount;

    std::va_list list;
    va_start(list, count);
    for (int i = 0; i < count; ++i) arguments[i] = va_arg(list, XLOPER12*);
    va_end(list);
    return Excel12v(xlfn, result, count, arguments.data());
}
