#pragma once

#include <source_location>

/// Throws a `std::runtime_error` that names the file, line, function and condition unless `condition` holds.
#define ensure(condition) ensure_as(condition, #condition)

/// As `ensure`, where the condition that the user reads is not the one that the code has to test.
#define ensure_as(condition, text) ((condition) ? void() : ::zam::ensure_failed(text))

namespace zam {

[[noreturn]] void ensure_failed(const char* condition,
                                std::source_location where = std::source_location::current());

}  // namespace zam
