#include <sstream>

#include "tests/support/fixture.h"

namespace {

using Script = WithExcel;

TEST_F(Script, PrintsTheSheetAsAGrid) {
    play("\xEF\xBB\xBF# a comment, after a byte order mark\n"
         "A1:C2 = {\"say \"\"hi\"\"\", -1.5E3}\r\n"
         "\n"
         "b10 = concatenate(left(A1, 3), $B$2)\n"
         "C10 = Z99\n");
    std::ostringstream out;
    excel.sheet.print(out);
    // The array has one row and two columns, so its row repeats in row 2 and column C is left with
    // #N/A. Rows 3 to 9 are empty and not printed; a reference to the empty Z99 gives 0.
    EXPECT_EQ(out.str(), "   | A        | B        | C    |\n"
                         " 1 | say \"hi\" |    -1500 | #N/A |\n"
                         " 2 | say \"hi\" |    -1500 | #N/A |\n"
                         "10 |          | say-1500 |    0 |\n");
}

TEST_F(Script, SaysWhatIsWrongWithALine) {
    const char* cases[][2] = {
        {"A1 = PI(", "expected a value at the end"},
        {"A1 = 1 + 2", "expected the end of the formula at '+ 2'"},
        {"A1 = \"open", "expected a closing quote at the end"},
        {"A1:B1 = {1,2;3}", "the rows of an array constant differ in length"},
        {"A65537 = 1", "no such range on the sheet"},
        {"total = 1", "'total' is no cell or range"},
        {"press ^+Q", "no command is bound to ^+Q"},
        {"jump", "expected 'CELL = ...', calculate, select, press, run or tick"},
    };
    for (const auto& [line, what] : cases) {
        EXPECT_EQ(FAILURE_OF(play(std::string("A1 = 1\n") + line)), std::string("test:2: ") + what);
    }
}

TEST_F(Script, AFailureInACallbackIsThatOfTheLine) {
    open(TESVEL_XLL);
    EXPECT_EQ(FAILURE_OF(play("tick Information\n run ALERT.FILTER")),
              "test:2: the dialog has no check box 'Information' to tick");
    EXPECT_EQ(stored_alert_level(), 3u);

    excel.intercept = [](int, auto) -> std::optional<host::Reply> { throw std::bad_alloc(); };
    EXPECT_EQ(FAILURE_OF(play("A1 = VSL.Stream(VSL_BRNG_WH(), 1)")), "test:1: out of memory");
    EXPECT_EQ(alerts(), std::vector<std::string>(2, "Error: Excel returned macro halted"));
}

}  // namespace
