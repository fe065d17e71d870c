#include "host/services.h"

#include <cmath>
#include <numbers>

namespace host {
namespace {

using Arguments = std::span<const Value>;

/// Thrown for an argument that will not do, with the result that the function then has.
struct BadArgument {
    XlError error = xlerrValue;
};

template <class T>
const T& need(const Value& value) {
    if (const auto* wanted = value.as<T>()) return *wanted;
    throw BadArgument{value.as<XlError>() ? *value.as<XlError>() : xlerrValue};
}

std::string text(const Excel& excel, const Value& argument) {
    const Value value = excel.dereference(argument);
    return value.as<XlError>() || value.as<Array>() ? need<std::string>(value) : to_text(value);
}

int integer(const Excel& excel, const Value& argument) {
    const auto number = to_number(excel.dereference(argument));
    if (!number || !(std::fabs(*number) < 1e9)) throw BadArgument{};
    return static_cast<int>(*number);
}

// Texts.

Value concatenate(Excel& excel, Arguments a) {
    std::string result;
    for (const Value& piece : a) result += text(excel, piece);
    return result;
}

Value left(Excel& excel, Arguments a) {
    const int count = integer(excel, a[1]);
    return count < 0 ? Value(xlerrValue) : Value(text(excel, a[0]).substr(0, count));
}

Value position(const std::string& wanted, const std::string& within, auto matches) {
    const auto found = std::ranges::search(within, wanted, matches).begin();
    return found == within.end() ? Value(xlerrValue) : Value(static_cast<int>(found - within.begin() + 1));
}

Value find(Excel& excel, Arguments a) {
    return position(text(excel, a[0]), text(excel, a[1]), std::equal_to<>());
}

Value search(Excel& excel, Arguments a) {
    return position(upper(text(excel, a[0])), upper(text(excel, a[1])),
                    [](char c, char pattern) { return c == pattern || pattern == '?'; });
}

Value format(Excel& excel, Arguments a) {
    return text(excel, a[1]) == "@" ? Value(text(excel, a[0])) : Value(xlerrValue);
}

// References and cells.

Value offset(Excel& excel, Arguments a) {
    const Area from = need<Area>(a[0]);
    const Cell first{from.first.row + integer(excel, a[1]), from.first.column + integer(excel, a[2])};
    const int rows = a.size() > 3 ? integer(excel, a[3]) : from.rows();
    const int columns = a.size() > 4 ? integer(excel, a[4]) : from.columns();
    const Area area{first, {first.row + rows - 1, first.column + columns - 1}};
    return area.on_sheet() ? Value(area) : Value(xlerrRef);
}

Value caller(Excel& excel, Arguments) {
    return excel.caller() ? Value(*excel.caller()) : Value(xlerrRef);
}

Value active_cell(Excel& excel, Arguments) {
    return Area{excel.sheet.selection.first, excel.sheet.selection.first};
}

Value relref(Excel&, Arguments a) {
    return r1c1(need<Area>(a[0]), need<Area>(a[1]).first);
}

Value get_cell(Excel& excel, Arguments a) {
    constexpr int formula_as_text = 6;
    if (integer(excel, a[0]) != formula_as_text) return xlerrValue;
    const Contents& contents = excel.sheet.at(need<Area>(a[1]).first);
    return contents.formula ? contents.formula->text : to_text(contents.value);
}

Value evaluate(Excel& excel, Arguments a) {
    return excel.evaluate(parse(need<std::string>(a[0])));
}

Value set(Excel& excel, Arguments a) {
    excel.sheet.set(need<Area>(a[0]), a.size() > 1 ? excel.dereference(a[1]) : Blank{});
    return true;
}

// Commands on the selection.

Value formula(Excel& excel, Arguments a) {
    const Cell cell = excel.sheet.selection.first;
    if (const auto* typed = a[0].as<std::string>(); typed && typed->starts_with('=')) {
        excel.enter(
            {.text = *typed, .expression = parse(*typed, cell), .area = {cell, cell}, .pasted = true});
    } else {
        excel.sheet.set({cell, cell}, excel.dereference(a[0]));
    }
    return true;
}

Value select(Excel& excel, Arguments a) {
    const auto* relative = a[0].as<std::string>();
    excel.sheet.selection = relative ? parse_area(*relative, excel.sheet.selection.first) : need<Area>(a[0]);
    return true;
}

Value define_name(Excel& excel, Arguments a) {
    const auto& name = need<std::string>(a[0]);
    if (!is_valid_name(name)) return false;
    std::erase_if(excel.sheet.names, [&](const auto& entry) { return upper(entry.first) == upper(name); });
    excel.sheet.names[name] = excel.sheet.selection;
    return true;
}

Value define_style(Excel& excel, Arguments a) {
    excel.sheet.styles.insert(need<std::string>(a[0]));
    return true;
}

Value apply_style(Excel& excel, Arguments a) {
    const auto& style = need<std::string>(a[0]);
    if (!excel.sheet.styles.contains(style)) return false;
    for (const Cell cell : excel.sheet.selection.cells()) excel.sheet.cells[cell].style = style;
    return true;
}

Value alignment(Excel& excel, Arguments a) {
    const bool right = integer(excel, a[0]) == 4;
    for (const Cell cell : excel.sheet.selection.cells()) excel.sheet.cells[cell].right_aligned = right;
    return true;
}

// The user interface.

Value echo(Excel& excel, Arguments a) {
    excel.screen_updating = need<bool>(a[0]);
    return true;
}

Value alert(Excel& excel, Arguments a) {
    const std::string message = text(excel, a[0]);
    if (message.size() > 255) throw Refusal{xlretFailed};
    excel.on_alert({"ALERT", message});
    return true;
}

Value on_key(Excel& excel, Arguments a) {
    const std::string key = upper(need<std::string>(a[0]));
    if (a.size() > 1) {
        excel.keys[key] = need<std::string>(a[1]);
    } else {
        excel.keys.erase(key);
    }
    return true;
}

Value dialog_box(Excel& excel, Arguments a) {
    constexpr int width = 7, label = 5, result = 6, ok_button = 3, check_box = 13;
    Array table = need<Array>(a[0]);
    if (table.columns != width) return xlerrValue;
    if (!excel.ticks) return false;

    std::set<std::string> to_tick = *excel.ticks;
    for (int row = 1; row < table.rows; ++row) {
        Value* item = &table.elements[row * width];
        if (item[0] == Value(check_box)) item[result] = to_tick.erase(to_text(item[label])) > 0;
        if (item[0] == Value(ok_button)) table.elements[result] = row;
    }
    if (!to_tick.empty())
        throw std::runtime_error("the dialog has no check box '" + *to_tick.begin() + "' to tick");
    return table;
}

// Registration.

/// Opaque, as Excel's are: large, of either sign, and the same again for the same procedure.
double id_of(const std::string& procedure) {
    std::uint32_t hash = 2166136261;
    for (const char c : procedure) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619;
    return static_cast<std::int32_t>(hash | 1);
}

Value register_procedure(Excel& excel, Arguments a) {
    const auto& procedure = need<std::string>(a[1]);
    void* function = excel.add_in() ? loader::find(excel.add_in(), procedure) : nullptr;
    if (need<std::string>(a[0]) != excel.path || !function) return xlerrValue;

    const Registration entry{.id = id_of(procedure),
                             .procedure = procedure,
                             .type_text = to_text(a[2]),
                             .name = to_text(a[3]),
                             .is_command = a.size() > 5 && a[5] == Value(2),
                             .function = function,
                             .arguments = {a.begin(), a.end()}};
    if (!entry.is_command && entry.type_text.empty()) return xlerrValue;
    std::erase_if(excel.registrations, [&](const Registration& r) { return r.id == entry.id; });
    excel.registrations.push_back(entry);
    return entry.id;
}

Value register_id(Excel& excel, Arguments a) {
    const auto found =
        std::ranges::find(excel.registrations, need<std::string>(a[1]), &Registration::procedure);
    const bool is_known = need<std::string>(a[0]) == excel.path && found != excel.registrations.end();
    return is_known ? Value(found->id) : Value(xlerrValue);
}

Value unregister(Excel& excel, Arguments a) {
    return std::erase_if(excel.registrations, [&](const Registration& r) { return a[0] == Value(r.id); }) > 0;
}

const Service services[] = {
    {xlCoerce, "", Role::function, 1, 1, [](Excel& excel, Arguments a) { return excel.dereference(a[0]); }},
    {xlGetName, "", Role::function, 0, 0, [](Excel& excel, Arguments) { return Value(excel.path); }},
    {xlfCaller, "", Role::function, 0, 0, caller},
    {xlfEvaluate, "", Role::function, 1, 1, evaluate},
    {xlfConcatenate, "CONCATENATE", Role::function, 1, 255, concatenate},
    {xlfFind, "FIND", Role::function, 2, 2, find},
    {xlfLeft, "LEFT", Role::function, 2, 2, left},
    {xlfOffset, "OFFSET", Role::function, 3, 5, offset},
    {xlfPi, "PI", Role::function, 0, 0, [](Excel&, Arguments) { return Value(std::numbers::pi); }},
    {xlfSearch, "SEARCH", Role::function, 2, 2, search},
    {xlfText, "TEXT", Role::function, 2, 2, format},
    {xlfTrue, "TRUE", Role::function, 0, 0, [](Excel&, Arguments) { return Value(true); }},

    {xlfActiveCell, "", Role::macro_function, 0, 0, active_cell},
    {xlfGetCell, "", Role::macro_function, 2, 2, get_cell},
    {xlfReftext, "", Role::macro_function, 1, 1,
     [](Excel&, Arguments a) { return Value(r1c1(need<Area>(a[0]))); }},
    {xlfRelref, "", Role::macro_function, 2, 2, relref},

    {xlSet, "", Role::command, 1, 2, set},
    {xlfDialogBox, "", Role::command, 1, 1, dialog_box},
    {xlfEcho, "", Role::command, 1, 1, echo},
    {xlfRegister, "", Role::command, 4, 255, register_procedure},
    {xlfRegisterId, "", Role::command, 2, 2, register_id},
    {xlfUnregister, "", Role::command, 1, 1, unregister},
    {xlcAlert, "", Role::command, 1, 1, alert},
    {xlcAlignment, "", Role::command, 1, 1, alignment},
    {xlcApplyStyle, "", Role::command, 1, 1, apply_style},
    {xlcDefineName, "", Role::command, 1, 1, define_name},
    {xlcDefineStyle, "", Role::command, 1, 1, define_style},
    {xlcFormula, "", Role::command, 1, 1, formula},
    {xlcOnKey, "", Role::command, 1, 2, on_key},
    {xlcSelect, "", Role::command, 1, 1, select},
};

const Service* find_by(const auto& key, auto member) {
    const auto found = std::ranges::find(services, key, member);
    return found == std::end(services) ? nullptr : found;
}

}  // namespace

Value Service::operator()(Excel& excel, Arguments arguments) const {
    if (arguments.size() < fewest || arguments.size() > most) throw Refusal{xlretInvCount};

    const auto failure = [&](XlError error) { return xlfn & 0x8000 ? Value(false) : Value(error); };
    try {
        return serve(excel, arguments);
    } catch (const BadArgument& bad) {
        return failure(bad.error);
    } catch (const SyntaxError&) {
        return failure(xlerrValue);
    }
}

const Service* find_service(int xlfn) {
    return find_by(xlfn, &Service::xlfn);
}

const Service* find_service(std::string_view name) {
    return find_by(name, &Service::name);
}

}  // namespace host
