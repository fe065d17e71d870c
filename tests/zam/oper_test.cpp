/*
 * Tests XOPER, the owning form of Excel's value record, for both record types. A constant is
 * parsed from text, lent as Excel would pass it and copied into an XOPER; after an operation it is
 * read back as a host value or as text. Together the tests fix the rules callers rely on: deep
 * copies, a refused change leaves the old value, arrays are stored row by row, and arguments may
 * point into the value being changed. Equality and order come last.
 */
#include "zam/oper.h"

#include <cmath>

#include "tests/support/fixture.h"

namespace {

template <class X>
class Oper : public testing::Test {
protected:
    /// A deep copy of a constant as Excel would pass it.
    static XOPER<X> make(std::string_view text) { return XOPER<X>(host::Loans().lend<X>(constant(text))); }
    static Value value(const X& x) { return host::read(&x); }
    static std::string shown(const X& x) { return host::to_text(value(x)); }

    using String = std::basic_string<typename XOPER<X>::xchar>;
};
TYPED_TEST_SUITE(Oper, Variants);

// TypeParam exists only in the body of a typed test, so the aliases have to be declared there.
#define USING_VARIANT    \
    using X = TypeParam; \
    using O = XOPER<X>

TYPED_TEST(Oper, CopiesAreDeepAndCarryNoFreeBits) {
    USING_VARIANT;
    O original = this->make(R"({1,"a";TRUE,#N/A})");
    // The array becomes its own first element, so it has to be copied before that element is
    // overwritten.
    zam::index(original, 0) = original;
    // The free bits speak about the original's memory; a copy that kept them could be freed by the
    // wrong side.
    original.xltype |= xlbitXLFree | xlbitDLLFree;

    const O copy = original;
    O moved = std::move(original);
    EXPECT_EQ(original.xltype, xltypeNil);
    EXPECT_EQ(moved.xltype, xltypeMulti);
    // Releasing the moved value shows that the copy shares no memory with it.
    moved = 1;

    EXPECT_EQ(copy.xltype, xltypeMulti);
    EXPECT_EQ(this->shown(copy), "{{1,a;TRUE,#N/A},a;TRUE,#N/A}");
}

TYPED_TEST(Oper, ByteBlocksAreCopiedAndHandlesShared) {
    USING_VARIANT;
    BYTE bytes[] = {1, 0, 3};
    X x{};
    x.xltype = xltypeBigData;
    x.val.bigdata = {{bytes}, 3};

    O block = x;
    EXPECT_NE(block.val.bigdata.h.lpbData, bytes);
    EXPECT_THAT(std::vector(block.val.bigdata.h.lpbData, block.val.bigdata.h.lpbData + 3),
                ElementsAre(1, 0, 3));
    // Byte blocks do not compare equal, not even to their own copy.
    EXPECT_FALSE(block == O(block));

    // A count of 0 marks the pointer as a handle, which copies share instead of duplicating.
    block.realloc(0, bytes);
    EXPECT_EQ(O(block).val.bigdata.h.lpbData, bytes);
}

template <class X>
constexpr std::array limits_of = {zam::limits<X>::maxchars, zam::limits<X>::maxrows, zam::limits<X>::maxcols,
                                  zam::limits<X>::maxargs};

/// The other tests take the limits from the code.
TEST(OperLimits, AreExcels) {
    // The limits are counts for characters and arguments, and the same fixed numbers are what all
    // other tests here build on.
    EXPECT_THAT(limits_of<XLOPER>, ElementsAre(255, 65535, 255, 30));
    EXPECT_THAT(limits_of<XLOPER12>, ElementsAre(32767, 1048575, 16383, 255));
}

TYPED_TEST(Oper, TextsStopAtTheLimit) {
    USING_VARIANT;
    constexpr auto limit = zam::limits<X>::maxchars;
    const typename TestFixture::String longest(limit, 'x');
    const std::string record = sizeof(longest[0]) == 1 ? "XLOPER" : "XLOPER12";

    O text = longest.c_str();
    // The text is one character too long, and the later comparison shows that the failed
    // assignment left the old one in place.
    EXPECT_THAT(FAILURE_OF(text = (longest + longest[0]).c_str()),
                Ensures("zam::traits" + of<X> + "::strlen", "n <= limits<" + record + ">::maxchars"));
    EXPECT_THAT(FAILURE_OF(text.append(longest.c_str(), 1)), HasSubstr("XOPER" + of<X> + "::append"));
    EXPECT_THAT(FAILURE_OF(O(longest.c_str(), limit + 1)), HasSubstr("maxchars"));
    EXPECT_TRUE(zam::characters(text) == longest);
    // The cast picks the constructor for texts; a null pointer there gives an empty text.
    EXPECT_EQ(this->value(O(static_cast<const typename O::xchar*>(nullptr))), Value(""));
}

TYPED_TEST(Oper, AppendsToTextsAndBlanksOnly) {
    USING_VARIANT;
    const typename TestFixture::String ab{'a', 'b'};
    O x, number = 1;
    x.append(ab.c_str());
    // An explicit count is taken literally, so the terminating zero becomes the fifth character.
    x.append(ab.c_str(), 3);
    EXPECT_EQ(this->value(x), Value(std::string("abab\0", 5)));

    // Two past the start of "ab" is its end: appending nothing is accepted even on a number, while
    // a real text is refused.
    number.append(ab.c_str() + 2);
    EXPECT_THAT(FAILURE_OF(number.append(ab.c_str())),
                Ensures("XOPER" + of<X> + "::append", "xltype == xltypeStr"));
    EXPECT_TRUE(number == 1);
}

template <class X, class Char>
concept makes_one_char = requires(Char c) {
    zam::one_char<X>(c);
};

TEST(OperCharacter, IsNoNumberAndIsNeverNarrowed) {
    // Without this ban a character would silently convert to a number and be stored as its code.
    static_assert(!std::is_constructible_v<OPER12, char16_t> && !std::is_assignable_v<OPER, wchar_t>);
    static_assert(makes_one_char<XLOPER12, char16_t> && !makes_one_char<XLOPER, char16_t>);
    EXPECT_TRUE(zam::characters(zam::one_char(u'\u8868')) == u"\u8868");
    // The narrow character is widened as unsigned; with its sign it would become U+FFC4.
    EXPECT_TRUE(zam::characters(zam::one_char<XLOPER12>('\xC4')) == u"\u00C4");
}

TYPED_TEST(Oper, NumericValue) {
    USING_VARIANT;
    // A text counts by its length and an error as 0. An array gives its first element that is not
    // 0 itself, so {0,"",7,8} gives 7.
    const std::pair<const char*, double> cases[] = {{"2.5", 2.5}, {R"("abc")", 3}, {"TRUE", 1},
                                                    {"#N/A", 0},  {"{0,0}", 0},    {R"({0,"",7,8})", 7}};
    for (const auto& [text, number] : cases) EXPECT_EQ(static_cast<double>(this->make(text)), number) << text;
    EXPECT_EQ(static_cast<double>(O()), 0);
    // A reference has no number without asking Excel for its cells, which is reported as NaN.
    EXPECT_TRUE(std::isnan(static_cast<double>(this->make("A1"))));
}

TYPED_TEST(Oper, MeasuresAndIndexesAnyValue) {
    USING_VARIANT;
    const O array = this->make("{1,2,3;4,5,6}"), number = 7, nil;
    EXPECT_TRUE(zam::index(array, 1, 0) == 4);
    // A single index runs along the rows: 4 is row 1, column 1 in an array of three columns, which
    // holds 5.
    EXPECT_TRUE(zam::index(O(array), 4) == 5 && zam::index(O(array), 0, 2) == 3);
    // A single value acts as an array of one element, and the result is the value itself, not a
    // copy.
    EXPECT_EQ(&zam::index(number, 0), &number);
    EXPECT_THAT(FAILURE_OF(zam::index(array, 2, 0)), Ensures("zam::index", "i < rows(x)"));
    EXPECT_THAT(FAILURE_OF(zam::index(array, 0, 3)), Ensures("zam::index", "j < columns(x)"));
    // 65536 would become 0 if the index were cut to 16 bits, and the check would pass.
    EXPECT_THAT(FAILURE_OF(zam::index(array, 65536)), Ensures("zam::index", "i < size(x)"));
    EXPECT_THAT(FAILURE_OF(zam::index(nil, 0)), testing::StartsWith("file: zam/xloper.h\nline: "));

    host::Loans loans;
    // Two columns of 65536 rows: a reference may cover more cells than an XLOPER array can hold.
    EXPECT_EQ(zam::size(loans.lend<X>(constant("B1:C65536"))), 131072u);
}

TYPED_TEST(Oper, ReshapesInRowOrder) {
    USING_VARIANT;
    O x = this->make(R"({1,2,3;4,5,"six"})");
    const X* block = x.val.array.lparray;
    x.realloc(3, 2);
    // Six elements are needed before and after, so the block is reused.
    EXPECT_EQ(x.val.array.lparray, block);
    x.resize(3, 3);
    // The elements keep their row order and not their positions: the six old ones fill two rows,
    // and blanks fill the third.
    EXPECT_EQ(this->shown(x), "{1,2,3;4,5,six;,,}");
    x.resize(1, 2);
    EXPECT_EQ(this->shown(x), "{1,2}");
    x.realloc(0, 3);
    // A dimension of 0 leaves no array at all but a missing value.
    EXPECT_EQ(x.xltype, xltypeMissing);

    x = 5;
    // realloc without a source works on arrays only, whereas resize first turns the single value
    // into an element.
    EXPECT_THAT(FAILURE_OF(x.realloc(1, 1)), Ensures("XOPER" + of<X> + "::realloc", "xltype == xltypeMulti"));
    x.resize(2, 2);
    EXPECT_EQ(this->shown(x), "{5,;,}");
    // Two source elements do not fit into one, and the count is checked before copying.
    EXPECT_THAT(FAILURE_OF(x.realloc(1, 1, block, 2)),
                Ensures("XOPER" + of<X> + "::realloc", "na <= size()"));
}

TYPED_TEST(Oper, ArraysBeyondTheLimitsAreRefusedAndChangeNothing) {
    USING_VARIANT;
    using limits = zam::limits<X>;
    const struct {
        std::size_t rows, columns;
        const char* condition;
    } cases[] = {{limits::maxrows + 1, 1, "r <= zam::limits<X>::maxrows"},
                 {1, limits::maxcols + 1, "c <= zam::limits<X>::maxcols"},
                 {limits::maxsize / 128 + 1, 128, "r <= zam::limits<X>::maxsize / c"}};

    for (const char* text : {R"("a")", "{1,2}"}) {
        O x = this->make(text);
        for (const auto& c : cases) {
            EXPECT_THAT(FAILURE_OF(x.resize(c.rows, c.columns)),
                        Ensures("XOPER" + of<X> + "::realloc", c.condition));
        }
        EXPECT_EQ(this->value(x), constant(text));
    }
    // 257 * 255 is exactly 65535 elements, which both variants must still accept.
    EXPECT_EQ(O(257, 255).size(), 65535u);
}

TYPED_TEST(Oper, PushBackAddsRowsOrExtendsTheOneRow) {
    USING_VARIANT;
    // Equal column counts add rows, and this comes first: two single values give {1;2}. Otherwise
    // a value of one row is extended by all new elements, 3 + 4 = 7 in the last case.
    const char* cases[][3] = {{"1", "2", "{1;2}"},
                              {"{1,2;3,4}", "{5,6}", "{1,2;3,4;5,6}"},
                              {"{1,2,3}", "{4,5;6,7}", "{1,2,3,4,5,6,7}"}};
    for (const auto& [first, second, joined] : cases) {
        O x;
        x.push_back(this->make(first));
        x.push_back(this->make(second));
        EXPECT_EQ(this->shown(x), joined);
    }
    // The columns differ and there are two rows, so neither way of joining applies.
    EXPECT_THAT(FAILURE_OF(O(2, 3).push_back(O(1, 2))),
                Ensures("XOPER" + of<X> + "::push_back", "rows() == 1"));
}

TYPED_TEST(Oper, AnArgumentMayBeThePartOrTheWholeOfTheValue) {
    USING_VARIANT;
    O x = this->make(R"({"ab","cd"})");
    // The argument is the value itself, which has to be read in full although its block is
    // replaced.
    x.push_back(x);
    // The source starts inside the same block. "cd" and "ab" from elements 1 and 2 move to the
    // front, the rest stays and blanks fill the new row.
    x.realloc(3, 2, &zam::index(x, 1), 2);
    EXPECT_EQ(this->shown(x), "{cd,ab;ab,cd;,}");
    x = zam::index(x, 1);
    x.append(zam::characters(x).data(), 2);
    x.push_back(x);
    EXPECT_EQ(this->shown(x), "{abab;abab}");
    // The element has to be taken out before the array that holds it is released.
    x = std::move(zam::index(x, 1));
    EXPECT_EQ(this->shown(x), "abab");

    const auto* block = x.val.str;
    O& same = x;
    // An unchanged address proves that self-assignment neither frees nor reallocates the text.
    const auto is_untouched = [&](const O& assigned) { return assigned.val.str == block; };
    EXPECT_TRUE(is_untouched(x = same));
    EXPECT_TRUE(is_untouched(x = static_cast<const X&>(same)));
    EXPECT_TRUE(is_untouched(x = std::move(same)));
    EXPECT_EQ(this->shown(x), "abab");
}

TEST(Oper12, AWholeSheetIsCountedInFull) {
    OPER12 sheet = XLOPER12{{.sref = {1, {0, 0xFFFFF, 0, 0x3FFF}}}, xltypeSRef}, row(1, 2);
    // 2^20 rows by 2^14 columns are 2^34 cells, too many for a 32-bit count.
    EXPECT_EQ(sheet.size(), 1ull << 34);
    // The sheet has other columns than the row, so its cells would extend that row far past the
    // column limit.
    EXPECT_THAT(FAILURE_OF(row.push_back(sheet)), HasSubstr("maxcols"));
    EXPECT_THAT(FAILURE_OF(sheet.push_back(1)), HasSubstr("rows() == 1"));
    EXPECT_EQ(sheet.xltype, xltypeSRef);
}

TYPED_TEST(Oper, Equality) {
    USING_VARIANT;
    // Case is ignored for ASCII letters only, so 0xC4 and 0xE4 differ. Arrays need the same shape
    // as well as the same elements.
    const struct {
        const char *x, *y;
        bool equal;
    } cases[] = {
        {R"("Abc")", R"("aBC")", true}, {R"("abc")", R"("abcd")", false}, {"\"\xC4\"", "\"\xE4\"", false},
        {"1", "TRUE", false},           {"#N/A", "#REF!", false},         {"{1,2;3,4}", "{1,2;3,4}", true},
        {"{1,2}", "{1;2}", false},      {"{1,2}", "{1,3}", false},        {"A1:B2", "A1:B2", true},
        {"A1:B2", "A1:B3", false},      {"TRUE", "TRUE", true},           {"TRUE", "FALSE", false}};
    host::Loans loans;
    for (const auto& c : cases) {
        // References have to compare the same in both of Excel's forms.
        for (const unsigned form : {xltypeRef, xltypeSRef}) {
            EXPECT_EQ(loans.lend<X>(constant(c.x), form) == loans.lend<X>(constant(c.y), form), c.equal)
                << c.x << ' ' << c.y;
        }
    }
    const X two{{.w = 2}, xltypeInt}, three{{.w = 3}, xltypeInt};
    EXPECT_TRUE(two == O(two) && O(two) == 2);
    // An integer record and a number record differ in type even if both hold 2. Comparing with a
    // plain number goes by value instead, as the line above shows.
    EXPECT_FALSE(two == three || O(two) == 3 || two == O(2));
    EXPECT_FALSE(O(NAN) == O(NAN));
    EXPECT_FALSE(O() == O(0, 0));
    // An array of one element equals a plain number, but a text of digits does not.
    EXPECT_TRUE(this->make("{2}") == 2);
    EXPECT_FALSE(this->make(R"("2")") == 2 || this->make("{2,2}") == 2);
}

TEST(OperOrder, GoesByTypeAndThenByValue) {
    host::Loans loans;
    const auto make = [&](const char* text) { return loans.lend<XLOPER>(constant(text)); };
    // Types follow their xltype values: number 1, text 2, boolean 4, reference 8, error 0x10,
    // array 0x40. Texts ignore ASCII case, so "abc" comes before "ABCD".
    const char* ascending[] = {"-1",   "2",  R"("A")", R"("abc")", R"("ABCD")", R"("b")", "\"\xC4\"", "FALSE",
                               "TRUE", "A1", "A2",     "#DIV/0!",  "#N/A",      "{1,2}",  "{1,3}"};
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        // Every pair is tried in both directions and with itself, so the order must be strict as
        // well as ascending.
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            EXPECT_EQ(make(ascending[i]) < make(ascending[j]), i < j) << ascending[i] << ' ' << ascending[j];
        }
    }
    const XLOPER a1 = loans.lend<XLOPER>(constant("A1"), xltypeSRef),
                 a2 = loans.lend<XLOPER>(constant("A2"), xltypeSRef);
    const XLOPER minus_one{{.w = -1}, xltypeInt}, two{{.w = 2}, xltypeInt};
    // xltypeSRef (0x400) is below xltypeInt (0x800), so even A2 comes before the integer -1.
    for (const auto& [lower, higher] : {std::pair{a1, a2}, {a2, minus_one}, {minus_one, two}}) {
        EXPECT_TRUE(lower < higher && !(higher < lower) && !(lower < lower)) << lower.xltype;
    }
    // Arrays of different shape have no order: neither is less than the other.
    EXPECT_FALSE(make("{1}") < make("{1,2}") || make("{1,2}") < make("{2}"));
}

}  // namespace
