// Whatever Excel, the heap or the user does, the add-in reports it, keeps nothing, and works the next time.
// A crash or an exception that leaves an export ends the test program, and a leak fails it under the
// sanitizers.
#include <climits>
#include <cmath>
#include <random>

#include "platform/mkl/vsl.h"
#include "tests/support/allocations.h"
#include "tests/support/fixture.h"

namespace {

/// A call into the add-in, which gives whether it succeeded.
struct Call {
    std::string name;
    // Holds the fixture's `this`, so a call must not outlive its test.
    std::function<bool()> make;
    const char* before = "";  ///< Lines that set the sheet up for it.
};

class Survival : public WithExcel {
protected:
    void SetUp() override {
        open(TESVEL_XLL);
        // The number of records after a clean opening, by which prepare() tells whether a
        // disturbed call has left the add-in incomplete.
        record_count_ = excel.registrations.size();
    }

    std::vector<Call> every_call() {
        std::vector<Call> calls;
        for (const char* entry : {"xlAutoOpen", "xlAutoClose", "xlAutoAdd", "xlAutoRemove"}) {
            calls.push_back({entry, [=, this] { return excel.call_entry(entry) == 1; }});
        }
        // Registering a known name yields a number, while the unknown name X below must yield
        // #VALUE!, so there the error counts as success.
        calls.push_back(
            {"xlAutoRegister", [this] { return excel.auto_register<XLOPER>("BLAS.ASUM").as<double>(); }});
        calls.push_back(
            {"xlAutoRegister12", [this] { return excel.auto_register<XLOPER12>("X") == Value(xlerrValue); }});

        // The nested calls change the shape of the result, which otherwise keeps its memory.
        for (const char* formula : {
                 "BLAS.ASUM({1,2})",
                 "BLAS.GEMV({1,2}, BLAS.GEMV({1,2;3,4}, {1,1}))",
                 "BLAS.GEMM({1,2}, BLAS.GEMM({1,2;3,4}, {1;1}))",
                 R"(VSL.SSCompute({1,2;3,5}, {"VSL_SS_ED_KURTOSIS",21}, "VSL_SS_METHOD_FAST"))",
                 R"(VSL.SSResult(Z1, "VSL_SS_ED_MEAN"))",
                 R"(VSL.Stream("VSL_BRNG_SOBOL", 2))",
                 "VSL.StreamStateBrng(0)",
                 "VD.RngGaussian(0, 1, 1, BLAS.ASUM(VD.RngGaussian(0, 3)))",
                 R"(ENUM("name", 1))",
                 "VSL_BRNG_WH()",
             }) {
            const auto make = [=, this] {
                // as<double>() gives a pointer, so any number counts as success, even 0, and an
                // error value does not.
                return play(std::string("A1 = ") + formula), at("A1").as<double>();
            };
            // Every formula gets a computed task in Z1, though only VSL.SSResult reads it.
            calls.push_back({formula, make, "Z1 = VSL.SSCompute({1;2}, 7, 1)"});
        }

        for (const auto& [command, before] :
             {std::pair{"ALERT.FILTER", "tick Error Warning"},
              {"ZAM.PASTE.BASIC", "B1 = BLAS.GEMM\n select B1"},
              {"ZAM.PASTE.CREATE", "A1 = \"x\"\n B1 = BLAS.GEMM()\n select B1"}}) {
            // The lambda copies `command` because it is called long after this loop has ended.
            calls.push_back({command, [command = command, this] { return excel.run(command) == 1; }, before});
        }
        return calls;
    }

    /// What became of one attempt at a call.
    struct Outcome {
        bool succeeded;
        bool was_disturbed;     ///< False once n is beyond all that the call does.
        bool may_go_unnoticed;  ///< The call need not report this disturbance.
        bool may_leave_screen_off = false;
    };

    /// Makes every call with `disturbed(call, n, lasting)`, for n = 1, 2, and so on: first with only the n-th
    /// step failing, then with all from it on, so that reporting fails too.
    void disturb_each_step(auto disturbed) {
        // Each step has the same course: prepare, disturb, check the report, prepare again, then
        // make the call undisturbed. Counting goes on until a run ends before its n-th step, so
        // the number of steps need not be known beforehand.
        for (const Call& call : every_call()) {
            // Opening and removing do the same for each of a hundred records.
            const bool repeats_itself = call.name == "xlAutoOpen" || call.name == "xlAutoRemove";
            for (int n = 1, goes_on = true; goes_on; ++n) {
                for (const bool lasting : {false, true}) {
                    SCOPED_TRACE(call.name + (lasting ? ", from step " : ", at step ") + std::to_string(n));
                    prepare(call);
                    const Outcome outcome = disturbed(call, n, lasting);
                    goes_on = outcome.was_disturbed;

                    // Reading the alerts also empties the list, so the check after the undisturbed
                    // call sees new ones only.
                    const bool reported = !alerts().empty();
                    // A failed call must have shown an alert, unless the disturbance lasted and
                    // could have stopped the alert as well.
                    ASSERT_TRUE(reported || lasting || outcome.succeeded);
                    // A call that succeeds in spite of the disturbance must still report it,
                    // unless the outcome excuses that.
                    ASSERT_TRUE(reported || lasting || !outcome.was_disturbed || outcome.may_go_unnoticed);
                    ASSERT_TRUE(excel.screen_updating || outcome.may_leave_screen_off);
                    ASSERT_THAT(excel.faults(), IsEmpty());

                    // Beyond step 50 only every fiftieth step gets the lasting disturbance and the
                    // undisturbed call. At step 51 the single failure is tried and checked, then
                    // the loop moves on; the next prepare() repairs what it left.
                    if (repeats_itself && n > 50 && n % 50 != 0) break;
                    prepare(call);
                    ASSERT_TRUE(call.make());
                    ASSERT_THAT(alerts(), IsEmpty());
                }
            }
        }
    }

private:
    void prepare(const Call& call) {
        // A lasting refusal may have kept the add-in from turning the screen back on.
        excel.screen_updating = true;
        // An interrupted opening or closing shows as a wrong number of records or of the two
        // shortcut keys, and opening again restores both.
        if (excel.registrations.size() != record_count_ || excel.keys.size() != 2)
            excel.call_entry("xlAutoOpen");
        play(call.before);
    }

    std::size_t record_count_ = 0;
};

TEST_F(Survival, ExcelRefusesEachCallback) {
    disturb_each_step([this](const Call& call, int n, bool lasting) {
        int count = 0, first_refused = 0;
        // Refers to the local counters, so it has to be removed before this lambda returns, and
        // also before the undisturbed call that follows.
        excel.intercept = [&](int xlfn, auto) -> std::optional<host::Reply> {
            if (++count == n) first_refused = xlfn;
            // With n = 3, a single disturbance refuses the third callback, and a lasting one the
            // third, fourth and all later ones.
            if (count == n || (lasting && count > n)) return host::Reply{xlretFailed};
            return {};
        };
        const bool succeeded = call.make();
        excel.intercept = nullptr;
        // Only a refused xlFree may go unreported, and only lasting refusal may leave the screen
        // off.
        return Outcome{succeeded, count >= n, first_refused == xlFree, lasting};
    });
}

TEST_F(Survival, EachAllocationFails) {
    disturb_each_step([this](const Call& call, int n, bool lasting) {
        // A single failure is the range from n to n. A lasting one runs to INT_MAX, so reporting
        // finds no memory either.
        const AllocationWatch watch(excel, n, lasting ? INT_MAX : n);
        const bool succeeded = call.make();
        // Where the watch also counts the C runtime's own allocations, a failure may hit one that
        // the add-in cannot notice, so silence is accepted there.
        return Outcome{succeeded, watch.count() >= n, AllocationWatch::sees_the_c_runtime};
    });
}

TEST_F(Survival, TheFirstExceptionOfAllMayComeWhenMemoryHasRunOut) {
    store_alert_level(3);  // Without a stored level, loading throws and catches an exception of its own.
    // Opens the add-in again so that it loads with the level just stored.
    open(TESVEL_XLL);
    // From here on every watched allocation fails, so the exception, its alert and the error value
    // must all do without the heap.
    const AllocationWatch watch(excel, 1, INT_MAX);
    EXPECT_EQ(evaluate("VD.RngGaussian(0, 3)"), Value(xlerrNum));
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(Survival, ARepeatedCallOfTheSameShapeAllocatesNothing) {
    play("A1:T20 = 1");
    for (const char* formula : {"BLAS.ASUM(A1:T20)", "BLAS.GEMV(A1:T20, A1:A20)", "BLAS.GEMM(A1:T20, A1:T20)",
                                "VD.RngGaussian(0, 33, 33)"}) {
        // The first evaluation may allocate room for the result; the watch starts after it and
        // counts just the repetition.
        evaluate(formula);
        const AllocationWatch watch(excel);
        evaluate(formula);
        EXPECT_EQ(watch.count(), 0) << formula;
    }
}

TEST_F(Survival, TheTextOfANumberAllocatesNothing) {
    // Replaces the add-in that SetUp opened. The watch must come afterwards, since it hooks the
    // add-in loaded at that moment.
    open(TEST_ADD_IN_XLL);
    const AllocationWatch watch(excel);
    EXPECT_EQ(excel.call_entry("test_to_string"), 1);
    EXPECT_EQ(watch.count(), 0);
}

TEST_F(Survival, AnArrayThatGetsNoMemoryNamesItsCheck) {
    open(TEST_ADD_IN_XLL);
    for (int n = 1;; ++n) {
        const AllocationWatch watch(excel, n, n);
        const int result = excel.call_entry("test_refill");
        // The call succeeds exactly when it finished before its n-th allocation, and that first
        // success ends the loop.
        ASSERT_EQ(result, watch.count() < n);
        if (result) break;
        EXPECT_THAT(alerts(), ElementsAre(HasSubstr("::realloc(val.array.lparray, r*c*sizeof(X))"))) << n;
    }
}

TEST_F(Survival, HostileArguments) {
    play("A1 = VSL.Stream(VSL_BRNG_R250(), 1)\n A2 = VSL.SSCompute({1,2;3,5}, 19, 1)");
    const double stale_stream = std::get<double>(at("A1")), stale_task = std::get<double>(at("A2"));
    // Recalculating gives both cells new objects, so the handles read above are stale and serve as
    // hostile input too.
    play("calculate A1:A2");
    const double stream = std::get<double>(at("A1")), task = std::get<double>(at("A2"));

    // clang-format off
    const std::vector<Value> scalars = {
        0, -0.0, 1, 1, 2, 3, 7, 14, 19, 21, 256, 65535, 65536, -1, 0.5, 1e-320, 1e308, -1e308, 0x1p31, -0x1p31, 0x1p63,
        double(NAN), HUGE_VAL, -HUGE_VAL, +VSL_BRNG_NIEDERR, +VSL_BRNG_MT2203 + 1,
        stream, task, task, stale_stream, stale_task, stream + 4, task + 0x1p32, -task,
        true, xlerrDiv0, host::Blank{}, host::Missing{},
        "", "PI", "VSL_SS_ED_COR", "VSL.Stream", "VD.RngGaussian", "ENUM", "ALERT.FILTER", "a(b", std::string(255, 'x')};
    // clang-format on
    std::mt19937 random(2026);
    const auto pick = [&](const auto& from) { return from[random() % std::size(from)]; };
    const auto argument = [&](char type) -> Value {
        // A number array ('K') is replaced by a scalar one time in four, any other type seven
        // times in eight.
        if (type != 'K' ? random() % 8 : random() % 4 == 0) return pick(scalars);
        // Repeated lengths are drawn more often. 257 is one more than the 256 columns up to IV.
        constexpr int lengths[] = {1, 1, 2, 2, 3, 9, 9, 257};
        host::Array array{pick(lengths), pick(lengths), {}};
        // Only 257 by 257, or 66049 elements, passes this limit. Seven times in eight it shrinks
        // to one row, which keeps the test fast.
        if (array.rows * array.columns > 60000 && random() % 8) array.rows = 1;
        while (std::ssize(array.elements) < array.rows * array.columns) {
            const Value element = pick(scalars);
            // A 'K' array can hold nothing but numbers, so other picks are dropped and the loop
            // draws again.
            if (type != 'K' || element.as<double>()) array.elements.push_back(element);
        }
        return array;
    };

    const char* functions[] = {"BLAS.ASUM",           "BLAS.GEMV",      "BLAS.GEMM",
                               "VSL.SSCompute",       "VSL.SSResult",   "VSL.Stream",
                               "VSL.StreamStateBrng", "VD.RngGaussian", "ENUM"};
    std::map<std::string, int> successes;
    // Nine functions take turns, so each gets 1000 rounds.
    for (int round = 0; round < 9000; ++round) {
        const host::Registration& function = *excel.registered(functions[round % std::size(functions)]);
        std::vector<Value> arguments;
        // The first letter is the type of the result and signs such as # and ! are no arguments,
        // so BPJ# asks for a P and a J.
        for (const char type : function.type_text.substr(1)) {
            if (std::isalpha(type)) arguments.push_back(argument(type));
        }
        // A legitimate request for millions of variates would only make the test slow.
        if (function.name == "VD.RngGaussian" && arguments[1] != arguments[2]) arguments[2] = round % 3;

        // Makes B1 the calling cell until the end of the round.
        const host::Excel::Turn turn(excel, host::Role::none, host::parse_area("B1"));
        const Value result = excel.call(function.name, arguments);
        // B1 must not hold the handles of A1 and A2: a recalculated cell gives up its old object,
        // and later rounds still use these two.
        excel.sheet.set(host::parse_area("B1"),
                        result == Value(task) || result == Value(stream) ? 0 : result);

        const auto shown = alerts();
        const bool has_failed = !shown.empty() && shown.back().starts_with("Error");
        // An error alert must come with an error value. The reverse is not required, as a function
        // may return an error without an alert.
        ASSERT_TRUE(!has_failed || result.as<XlError>()) << round << ' ' << function.name;
        successes[function.name] += !result.as<XlError>();
    }
    // Guards the test itself: if a function refused all its input, the rounds would have exercised
    // only its argument checks.
    for (const auto& [name, count] : successes)
        EXPECT_GT(count, 0) << name << " was never reached in earnest";

    // After all this, ordinary work must still be right: the mean of 1 and 2 is 1.5, and 1*3 + 2*4
    // is 11.
    play("B1 = 0\n B1 = VSL.SSResult(VSL.SSCompute({1;2}, 7, 1), 7)\n B2 = BLAS.GEMM({1,2}, {3;4})");
    EXPECT_EQ(at("B1:B2"), constant("{1.5;11}"));
}

}  // namespace
