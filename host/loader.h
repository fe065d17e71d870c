// What depends on the platform: loading an add-in, calling into it, and answering its message boxes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace host::loader {

/// An argument or a result in machine terms: an integer or a pointer, or else a double.
using Word = std::variant<std::uintptr_t, double>;

/// Null if the add-in does not load.
HMODULE load(const std::string& path);
void unload(HMODULE add_in);

/// Null if the add-in has no such export.
void* find(HMODULE add_in, const std::string& name);

struct Outcome {
    Word result;
    bool stack_is_balanced;
};

/// Calls an export as harshly as Excel may: on Windows, with a stack that is aligned to 4 bytes only.
Outcome call(void* function, std::span<const Word> arguments, bool returns_double);

/// Has the module's message boxes answered by `handler`, so that none waits for a click.
void answer_message_boxes(HMODULE module, decltype(&MessageBoxA) handler);

/// Windows only: points the module's import of `name`, if it has one, at `replacement`.
void replace_import(HMODULE module, const char* name, void* replacement);

/// Gives this process an empty HKEY_CURRENT_USER of its own, so that no earlier run's settings reach the
/// add-in.
void use_empty_registry();

/// Keeps the standard streams from turning "\n" into "\r\n".
void use_plain_newlines();

}  // namespace host::loader
