#pragma once

#include <cstdint>
#include <vector>

#include "zam/oper.h"

namespace zam {

/// The places in a register array, which are those of the arguments of `xlfRegister`.
namespace arg {
enum : std::size_t {
    module_text,
    procedure,
    type_text,
    function_text,
    argument_text,
    macro_type,
    category,
    shortcut_text,
    help_topic,
    function_help,
    first_argument_help,
};
}  // namespace arg

/// Macro types. A documentation record describes a category, and Excel never sees it.
inline constexpr int function_record = 1, command_record = 2, documentation_record = -1;

/// What the paste commands need to know of an argument.
template <class X>
struct XArgDesc {
    XOPER<X> name;
    XOPER<X> default_value;
};
using ArgDesc = XArgDesc<XLOPER>;

/// A worksheet function described in one step. `category` and `function_help` may be null.
struct ArgsRecord {
    const char* procedure;
    const char* type_text;
    const char* function_text;
    const char* argument_text;
    const char* category = nullptr;
    const char* function_help = nullptr;
    std::int32_t argument_help_count = 0;
    const char* const* argument_helps = nullptr;
    std::int32_t wants_help_id = 0;
};

/// The registration record of a worksheet function or command.
///
///     Args("B", "?zam_half_life", "HALF.LIFE").Arg("B", "Rate", "is the rate of decay.").Category("Physics")
///
/// Type codes: B double, J 32-bit integer, H unsigned 16-bit integer, K `_FP*`, P `XLOPER*`, Q `XLOPER12*`.
/// The digits 1 and 2 are left out of the type text, which lets "B2" mark a handle for the reader.
template <class X>
class XArgs {
public:
    /// A worksheet function with a result of that type, exported as `procedure`.
    XArgs(const char* type, const char* procedure, const char* function_text);
    /// A command.
    XArgs(const char* procedure, const char* function_text);
    /// The documentation of a category.
    explicit XArgs(const char* category);
    explicit XArgs(const ArgsRecord& record);

    /// Adds an argument. By convention an optional one has a name that begins with "_".
    XArgs& Arg(const char* type, const char* name, const char* help, XOPER<X> default_value = {});
    /// After the arguments: lets the function read its own cell, as one that makes a handle must.
    XArgs& ReadsCaller() { return AppendType("#"); }
    /// After the arguments: has Excel call the function at every recalculation.
    XArgs& Volatile() { return AppendType("!"); }
    XArgs& Category(const char* category);
    XArgs& FunctionHelp(const char* help);
    /// Gives the record a help id, and with that a help topic. The texts are not stored.
    XArgs& Documentation(const char* text = nullptr, const char* text2 = nullptr);
    XArgs& AppendType(const char* type);

    /// Descriptor 0 is the result's. A command has none.
    const XArgDesc<X>& Arg(std::uint16_t i) const;
    std::uint16_t ArgCount() const noexcept { return static_cast<std::uint16_t>(descriptors_.size()); }

    /// The register array.
    std::uint16_t size() const noexcept { return static_cast<std::uint16_t>(array_.size()); }
    XOPER<X>& operator[](std::size_t i) { return index(array_, i); }
    const XOPER<X>& operator[](std::size_t i) const { return index(array_, i); }

    /// 0 if the record has none.
    std::uint32_t HelpId() const noexcept { return help_id_; }
    bool IsFunction() const { return (*this)[arg::macro_type] == function_record; }
    bool IsCommand() const { return (*this)[arg::macro_type] == command_record; }

    /// The `size()` arguments for `xlfRegister`, valid until the next call. Fills in the help topic.
    X** pointers();

private:
    std::vector<XArgDesc<X>> descriptors_;
    XOPER<X> array_;
    std::uint32_t help_id_ = 0;
};

/// Element `i` of the register array.
template <class X>
XOPER<X>& index(XArgs<X>& args, std::size_t i) {
    return args[i];
}

template <class X>
const XOPER<X>& index(const XArgs<X>& args, std::size_t i) {
    return args[i];
}

extern template class XArgs<XLOPER>;
extern template class XArgs<XLOPER12>;

using Args = XArgs<XLOPER>;
using Args12 = XArgs<XLOPER12>;

}  // namespace zam
