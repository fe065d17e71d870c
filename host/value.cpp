/*
 * Turns values into display text and numbers, recognises error names, and writes cell addresses in
 * A1 and R1C1 notation. One table of errors serves both directions, printing a code and finding
 * the code for a name. Both address styles go through one helper that joins the corners of an
 * area, and differ only in how they name a single cell. Nothing here keeps state between calls.
 */
#include "host/value.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr std::pair<XlError, std::string_view> errors[] = {
    {xlerrNull, "#NULL!"}, {xlerrDiv0, "#DIV/0!"}, {xlerrValue, "#VALUE!"}, {xlerrRef, "#REF!"},
    {xlerrName, "#NAME?"}, {xlerrNum, "#NUM!"},    {xlerrNA, "#N/A"}};

std::string corners(Area area, auto name_of) {
    return area.first == area.last ? name_of(area.first) : name_of(area.first) + ':' + name_of(area.last);
}

}  // namespace

std::vector<Cell> Area::cells() const {
    std::vector<Cell> all;
    for (int row = first.row; row <= last.row; ++row) {
        for (int column = first.column; column <= last.column; ++column) all.push_back({row, column});
    }
    return all;
}

bool Array::operator==(const Array&) const = default;

std::string to_text(const Value& value, int digits) {
    if (const auto* text = value.as<std::string>()) return *text;
    if (const auto* flag = value.as<bool>()) return *flag ? "TRUE" : "FALSE";
    if (const auto* area = value.as<Area>()) return a1(*area);
    if (const auto* number = value.as<double>()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*G", digits, *number + 0.0);  // Adding 0 turns -0 into 0.
        return text;
    }
    if (const auto* array = value.as<Array>()) {
        std::string text;
        for (int k = 0; const Value& element : array->elements) {
            // With 2 columns, the elements 1 to 4 give {1,2;3,4}: at k = 2 the remainder is 0, so
            // a new row begins.
            text += k == 0 ? '{' : k % array->columns == 0 ? ';' : ',';
            text += to_text(element, digits);
            ++k;
        }
        return text + '}';
    }
    for (const auto& [code, name] : errors) {
        if (value == Value(code)) return std::string(name);
    }
    // Blank, Missing and error codes outside the table end here.
    return "";
}

std::optional<double> to_number(const Value& value) {
    if (const auto* number = value.as<double>()) return *number;
    if (const auto* flag = value.as<bool>()) return *flag;
    if (value.as<Blank>() || value.as<Missing>()) return 0;
    // Without these two tests, strtod would take "inf" or "nan" for a number, and an empty text
    // would count as fully read and give 0. Anything left after the number, as in "12x", means
    // that there is no number.
    if (const auto* text = value.as<std::string>();
        text && !text->empty() && !std::isalpha(text->front() & 0xFF)) {
        char* end = nullptr;
        const double number = std::strtod(text->c_str(), &end);
        if (*end == '\0') return number;
    }
    return {};
}

std::optional<XlError> error_named(std::string_view text) {
    for (const auto& [code, name] : errors) {
        if (text.starts_with(name)) return code;
    }
    return {};
}

std::string column_name(int column) {
    // The letters have no zero digit, hence the - 1: column 27 gives column_name(0), which is "A",
    // then 'A' + 1, so "AB".
    return (column < 26 ? "" : column_name(column / 26 - 1)) + static_cast<char>('A' + column % 26);
}

std::string a1(Area area) {
    return corners(area, [](Cell cell) { return column_name(cell.column) + std::to_string(cell.row + 1); });
}

std::string r1c1(Area area, std::optional<Cell> origin) {
    const auto part = [&](char letter, int at, int from) {
        std::string text(1, letter);
        if (!origin) return text + std::to_string(at + 1);
        // From an origin in row 4, row 2 gives "R[-2]" and row 4 a bare "R".
        return at == from ? text : text + '[' + std::to_string(at - from) + ']';
    };
    const Cell from = origin.value_or(Cell{});
    return corners(
        area, [&](Cell cell) { return part('R', cell.row, from.row) + part('C', cell.column, from.column); });
}

std::string upper(std::string_view text) {
    std::string result(text);
    // The mask keeps a char above 127 from reaching toupper as a negative number.
    for (char& c : result) c = static_cast<char>(std::toupper(c & 0xFF));
    return result;
}

}  // namespace host
