/*
 * Composes the message for a failed check and throws it. The macros call ensure_failed, which has
 * function_name shorten the compiler's signature: qualified_name cuts out the name, then replace
 * fills in the template argument.
 */
#include "zam/ensure.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace zam {
namespace {

constexpr auto npos = std::string_view::npos;

/// What stands between the result type and the parameters. For a lambda that is the enclosing function.
std::string_view qualified_name(std::string_view signature) {
    std::size_t begin = 0;
    int depth = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        // Spaces and parentheses inside template arguments do not count. In "std::map<int, int>
        // f(int)" the space after the comma is at depth 1, so begin ends up at f.
        depth += (c == '<') - (c == '>');
        if (depth == 0 && c == ' ') begin = i + 1;
        if (depth == 0 && c == '(') return signature.substr(begin, i - begin);
    }
    return signature;
}

void replace(std::string& text, std::string_view from, std::string_view to) {
    if (const auto at = text.find(from); at != npos) text.replace(at, from.size(), to);
}

/// Turns GCC's "void XOPER<X>::append(const char*) [with X = xloper]" into "XOPER<struct xloper>::append".
std::string function_name(std::string_view signature) {
    std::string name(qualified_name(signature));
    constexpr std::string_view binding = " X = ";
    if (const auto at = signature.find(binding); at != npos) {
        const auto rest = signature.substr(at + binding.size());
        // The binding ends at a semicolon if more follow, otherwise at the bracket: "[with X =
        // xloper; T = int]" gives "<xloper>".
        replace(name, "<X>", '<' + std::string(rest.substr(0, rest.find_first_of(";]"))) + '>');
    }
    // This has to follow the step above, which is what puts xloper between the angle brackets.
    replace(name, "<xloper", "<struct xloper");
    replace(name, "operator[]", "operator []");
    return name;
}

}  // namespace

void ensure_failed(const char* condition, std::source_location where) {
    throw std::runtime_error(std::string("file: ") + where.file_name() +
                             "\nline: " + std::to_string(where.line()) +
                             "\nfunction: " + function_name(where.function_name()) +  //
                             "\nensure: \"" + condition + "\" failed");
}

}  // namespace zam
