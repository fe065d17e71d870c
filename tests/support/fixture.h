#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/excel.h"

namespace host {
void PrintTo(const Value& value, std::ostream* out);
}

using host::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Variants = testing::Types<XLOPER, XLOPER12>;

/// The text of what `action` throws; empty if it returns.
std::string failure_of(const std::function<void()>& action);
#define FAILURE_OF(...) failure_of([&] { __VA_ARGS__; })

/// Matches the text of a failed `ensure`, from its function on.
testing::Matcher<std::string> Ensures(const std::string& function, const std::string& condition);

/// "struct xloper" or "struct xloper12" in angle brackets, as an `ensure` text has it.
template <class X>
const std::string of = std::is_same_v<X, XLOPER> ? "<struct xloper>" : "<struct xloper12>";

/// A constant as a formula writes it, such as {1,"a";TRUE,#N/A}.
Value constant(std::string_view text);

/// The alert level in the registry.
std::optional<DWORD> stored_alert_level();
void store_alert_level(std::optional<DWORD> level);

/// A test with a stand-in Excel. It fails if the add-in breaks one of Excel's rules, keeps something that was
/// lent to it, or shows an alert that the test does not look at.
class WithExcel : public testing::Test {
protected:
    WithExcel();
    ~WithExcel() override;

    /// Loads and opens an add-in.
    void open(const std::string& path);

    /// Carries out lines of a sheet file.
    void play(const std::string& lines);

    Value at(std::string_view range) const { return excel.sheet.value(host::parse_area(range)); }
    Value evaluate(std::string_view formula) { return excel.evaluate(host::parse(formula)); }

    /// The alerts since the last call, each as "caption: text".
    std::vector<std::string> alerts() { return std::exchange(alerts_, {}); }

    /// Has every call of `xlfn` answered with `reply` from now on.
    void answer(int xlfn, host::Reply reply);

    host::Excel excel;
    int button = IDOK;  ///< What the user presses in a message box.

private:
    std::vector<std::string> alerts_;
};

/// For tests that call the library directly, as a command of an add-in would.
class InCommand : public WithExcel {
    host::Excel::Turn turn_{excel, host::Role::command};
};
