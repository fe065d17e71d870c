/*
 * Evaluates ENUM formulas in a loaded add-in, covering lookup, listing and failure. Results are
 * compared with parsed constants, while a failure has to give both #N/A and one alert naming the
 * failed condition.
 */
#include "tests/support/fixture.h"

namespace {

using Enum = WithExcel;

TEST_F(Enum, FindsItemsByNameOrAbbreviation) {
    open(TEST_ADD_IN_XLL);
    // "Black 2" is no item of Colour, yet it finds "Blue 2": both shorten to "b2", just as "dr"
    // finds "Dark Red". A number as second argument is returned as it is, whatever the first
    // argument holds.
    const char* cases[][2] = {
        {R"(ENUM("COLOUR", "Dark Red"))", "1"},
        {R"(ENUM("colour", "dr"))", "1"},
        {R"(ENUM("Colour", "Black 2"))", "2"},
        {R"(ENUM("Colour", "two words"))", R"("text")"},
        {R"(ENUM("no such name", 3.5))", "3.5"},
        {"ENUM(A1:IV255, 3)", "3"},
        {R"(ENUM("Colour"))", R"({"Blue 2",2; "Dark Red",1; "two words","text"})"},
        {"ENUM()", R"({"colour"; "size"})"},
    };
    for (const auto& [formula, result] : cases) EXPECT_EQ(evaluate(formula), constant(result)) << formula;
}

TEST_F(Enum, AFailureGivesNotAvailable) {
    open(TEST_ADD_IN_XLL);
    // Three conditions are told apart: a key that is not text, an unknown enumeration, and an item
    // missing from a known one.
    const char* cases[][3] = {
        {R"(ENUM("Colour", TRUE))", "zam::XEnum<struct xloper>::Value", "key.xltype == xltypeStr"},
        {R"(ENUM("Colour", A1))", "zam::XEnum<struct xloper>::Value", "key.xltype == xltypeStr"},
        {R"(ENUM("Colour", A1:IV255))", "zam::XEnum<struct xloper>::Value", "key.xltype == xltypeStr"},
        {R"(ENUM("Shape", "Large"))", "zam::XEnum<struct xloper>::Value", "i != em.end()"},
        {"ENUM({1,2})", "zam::XEnum<struct xloper>::Value", "i != em.end()"},
        {"ENUM(A1:IV255)", "zam::XEnum<struct xloper>::Value", "i != em.end()"},
        {R"(ENUM("Colour", "Blue 3"))", "zam::XName<struct xloper>::operator []", "i != map_.end()"},
        {R"(ENUM("Size", "large"))", "zam::XName<struct xloper>::operator []", "i != map_.end()"},
    };
    for (const auto& [formula, function, condition] : cases) {
        EXPECT_EQ(evaluate(formula), Value(xlerrNA)) << formula;
        // Exactly one alert is expected in each round, so alerts() must not repeat those of
        // earlier formulas.
        EXPECT_THAT(alerts(), ElementsAre(Ensures(function, condition)));
    }
}

TEST_F(Enum, TesvelsStoreIsEmpty) {
    open(TESVEL_XLL);
    EXPECT_EQ(evaluate("ENUM()"), Value());
}

}  // namespace
