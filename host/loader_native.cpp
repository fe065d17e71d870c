#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <tuple>

#include "host/loader.h"

namespace host::loader {
namespace {

/// On x86-64, integers and doubles travel in separate registers, so one signature fits any order of them.
template <class Result>
Result call_as(void* function, std::span<const Word> arguments) {
    std::array<std::uintptr_t, 6> integers{};
    std::array<double, 8> doubles{};
    std::size_t next_integer = 0, next_double = 0;
    for (const Word& argument : arguments) {
        if (const auto* number = std::get_if<double>(&argument)) {
            doubles.at(next_double++) = *number;
        } else {
            integers.at(next_integer++) = std::get<std::uintptr_t>(argument);
        }
    }
    return std::apply(
        [&](auto... all) { return reinterpret_cast<Result (*)(decltype(all)...)>(function)(all...); },
        std::tuple_cat(integers, doubles));
}

}  // namespace

HMODULE load(const std::string& path) {
    return dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void unload(HMODULE add_in) {
    dlclose(add_in);
}

void* find(HMODULE add_in, const std::string& name) {
    // "?f" and "_f@8" both name the function f, to which ZAMEXPORT has exported a pointer.
    std::string function = name.substr(0, name.find('@'));
    if (function.starts_with('?') || function.starts_with('_')) function.erase(0, 1);
    const auto* pointer = static_cast<void**>(dlsym(add_in, ("export_" + function).c_str()));
    return pointer ? *pointer : nullptr;
}

Outcome call(void* function, std::span<const Word> arguments, bool returns_double) {
    if (returns_double) return {call_as<double>(function, arguments), true};
    return {call_as<std::uintptr_t>(function, arguments), true};
}

void answer_message_boxes(HMODULE, decltype(&MessageBoxA) handler) {
    message_box_handler = handler;
}

void use_empty_registry() {}  // Here it never outlasts the process.

void use_plain_newlines() {}

}  // namespace host::loader
