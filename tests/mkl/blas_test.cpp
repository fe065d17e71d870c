/*
 * Checks the matrix product, the matrix-vector product and the sum of magnitudes against plain
 * loops, for each kernel. Where inputs are first made whole numbers, results must match exactly;
 * elsewhere a rounding bound or a comparison of the kernel with itself takes over. Outputs that
 * beta 0 should overwrite start as NaN, so that reading them would show.
 */
#include <climits>
#include <cmath>
#include <numeric>

#include "platform/mkl/cblas.h"
#include "tests/support/kernels.h"

namespace {

FOR_EACH_KERNEL(Blas);

/// Small whole numbers make every sum exact in any order, so the results must be equal to the bit.
std::span<double> whole(std::span<double> x) {
    // Changes the caller's elements in place, through the span: 0.4567 becomes 45.
    for (double& element : x) element = std::trunc(element * 100);
    return x;
}

TEST_P(Blas, ProductsAreExactRoundEveryTileAndBlockEdge) {
    // The long shapes sit on 384 and 192 or just past them, as with 385, 193 and 769 = 2 * 384 +
    // 1. The loops add small sizes on both sides of 4 and 8.
    std::vector<std::array<int, 3>> shapes = {
        {8, 385, 9}, {7, 384, 192}, {15, 9, 193}, {13, 769, 17}, {5, 5, 401}};
    for (const int m : {1, 4, 5, 6, 7, 8, 15}) {
        for (const int k : {1, 4, 5, 9, 17}) {
            for (const int n : {1, 2, 3, 5, 8, 9, 17}) shapes.push_back({m, k, n});
        }
    }

    for (const auto [m, k, n] : shapes) {
        const auto a = whole(numbers(m * k)), b = whole(numbers(k * n)), c = numbers(m * n);
        std::ranges::fill(c, NAN);  // With beta 0 it must not be read.
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, -2, a.data(), k, b.data(), n, 0,
                    c.data(), n);

        std::vector<double> expected(m * n);
        for (int i = 0; i < m * n; ++i) {
            // i runs over the whole result, with row i / n and column i % n. With n = 3, i = 7 is
            // row 2, column 1.
            for (int l = 0; l < k; ++l) expected[i] -= 2 * a[i / n * k + l] * b[l * n + i % n];
        }
        ASSERT_TRUE(std::ranges::equal(c, expected)) << m << " x " << k << " x " << n;
    }
}

TEST_P(Blas, ProductsInEveryLayoutStayWithinTheirRoundingError) {
    // The leading dimension exceeds m, n and k, so every matrix has padding that the product must
    // step over.
    constexpr int m = 9, n = 11, k = 50, ld = 53;
    for (const auto layout : {CblasRowMajor, CblasColMajor}) {
        for (const int transposed : {0, 1, 2, 3}) {
            const auto op = [&](int which) { return transposed & which ? CblasTrans : CblasNoTrans; };
            const auto at = [&](int which, int i, int j) {
                // Transposing and changing the layout cancel out: row-major as it stands and
                // column-major transposed both put element (2, 3) at 2 * 53 + 3 = 109, the other
                // two at 3 * 53 + 2 = 161. Bit 1 of `transposed` stands for a and bit 2 for b; c
                // passes 0 and is never transposed.
                return (layout == CblasRowMajor) == (op(which) == CblasNoTrans) ? i * ld + j : j * ld + i;
            };
            const auto a = numbers(ld * ld), b = numbers(ld * ld), c = numbers(ld * ld);

            // Copies all of c before the call, padding included, so the last loop also notices a
            // write outside the m by n result.
            std::vector<long double> expected(c.begin(), c.end());
            for (int i = 0; i < m; ++i) {
                for (int j = 0; j < n; ++j) {
                    long double& sum = expected[at(0, i, j)] *= 0.5L;
                    for (int l = 0; l < k; ++l) sum += 3.0L * a[at(1, i, l)] * b[at(2, l, j)];
                }
            }
            cblas_dgemm(layout, op(1), op(2), m, n, k, 3, a.data(), ld, b.data(), ld, 0.5, c.data(), ld);
            // k roundings of sums that stay below 32.
            for (int i = 0; i < ld * ld; ++i) ASSERT_NEAR(c[i], expected[i], k * 32 * 0x1p-53) << transposed;
        }
    }
}

TEST_P(Blas, AProductThatAddsNothingStillClearsTheResult) {
    const double a[] = {1, 2};
    // Both an empty inner dimension and a zero alpha invite an early return, which must still
    // apply beta.
    for (const auto& [k, alpha] : {std::pair{0, 1.0}, {1, 0.0}}) {
        double c[] = {NAN, NAN};
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 1, 2, k, alpha, a, 1, a, 2, 0, c, 2);
        EXPECT_THAT(c, testing::Each(0)) << k;
    }
}

TEST_P(Blas, AnInfinityStaysInItsOwnRowAndOutOfTheNextProduct) {
    // The size with the infinity comes first, so that anything it left in a reused buffer would
    // spoil the smaller product after it. The infinity is in the last row of a and reaches just
    // the 16 elements of that row.
    for (const int n : {16, 9}) {
        const auto a = numbers(n * n), c = numbers(n * n), b = numbers(n * n);
        if (n == 16) a[n * n - 1] = HUGE_VAL;
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1, a.data(), n, b.data(), n, 0,
                    c.data(), n);
        EXPECT_EQ(std::ranges::count_if(c, [](double x) { return !std::isfinite(x); }), n == 16 ? n : 0);
    }
}

TEST_P(Blas, MatrixTimesVector) {
    for (const int m : {1, 4, 7}) {
        for (const int n : {1, 5, 7, 8, 15, 16, 33}) {
            const auto a = whole(numbers(m * n)), x = whole(numbers(n)), y = numbers(m);
            std::ranges::fill(y, NAN);
            cblas_dgemv(CblasRowMajor, CblasNoTrans, m, n, 2, a.data(), n, x.data(), 1, 0, y.data(), 1);
            for (int i = 0; i < m; ++i) {
                ASSERT_EQ(y[i], 2 * std::inner_product(x.begin(), x.end(), &a[i * n], 0.0))
                    << m << " x " << n;
            }
        }
    }

    const double a[] = {1, 2, 3, 4, 5, 6}, backwards[] = {10, 0, 1};
    double y[] = {1, 1, 1};
    // A negative stride starts from the far end, so x is {1, 10} and the 0 is skipped. The first
    // element is then 1 + 1 * 1 + 10 * 4 = 42.
    cblas_dgemv(CblasRowMajor, CblasTrans, 2, 3, 1, a, 3, backwards, -2, 1, y, 1);
    EXPECT_THAT(y, testing::ElementsAre(42, 53, 64));
}

TEST_P(Blas, TheSameInputGivesTheSameBitsAtAnyAddress) {
    constexpr int m = 5, n = 101, places = 8;
    const auto a = numbers(m * n), x = numbers(n), room = numbers(m * n + places);
    std::vector<std::array<double, m + 1>> results(places);
    for (int place = 0; place < places; ++place) {
        // Eight successive places of 8 bytes cover every position of a double within 64 bytes. The
        // numbers are not made whole here, since rounding is what betrays a different order of
        // addition.
        std::ranges::copy(a, &room[place]);
        auto& y = results[place];
        cblas_dgemv(CblasRowMajor, CblasNoTrans, m, n, 1, &room[place], n, x.data(), 1, 0, y.data(), 1);
        y.back() = cblas_dasum(m * n, &room[place], 1);
    }
    EXPECT_THAT(results, testing::Each(results[0]));
}

TEST_P(Blas, SumOfMagnitudes) {
    for (int n = 0; n < 80; ++n) {
        const auto x = whole(numbers(n));
        const auto add = [](double sum, double element) { return sum + std::fabs(element); };
        ASSERT_EQ(cblas_dasum(n, x.data(), 1), std::accumulate(x.begin(), x.end(), 0.0, add)) << n;
    }
    const double x[] = {-1, 2, -4};
    EXPECT_EQ(cblas_dasum(2, x, 2), 5);
    EXPECT_EQ(cblas_dasum(2, x, -2), 5);
    // With one element the stride is never needed, but negating INT_MIN as an int would overflow.
    EXPECT_EQ(cblas_dasum(1, x, INT_MIN), 1);
}

}  // namespace
