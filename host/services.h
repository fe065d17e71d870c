// The functions and commands that the stand-in serves.
#pragma once

#include "host/excel.h"

namespace host {

struct Service {
    int xlfn;
    std::string_view name;  ///< In a formula; empty if only an add-in can call it.
    Role role;              ///< The least that may call it.
    std::size_t fewest, most;
    Value (*serve)(Excel& excel, std::span<const Value> arguments);

    /// An argument of the wrong type gives an error value, or FALSE for a command; a wrong count is refused.
    Value operator()(Excel& excel, std::span<const Value> arguments) const;
};

/// Null if there is none.
const Service* find_service(int xlfn);
const Service* find_service(std::string_view name);

}  // namespace host
