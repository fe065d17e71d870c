/*
 * Runs an add-in and answers its callbacks. A cell's text is parsed, evaluated and passed to a
 * registered function: a Frame turns the values into machine words, invoke makes the call, and
 * result_of turns the word that comes back into a Value. A callback made meanwhile arrives in
 * call_back through the_excel, and answer checks it against the current role before a service sees
 * it. Turn sets that role and the calling range for a scope, so calls can nest. Broken rules are
 * collected in faults_, while an exception raised in a callback waits in failure_ until the add-in
 * has returned.
 */
#include "host/excel.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "host/services.h"

namespace host {
namespace {

Excel* the_excel = nullptr;

/// Gives a variable a value until the end of the scope.
template <class T>
class Override {
public:
    // The old value is saved in the same step that sets the new one. The destructor puts it back
    // even when an exception ends the scope.
    Override(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, value)) {}
    Override(const Override&) = delete;
    ~Override() { variable_ = saved_; }

private:
    T& variable_;
    T saved_;
};

loader::Word word_of(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

template <class T>
T* pointer_in(loader::Word word) {
    // std::get throws if the word holds a double, so a caller must know from the type letter which
    // kind it has.
    return reinterpret_cast<T*>(std::get<std::uintptr_t>(word));
}

int int_in(loader::Word word) {
    // Keeps the low 32 bits, read as signed: 0xFFFFFFFF becomes -1.
    return static_cast<int>(std::get<std::uintptr_t>(word));
}

template <class X>
std::string for_variant(std::string entry_point) {
    return std::is_same_v<X, XLOPER12> ? entry_point + "12" : entry_point;
}

// Both corners belong to an area, hence <= throughout. A1:B2 and B2:C3 overlap, as they share B2.
bool overlap(Area a, Area b) {
    return a.first.row <= b.last.row && b.first.row <= a.last.row && a.first.column <= b.last.column &&
           b.first.column <= a.last.column;
}

}  // namespace

/// The arguments of one call into the add-in, and the memory behind them.
class Excel::Frame {
public:
    /// Converts `value` as the type letter says. Throws the `XlError` that the cell shows if it cannot.
    void push(char type, const Value& value) {
        // A letter that is not listed gives the same error as a value that cannot be converted.
        // For K, a single value becomes an array of one row and one column.
        switch (type) {
        case 'B': return words.push_back(number(value));
        case 'H': return words.push_back(integer<std::uint16_t>(value));
        case 'J': return words.push_back(integer<std::int32_t>(value));
        case 'K': return push_array(value.as<Array>() ? *value.as<Array>() : Array{1, 1, {value}});
        case 'P': return push_record<XLOPER>(value);
        case 'Q': return push_record<XLOPER12>(value);
        default: throw xlerrValue;
        }
    }

    template <class X>
    void push_record(const Value& value) {
        // The record is lent from the frame's own loans_, not from Excel's, so arguments do not
        // show up in faults() as values that were never freed.
        keep(std::make_shared<X>(loans_.lend<X>(value)));
    }

    // In the order of the pushes. Many of them point into blocks_, so the frame must outlive the
    // call and the reading of its result, which may point at an argument.
    std::vector<loader::Word> words;

private:
    static double number(const Value& value) {
        if (const auto result = to_number(value)) return *result;
        throw xlerrValue;
    }

    template <class T>
    static std::uintptr_t integer(const Value& value) {
        const double n = std::trunc(number(value));
        // Truncation comes first, so 65535.9 still fits 16 bits as 65535, while 65536 gives
        // xlerrNum. Written as a negation, the test also turns away NaN, for which both
        // comparisons are false.
        if (!(n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())) throw xlerrNum;
        return static_cast<std::uintptr_t>(static_cast<T>(n));
    }

    // Lays the array out as an _FP: two 16-bit counts at the start, then the elements from byte 8
    // on. The counts take up the first double, so an array of 2 x 3 needs 7 doubles. The limit on
    // rows and columns keeps the counts from wrapping.
    void push_array(const Array& array) {
        if (array.rows > 0xFFFF || array.columns > 0xFFFF) throw xlerrValue;

        const std::shared_ptr<double[]> block(new double[1 + array.elements.size()]);
        const std::uint16_t shape[] = {std::uint16_t(array.rows), std::uint16_t(array.columns)};
        std::memcpy(block.get(), shape, sizeof shape);
        for (double* next = block.get() + 1; const Value& element : array.elements) {
            // Text and booleans are refused here, before number could convert them.
            if (element.as<std::string>() || element.as<bool>()) throw xlerrValue;
            *next++ = number(element);
        }
        keep(block);
    }

    void keep(std::shared_ptr<void> block) {
        // The address must be taken before the move, which leaves `block` empty. Moving the
        // pointer does not move the memory, so the word stays valid.
        words.push_back(word_of(block.get()));
        blocks_.push_back(std::move(block));
    }

    Loans loans_;
    std::vector<std::shared_ptr<void>> blocks_;
};

// The former role and caller are kept here and put back by the destructor, so Turns must end in
// the reverse order of their start, as scopes do. Without a caller argument, the calling range is
// cleared for the time being.
Excel::Turn::Turn(Excel& excel, Role role, std::optional<Area> caller)
    : excel_(excel), role_(std::exchange(excel.role_, role)), caller_(std::exchange(excel.caller_, caller)) {}

Excel::Turn::~Turn() {
    excel_.role_ = role_;
    excel_.caller_ = caller_;
}

Excel::Excel() {
    the_excel = this;
    loader::answer_message_boxes(GetModuleHandleA(nullptr), message_box);
}

Excel::~Excel() {
    // Comes before the_excel is cleared, since a callback made while the add-in unloads goes
    // through that pointer.
    unload();
    the_excel = nullptr;
}

bool Excel::load(const std::string& file) {
    unload();
    const Turn turn(*this, Role::none);
    // Set before loading, so that it is already in place for whatever the add-in runs as it loads.
    // It keeps the new name even if loading fails.
    path = file;
    add_in_ = loader::load(file);
    if (add_in_) loader::answer_message_boxes(add_in_, message_box);
    return add_in_ != nullptr;
}

void Excel::unload() {
    const Turn turn(*this, Role::none);
    // The registrations hold pointers into the add-in, which mean nothing once it is gone.
    registrations.clear();
    if (add_in_) loader::unload(std::exchange(add_in_, nullptr));
}

std::vector<std::string> Excel::faults() const {
    auto all = faults_;
    // Added to a copy, not to faults_: a value that is handed back later is no longer reported by
    // the next call.
    if (loans_.count() > 0) all.push_back(std::to_string(loans_.count()) + " value(s) never went to xlFree");
    return all;
}

// Calls into the add-in.

loader::Word Excel::invoke(void* function, std::span<const loader::Word> arguments, bool returns_double) {
    // The lambda limits the Override to the call itself, so the flag is back to its former value
    // before anything below can throw.
    const auto outcome = [&] {
        const Override control(add_in_has_control_, true);
        return loader::call(function, arguments, returns_double);
    }();
    if (!outcome.stack_is_balanced) faults_.push_back("an export left the stack off balance");
    // The exchange empties failure_, so one failure is thrown once. If a callback had itself
    // called the add-in, the inner invoke throws into the outer call_back, which stores the
    // exception again for the outer invoke.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return outcome.result;
}

void* Excel::entry_point(const std::string& name) const {
    void* function = add_in_ ? loader::find(add_in_, name) : nullptr;
    if (!function) throw std::runtime_error("the add-in does not export " + name);
    return function;
}

int Excel::call_entry(const std::string& name) {
    const Turn turn(*this, Role::command);
    return int_in(invoke(entry_point(name), {}));
}

template <class X>
Value Excel::auto_register(const Value& name) {
    const Turn turn(*this, Role::command);
    Frame frame;
    frame.push_record<X>(name);
    return take_result<X>(invoke(entry_point(for_variant<X>("xlAutoRegister")), frame.words));
}
// The template's body is in this file, so the two variants are instantiated here for callers
// elsewhere to link to.
template Value Excel::auto_register<XLOPER>(const Value&);
template Value Excel::auto_register<XLOPER12>(const Value&);

template <class X>
Value Excel::take_result(loader::Word word) {
    X* record = pointer_in<X>(word);
    if (!record) return xlerrNum;

    // The record must be read before it is given back below, as its memory may then be gone.
    const Value value = read(record);
    if (record->xltype & xlbitDLLFree) {
        // xlAutoFree gets a lower role than the function had, and no caller. If both bits are set,
        // this branch wins.
        const Turn turn(*this, Role::auto_free);
        invoke(entry_point(for_variant<X>("xlAutoFree")), {&word, 1});
    } else if (record->xltype & xlbitXLFree && !loans_.take_back(*record)) {
        faults_.push_back("a result marked xlbitXLFree was not on loan");
    }
    return value;
}

Value Excel::result_of(char type, loader::Word word) {
    switch (type) {
    case 'B': return std::isfinite(std::get<double>(word)) ? Value(std::get<double>(word)) : Value(xlerrNum);
    // Just the low 16 bits count: 0x12340005 gives 5.
    case 'H': return int_in(word) & 0xFFFF;
    case 'J': return int_in(word);
    case 'P': return take_result<XLOPER>(word);
    case 'Q': return take_result<XLOPER12>(word);
    case 'K': {
        const _FP* array = pointer_in<_FP>(word);
        if (!array) return xlerrNum;
        const double* elements = array->array;
        const int count = array->rows * array->columns;
        // A single element becomes a plain number, and takes the check for infinity and NaN in
        // case B with it.
        if (count == 1) return result_of('B', elements[0]);
        return Array{array->rows, array->columns, {elements, elements + count}};
    }
    default: return xlerrValue;
    }
}

Value Excel::call_registered(const Registration& function, std::span<const Value> arguments) {
    // The first letter is the result's and the rest are the arguments', up to the first # or !.
    // "QJB#" leaves "QJB", which takes at most two arguments. An empty text is caught by the next
    // line, before types[0] is read.
    const std::string types = function.type_text.substr(0, function.type_text.find_first_of("#!"));
    if (arguments.size() >= types.size()) return xlerrValue;

    Frame frame;
    try {
        for (std::size_t i = 1; i < types.size(); ++i) {
            // References are resolved here, before the Turn below, and so by the rules of the role
            // that makes this call. Arguments left out at the end become Missing.
            frame.push(types[i], i <= arguments.size() ? dereference(arguments[i - 1]) : Missing{});
        }
    } catch (XlError error) {
        return error;
    }
    const bool is_macro = function.type_text.find('#') != std::string::npos;
    // The caller is handed on, because a Turn would otherwise clear it and dereference could not
    // tell when the function reads its own cell.
    const Turn turn(*this, is_macro ? Role::macro_function : Role::function, caller_);
    return result_of(types[0], invoke(function.function, frame.words, types[0] == 'B'));
}

// Ignores case and gives the first match. The pointer is good until registrations changes.
const Registration* Excel::registered(std::string_view name) const {
    const auto found =
        std::ranges::find(registrations, upper(name), [](const auto& r) { return upper(r.name); });
    return found == registrations.end() ? nullptr : &*found;
}

// What a user does.

Value Excel::call(std::string_view function, std::span<const Value> arguments) {
    // A registered function hides a built-in one of the same name, but a command does not.
    if (const Registration* found = registered(function); found && !found->is_command) {
        return call_registered(*found, arguments);
    }
    const Service* built_in = find_service(upper(function));
    if (!built_in) return xlerrName;
    try {
        return (*built_in)(*this, arguments);
    } catch (const Refusal&) {
        return xlerrValue;
    }
}

Value Excel::evaluate(const Expression& expression) {
    if (expression.kind == Expression::Kind::name) {
        // A name on the sheet comes before a registered one. The latter gives its id, for commands
        // too.
        if (const auto area = sheet.named(expression.name)) return *area;
        const Registration* found = registered(expression.name);
        return found ? Value(found->id) : Value(xlerrName);
    }
    if (expression.kind != Expression::Kind::call) return expression.value;

    std::vector<Value> arguments;
    // A reference stays an Area here; call_registered resolves it, while a built-in receives the
    // Area itself.
    for (const Expression& argument : expression.arguments) arguments.push_back(evaluate(argument));
    return call(expression.name, arguments);
}

void Excel::enter(Area area, std::string_view text) {
    Expression expression = parse(text);
    // "=5" is a constant too, so the cell keeps 5 and no formula.
    if (expression.kind == Expression::Kind::constant) return sheet.set(area, expression.value);
    enter({(text.starts_with('=') ? "" : "=") + std::string(text), std::move(expression), area});
}

// Takes a copy, since calculate passes the formula stored in a cell that set is about to
// overwrite.
void Excel::enter(Formula formula) {
    const Turn turn(*this, Role::none, formula.area);
    sheet.set(formula.area, dereference(evaluate(formula.expression)), formula);
}

void Excel::calculate(Area area) {
    for (const Cell cell : area.cells()) {
        const auto& formula = sheet.at(cell).formula;
        // A formula over several cells is entered once, from its first cell. If that cell lies
        // outside the given area, the formula is not calculated.
        if (formula && formula->area.first == cell) enter(*formula);
    }
}

int Excel::run(std::string_view command) {
    const Registration* found = registered(command);
    if (!found || !found->is_command) throw std::runtime_error("there is no command " + std::string(command));
    const Turn turn(*this, Role::command);
    return int_in(invoke(found->function, {}));
}

int Excel::press(std::string_view key) {
    // The keys of the map must be in upper case to be found.
    const auto found = keys.find(upper(key));
    if (found == keys.end()) throw std::runtime_error("no command is bound to " + std::string(key));
    return run(found->second);
}

// Calls from the add-in.

Value Excel::dereference(const Value& value) const {
    const auto* area = value.as<Area>();
    if (!area) return value;
    // Applies to plain functions alone. One called from B2 may not read A1:B3, but a macro
    // function may.
    if (role_ == Role::function && caller_ && overlap(*area, *caller_)) throw Refusal{xlretUncalced};
    return sheet.value(*area);
}

void Excel::require(Role needed, int xlfn) {
    // Relies on the order in which Role lists its values.
    if (role_ >= needed) return;
    faults_.push_back("Excel's function " + std::to_string(xlfn) + " was called where it is not allowed");
    throw Refusal{xlretInvXlfn};
}

template <class X>
Reply Excel::answer(int xlfn, std::span<X*> records) {
    const Service* service = find_service(xlfn);
    std::vector<Value> arguments;
    // The values are freed before intercept is asked, and it is shown no arguments for xlFree. For
    // other calls the order is permission, intercept, service.
    if (xlfn == xlFree) {
        require(Role::auto_free, xlfn);
        for (X* record : records) {
            if (!loans_.take_back(*record)) faults_.push_back("xlFree was given a value that is not on loan");
        }
    } else {
        require(service ? service->role : Role::function, xlfn);
        for (const X* record : records) arguments.push_back(read(record));
    }

    if (const auto reply = intercept ? intercept(xlfn, arguments) : std::nullopt) return *reply;
    if (xlfn == xlFree) return {xlretSuccess, std::nullopt};
    if (!service) throw Refusal{xlretInvXlfn};
    return {xlretSuccess, (*service)(*this, arguments)};
}

template <class X>
int Excel::call_back(int xlfn, X* result, int count, X* arguments[]) noexcept {
    const Override control(add_in_has_control_, false);
    // The result starts out as xlerrValue, the default in Reply, so a call that is refused or
    // fails writes that error to the add-in's record.
    Reply reply{xlretInvCount};
    try {
        // The count must be checked before the span is made from it. 31 arguments are too many for
        // XLOPER but not for XLOPER12.
        if (count >= 0 && count <= (std::is_same_v<X, XLOPER> ? 30 : 255)) {
            reply = answer(xlfn, std::span(arguments, count));
        }
    } catch (const Refusal& refusal) {
        reply.code = refusal.code;
    } catch (const std::exception&) {
        // The exception must not pass through the add-in's own frames, so it is kept for invoke
        // and the add-in just sees xlretAbort.
        failure_ = std::current_exception();
        reply.code = xlretAbort;
    }
    // Lent from Excel's loans_, whose count faults() reports.
    if (result && reply.result) *result = loans_.lend<X>(*reply.result, reference_type);
    return reply.code;
}

int WINAPI Excel::message_box(HWND, const char* text, const char* caption, UINT style) {
    const Override control(the_excel->add_in_has_control_, false);
    return the_excel->on_alert({caption, text, style});
}

}  // namespace host

// The program exports these. The first two serve the stand-in call library.

extern "C" int WINAPI StandInVersion() {
    return host::the_excel->version;
}

extern "C" int WINAPI StandInCallBack(int xlfn, XLOPER* result, int count, XLOPER* arguments[]) {
    return host::the_excel->call_back(xlfn, result, count, arguments);
}

// Takes the result last, where StandInCallBack has it second.
extern "C" int WINAPI MdCallBack12(int xlfn, int count, XLOPER12* arguments[], XLOPER12* result) {
    return host::the_excel->call_back(xlfn, result, count, arguments);
}
