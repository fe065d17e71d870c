/*
 * Drives the two paste commands through their keys, ^+B and ^+C, on a simulated sheet. press()
 * lays out the cells, selects one and returns the command's result; the test then reads formulas,
 * names, styles and the selection from the sheet. The first tests cover successful pastes, the
 * later ones failures, which must give 0 and an alert and keep the old formula. Each test runs for
 * both reference forms, and teardown checks that the screen updates again.
 */
#include <numbers>

#include "tests/support/fixture.h"

namespace {

/// Runs with each form in which Excel may give a reference.
class Paste : public WithExcel, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        excel.reference_type = GetParam();
        open(TEST_ADD_IN_XLL);
    }
    void TearDown() override { EXPECT_TRUE(excel.screen_updating); }

    /// Starts from a sheet of these lines, and gives the result of the command on that key.
    int press(const char* key, const std::string& lines) {
        // An empty sheet for each press keeps cells and names of an earlier one out of the result.
        excel.sheet = {};
        play(lines);
        return excel.press(key);
    }

    const host::Contents& cell(std::string_view name) const {
        return excel.sheet.at(host::parse_area(name).first);
    }
    std::string formula(std::string_view name) const {
        return cell(name).formula ? cell(name).formula->text : "";
    }
    std::string selection() const { return host::a1(excel.sheet.selection); }

    std::string names() const {
        std::string all;
        for (const auto& [name, area] : excel.sheet.names) all += name + '=' + host::a1(area) + ' ';
        return all;
    }
};
INSTANTIATE_TEST_SUITE_P(, Paste, testing::Values(xltypeRef, xltypeSRef));

TEST_P(Paste, BasicPutsEachKindOfDefaultBelowTheCall) {
    for (const std::string function : {"TEST.SUM", "TEST.SUM12"}) {
        ASSERT_EQ(press("^+B", "B2 = " + function + "\n select B2"), 1);
        // Each argument gets its own row below the call and as many columns as its default has
        // elements: {1,2,3} goes to B4:D4.
        EXPECT_EQ(formula("B2"), '=' + function + "(R[1]C, R[2]C:R[2]C[2], R[3]C, R[4]C, R[5]C:R[5]C[1])");
        EXPECT_EQ(at("B2"), Value(2.5 + 3 + std::numbers::pi));
        EXPECT_EQ(at("B4:D4"), constant("{1,2,3}"));
        EXPECT_EQ(formula("B5"), "=PI()");
        EXPECT_EQ(at("B6"), Value("abc"));
        EXPECT_EQ(selection(), "B2");
    }
}

TEST_P(Paste, BasicClearsCellsWithoutADefaultAndPassesOverCommands) {
    EXPECT_EQ(press("^+B", "A1 = TEST.ECHO\n A2:A3 = 7"), 1);
    // The only argument of TEST.ECHO has no default, so A2 is cleared. A3 lies below the argument
    // cells and keeps its 7.
    EXPECT_EQ(host::to_text(at("A1:A3")), "{0;;7}");

    EXPECT_EQ(press("^+B", "A1 = ENUM"), 1);
    EXPECT_EQ(formula("A1"), "=ENUM()");

    EXPECT_EQ(press("^+B", "A1 = ALERT.FILTER"), 1);
    // A command takes no arguments to paste; its formula stays as it was, and the key still
    // reports success.
    EXPECT_EQ(formula("A1"), "=ALERT.FILTER");
}

TEST_P(Paste, CreateLeavesANamedBlockFromEitherCell) {
    for (const std::string active : {"B2", "C2"}) {
        // The old arguments 1 and 2 are dropped in favour of references to the new names.
        ASSERT_EQ(press("^+C", "B2 = \"run\"\n C2 = TEST.SUM(1, 2)\n select " + active), 1);
        EXPECT_EQ(
            formula("C2"),
            "=TEST.SUM(run.plain, RANGE.GET(run.row), run._formula, run._word, RANGE.GET(run._column))");
        EXPECT_EQ(at("B2:B7"), constant(R"({"run"; "plain"; "row"; "_formula"; "_word"; "_column"})"));
        EXPECT_EQ(names(), "run._column=C7 run._formula=C5 run._word=C6 run.plain=C3 run.row=C4 ");
        EXPECT_EQ(at("C3"), Value(2.5));
        // An array default is kept in one cell through RANGE.SET, which is why the call reads it
        // back with RANGE.GET.
        EXPECT_EQ(formula("C4"), "=RANGE.SET({1,2,3})");
        EXPECT_EQ(formula("C5"), "=PI()");
        EXPECT_EQ(cell("C4").style + ' ' + cell("C5").style, "Output Optional");
        EXPECT_TRUE(cell("B2").right_aligned && cell("B6").right_aligned && !cell("C6").right_aligned);
        // The selection goes one row past the last argument in row 7.
        EXPECT_EQ(selection(), "B2:C8");
    }
}

TEST_P(Paste, CreateWithoutALabelUsesBareNames) {
    ASSERT_EQ(press("^+C", "B1 = TEST.MIX"), 1);
    EXPECT_EQ(formula("B1"), "=TEST.MIX(h, b, j)");
    EXPECT_FALSE(cell("A1").right_aligned);
    play("B2:B4 = {1; 2; 3}\n calculate B1");
    // The names refer to B2, B3 and B4, and the weights 100, 10 and 1 give 100 + 20 + 3.
    EXPECT_EQ(at("B1"), Value(123));
}

TEST_P(Paste, AFailureIsReportedAndLeavesTheOldFormula) {
    const testing::Matcher<std::string> refused = "Error: Excel returned command failed",
                                        no_id = "Error: ZAM.PASTE.FUNCTION: register id not found";
    const auto check = [](const char* condition) { return Ensures("zam_paste_create", condition); };
    // Several cases run off a sheet of 65536 rows and 256 columns: IV is the last column, and A1
    // has no cell to its left. B65533 has room for three arguments but not for the extra row of
    // the block. A label with a space cannot start a name.
    const struct {
        const char *key, *cell, *formula, *more;
        testing::Matcher<std::string> alert;
    } cases[] = {
        {"^+B", "A1", "=PI()", "", no_id},
        {"^+B", "A1", "=LEFT(TEST.MIX, 20)", "", no_id},
        {"^+B", "A65535", "=TEST.MIX", "select A65535", refused},
        {"^+B", "IV1", "=TEST.SUM12", "select IV1", refused},
        {"^+C", "B1", "=TEST.MIX(1)", "A1 = \"my run\"", refused},
        {"^+C", "A1", "=TEST.MIX(1)", "", refused},
        {"^+C", "B65535", "=TEST.MIX(1)", "select A65535", refused},
        {"^+C", "B65533", "=TEST.MIX(1)", "select A65533", refused},
        {"^+C", "A1", "=LEFT(1, 1)", "", check("xFor.val.str[1] == '='")},
        {"^+C", "IV1", "=LEFT(1, 1)", "select IV1", check("xFor.xltype == xltypeStr")},
        {"^+C", "B1", "=PI()", "", check("xFor.xltype == xltypeNum")},
        {"^+C", "B1", "=TEST.SUM12()", "",
         "Warning: ZAM.PASTE.CREATE: could not find register id of function"},
    };
    for (const auto& c : cases) {
        const std::string lines = std::string(c.cell) + " = " + c.formula + '\n' + c.more;
        SCOPED_TRACE(lines);
        EXPECT_EQ(press(c.key, lines), 0);
        EXPECT_THAT(alerts(), ElementsAre(c.alert));
        // The command must check or undo its work so that the user's formula is still there after
        // any failure.
        EXPECT_EQ(formula(c.cell), c.formula);
        EXPECT_TRUE(excel.screen_updating);
    }
}

TEST_P(Paste, ACallThatOutgrowsATextIsAFailure) {
    open(TESVEL_XLL);
    const auto create = [this](std::size_t letters) {
        return press("^+C", "A1 = \"" + std::string(letters, 'x') + "\"\n B1 = VD.RngGaussian(0, 1)");
    };
    const auto too_long = ElementsAre("Error: ZAM.PASTE: the formula is too long");

    // Excel may handle a text over 255 characters in either way, and both must lead to the same
    // alert.
    for (const bool cuts : {true, false}) {
        SCOPED_TRACE(cuts ? "CONCATENATE cuts a long text" : "CONCATENATE answers #VALUE!");
        excel.intercept = [=](int xlfn, std::span<const Value> pieces) -> std::optional<host::Reply> {
            std::string text;
            for (const Value& piece : pieces) text += host::to_text(piece);
            // Short texts, other functions and the cutting variant go on to the host; only a long
            // concatenation is answered with #VALUE! here.
            if (cuts || xlfn != xlfConcatenate || text.size() <= 255) return {};
            return host::Reply{xlretSuccess, xlerrValue};
        };
        EXPECT_EQ(create(39), 1);
        EXPECT_THAT(formula("B1"), testing::EndsWith("x._Stdev)"));
        // One more letter in the label makes the names, and so the formula, longer than a text may
        // be.
        EXPECT_EQ(create(40), 0);
        EXPECT_THAT(alerts(), too_long);
        EXPECT_EQ(formula("B1"), "=VD.RngGaussian(0, 1)");
    }

    // "=BLAS.ASUM(", two references, ", " and ")" make 256 characters.
    answer(xlfRelref, {xlretSuccess, std::string(121, 'x')});
    EXPECT_EQ(press("^+B", "A1 = BLAS.ASUM"), 0);
    EXPECT_THAT(alerts(), too_long);
    EXPECT_EQ(formula("A1"), "=BLAS.ASUM");

    // An error instead of a reference makes the whole formula an error, which has to be caught by
    // its type and not as a long text.
    answer(xlfRelref, {xlretSuccess, xlerrRef});
    EXPECT_EQ(press("^+B", "A1 = BLAS.ASUM"), 0);
    EXPECT_THAT(alerts(), ElementsAre(HasSubstr("formula.xltype == xltypeStr")));
    EXPECT_EQ(formula("A1"), "=BLAS.ASUM");
}

TEST_P(Paste, TheScreenStaysStillWhileTheSheetChanges) {
    excel.intercept = [this](int xlfn, auto) {
        // Every selection or formula change has to happen with screen updating off, so the check
        // sits inside the calls.
        EXPECT_FALSE((xlfn == xlcSelect || xlfn == xlcFormula) && excel.screen_updating);
        return std::nullopt;
    };
    EXPECT_EQ(press("^+B", "A1 = TEST.MIX"), 1);
    EXPECT_EQ(press("^+C", "B1 = TEST.MIX"), 1);
}

TEST_P(Paste, NothingIsThrownWhenEvenScreenUpdatingIsRefused) {
    answer(xlfEcho, {xlretAbort});
    // The commands turn even this early failure into a 0 and one alert each, so no exception
    // reaches Excel.
    EXPECT_EQ(excel.press("^+B") + excel.press("^+C"), 0);
    EXPECT_EQ(alerts(), std::vector<std::string>(2, "Error: Excel returned macro halted"));
}

}  // namespace
