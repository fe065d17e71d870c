// The worksheet functions, as a sheet meets them in the built add-in.
#include <cmath>

#include "platform/mkl/vsl.h"
#include "tests/support/fixture.h"
#include "zam/args.h"

namespace {

class Tesvel : public WithExcel {
protected:
    void SetUp() override { open(TESVEL_XLL); }

    /// The formula's result to 10 digits.
    std::string shown(std::string_view formula) { return host::to_text(evaluate(formula), 10); }
};

/// The one test that pins the add-in's records.
TEST_F(Tesvel, RegistersItsRecordsInOrder) {
    // clang-format off
    const std::vector<std::string> expected_records = {
        "BLAS.ASUM BKJ MKL",
        "BLAS.GEMV KKKB MKL",
        "BLAS.GEMM KKKB MKL",
        "VSL.SSCompute BKPP# MKL",
        "VSL.SSResult KBP MKL",
        "14 constants",
        "VSL.Stream BPJ# MKL",
        "VSL.StreamStateBrng JB MKL",
        "VD.RngGaussian KBHHBB! MKL",
        "75 constants",
        "ENUM PPP Utility",
        "ALERT.FILTER",
        "ZAM.PASTE.BASIC",
        "ZAM.PASTE.CREATE",
    };
    // clang-format on

    const auto& all = excel.registrations;
    // Runs of constants are folded into one line with their number, while their values are checked
    // separately below.
    std::vector<std::string> records;
    std::vector<double> values;
    int constants_in_a_row = 0;
    for (const host::Registration& record : all) {
        const std::string category = host::to_text(record.arguments[zam::arg::category]);
        if (!record.name.starts_with("VSL_")) {
            // A run is written out when the next other record arrives, so the list of records must
            // not end with a constant.
            if (constants_in_a_row > 0)
                records.push_back(std::to_string(std::exchange(constants_in_a_row, 0)) + " constants");
            records.push_back(record.name);
            for (const std::string& text : {record.type_text, category}) {
                // Skips empty parts, which leaves a command such as ALERT.FILTER as its bare name.
                if (!text.empty()) records.back() += ' ' + text;
            }
            continue;
        }
        ++constants_in_a_row;
        EXPECT_EQ(category, "MKL") << record.name;
        values.push_back(std::get<double>(evaluate(record.name + "()")));
        // @0 is the stdcall suffix of a function without arguments.
        EXPECT_EQ(record.procedure, "_zam_" + record.name + "@0");
        const std::string help = host::to_text(record.arguments[zam::arg::function_help]);
        EXPECT_TRUE(help.ends_with(' ') && !help.ends_with("  ")) << help;
    }
    ASSERT_EQ(records, expected_records);

    std::vector<double> expected;
    // In order of registration: 14 generators, numbered in the bits from 20 up, so that the first
    // is 1 << 20 = 1048576. With the 66 parameters and 9 other values below they make 89, the 14
    // and 75 constants pinned above.
    for (const int generator : {1, 2, 3, 4, 5, 8, 9, 13, 6, 7, 10, 11, 12, 14})
        expected.push_back(generator << 20);
    for (int parameter = 1; parameter <= 66; ++parameter) expected.push_back(parameter);
    expected.insert(expected.end(), {1, 256, 2, 8, 32, 16, 4, 64, 128});
    EXPECT_EQ(values, expected);
    EXPECT_THAT(host::to_text(all[0].arguments[zam::arg::help_topic]), testing::EndsWith("chm!1850208523"));

    EXPECT_EQ(excel.keys.size(), 2u);
    // Each entry returns 1 on success, so the sum is 2 only if both succeed.
    EXPECT_EQ(excel.call_entry("xlAutoRemove") + excel.call_entry("xlAutoClose"), 2);
    EXPECT_TRUE(excel.registrations.empty() && excel.keys.empty());
}

TEST_F(Tesvel, Blas) {
    // Fills 256 by 256 cells, whose absolute values add up to 65536.
    play("A1:IV256 = -1");
    // A stride of 2 over 1, 2, 4, 8, 16, 32 takes 1 + 4 + 16 = 21, and one of -3 works like 3: 1 +
    // 8 + 64 = 73. In the last case 17 by 19 times 19 by 21 gives 357 elements of 19 each, or
    // 6783.
    const char* cases[][2] = {
        {"BLAS.ASUM({1,-2,3})", "6"},
        {"BLAS.ASUM({1,2;4,8;16,32}, 2)", "21"},
        {"BLAS.ASUM({1,2,4,8,16,32,64}, -3)", "73"},
        {"BLAS.ASUM({5,2}, -2147483648)", "5"},
        {"BLAS.ASUM(A1:IV256)", "65536"},
        {"BLAS.GEMV({1,2,3;4,5,6}, {1,10,100})", "{321;654}"},
        {"BLAS.GEMV({1,2,3;4,5,6}, {1;10;100}, 2)", "{642;1308}"},
        {"BLAS.GEMM({1,2,3;4,5,6}, {1,0;0,1;1,1}, -0)", "{4,5;10,11}"},
        {"BLAS.GEMM({1;2;3}, {1,10}, 2)", "{2,20;4,40;6,60}"},
        {"BLAS.GEMM(3, 4)", "12"},
        {"BLAS.GEMM(A1:IV7, A1:A256)", "{256;256;256;256;256;256;256}"},
        {"BLAS.ASUM(BLAS.GEMM(A1:S17, A1:U19))", "6783"},
    };
    for (const auto& [formula, result] : cases) EXPECT_EQ(shown(formula), result) << formula;
    EXPECT_EQ(excel.call("BLAS.ASUM", std::array{Value(double(NAN))}), Value(0));
}

TEST_F(Tesvel, EachColumnOfDataIsAVariableAndEachEstimateBringsItsArrays) {
    // The columns have means 4 and 30. The first deviates by -3, -2, -1 and 6, whose squares add
    // up to 50.
    play("A1:B4 = {1,10; 2,30; 3,20; 10,60}");
    // The second central moment divides by n - 1, so 50 / 3 = 16.67, but the third and fourth
    // divide by n, as in 180 / 4 = 45. COR keeps the variances on its diagonal and has
    // correlations only beside it.
    const char* cases[][2] = {
        {"MEAN", "{4,30}"},
        {"2R_MOM", "{28.5,1250}"},
        {"3R_MOM", "{259,63000}"},
        {"4R_MOM", "{2524.5,3485000}"},
        {"2C_MOM", "{16.66666667,466.6666667}"},
        {"3C_MOM", "{45,4500}"},
        {"4C_MOM", "{348.5,245000}"},
        {"KURTOSIS", "{-1.7454,-1.875}"},
        {"SKEWNESS", "{0.6613622306,0.4463775481}"},
        {"MIN", "{1,10}"},
        {"MAX", "{10,60}"},
        {"VARIATION", "{1.020620726,0.7200822998}"},
        {"COV", "{16.66666667,83.33333333;83.33333333,466.6666667}"},
        {"COR", "{16.66666667,0.9449111825;0.9449111825,466.6666667}"},
    };
    for (const auto& [estimate, result] : cases) {
        const std::string param = std::string("VSL_SS_ED_") + estimate;
        // The estimate goes in as the text of its name and comes out through the constant's
        // worksheet function, so both ways of naming it are tested.
        play("D1 = VSL.SSCompute(A1:B4, \"" + param + "\", VSL_SS_METHOD_FAST())");
        EXPECT_EQ(shown("VSL.SSResult(D1, " + param + "())"), result) << estimate;
    }
}

TEST_F(Tesvel, ATaskIsSetUpInOneCellAndComputedInAnother) {
    // Without a method the task is set up but not computed, so its results still hold their
    // starting values: 0 for the mean and the lowest double for the maximum.
    play("A1 = VSL.SSCompute({-1;-5}, {7,17})");
    EXPECT_EQ(shown("VSL.SSResult(A1, 7)"), "0");
    EXPECT_EQ(evaluate("VSL.SSResult(A1, 17)"), Value(-std::numeric_limits<double>::max()));
    // Estimate 16 was not asked for, so there is no array to return.
    EXPECT_EQ(shown("VSL.SSResult(A1, 16)"), "#NUM!");

    // A2 fails on purpose just before the computation. A3 passes the handle from A1, so it
    // computes that same task, and the unknown parameter 20 causes a warning but does not stop the
    // other two.
    play("A2 = VSL.Stream(0, 0)\n A3 = VSL.SSCompute(A1, {7,20,17}, 1)");
    EXPECT_THAT(alerts(),
                ElementsAre("Error: vslNewStream: failed", "Warning: VSL.TaskEdit: unrecognized parameter"));
    EXPECT_EQ(at("A3"), at("A1")) << "the failure in A2 must not matter";
    // The mean of -1 and -5 is -3 and the maximum is -1; the two texts are simply joined.
    EXPECT_EQ(shown("VSL.SSResult(A3, 7)") + shown("VSL.SSResult(A3, 17)"), "-3-1");
}

TEST_F(Tesvel, StreamsContinueAndFallBackToTheDefault) {
    // Level 7 lets informational alerts through, and the add-in is opened again so that it loads
    // with that level.
    store_alert_level(7);
    open(TESVEL_XLL);
    play(R"(A1 = VSL.Stream("VSL_BRNG_R250", -294967296))");  // 4000000000 as a signed number.
    EXPECT_EQ(evaluate("VSL.StreamStateBrng(A1)"), Value(+VSL_BRNG_R250));
    EXPECT_EQ(shown("VD.RngGaussian(A1, 0)"), "-0.5390483269");
    // Continues the stream where the previous formula left it. The arguments after the handle are
    // rows, columns, mean and deviation.
    EXPECT_EQ(shown("VD.RngGaussian(A1, 1, 2, 10, 2)"), "{4.862209921,8.409274319}");
    EXPECT_THAT(alerts(), IsEmpty());

    EXPECT_EQ(evaluate("VSL.StreamStateBrng()"), Value(+VSL_BRNG_MT19937));
    // 12345 is no live handle, so the default stream steps in. The left-out column count gives one
    // column, and each number is shifted by the mean of 5.
    EXPECT_EQ(shown("VD.RngGaussian(12345, 2, , 5)"), "{5.383916369;4.563176933}");
    EXPECT_THAT(alerts(), ElementsAre("Information: StreamStateBrng: returning default stream brng",
                                      "Information: RngGaussian: using defalult stream"));
}

TEST_F(Tesvel, RecalculatingACellLeavesItOneObject) {
    play("A1 = VSL.Stream(VSL_BRNG_WH(), 1)\n B1 = VSL.SSCompute({1;2}, 7)");
    std::set<double> streams, tasks;
    for (int round = 0; round < 20; ++round) {
        // Alternates between the two kinds of reference by which Excel can name the calling cell;
        // the old object must be found through either.
        excel.reference_type = round % 2 ? xltypeSRef : xltypeRef;
        play("calculate A1:B1");
        // A set, because a new object may get the address, and so the handle, of one already gone.
        streams.insert(std::get<double>(at("A1")));
        tasks.insert(std::get<double>(at("B1")));
    }
    const auto live = [&](const std::set<double>& handles, const char* function, Value more,
                          Value sign_of_life) {
        return std::ranges::count_if(handles, [&](double h) {
            const Value arguments[] = {h, more};
            // An empty `more` leaves out the second argument, so one helper serves functions of
            // one and of two parameters.
            return excel.call(function, std::span(arguments, more.as<double>() ? 2 : 1)) == sign_of_life;
        });
    };
    // A stale stream handle falls back to the default generator, which is not VSL_BRNG_WH, so only
    // the live stream is counted.
    EXPECT_EQ(live(streams, "VSL.StreamStateBrng", {}, +VSL_BRNG_WH), 1);
    EXPECT_EQ(live(tasks, "VSL.SSResult", 7, 0), 1);
    // Each stale task handle raised one alert and the live one none. Stale streams add nothing, as
    // their notice is merely informational.
    EXPECT_EQ(alerts().size(), tasks.size() - 1);
}

TEST_F(Tesvel, BadInputGetsItsAlertAndHarmsNoOtherCell) {
    play("A1 = VSL.Stream(VSL_BRNG_MT19937(), 0)\n A2 = VSL.SSCompute({1;2}, 7, 1)");
    const auto no_number = Ensures("zam::Enum_", "e_.xltype == xltypeNum");
    // The handles are also swapped, a stream where a task belongs and the reverse. In the last
    // case 32768 * 16384 doubles take 2^32 bytes, more than a 32-bit size can express.
    const std::pair<const char*, testing::Matcher<std::string>> cases[] = {
        {"BLAS.ASUM(5)", "Error: BLAS.ASUM: unhandled exception"},
        {"BLAS.GEMV({1,2,3}, {1,2})", Ensures("zam_blas_gemv", "size(*x) == n")},
        {"BLAS.GEMM({1,2,3}, {1;2})", Ensures("zam_blas_gemm", "k == b->rows")},
        {"VSL.SSCompute(A1, 7, 1)", Ensures("zam_vslSSCompute", "ptask")},
        {"VSL.SSCompute(A2, 7, VSL_SS_METHOD_TBS())",
         Ensures("zam_vslSSCompute", "VSL_STATUS_OK == ptask->Compute(param, method)")},
        {"VSL.SSCompute(A2, \"NO_SUCH\", 1)", no_number},
        {"VSL.SSCompute(A2, A3:IV258, 1)", no_number},
        {"VSL.SSResult(A1, 7)", Ensures("zam_vslSSResult", "task_")},
        {"VSL.Stream(VSL_BRNG_DABSTRACT(), 1)", "Error: vslNewStream: failed"},
        {"VD.RngGaussian(A1, 1, 1, 0, -1)", "Error: vdRngGaussian: failed"},
        {"VD.RngGaussian(A1, 32768, 16384)", "Error: FP::realloc"},
    };
    for (const auto& [formula, alert] : cases) {
        play(std::string("B1 = ") + formula);
        // Whatever the cause, the cell shows #NUM!, and the alert alone tells the cases apart.
        EXPECT_EQ(at("B1"), Value(xlerrNum)) << formula;
        EXPECT_THAT(alerts(), ElementsAre(alert)) << formula;
    }
    // The same first number that the default stream gives above before its mean of 5 is added, so
    // the failed calls have drawn nothing from A1.
    EXPECT_EQ(shown("VD.RngGaussian(A1, 1)"), "0.3839163691");
    EXPECT_EQ(shown("VSL.SSResult(A2, 7)"), "1.5");
}

TEST_F(Tesvel, BothPasteCommandsWorkOnGemm) {
    play("A1 = BLAS.GEMM\n press ^+B\n A2:A3 = {3;4}\n calculate A1\n"
         "C1 = \"gemm\"\n D1 = BLAS.GEMM(1, 1)\n select C1\n press ^+C\n D2:D4 = {2;3;5}\n calculate D1");
    // A1 multiplies the pasted cells 3 and 4 into 12. D1 also takes the factor from D4, so it
    // shows 2 * 3 * 5 = 30.
    EXPECT_EQ(at("A1:D1"), Value(host::Array{1, 4, {12, {}, "gemm", 30}}));
    // Positions count from zero, so {0, 3} is D1. The names in its formula take their prefix from
    // the text in C1.
    EXPECT_EQ(excel.sheet.at({0, 3}).formula->text, "=BLAS.GEMM(gemm.a, gemm.b, gemm._alpha)");
}

}  // namespace
