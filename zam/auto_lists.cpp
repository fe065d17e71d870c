/*
 * Runs the hooks of a moment, and makes or removes the event bindings by replaying stored Excel
 * commands.
 */
#include "zam/auto.h"

#include "zam/excel.h"
#include "zam/guarded.h"

namespace zam::detail {
namespace {

// The text is fixed here because that of `std::bad_function_call` differs between standard
// libraries.
struct EmptyHook : std::bad_function_call {
    const char* what() const noexcept override { return "bad function call"; }
};

int command_of(const OPER& entry) {
    return static_cast<int>(static_cast<double>(index(entry, 0)));
}

}  // namespace

int call_hooks(std::span<const Hook> hooks) {
    int result = 1;
    for (const Hook& hook : hooks) {
        if (!hook) throw EmptyHook();
        result = hook();
        if (result == 0) break;
    }
    return result;
}

int bind(std::span<const OPER> entries) noexcept {
    return guarded(0, [&] {
        for (const OPER& e : entries) {
            const int command = command_of(e);
            // The size includes the command number, so a key binding of number, key and macro has
            // size 3. Entries of other sizes than 3 to 5 are passed over.
            switch (e.size()) {
            case 3: Excel(command, index(e, 1), index(e, 2)); break;
            case 4: Excel(command, index(e, 1), index(e, 2), index(e, 3)); break;
            case 5: Excel(command, index(e, 1), index(e, 2), index(e, 3), index(e, 4)); break;
            }
        }
        return 1;
    });
}

int unbind(std::span<const OPER> entries) noexcept {
    return guarded(0, [&] {
        for (const OPER& e : entries) {
            // Without a macro, a command such as ON.KEY gives the key back its normal meaning.
            if (e.size() >= 2) Excel(command_of(e), index(e, 1));
        }
        return 1;
    });
}

}  // namespace zam::detail
