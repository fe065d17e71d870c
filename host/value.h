// The stand-in's own picture of a value, apart from the records in which it crosses the C API.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/excel/xlcall.h"

namespace host {

/// Counted from 0.
struct Cell {
    int row = 0, column = 0;

    auto operator<=>(const Cell&) const = default;
    bool on_sheet() const { return row >= 0 && row < 65536 && column >= 0 && column < 256; }
};

/// Both corners belong to it.
struct Area {
    Cell first, last;

    bool operator==(const Area&) const = default;
    int rows() const { return last.row - first.row + 1; }
    int columns() const { return last.column - first.column + 1; }
    bool on_sheet() const { return first.on_sheet() && last.on_sheet() && rows() > 0 && columns() > 0; }
    std::vector<Cell> cells() const;
};

struct Blank {
    bool operator==(const Blank&) const = default;
};

struct Missing {
    bool operator==(const Missing&) const = default;
};

struct Value;

struct Array {
    int rows, columns;
    std::vector<Value> elements;

    bool operator==(const Array&) const;
};

struct Value : std::variant<Blank, Missing, double, std::string, bool, XlError, Array, Area> {
    using variant::variant;
    Value(int n) : variant(static_cast<double>(n)) {}

    bool operator==(const Value&) const = default;

    /// Null if the value is of another type.
    template <class T>
    const T* as() const {
        return std::get_if<T>(this);
    }
};

/// Thrown by the stand-in's side of a callback, which then fails with that return code.
struct Refusal {
    int code;
};

/// As Excel shows the value, with up to `digits` digits. An array comes out as an array constant.
std::string to_text(const Value& value, int digits = 15);

/// As Excel converts an argument that has to be a number.
std::optional<double> to_number(const Value& value);

/// The error that `text` begins with.
std::optional<XlError> error_named(std::string_view text);

std::string column_name(int column);
std::string a1(Area area);

/// Absolute, or relative to `origin`.
std::string r1c1(Area area, std::optional<Cell> origin = {});

/// Names of every kind ignore case.
std::string upper(std::string_view text);

}  // namespace host
