/*
 * Checks calls into Excel from the add-in side: ownership of results, the argument limit,
 * concatenation, return codes and conversion to text. The typed tests run for both record types.
 * An intercept either records the function numbers and lets the host answer, or replaces one
 * answer to force a failure.
 */
#include "zam/excel.h"

#include "tests/support/fixture.h"
#include "zam/text.h"

namespace {

template <class X>
class Calls : public InCommand {};
TYPED_TEST_SUITE(Calls, Variants);

TYPED_TEST(Calls, EachResultGoesBackOnceAfterItsLastUse) {
    using X = TypeParam;
    std::vector<int> calls;
    this->excel.intercept = [&](int xlfn, auto) { return calls.push_back(xlfn), std::nullopt; };

    const XOPER<X> pi = zam::Excel<X>(xlfEvaluate, zam::Excel<X>(xlfConcatenate, "=", "PI", "()"));
    EXPECT_NEAR(pi.val.num, 3.14159, 1e-5);
    // The inner result must live until xlfEvaluate has read it, so both frees come last, one for
    // each result.
    EXPECT_THAT(calls, ElementsAre(xlfConcatenate, xlfEvaluate, xlFree, xlFree));

    calls.clear();
    EXPECT_EQ(FAILURE_OF(zam::Excel<X>(xlfLeft)), "Excel returned invalid number of arguments");
    // A call that failed has no result to give back, hence no xlFree.
    EXPECT_THAT(calls, ElementsAre(xlfLeft));

    auto first = zam::Excel<X>(xlfActiveCell);
    // From here only second may own the first result, and the assignment below has to release it
    // before taking the next. Otherwise it would be freed twice or never.
    auto second = std::move(first);
    second = zam::Excel<X>(xlfActiveCell);
}

TYPED_TEST(Calls, TheRawCallStopsAtTheArgumentLimit) {
    using X = TypeParam;
    constexpr std::size_t limit = zam::limits<X>::maxargs;
    const XOPER<X> one = 1;
    const auto concatenate = [&]<std::size_t... i>(std::index_sequence<i...>) {
        // The pack repeats the value 1 until the limit is reached. A text converts to its length,
        // so the number shows that every argument arrived.
        return static_cast<double>(XOPER<X>(XExcelValue<X>(xlfConcatenate, (void(i), one)...)));
    };
    EXPECT_EQ(concatenate(std::make_index_sequence<limit>()), limit);
    // The null argument array is harmless because the count is checked before the array is used.
    EXPECT_THAT(
        FAILURE_OF(zam::traits<X>::Excel(xlfConcatenate, nullptr, limit + 1)),
        Ensures("zam::traits" + of<X> + "::Excel",
                limit == 30 ? "count <= limits<XLOPER>::maxargs" : "count <= limits<XLOPER12>::maxargs"));
}

TYPED_TEST(Calls, ConcatenationTakesExcelsResultOrChangesNothing) {
    using X = TypeParam;
    XOPER<X> x = zam::text<X>("ab");
    x &= 12;
    // The value is both target and argument here: "ab12" becomes "ab12ab12".
    x &= x;
    this->answer(xlfConcatenate, {xlretFailed});
    EXPECT_EQ(FAILURE_OF(x &= 1), "Excel returned command failed");
    EXPECT_EQ(host::read<X>(&x), Value("ab12ab12"));

    this->excel.intercept = nullptr;
    // An error among the pieces makes the result an error, which replaces the text like any other
    // result.
    x &= xlerrNA;
    EXPECT_EQ(host::read<X>(&x), Value(xlerrNA));
}

TEST(ReturnCode, EachHasItsText) {
    EXPECT_EQ(FAILURE_OF(zam::check_xlret(0)), "");
    EXPECT_EQ(FAILURE_OF(zam::check_xlret(1)), "Excel returned macro halted");
    EXPECT_EQ(FAILURE_OF(zam::check_xlret(512)), "Excel returned not supported on cluster");
    // 3 combines two codes but is not taken apart; only exact values have a text.
    for (const int code : {3, 1024, -1}) {
        EXPECT_EQ(FAILURE_OF(zam::check_xlret(code)),
                  "Excel returned an unknown error. This should never happen!");
    }
}

using Text = InCommand;

TEST_F(Text, OfAnyValue) {
    host::Loans loans;
    const XLOPER array = loans.lend<XLOPER>(constant(R"({"a",1.5;TRUE,#N/A})"));
    EXPECT_EQ(zam::to_string(array, ",", ";"), "a,1.5;TRUE,#N/A");
    EXPECT_EQ(zam::to_string(array), "a1.5TRUE#N/A");
    EXPECT_EQ(zam::to_string(OPER(XlError{8})), "#UNK!?");
    // The record counts rows and columns from 0 while the text counts from 1, so rows 1 to 2 and
    // columns 0 to 3 give R2C1:R3C4.
    EXPECT_EQ(zam::to_string(XLOPER{{.sref = {1, {1, 2, 0, 3}}}, xltypeSRef}), "R2C1:R3C4");

    answer(xlfText, {xlretSuccess, xlerrNum});
    // Any error from xlfText turns a number into "#VALUE!", whatever the error was. A text does
    // not depend on that call.
    EXPECT_EQ(zam::to_string(OPER(1)), "#VALUE!");
    EXPECT_EQ(zam::to_string(OPER("text")), "text");
}

}  // namespace
