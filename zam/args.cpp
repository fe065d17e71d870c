/*
 * Builds the argument array that `xlfRegister` takes for a function or command. The constructors
 * fill the fixed places, and the chained calls then extend the type text, the argument names and
 * the argument helps together. Beside the array runs a list of descriptors with names and default
 * values. `pointers` comes last: it works out the help topic from the add-in's path and lays out
 * the addresses that Excel is given.
 */
#include "zam/args.h"

#include <array>
#include <string>

#include "zam/excel.h"

namespace zam {
namespace {

template <class X>
std::uint32_t djb2(const XOPER<X>& text) {
    // The hash wraps modulo 2^32. The text "A" gives 5381 * 33 + 65 = 177638.
    std::uint32_t hash = 5381;
    for (const auto c : characters(text)) hash = hash * 33 + static_cast<typename traits<X>::xcount>(c);
    return hash;
}

template <class X>
void append(XOPER<X>& to, const char* s) {
    const XOPER<X> piece = text<X>(s);
    const auto added = characters(piece);
    if (!added.empty()) to.append(added.data(), added.size());
}

/// The add-in's path, asked for once. It is a copy: at unload it is too late to call `xlFree`.
template <class X>
XOPER<X>& module_text() {
    static XOPER<X> path = Excel<X>(xlGetName);
    return path;
}

}  // namespace

// The array starts with the places 0 to 9, so the first argument help that is pushed lands in
// place 10, where Excel expects it.
template <class X>
XArgs<X>::XArgs(const char* procedure, const char* function_text) : array_(1, +arg::first_argument_help) {
    (*this)[arg::procedure] = text<X>(procedure);
    (*this)[arg::function_text] = text<X>(function_text);
    (*this)[arg::macro_type] = command_record;
}

template <class X>
XArgs<X>::XArgs(const char* type, const char* procedure, const char* function_text)
    : XArgs(procedure, function_text) {
    // The result's type must come first in the type text: a result B with arguments K and J gives
    // "BKJ".
    AppendType(type);
    (*this)[arg::argument_text] = text<X>("");
    (*this)[arg::macro_type] = function_record;
    descriptors_.push_back({text<X>(function_text), {}});
}

// This array ends at the category, place 6, so the later places, such as the help topic, don't
// exist here.
template <class X>
XArgs<X>::XArgs(const char* category) : array_(1, arg::category + 1) {
    (*this)[arg::macro_type] = documentation_record;
    Category(category);
    help_id_ = djb2((*this)[arg::category]);
}

template <class X>
XArgs<X>::XArgs(const ArgsRecord& record) : XArgs(record.type_text, record.procedure, record.function_text) {
    (*this)[arg::argument_text] = text<X>(record.argument_text);
    Category(record.category);
    FunctionHelp(record.function_help);
    // The helps go straight into the array and no descriptors are added, so `ArgCount()` stays 1
    // for such a record.
    for (int i = 0; i < record.argument_help_count; ++i) array_.push_back(text<X>(record.argument_helps[i]));
    if (record.wants_help_id) Documentation();
}

template <class X>
XArgs<X>& XArgs<X>::Arg(const char* type, const char* name, const char* help, XOPER<X> default_value) {
    AppendType(type);
    XOPER<X>& names = (*this)[arg::argument_text];
    // The separator goes in only once there is a name: `x` and then `_incr` give "x, _incr".
    if (static_cast<double>(names) != 0) append(names, ", ");
    append(names, name);
    array_.push_back(text<X>(help));
    descriptors_.push_back({text<X>(name), std::move(default_value)});
    return *this;
}

template <class X>
XArgs<X>& XArgs<X>::Category(const char* category) {
    (*this)[arg::category] = text<X>(category);
    return *this;
}

template <class X>
XArgs<X>& XArgs<X>::FunctionHelp(const char* help) {
    (*this)[arg::function_help] = text<X>(help);
    return *this;
}

template <class X>
XArgs<X>& XArgs<X>::Documentation(const char*, const char*) {
    // An id that is already set is kept, such as the one a category record takes from its
    // category.
    if (help_id_ == 0) help_id_ = djb2((*this)[arg::function_text]);
    return *this;
}

template <class X>
XArgs<X>& XArgs<X>::AppendType(const char* type) {
    std::string letters = type ? type : "";
    // "B2" adds just "B", and a null type adds nothing.
    std::erase_if(letters, [](char c) { return c == '1' || c == '2'; });
    append((*this)[arg::type_text], letters.c_str());
    return *this;
}

template <class X>
const XArgDesc<X>& XArgs<X>::Arg(std::uint16_t i) const {
    ensure(i < ArgCount());
    return descriptors_[i];
}

template <class X>
X** XArgs<X>::pointers() {
    ensure(size() < limits<X>::maxargs);
    XOPER<X>& path = module_text<X>();

    if (help_id_ != 0) {
        // C:\add-ins\tesvel.xll has its help in C:\add-ins\tesvel.chm.
        const XOPER<X> search = Excel<X>(xlfSearch, ".?ll", path);
        // Without a match Excel gives an error value, not a number.
        ensure(search.xltype == xltypeNum);
        (*this)[arg::help_topic] =
            Excel<X>(xlfConcatenate, Excel<X>(xlfLeft, path, search), "chm!", help_id_);
    }

    // Shared by all records of the same `X`. Slots past `size()` may still hold pointers of an
    // earlier record, so the caller must pass the count along.
    static std::array<X*, limits<X>::maxargs> slots;
    slots[arg::module_text] = &path;
    for (std::size_t i = 1; i < size(); ++i) slots[i] = &(*this)[i];
    return slots.data();
}

// The member templates are defined in this source file, so other files can link against these two
// instantiations only.
template class XArgs<XLOPER>;
template class XArgs<XLOPER12>;

}  // namespace zam
