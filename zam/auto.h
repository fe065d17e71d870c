// What an add-in can have done when Excel opens, closes, adds or removes it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "zam/oper.h"

namespace zam {

// The moments at which hooks run. `Open` and `RemoveBefore` come before the records are registered or
// unregistered, `OpenAfter` and `Remove` afterwards. Those ending in 12 surround the `XLOPER12` records.
struct Open;
struct OpenAfter;
struct Close;
struct Add;
struct Remove;
struct RemoveBefore;
struct Open12;
struct OpenAfter12;
struct Close12;
struct Add12;
struct Remove12;
struct RemoveBefore12;

// The events to which a command can be bound.
struct Data;
struct Doubleclick;
struct Entry;
struct Key;
struct Recalc;
struct Sheet;
struct Time;
struct Window;

/// Gives 0 for failure.
using Hook = std::function<int()>;

namespace detail {
int call_hooks(std::span<const Hook> hooks);
int bind(std::span<const OPER> entries) noexcept;
int unbind(std::span<const OPER> entries) noexcept;
}  // namespace detail

/// A static `Auto<E>` adds a hook for the moment E.
template <class E>
class Auto {
public:
    explicit Auto(Hook hook) { List().push_back(std::move(hook)); }

    /// Runs the hooks in order, up to the first that fails. Gives the last result, or 1 without hooks.
    static int Call() { return detail::call_hooks(List()); }

private:
    static std::vector<Hook>& List() {
        static std::vector<Hook> hooks;
        return hooks;
    }
};

/// A static `On<E>` binds a command to the event E while the add-in is open.
template <class E>
class On {
public:
    /// `key` as Excel's ON.KEY takes it, with ^ for Ctrl and + for Shift; `macro` a command's Excel name.
    On(const char* key, const char* macro) {
        static_assert(std::is_same_v<E, Key>);
        OPER entry = xlcOnKey;
        entry.push_back(key);
        entry.push_back(macro);
        List().push_back(std::move(entry));
    }

    /// Each entry is an array: the number of the Excel command that makes the binding, then its arguments.
    static std::vector<OPER>& List() {
        static std::vector<OPER> entries;
        return entries;
    }

    /// These make and remove the bindings. A failure is shown as an Error alert, and gives 0.
    static int Open() noexcept { return detail::bind(List()); }
    static int Close() noexcept { return detail::unbind(List()); }
};

}  // namespace zam
