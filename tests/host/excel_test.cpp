// The other tests are worth only as much as the stand-in is strict.
#include "tests/support/fixture.h"

namespace {

using host::Role;

TEST(StandIn, EnforcesWhoMayCallWhat) {
    const struct {
        int xlfn;
        Role least;
    } cases[] = {{xlFree, Role::auto_free},
                 {xlfCaller, Role::function},
                 {xlfActiveCell, Role::macro_function},
                 {xlcSelect, Role::command}};

    for (const auto& c : cases) {
        // The checks below compare with <, so Role has to rise in this order. xlfCaller, for one,
        // gives xlretInvXlfn and one fault under none and auto_free, and neither from function up.
        // A new Excel for each role keeps the fault counts apart.
        for (const Role role :
             {Role::none, Role::auto_free, Role::function, Role::macro_function, Role::command}) {
            host::Excel excel;
            const host::Excel::Turn turn(excel, role);
            EXPECT_EQ(Excel4(c.xlfn, nullptr, 0) == xlretInvXlfn, role < c.least) << c.xlfn;
            EXPECT_EQ(excel.faults().size(), role < c.least ? 1u : 0u) << c.xlfn;
        }
    }
}

TEST(StandIn, NoticesALeakASecondFreeAndAMalformedArgument) {
    host::Excel excel;
    const host::Excel::Turn turn(excel, Role::command);
    XLOPER12 path{}, malformed{{}, xltypeStr};

    Excel12(xlGetName, &path, 0);
    EXPECT_THAT(excel.faults(), ElementsAre(HasSubstr("never went to xlFree")));
    Excel12(xlFree, nullptr, 1, &path);
    // A result not yet returned is a fault only while it is out: xlFree clears the complaint, and
    // freeing the same path again brings a different one.
    EXPECT_THAT(excel.faults(), IsEmpty());
    Excel12(xlFree, nullptr, 1, &path);
    EXPECT_THAT(excel.faults(), ElementsAre(HasSubstr("not on loan")));

    EXPECT_EQ(Excel12(xlfEvaluate, &path, 1, &malformed), xlretInvXloper);
    EXPECT_EQ(host::read(&path), Value(xlerrValue));
    // No argument follows the count, so 256 must be refused before any is read.
    EXPECT_EQ(Excel12(xlfConcatenate, nullptr, 256), xlretInvCount);
}

using StandInArguments = WithExcel;

TEST_F(StandInArguments, ThatDoNotConvertKeepTheFunctionFromBeingCalled) {
    open(TEST_ADD_IN_XLL);
    // 6553521 shows the arguments converted to 65535, 2 and 1, side by side. 65536 does not fit in
    // 16 bits, nor 3E9 in a signed 32-bit integer, hence #NUM!; text that is no number gives
    // #VALUE!, even inside an array.
    const char* cases[][2] = {{R"(TEST.MIX(65535, "2", TRUE))", "6553521"},
                              {"TEST.MIX(,, A1)", "0"},
                              {"TEST.MIX(65536)", "#NUM!"},
                              {"TEST.MIX(0, 0, 3E9)", "#NUM!"},
                              {R"(TEST.MIX(0, "x"))", "#VALUE!"},
                              {R"(TEST.SUM(0, {1,"x"}))", "#VALUE!"},
                              {"TEST.MIX(0, 1E308)", "#NUM!"},
                              {"NO.SUCH()", "#NAME?"}};
    for (const auto& [formula, result] : cases) EXPECT_EQ(evaluate(formula), constant(result)) << formula;
}

}  // namespace
