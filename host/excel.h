#pragma once

#include <exception>
#include <functional>
#include <span>

#include "host/loader.h"
#include "host/records.h"
#include "host/sheet.h"

namespace host {

/// As what the add-in is running. Each role may call all that the ones before it may.
enum class Role { none, auto_free, function, macro_function, command };

/// A message box, or Excel's own ALERT, which has the caption "ALERT".
struct Alert {
    std::string caption, text;
    UINT style = 0;
};

struct Registration {
    double id;
    std::string procedure, type_text, name;
    bool is_command;
    void* function;
    std::vector<Value> arguments;  ///< All that REGISTER was given.
};

/// An answer in Excel's place. Without a result, the add-in's record is left as it is.
struct Reply {
    int code;
    std::optional<Value> result = xlerrValue;
};

/// A stand-in for Excel: enough of it to run one add-in, and strict about the rules of the C API.
/// The callbacks have no context, so there can be only one at a time.
class Excel {
public:
    /// While one lives, callbacks come from that role and that calling range.
    class Turn {
    public:
        Turn(Excel& excel, Role role, std::optional<Area> caller = {});
        Turn(const Turn&) = delete;
        ~Turn();

    private:
        Excel& excel_;
        Role role_;
        std::optional<Area> caller_;
    };

    Excel();
    Excel(const Excel&) = delete;
    ~Excel();

    // The add-in.

    bool load(const std::string& file);
    void unload();
    HMODULE add_in() const { return add_in_; }

    /// Calls `xlAutoOpen`, `xlAutoClose`, `xlAutoAdd` or `xlAutoRemove`.
    int call_entry(const std::string& name);

    /// Calls `xlAutoRegister` or `xlAutoRegister12`.
    template <class X>
    Value auto_register(const Value& name);

    /// Whether the add-in's code is running, rather than ours on its behalf.
    bool add_in_has_control() const { return add_in_has_control_; }

    /// Every rule that the add-in has broken so far, a value that it has not handed back included.
    std::vector<std::string> faults() const;

    // What a user does. These throw `std::runtime_error` for what a user could not do.

    /// Enters a constant or a formula, and calculates it. A range takes an array result.
    void enter(Area area, std::string_view text);
    void enter(Formula formula);
    void calculate(Area area);
    int run(std::string_view command);
    int press(std::string_view key);

    /// Calls a built-in or registered worksheet function.
    Value call(std::string_view function, std::span<const Value> arguments);
    Value evaluate(const Expression& expression);

    // What the add-in's callbacks see and change.

    template <class X>
    int call_back(int xlfn, X* result, int count, X* arguments[]) noexcept;

    /// The values behind a reference; any other value as it is.
    Value dereference(const Value& value) const;
    const Registration* registered(std::string_view name) const;
    std::optional<Area> caller() const { return caller_; }

    Sheet sheet;
    std::string path;  ///< What `xlGetName` answers.
    int version = 0x0C00;
    unsigned reference_type = xltypeRef;  ///< Of a callback's result. Excel may as well give `xltypeSRef`.
    bool screen_updating = true;
    std::vector<Registration> registrations;
    std::map<std::string, std::string> keys;

    /// Sees every alert, and gives the button that closes it.
    std::function<int(const Alert&)> on_alert = [](const Alert&) { return IDOK; };

    /// The check boxes that the user leaves ticked before pressing OK in a dialog. Without them, Cancel.
    std::optional<std::set<std::string>> ticks;

    /// Sees every permitted callback first, and may answer it. `xlFree` frees whatever the answer is.
    std::function<std::optional<Reply>(int xlfn, std::span<const Value> arguments)> intercept;

private:
    class Frame;

    static int WINAPI message_box(HWND, const char* text, const char* caption, UINT style);

    loader::Word invoke(void* function, std::span<const loader::Word> arguments, bool returns_double = false);
    void* entry_point(const std::string& name) const;
    Value call_registered(const Registration& function, std::span<const Value> arguments);
    Value result_of(char type, loader::Word word);
    template <class X>
    Value take_result(loader::Word word);
    template <class X>
    Reply answer(int xlfn, std::span<X*> records);
    void require(Role needed, int xlfn);

    HMODULE add_in_ = nullptr;
    bool add_in_has_control_ = false;
    Role role_ = Role::none;
    std::optional<Area> caller_;
    Loans loans_;
    std::vector<std::string> faults_;
    /// Our own, in a callback. It is thrown again once the add-in has returned.
    std::exception_ptr failure_;
};

}  // namespace host
