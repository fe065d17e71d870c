// The formulas that the stand-in understands: constants, references, names and calls. There are no operators.
#pragma once

#include <stdexcept>

#include "host/value.h"

namespace host {

struct Expression {
    enum class Kind { constant, reference, name, call };

    Kind kind = Kind::constant;
    Value value = {};  ///< Of a constant or a reference.
    std::string name = {};
    std::vector<Expression> arguments = {};
};

struct SyntaxError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The leading "=" is optional. References are A1, or R1C1 relative to `origin` if there is one.
Expression parse(std::string_view formula, std::optional<Cell> origin = {});

/// As `parse`, for a text that must be a reference.
Area parse_area(std::string_view text, std::optional<Cell> origin = {});

/// Whether Excel would accept `text` as a defined name.
bool is_valid_name(std::string_view text);

}  // namespace host
