#pragma once

#include <cstdint>

#include "zam/oper.h"

namespace zam {

/// Builds the table that defines a dialog for Excel's DIALOG.BOX, one row an item, and shows it.
class Dialog {
public:
    enum Item { cancel_button = 2, ok_button = 3, check_box = 13, group_box = 14 };

    Dialog(const char* title, int x, int y, int width, int height, int init = 0);

    /// Adds an item and gives its row. A position or size of 0 is left to Excel.
    std::uint16_t Add(int item, int x = 0, int y = 0, int width = 0, int height = 0);

    OPER& Text(std::uint16_t row) { return index(table, row, text_column); }
    OPER& Initial(std::uint16_t row) { return index(table, row, value_column); }

    /// Gives the row of the button that closed the dialog, or FALSE after Cancel. Valid until the next call.
    const OPER* Show();

    /// What the user left in that item.
    const OPER& Result(std::uint16_t row) const;

private:
    static constexpr std::size_t item_column = 0, text_column = 5, value_column = 6, column_count = 7;

    OPER table;
    OPER result;
};

}  // namespace zam
