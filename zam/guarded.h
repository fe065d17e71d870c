// The boundary that no exception crosses. One that did would end Excel, and the user's unsaved work with it.
#pragma once

#include <exception>
#include <limits>
#include <type_traits>

#include "zam/alert.h"

namespace zam {

/// The failure result of a function that returns a double. Excel shows it as #NUM!.
inline constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

/// Tells the user of a failure. The exception is null if it is not one of the standard hierarchy.
using Reporter = void (*)(const std::exception* e);

inline const char* text_of(const std::exception* e, const char* unknown = "unknown exception") noexcept {
    return e ? e->what() : unknown;
}

inline void report_error(const std::exception* e) noexcept {
    alert_error(text_of(e));
}

/// Gives what `body` returns. If it throws, reports that and gives `failure`.
template <class Body, class Result = std::invoke_result_t<Body>>
Result guarded(std::type_identity_t<Result> failure, Body body, Reporter report = report_error) noexcept {
    try {
        try {
            return body();
        } catch (const std::exception& e) {
            report(&e);
        } catch (...) {
            report(nullptr);
        }
    } catch (...) {
        // Reporting failed as well. The result is all that is left to tell of it.
    }
    return failure;
}

}  // namespace zam
