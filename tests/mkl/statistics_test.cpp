/*
 * Checks the summary statistics of VSL tasks against definitions worked out in long double,
 * against values known by hand, and for staying the same under changes that should not matter.
 * Task binds the data and one output array per estimate; a test may preset some arrays, then calls
 * compute with a mask and reads the arrays back. Most tests run for each kernel, while the
 * StatisticsTask ones look at how a task treats its inputs, its untouched arrays and its error
 * statuses.
 */
#include <cmath>
#include <map>
#include <numeric>

#include "platform/mkl/vsl.h"
#include "tests/support/kernels.h"

namespace {

using testing::ElementsAre;

FOR_EACH_KERNEL(Statistics);

constexpr unsigned long long everything = 0x3FFF;

/// A task with an array of zeros for each estimate but `left_out`.
struct Task {
    // x holds the variables one after another, each as a run of n observations. MKL's tasks keep
    // the addresses they are given, so x must outlive this object, and the object must not be
    // copied or moved.
    Task(std::span<const double> x, int variables, int left_out = 0)
        : p(variables), n(static_cast<int>(x.size()) / variables) {
        EXPECT_EQ(vsldSSNewTask(&task, &p, &n, &VSL_SS_MATRIX_STORAGE_ROWS, x.data(), nullptr, nullptr), 0);
        for (int param = VSL_SS_ED_MEAN; param <= VSL_SS_ED_COR; ++param) {
            // The storage parameter lies among the estimates but takes an integer, not an array of
            // double, so it must be passed over.
            if (param == VSL_SS_ED_COV_STORAGE || param == left_out) continue;
            arrays[param].resize(param >= VSL_SS_ED_COV ? p * p : p);
            EXPECT_EQ(vsldSSEditTask(task, param, arrays[param].data()), 0);
        }
    }
    ~Task() { vslSSDeleteTask(&task); }

    int compute(unsigned long long mask, int method = VSL_SS_METHOD_FAST) {
        return vsldSSCompute(task, mask, method);
    }
    // at() throws for the estimate that was left out, where [] would quietly add an array that the
    // task knows nothing of.
    std::vector<double>& operator[](int param) { return arrays.at(param); }

    int p, n;
    VSLSSTaskPtr task = nullptr;
    std::map<int, std::vector<double>> arrays;
};

/// The average of f(0) ... f(n - 1).
long double average(int n, auto f) {
    long double sum = 0;
    for (int k = 0; k < n; ++k) sum += f(k);
    return sum / n;
}

TEST_P(Statistics, EveryEstimateAgreesWithItsDefinitionInLongDouble) {
    for (const auto& [p, n] : {std::pair{1, 2}, {3, 15}, {9, 17}, {2, 2051}, {15, 385}, {194, 5}}) {
        const auto x = numbers(p * n);
        // The exponential makes every value positive, which keeps the mean, by which the variation
        // is divided, away from zero.
        for (double& value : x) value = std::exp(value);
        Task task(x, p);
        // Extremes start from what their arrays already hold. The zeros would stay as the minimum
        // of positive data, so it starts above them; for the maximum zero will do.
        std::ranges::fill(task[VSL_SS_ED_MIN], 9);
        ASSERT_EQ(task.compute(everything, n % 2 ? VSL_SS_METHOD_FAST : VSL_SS_METHOD_1PASS), 0);

        // Every estimate is of order 1 to 50 here, so this allows a few roundings.
        const auto expect = [&](int param, int at, long double value) {
            EXPECT_NEAR(task[param][at], value, 4e-15 * (1 + std::fabs(value)))
                << param << ' ' << p << ' ' << n;
        };
        std::vector<long double> mean(p), variance(p);
        // Reads mean[i] at the time of the call, so the mean must be stored before any central
        // moment or covariance is taken.
        const auto d = [&](int i, int k) { return x[i * n + k] - mean[i]; };

        for (int i = 0; i < p; ++i) {
            const auto run = x.subspan(i * n, n);
            const auto power = [](long double v, int order) {
                return order == 4 ? v * v * v * v : order == 3 ? v * v * v : v * v;
            };
            const auto central = [&](int order) {
                return average(n, [&](int k) { return power(d(i, k), order); });
            };
            mean[i] = average(n, [&](int k) { return run[k]; });
            // Only the second central moment is scaled by n / (n - 1); the third and fourth remain
            // plain averages, and skewness and kurtosis divide those by powers of the scaled
            // variance.
            variance[i] = central(2) * n / (n - 1);

            expect(VSL_SS_ED_MEAN, i, mean[i]);
            for (const int order : {2, 3, 4}) {
                expect(VSL_SS_ED_2R_MOM + order - 2, i,
                       average(n, [&](int k) { return power(run[k], order); }));
                expect(VSL_SS_ED_2C_MOM + order - 2, i, order == 2 ? variance[i] : central(order));
            }
            expect(VSL_SS_ED_SKEWNESS, i, central(3) / variance[i] / std::sqrt(variance[i]));
            expect(VSL_SS_ED_KURTOSIS, i, central(4) / variance[i] / variance[i] - 3);
            expect(VSL_SS_ED_VARIATION, i, std::sqrt(variance[i]) / mean[i]);
            expect(VSL_SS_ED_MIN, i, std::ranges::min(run));
            expect(VSL_SS_ED_MAX, i, std::ranges::max(run));
        }
        for (int at = 0; at < p * p; ++at) {
            const int i = at / p, j = at % p;
            const long double covariance = average(n, [&](int k) { return d(i, k) * d(j, k); }) * n / (n - 1);
            expect(VSL_SS_ED_COV, at, covariance);
            // The diagonal of the correlation matrix holds the variances, not ones.
            expect(VSL_SS_ED_COR, at,
                   i == j ? covariance : covariance / std::sqrt(variance[i] * variance[j]));
        }
    }
}

TEST_P(Statistics, KeepTheirDigitsOnNistsIllConditionedSets) {
    const struct {
        double low, middle, high, digits;
    } sets[] = {{1.1, 1.2, 1.3, 14.5},
                {1000000.1, 1000000.2, 1000000.3, 9.4},
                {10000000.1, 10000000.2, 10000000.3, 8.2}};

    for (const auto& set : sets) {
        std::vector<double> x = {set.middle};
        // One middle value and 500 pairs at 0.1 to either side make 1001 values. Their squared
        // deviations add up to 1000 * 0.01 = 10, and 10 / 1000 has the root 0.1 expected below.
        for (int pair = 0; pair < 500; ++pair) x.insert(x.end(), {set.low, set.high});
        Task task(x, 1);
        ASSERT_EQ(task.compute(everything), 0);

        EXPECT_NEAR(task[VSL_SS_ED_MEAN][0], set.middle, 1e-15 * set.middle);
        for (const int variance : {VSL_SS_ED_2C_MOM, VSL_SS_ED_COV}) {
            // `digits` is the number of correct decimal digits asked for. It falls as the values
            // grow, because doubles near 10000000.1 are about 2e-9 apart and the data themselves
            // are rounded.
            EXPECT_NEAR(std::sqrt(task[variance][0]), 0.1, 0.1 * std::pow(10, -set.digits));
        }
    }
}

TEST_P(Statistics, AMeanThatNoDoubleHoldsDoesNotSpoilTheRest) {
    // The means end in 2/3 and 1/3, but doubles near 1e15 are 1/8 apart. Deviations from the
    // rounded mean need correcting: the true ones, -2/3, 1/3 and 1/3, give a variance of (6/9) / 2
    // = 1/3.
    const double x[] = {1e15, 1e15 + 1, 1e15 + 1, 1e15 + 1, 1e15, 1e15};
    Task task(x, 2);
    ASSERT_EQ(task.compute(everything), 0);
    const auto close_to = [](std::vector<double> v) {
        return testing::Pointwise(testing::DoubleNear(1e-15), v);
    };
    EXPECT_THAT(task[VSL_SS_ED_COV], close_to({1 / 3.0, -1 / 3.0, -1 / 3.0, 1 / 3.0}));
    EXPECT_THAT(task[VSL_SS_ED_3C_MOM], close_to({-2 / 27.0, 2 / 27.0}));
    EXPECT_THAT(task[VSL_SS_ED_4C_MOM], close_to({2 / 27.0, 2 / 27.0}));
}

TEST_P(Statistics, TheMeanOfWholeNumbersIsTheirSumOverTheirCount) {
    std::vector<std::vector<double>> columns = {{-850, 961, -274, 760, -576}, {1e9, -1e9, 1}};
    for (int n = 2; n < 3000; n += 1 + n / 8) {
        for (const double offset : {0.0, 700.0, 1e9}) {
            auto& column = columns.emplace_back();
            for (const double x : numbers(n)) column.push_back(offset + std::trunc(1000 * x));
        }
    }
    for (const auto& column : columns) {
        Task task(column, 1);
        ASSERT_EQ(task.compute(VSL_SS_MEAN), 0);
        // Every sum stays far below 2^53, so the accumulated total is exact and the division is
        // the one rounding allowed. The first column adds up to 21, and its mean must be the
        // double nearest 4.2.
        ASSERT_EQ(task[VSL_SS_ED_MEAN][0], std::accumulate(column.begin(), column.end(), 0.0) / task.n)
            << task.n << " values from " << column[0];
    }
}

TEST_P(Statistics, AnEstimateHasTheSameBitsWhateverIsAskedForBesideIt) {
    Task task(numbers(20 * 1500), 20);
    ASSERT_EQ(task.compute(VSL_SS_2C_MOM), 0);
    const auto held = task.arrays;
    ASSERT_EQ(task.compute(everything), 0);
    // The first call asked for the second central moment alone, yet the mean and second raw moment
    // must match too, so they are written along with it. Otherwise `held` would have zeros there.
    for (const int param : {VSL_SS_ED_MEAN, VSL_SS_ED_2R_MOM, VSL_SS_ED_2C_MOM})
        EXPECT_EQ(task[param], held.at(param)) << param;
}

TEST_P(Statistics, AnEstimateWithoutAUnitIsTheSameInAnyUnit) {
    const auto estimates = [](double unit, double other_unit) {
        const double x[] = {unit, 2 * unit, 4 * unit, other_unit, 2 * other_unit, 5 * other_unit};
        Task task(x, 2);
        EXPECT_EQ(task.compute(everything), 0);
        return std::array{task[VSL_SS_ED_SKEWNESS][0], task[VSL_SS_ED_KURTOSIS][0],
                          task[VSL_SS_ED_VARIATION][0], task[VSL_SS_ED_COR][1],
                          task[VSL_SS_ED_MEAN][0] / unit};
    };
    const auto expected = estimates(1, 1);
    // At these units squares, cubes or fourth powers leave the range of a double, as 1e-200
    // squared does, though the estimates themselves are ordinary numbers.
    for (const double unit : {1e-307, 1e-200, 1e-160, 1e-110, 1e-82, 1e80, 1e154, 1e200, 1e307}) {
        EXPECT_THAT(estimates(unit, 1), testing::Pointwise(testing::DoubleNear(1e-14), expected)) << unit;

        // Where the covariance itself is out of range, the correlation may be refused.
        const double r = estimates(unit, unit / 2)[3];
        EXPECT_TRUE(std::isnan(r) || std::fabs(r - expected[3]) < 1e-14) << unit << ' ' << r;
    }
}

TEST_P(Statistics, ConstantDataHasNoSpreadAndNoShape) {
    // Three times 1e308 overflows, the square of -1e-200 underflows, and 0.1 added up a thousand
    // times picks up rounding; still the mean must be the value itself.
    for (const double value : {0.1, -1e-200, 1e308}) {
        for (const int n : {3, 1000}) {
            SCOPED_TRACE(testing::Message() << n << " times " << value);
            std::vector x(2 * n, value);
            // The second variable does vary, so a NaN correlation can only come from the constant
            // one.
            std::ranges::copy(numbers(n), x.begin() + n);
            Task task(x, 2);
            ASSERT_EQ(task.compute(everything), 0);
            EXPECT_EQ(task[VSL_SS_ED_MEAN][0], value);
            EXPECT_EQ(task[VSL_SS_ED_2C_MOM][0], 0);
            EXPECT_EQ(task[VSL_SS_ED_VARIATION][0], 0);
            EXPECT_TRUE(std::isnan(task[VSL_SS_ED_SKEWNESS][0]) && std::isnan(task[VSL_SS_ED_COR][1]));
        }
    }
}

TEST(StatisticsTask, ReadsAGivenMeanAndEarlierExtremesAndWritesNothingUnasked) {
    const double x[] = {1, 2, 6, 0, 1, 2};
    Task task(x, 2);
    // A list of the same length is copied into the existing storage, so the address held by the
    // task stays good.
    task[VSL_SS_ED_MEAN] = {1, 0};
    task[VSL_SS_ED_MAX] = {5, 5};
    ASSERT_EQ(task.compute(VSL_SS_2C_MOM | VSL_SS_COV | VSL_SS_MAX, VSL_SS_METHOD_FAST_USER_MEAN), 0);
    ASSERT_EQ(task.compute(0), 0);

    EXPECT_THAT(task[VSL_SS_ED_MEAN], ElementsAre(1, 0));
    // Deviations are taken from the given means 1 and 0, not the true 3 and 1: 0, 1, 5 and 0, 1,
    // 2. So the first variance is (1 + 25) / 2 = 13 and the covariance (1 + 10) / 2 = 5.5.
    EXPECT_THAT(task[VSL_SS_ED_COV], ElementsAre(13, 5.5, 5.5, 2.5));
    // The earlier maximum of 5 gives way to 6 in the first variable and outlasts the 2 of the
    // second.
    EXPECT_THAT(task[VSL_SS_ED_MAX], ElementsAre(6, 5));
    EXPECT_THAT(task[VSL_SS_ED_2R_MOM], ElementsAre(41 / 3.0, 5 / 3.0));
    EXPECT_THAT(task[VSL_SS_ED_3R_MOM], ElementsAre(0, 0));
}

TEST(StatisticsTask, ReportsByStatus) {
    const double x[] = {1, 2};
    EXPECT_EQ(Task(x, 1, VSL_SS_ED_MEAN).compute(VSL_SS_COV), -4006);
    EXPECT_EQ(Task(x, 1, VSL_SS_ED_4C_MOM).compute(VSL_SS_KURTOSIS), -4012);
    EXPECT_EQ(Task(x, 1, VSL_SS_ED_COR).compute(VSL_SS_COR), -4019);
    EXPECT_EQ(Task(x, 1).compute(VSL_SS_MEAN, VSL_SS_METHOD_TBS), -4029);
    EXPECT_EQ(vsldSSEditTask(Task(x, 1).task, VSL_SS_ED_COV_STORAGE, x), -3);

    // Each row spoils one argument only, so the status shows which check refused it.
    const int cases[][4] = {{0, 1, 0x10000, -4001}, {1, 0, 0x10000, -4002}, {1, 1, 0x20000, -4003}};
    for (const auto& [p, n, storage, status] : cases) {
        VSLSSTaskPtr task = nullptr;
        EXPECT_EQ(vsldSSNewTask(&task, &p, &n, &storage, x, nullptr, nullptr), status);
    }
}

}  // namespace
