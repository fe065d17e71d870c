#pragma once

#include <iosfwd>
#include <map>
#include <set>

#include "host/formula.h"

namespace host {

struct Formula {
    std::string text;  ///< As it was entered, with its "=".
    Expression expression;
    Area area;            ///< All the cells that share the result.
    bool pasted = false;  ///< A command of the add-in entered it.
};

struct Contents {
    Value value;
    std::optional<Formula> formula;
    std::string style;
    bool right_aligned = false;
};

struct Sheet {
    std::map<Cell, Contents> cells;
    Area selection;  ///< Its first cell is the active one.
    std::map<std::string, Area> names;
    std::set<std::string> styles;

    const Contents& at(Cell cell) const;

    /// The value of the cell, or an array of the values of several.
    Value value(Area area) const;

    /// Spreads `value` over the area: a single row or column repeats, and what is left over is #N/A.
    void set(Area area, const Value& value, const std::optional<Formula>& formula = {});

    std::optional<Area> named(std::string_view name) const;

    /// The values as a grid, then the formulas, names and styles that commands have left.
    void print(std::ostream& out) const;
};

}  // namespace host
