#pragma once

/// Exports the `extern "C" WINAPI` function `function` from the add-in under exactly `name`.
///
/// `bytes` is what its arguments take on the stack: 8 for a double, 4 for anything else. The link fails if
/// it is wrong. The native test build exports a pointer instead, where the stand-in Excel looks for it.
#ifdef _WIN32
#define ZAMEXPORT(name, function, bytes) \
    asm(".section .drectve\n.ascii \" -export:\\\"" name "\\\"=" #function "@" #bytes "\"\n.text")
#else
#define ZAMEXPORT(name, function, bytes) \
    extern "C" [[gnu::visibility("default")]] const auto export_##function = &function
#endif
