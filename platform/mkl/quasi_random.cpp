// Sobol's and Niederreiter's low-discrepancy sequences. Polynomials are over GF(2), with x^k in bit k.
#include <array>
#include <bit>
#include <vector>

#include "platform/mkl/generator.h"

namespace mkl {
namespace {

using Polynomial = std::uint64_t;
// Both the bits in a coordinate and the directions in a dimension.
constexpr int bits = 32;
using Directions = std::array<std::uint32_t, bits>;

/// Walks the points in Gray-code order, leaving the origin out. A block is one point's coordinates.
class GrayCodeSequence final : public WordGenerator {
public:
    explicit GrayCodeSequence(std::vector<Directions> directions)
        : directions_(std::move(directions)), point_(directions_.size()) {}

private:
    // Neighbouring Gray codes differ in one bit, so a point comes from the last by one xor per
    // dimension. Counts 1, 2, 3, 4 pick directions 0, 1, 0, 2, and where direction j is 0x80000000
    // >> j, the coordinates start 0.5, 0.75, 0.25. The span returned views `point_`, which the
    // next call changes.
    std::span<const std::uint32_t> next_block() noexcept override {
        // After 2^32 points the top direction leads back to the origin.
        const int changed = std::countr_zero(++count_ | 0x80000000);
        for (std::size_t d = 0; d < point_.size(); ++d) point_[d] ^= directions_[d][changed];
        return point_;
    }

    // Must stay declared before `point_`, whose size is read from it during construction.
    std::vector<Directions> directions_;
    std::vector<std::uint32_t> point_;
    std::uint32_t count_ = 0;
};

/// A dimension that the generator does not have counts as 1.
std::size_t dimension_within(std::uint32_t asked, std::size_t most) {
    return asked >= 1 && asked <= most ? asked : 1;
}

// Gives -1 for the zero polynomial, which ends the division in `is_irreducible` once nothing is
// left.
int degree(Polynomial p) {
    return static_cast<int>(std::bit_width(p)) - 1;
}

// The degree of the polynomial says how many entries of `m` count. Entry j is odd and below 2^(j +
// 1), so that it fits its shift in `sobol_directions`, and its lowest bit lands on bit 31 - j.
struct SobolStart {
    std::uint16_t polynomial;
    std::uint8_t m[8];
};

/// Dimensions 2 to 40, after Bratley and Fox.
constexpr SobolStart sobol_starts[] = {{3, {1}},
                                       {7, {1, 1}},
                                       {11, {1, 3, 7}},
                                       {13, {1, 1, 5}},
                                       {19, {1, 3, 1, 1}},
                                       {25, {1, 1, 3, 7}},
                                       {37, {1, 3, 3, 9, 9}},
                                       {59, {1, 3, 7, 13, 3}},
                                       {47, {1, 1, 5, 11, 27}},
                                       {61, {1, 3, 5, 1, 15}},
                                       {55, {1, 1, 7, 3, 29}},
                                       {41, {1, 3, 7, 7, 21}},
                                       {67, {1, 1, 1, 9, 23, 37}},
                                       {97, {1, 3, 3, 5, 19, 33}},
                                       {91, {1, 1, 3, 13, 11, 7}},
                                       {109, {1, 1, 7, 13, 25, 5}},
                                       {103, {1, 3, 5, 11, 7, 11}},
                                       {115, {1, 1, 1, 3, 13, 39}},
                                       {131, {1, 3, 1, 15, 17, 63, 13}},
                                       {193, {1, 1, 5, 5, 1, 27, 33}},
                                       {137, {1, 3, 3, 3, 25, 17, 115}},
                                       {145, {1, 1, 3, 15, 29, 15, 41}},
                                       {143, {1, 3, 1, 7, 3, 23, 79}},
                                       {241, {1, 3, 7, 9, 31, 29, 17}},
                                       {157, {1, 1, 5, 13, 11, 3, 29}},
                                       {185, {1, 3, 1, 9, 5, 21, 119}},
                                       {167, {1, 1, 3, 1, 23, 13, 75}},
                                       {229, {1, 3, 3, 11, 27, 31, 73}},
                                       {171, {1, 1, 7, 7, 19, 25, 105}},
                                       {213, {1, 3, 5, 5, 21, 9, 7}},
                                       {191, {1, 1, 1, 15, 5, 49, 59}},
                                       {253, {1, 1, 1, 1, 1, 33, 65}},
                                       {203, {1, 3, 5, 15, 17, 19, 21}},
                                       {211, {1, 1, 7, 11, 13, 29, 3}},
                                       {239, {1, 3, 7, 5, 7, 11, 113}},
                                       {247, {1, 1, 5, 3, 15, 19, 61}},
                                       {285, {1, 3, 1, 1, 9, 27, 89, 7}},
                                       {369, {1, 1, 3, 7, 31, 15, 45, 23}},
                                       {299, {1, 3, 3, 9, 9, 25, 107, 39}}};

Directions sobol_directions(const SobolStart& start) {
    const int e = degree(start.polynomial);
    Directions v;
    for (int j = 0; j < e; ++j) v[j] = std::uint32_t{start.m[j]} << (bits - 1 - j);
    for (int j = e; j < bits; ++j) {
        // The direction e places back enters twice, shifted here and unshifted below through the
        // constant term. For polynomial 7 with m = {1, 1}, v[2] is 0x20000000 ^ 0x40000000 ^
        // 0x80000000 = 0xE0000000.
        v[j] = v[j - e] >> e;
        for (int k = 1; k <= e; ++k) {
            if (start.polynomial >> (e - k) & 1) v[j] ^= v[j - k];
        }
    }
    return v;
}

// Multiplies without carries, one shifted copy of a for each set bit of b, so 3 times 3 is 5. The
// degrees must add up to less than 64.
Polynomial times(Polynomial a, Polynomial b) {
    Polynomial product = 0;
    for (; b != 0; b &= b - 1) product ^= a << std::countr_zero(b);
    return product;
}

bool is_irreducible(Polynomial p) {
    // A reducible polynomial has a factor of at most half its degree, so trying all of those is
    // enough. For 5, the divisor 3 leaves 0, as x^2 + 1 is (x + 1)^2.
    for (Polynomial divisor = 2; 2 * degree(divisor) <= degree(p); ++divisor) {
        Polynomial rest = p;
        while (degree(rest) >= degree(divisor)) rest ^= divisor << (degree(rest) - degree(divisor));
        if (rest == 0) return false;
    }
    return true;
}

/// The degree of p is at most 11, so that its powers and the sequence v both fit 64 bits.
Directions niederreiter_directions(Polynomial p) {
    const int e = degree(p);
    Directions directions{};
    Polynomial b = 1;
    std::uint64_t v = 0;  // Term i is bit i.

    for (int j = 0; j < bits; ++j) {
        // Each e digits use the next power of p, as b. The sequence v starts with as many zeros as
        // the previous power's degree, then e ones, and goes on by the linear recurrence whose
        // coefficients are the bits of b. The leading bit of b meets term i while that is still 0,
        // and so adds nothing.
        if (j % e == 0) {
            const int zeros = degree(b), order = zeros + e;
            b = times(b, p);
            v = ((std::uint64_t{1} << e) - 1) << zeros;
            for (int i = order; i < bits + e; ++i)
                v |= std::uint64_t(std::popcount(v >> (i - order) & b) % 2) << i;
        }
        // Digit j of direction r is term r + j % e, which is why v is carried e terms past 32. For
        // p = x this gives 1 << (31 - r), the same as Sobol's first dimension.
        for (int r = 0; r < bits; ++r) directions[r] |= std::uint32_t(v >> (r + j % e) & 1) << (bits - 1 - j);
    }
    return directions;
}

}  // namespace

std::unique_ptr<Generator> make_sobol(std::uint32_t dimension) {
    std::vector<Directions> directions(dimension_within(dimension, 1 + std::size(sobol_starts)));
    // The first dimension has no entry in the table, so the table's entry d - 1 serves index d.
    for (int j = 0; j < bits; ++j) directions[0][j] = 0x80000000 >> j;
    for (std::size_t d = 1; d < directions.size(); ++d) directions[d] = sobol_directions(sobol_starts[d - 1]);
    return std::make_unique<GrayCodeSequence>(std::move(directions));
}

std::unique_ptr<Generator> make_niederreiter(std::uint32_t dimension) {
    // Counting up from x, the 318th irreducible polynomial has degree 11, the most that
    // `niederreiter_directions` takes.
    std::vector<Directions> directions(dimension_within(dimension, 318));
    Polynomial p = 2;
    for (Directions& next : directions) {
        while (!is_irreducible(p)) ++p;
        // Stepping past p gives each dimension a polynomial of its own.
        next = niederreiter_directions(p++);
    }
    return std::make_unique<GrayCodeSequence>(std::move(directions));
}

}  // namespace mkl
