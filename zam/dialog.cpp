/*
 * Fills a seven-column table, lets Excel run it as a dialog and reads the answers from what comes
 * back. Row 0 describes the dialog itself, and the row numbers that Add gives serve for both the
 * table and the result.
 */
#include "zam/dialog.h"

#include "zam/excel.h"

namespace zam {

Dialog::Dialog(const char* title, int x, int y, int width, int height, int init) : table(1, column_count) {
    for (std::size_t column = item_column + 1; const int n : {x, y, width, height})
        index(table, 0, column++) = n;
    Text(0) = title;
    if (init != 0) Initial(0) = init;
}

std::uint16_t Dialog::Add(int item, int x, int y, int width, int height) {
    const auto row = static_cast<std::uint16_t>(table.rows());
    table.resize(row + 1, column_count);
    index(table, row, item_column) = item;
    for (std::size_t column = item_column + 1; const int n : {x, y, width, height}) {
        index(table, row, column++) = n != 0 ? OPER(n) : OPER();
    }
    return row;
}

const OPER* Dialog::Show() {
    result = Excel(xlfDialogBox, table);
    // An array has a blank first cell, and the button's row is then in value_column; after Cancel
    // the first element is the FALSE itself.
    return &index(result, index(result, 0) == OPER() ? value_column : 0);
}

const OPER& Dialog::Result(std::uint16_t row) const {
    return result.xltype == xltypeMulti ? index(result, row, value_column) : result;
}

}  // namespace zam
