// The stand-in for Excel's call library. It passes every call on to the program that loaded it.
#include <algorithm>
#include <array>
#include <cstdarg>

#include "platform/excel/xlcall.h"

namespace {

template <class Function>
Function host_export(const char* name) {
    // A null module name stands for the program that started the process, not for this library, so
    // that program itself has to export `name`. The lookup is repeated on every call.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

}  // namespace

extern "C" int WINAPI XLCallVer() {
    return host_export<decltype(&XLCallVer)>("StandInVersion")();
}

extern "C" int WINAPI Excel4v(int xlfn, XLOPER* result, int count, XLOPER* arguments[]) {
    return host_export<decltype(&Excel4v)>("StandInCallBack")(xlfn, result, count, arguments);
}

extern "C" int Excel4(int xlfn, XLOPER* result, int count, ...) {
    std::array<XLOPER*, 30> arguments{};
    std::va_list list;
    va_start(list, count);
    // Reads no more pointers than the array holds, and none for a negative count.
    for (int i = 0; i < std::min<int>(count, arguments.size()); ++i) arguments[i] = va_arg(list, XLOPER*);
    va_end(list);
    return Excel4v(xlfn, result, count, arguments.data());
}
