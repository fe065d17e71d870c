#include "host/sheet.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <utility>

namespace host {
namespace {

constexpr int digits_shown = 10;

Value element_at(const Value& value, int row, int column) {
    const auto* array = value.as<Array>();
    if (!array) return value;
    if (array->rows == 1) row = 0;
    if (array->columns == 1) column = 0;
    if (row >= array->rows || column >= array->columns) return xlerrNA;
    return array->elements[row * array->columns + column];
}

/// No cell holds a NaN or an infinity, and no formula gives a blank.
Value as_held(const Value& value, bool is_formula) {
    if (const auto* number = value.as<double>(); number && !std::isfinite(*number)) return xlerrNum;
    if (value.as<Blank>() || value.as<Missing>()) return is_formula ? Value(0) : Value(Blank{});
    return value;
}

void print_grid(const Sheet& sheet, std::ostream& out) {
    std::set<int> rows;
    std::map<int, int> widths;
    for (const auto& [cell, contents] : sheet.cells) {
        rows.insert(cell.row);
        const auto width = static_cast<int>(to_text(contents.value, digits_shown).size());
        widths[cell.column] = std::max({widths[cell.column], width, 2});
    }
    if (rows.empty()) return;

    const auto margin = static_cast<int>(std::to_string(*rows.rbegin() + 1).size());
    out << std::setw(margin) << "";
    for (const auto& [column, width] : widths)
        out << " | " << std::left << std::setw(width) << column_name(column);
    out << " |\n";
    for (const int row : rows) {
        out << std::right << std::setw(margin) << row + 1;
        for (const auto& [column, width] : widths) {
            const Contents& contents = sheet.at({row, column});
            const bool left = contents.value.as<std::string>() && !contents.right_aligned;
            out << " | " << (left ? std::left : std::right) << std::setw(width)
                << to_text(contents.value, digits_shown);
        }
        out << " |\n";
    }
}

void print_notes(const Sheet& sheet, std::ostream& out) {
    const char* gap = "\n";
    for (const auto& [cell, contents] : sheet.cells) {
        std::string notes;
        if (contents.formula && contents.formula->pasted) notes += ", " + contents.formula->text;
        for (const auto& [name, area] : sheet.names) {
            if (area.first == cell) notes += ", named " + name;
        }
        if (!contents.style.empty()) notes += ", style " + contents.style;
        if (!notes.empty())
            out << std::exchange(gap, "") << a1({cell, cell}) << ':' << notes.substr(1) << '\n';
    }
}

}  // namespace

const Contents& Sheet::at(Cell cell) const {
    static const Contents blank;
    const auto found = cells.find(cell);
    return found == cells.end() ? blank : found->second;
}

Value Sheet::value(Area area) const {
    if (area.first == area.last) return at(area.first).value;

    Array array{area.rows(), area.columns(), {}};
    for (const Cell cell : area.cells()) array.elements.push_back(at(cell).value);
    return array;
}

void Sheet::set(Area area, const Value& value, const std::optional<Formula>& formula) {
    for (const Cell cell : area.cells()) {
        const Value element = element_at(value, cell.row - area.first.row, cell.column - area.first.column);
        cells[cell].value = as_held(element, formula.has_value());
        cells[cell].formula = formula;
    }
}

std::optional<Area> Sheet::named(std::string_view name) const {
    for (const auto& [defined, area] : names) {
        if (upper(defined) == upper(name)) return area;
    }
    return {};
}

void Sheet::print(std::ostream& out) const {
    print_grid(*this, out);
    print_notes(*this, out);
}

}  // namespace host
