// A sheet written as plain text. Each line is one of these, and they are carried out from top to bottom:
//
//     A1 = 1.5                   a constant or a formula, calculated at once
//     A1:B2 = {1, 2; 3, 4}       a range takes an array
//     calculate A1:B2            calculates the formulas there again
//     select A1
//     press ^+B                  a key, with ^ for Ctrl and + for Shift
//     run ALERT.FILTER           a command; any dialog is cancelled, unless before it came
//     tick Error Warning         the check boxes to leave ticked before pressing OK
//     # a comment
#pragma once

#include <iosfwd>

#include "host/excel.h"

namespace host {

/// Throws a `std::runtime_error` with the text "file:line: what is wrong" at a line that it cannot carry out.
void run_script(Excel& excel, std::istream& lines, const std::string& file);

}  // namespace host
