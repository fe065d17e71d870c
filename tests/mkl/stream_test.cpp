/*
 * Draws normal variates from the random number generators and compares them with reference values,
 * with the same sequence cut differently, or with a model's sums. Variates are made in pairs, so a
 * stream may carry one over from call to call, and several tests turn on what becomes of it. The
 * rest cover the Box-Muller kernel alone, the range of quasi-random dimensions and the refusal of
 * unknown generators. For the Sobol and Niederreiter generators, the seed is the number of
 * dimensions.
 */
#include <climits>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/mkl/vsl.h"
#include "tests/support/kernels.h"
#include "tesvel/vsl.h"

namespace {

FOR_EACH_KERNEL(Streams);

std::vector<double> draw(const vsl::Stream& stream, int n, double mean = 0, double sigma = 1) {
    // Method 1 is the Box-Muller variant that turns two uniform numbers into two variates; the
    // tests count on an odd n leaving the second for the next call.
    std::vector<double> r(n);
    EXPECT_EQ(vdRngGaussian(1, stream.get(), n, r.data(), mean, sigma), VSL_STATUS_OK);
    return r;
}

/// Standard normal variates number 0, 1, 2 and 1501 of a new stream, to 12 digits, worked out independently
/// from the definitions of the generators and of MKL's seeding.
const struct {
    int brng;
    unsigned seed;
    double z[4];
} references[] = {
    {VSL_BRNG_MCG31, 0, {-1.12127087215, -6.45893774742, 1.03627042815, 0.426831376846}},
    {VSL_BRNG_MCG31, 4000000000, {3.073943758e-05, 0.543602527209, -1.65573226853, -1.22171456301}},
    {VSL_BRNG_R250, 0, {-0.949086907751, -1.42957144876, -1.3007932679, -0.35514801646}},
    {VSL_BRNG_R250, 4000000000, {-0.539048326854, -2.56889503949, -0.795362840647, 0.758914964974}},
    {VSL_BRNG_MRG32K3A, 0, {-1.33612956517, -3.64778022273, 0.0970216056451, -0.167670204112}},
    {VSL_BRNG_MRG32K3A, 4000000000, {-0.304646337138, -0.831717905591, -0.571699790947, 0.244311318148}},
    {VSL_BRNG_MCG59, 0, {0.0298556581596, 9.04380870794, 0.669270763715, 0.0277943496512}},
    {VSL_BRNG_MCG59, 4000000000, {6.0849704163, 0.738499791961, 0.589188711943, 0.585288986247}},
    {VSL_BRNG_WH, 0, {0.00102416306262, 5.52247136048, 0.967286400269, 0.889285666887}},
    {VSL_BRNG_WH, 4000000000, {-0.0300350272093, 1.15675767099, 0.461740627163, 0.208180124773}},
    {VSL_BRNG_MT19937, 0, {0.383916369106, -0.436823066597, -0.473675544648, -1.64356204974}},
    {VSL_BRNG_MT19937, 4000000000, {-1.11188760911, -0.741275960194, -0.547426944875, 0.370911706001}},
    {VSL_BRNG_MT2203, 0, {-0.414660329275, -0.243684533539, 1.46930476637, -0.0175342575639}},
    {VSL_BRNG_MT2203, 4000000000, {-1.01689245123, 0.181942650475, -1.27349362694, 0.537452151862}},
    {VSL_BRNG_SFMT19937, 0, {0.443412893849, -0.332759882478, -0.206677159615, -0.364617681707}},
    {VSL_BRNG_SFMT19937, 1234567890, {0.0216390043838, 0.179041438217, -1.80222772608, -0.383751024666}},
    {VSL_BRNG_SOBOL, 1, {-1.17741002252, 0, 1.17741002252, -0.634448432557}},
    {VSL_BRNG_SOBOL, 39, {0, -1.17741002252, 0, -0.289509118427}},
    {VSL_BRNG_NIEDERR, 1, {-1.17741002252, 0, 1.17741002252, -0.634448432557}},
    {VSL_BRNG_NIEDERR, 299, {0, -1.17741002252, -0.536360021303, 1.17329618381}},
};

TEST_P(Streams, EachGeneratorGivesTheReferenceVariates) {
    for (const auto& [brng, seed, z] : references) {
        const vsl::Stream stream(brng, seed);
        EXPECT_EQ(vslGetStreamStateBrng(stream.get()), brng);
        // The Sobol row for one dimension can be followed by hand: its first points, 0.5 and 0.75,
        // give a radius of sqrt(2 ln 2) = 1.17741 and an angle of three quarters of a turn, so the
        // sine yields -1.17741 and the cosine 0.
        const auto r = draw(stream, 1502);
        EXPECT_THAT((std::array{r[0], r[1], r[2], r[1501]}),
                    testing::Pointwise(testing::DoubleNear(1e-11), z))
            << std::hex << brng << ' ' << std::dec << seed;
    }
}

TEST_P(Streams, ASequenceIsTheSameToTheBitHoweverItIsCut) {
    for (const auto& reference : references) {
        const vsl::Stream whole(reference.brng, reference.seed), cut(reference.brng, reference.seed);
        std::vector<double> joined;
        // Odd lengths leave a variate over, and the 0 comes after 5 have been drawn, so an empty
        // call must not lose the one waiting. The lengths 511, 512 and 513 shift later calls
        // against any buffer of that size. In all, 2597 variates are joined.
        for (const int n : {1, 1, 3, 0, 16, 511, 512, 1, 513, 1024, 15}) {
            std::ranges::copy(draw(cut, n, 0.1, 0.3), std::back_inserter(joined));
        }
        EXPECT_TRUE(joined == draw(whole, static_cast<int>(joined.size()), 0.1, 0.3))
            << std::hex << reference.brng;
    }
}

TEST_P(Streams, TheVariateLeftOverTakesTheNextCallsScaleAndSurvivesARefusal) {
    const vsl::Stream stream(VSL_BRNG_MT19937, 0);
    // Leaves the second variate of the pair waiting. It has to be kept unscaled, because the last
    // line expects it with mean 5 and sigma 2, as 5 - 2 * 0.4368 = 4.1264, and not with the 100
    // given here.
    draw(stream, 1, 100, 100);
    double untouched = 7;
    // NaN fails every comparison, so a check for sigma <= 0 alone would let it through.
    for (const double sigma : {0.0, -1.0, double(NAN)}) {
        EXPECT_EQ(vdRngGaussian(1, stream.get(), 1, &untouched, 0, sigma), VSL_ERROR_BADARGS);
    }
    EXPECT_EQ(vdRngGaussian(0, stream.get(), 1, &untouched, 0, 1), VSL_ERROR_BADARGS);
    EXPECT_EQ(vdRngGaussian(1, nullptr, 1, &untouched, 0, 1), VSL_ERROR_NULL_PTR);
    EXPECT_EQ(untouched, 7);
    EXPECT_NEAR(draw(stream, 1, 5, 2)[0], 5 + 2 * -0.436823066597, 1e-11);
}

TEST_P(Streams, ThePolynomialsAgreeWithTheCLibrary) {
    const auto u = numbers(40000), r = numbers(u.size());
    for (double& x : u) x = std::fabs(x);
    const double edges[] = {0,   0x1p-59,        0x1p-32, 0.125,       0.25, 0.375,
                            0.5, std::sqrt(0.5), 0.75,    1 - 0x1p-53, 1};
    // Overwrites the first 242 numbers with all 121 pairs of edges. As angles, the multiples of
    // 0.125 are eighths of a turn, where sine and cosine cross, vanish or peak.
    for (auto next = u.begin(); const double u1 : edges) {
        for (const double u2 : edges) next = std::ranges::copy(std::array{u1, u2}, next).out;
    }

    mkl::kernels()->box_muller(u.data(), r.data(), std::ssize(u), 0, 1);
    for (std::size_t i = 0; i < u.size(); i += 2) {
        // The logarithm of 0 is infinite, so a uniform of 0 counts as 2^-33, which gives a radius
        // of about 6.8.
        const double radius = std::sqrt(-2 * std::log(u[i] == 0 ? 0x1p-33 : u[i]));
        const double angle = 2 * std::numbers::pi * u[i + 1];
        // The reference's own angle is rounded, which at a radius of 9 is worth up to 1e-14.
        ASSERT_NEAR(r[i], radius * std::sin(angle), 2e-14) << u[i] << ' ' << u[i + 1];
        ASSERT_NEAR(r[i + 1], radius * std::cos(angle), 2e-14) << u[i] << ' ' << u[i + 1];
    }
}

TEST(Stream, AQuasiRandomDimensionOutOfRangeCountsAsOne) {
    for (const auto& [brng, most] : {std::pair<int, unsigned>{VSL_BRNG_SOBOL, 40}, {VSL_BRNG_NIEDERR, 318}}) {
        const auto one = draw({brng, 1}, 1000);
        // Sobol takes 1 to 40 dimensions, so 0 and 41 both fall back to 1; the check after it
        // makes sure that 40 itself does not.
        EXPECT_TRUE(draw({brng, 0}, 1000) == one && draw({brng, most + 1}, 1000) == one);
        EXPECT_FALSE(draw({brng, most}, 1000) == one);
    }
}

/// Enough points, in all dimensions, to reach every row of the tables and the recurrences behind them.
TEST(Stream, TheQuasiRandomVariatesSumAsInAnIndependentModel) {
    const auto sum = [](int brng, unsigned dimensions) {
        // Each variate uses up one coordinate, so 100000 of them make 2500 points in 40
        // dimensions, or 314 whole points in 318.
        const auto r = draw({brng, dimensions}, 100000);
        return std::accumulate(r.begin(), r.end(), 0.0);
    };
    EXPECT_NEAR(sum(VSL_BRNG_SOBOL, 40), -88.787228777, 1e-7);
    EXPECT_NEAR(sum(VSL_BRNG_NIEDERR, 318), 58562.378049530, 1e-7);
}

TEST(Stream, TheNonDeterministicGeneratorIgnoresItsSeed) {
    const auto r = draw({VSL_BRNG_NONDETERM, 1}, 10000);
    EXPECT_FALSE(r == draw({VSL_BRNG_NONDETERM, 1}, 10000));
    // Seven standard errors.
    EXPECT_NEAR(std::inner_product(r.begin(), r.end(), r.begin(), 0.0) / 10000, 1, 0.1);
}

TEST(Stream, AGeneratorThatWeLackIsRefused) {
    // In MKL, WH and MT2203 are families whose members are chosen by adding an index, so the last
    // two cases name real generators and get a status of their own. MT19937 has no such members,
    // and one past it is simply unknown.
    const std::pair<int, int> cases[] = {{0, -1000},
                                         {INT_MIN, -1000},
                                         {VSL_BRNG_IABSTRACT, -1000},
                                         {VSL_BRNG_DABSTRACT, -1000},
                                         {VSL_BRNG_SABSTRACT, -1000},
                                         {VSL_BRNG_MT19937 + 1, -1000},
                                         {VSL_BRNG_WH + 1, -1014},
                                         {VSL_BRNG_MT2203 + 5, -1014}};
    for (const auto& [brng, status] : cases) {
        VSLStreamStatePtr stream = nullptr;
        EXPECT_EQ(vslNewStream(&stream, brng, 1), status) << brng;
        // A refusal must leave the caller's pointer null, so there is nothing to delete.
        EXPECT_EQ(stream, nullptr);
    }
}

}  // namespace
