// What the worksheet functions stand on, where a sheet cannot see it.
#include <climits>
#include <numeric>

#include "tests/support/fixture.h"
#include "tesvel/zamSS.h"

namespace {

class EnumArgument : public InCommand {
protected:
    // The temporary Loans lives until the end of the full expression, so the lent record is valid
    // while Enum_ reads it.
    static int convert(const Value& value) { return zam::Enum_(host::Loans().lend<XLOPER>(value)); }
};

TEST_F(EnumArgument, IsANumberANameOrLeftOut) {
    // Fractions are cut towards zero, so -1.5 gives -1. Numbers beyond the range of int give
    // INT_MIN on either side, and a left-out argument gives 0.
    const std::pair<Value, int> cases[] = {
        {7.9, 7},  {-1.5, -1},          {3e9, INT_MIN}, {-3e9, INT_MIN}, {0x1p31 - 1, INT_MAX},
        {"pi", 3}, {host::Missing{}, 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(convert(value), expected) << host::to_text(value);

    for (const Value& value :
         {Value(), Value(true), Value(xlerrNA), constant("{1}"), Value("TRUE"), Value("no.such")}) {
        EXPECT_THAT(FAILURE_OF(convert(value)), Ensures("zam::Enum_", "e_.xltype == xltypeNum"));
    }
}

TEST_F(EnumArgument, ATextThatIsMoreThanANameNeverReachesExcel) {
    // Any callback at all fails the test, so the texts below must be turned down before Excel is
    // asked to evaluate them.
    excel.intercept = [](int xlfn, auto) {
        ADD_FAILURE() << "called " << xlfn;
        return std::nullopt;
    };
    for (const std::string& text : {std::string("PI()"),
                                    {"EXEC(\"calc\")+PI"},
                                    {"Book!PI"},
                                    {" PI"},
                                    {"P\xCD"},
                                    {""},
                                    std::string("PI\0(", 4)}) {
        EXPECT_THAT(FAILURE_OF(convert(text)), Ensures("zam::Enum_", "e_.xltype == xltypeNum")) << text;
    }
}

TEST(Fetch, FollowsTheHandleOfALiveArray) {
    const FP& held = **zam::HandleSet<FP>::set().insert(std::make_unique<FP>(2, 2)).first;
    // A 1 by 1 array whose single number is a handle stands for the larger array that it points
    // to.
    const _FP handle{1, 1, {zam::p2h(&held)}};
    EXPECT_EQ(zam::fetch(&handle), held.get());
    // Destroys the held array. The number in `handle` is unchanged, so only the lookup in the set
    // can tell that it is stale.
    zam::HandleSet<FP>::set().clear();
    EXPECT_THAT(FAILURE_OF(zam::fetch(&handle)), Ensures("zam::fetch", "a"));
}

TEST(Task, GetsItsDataColumnAfterColumn) {
    constexpr std::size_t columns = 3;
    for (const std::size_t rows : {1, 64, 65, 191}) {
        std::vector<double> table(rows * columns);
        // Every element is different, so one in the wrong place cannot pass for another.
        std::iota(table.begin(), table.end(), 1);
        const auto x = vsl::column_after_column(table.data(), rows, columns);
        // With 64 rows, k = 65 is row 1 of column 1, which is table[1 * 3 + 1].
        for (std::size_t k = 0; k < table.size(); ++k)
            ASSERT_EQ(x[k], table[k % rows * columns + k / rows]) << rows << ' ' << k;
    }
}

TEST(Task, ARefusedEditDropsItsArrayAndIsRecordedButDoesNotLinger) {
    zam::SSTask task(_FP{1, 1, {5}});
    ASSERT_EQ(task.add(VSL_SS_ED_MEAN, 1, 1), VSL_STATUS_OK);

    EXPECT_EQ(task.add(VSL_SS_ED_WEIGHTS, 1, 1), VSL_ERROR_BADARGS);
    EXPECT_EQ(task.result(VSL_SS_ED_WEIGHTS), nullptr);
    // This computation succeeds, yet the status still shows the refused edit from before.
    EXPECT_EQ(task.Compute(VSL_SS_ED_MEAN, 0), VSL_STATUS_OK);
    EXPECT_EQ(vsl::status, VSL_ERROR_BADARGS);
    // Once that has been recorded, the next computation must start clean, so the order of these
    // two calls matters.
    EXPECT_EQ(task.Compute(VSL_SS_ED_MEAN, VSL_SS_METHOD_FAST), VSL_STATUS_OK);
    EXPECT_EQ(vsl::status, VSL_STATUS_OK);
}

}  // namespace
