#pragma once

namespace mkl {

template <class Isa>
struct RandomKernels {
    using Doubles = typename Isa::Doubles;
    using Bits = typename Isa::Bits;
    using Words = typename Isa::Words;
    static constexpr Index lanes = Isa::lanes, words = 2 * lanes;
    static_assert(words <= Twister::padding && Kernels::variates_at_once % (2 * lanes) == 0);

    /// The new state is written after the old one, so that the recurrence needs no wrapping round.
    static void twist(const Twister& twister, std::uint32_t* state, std::uint32_t* out) {
        const Twister t = twister;  // The stores below could otherwise be to the constants.
        for (Index i = 0; i < t.size; i += words) {
            const Words joined =
                (Isa::load(state + i) & ~t.low_mask) | (Isa::load(state + i + 1) & t.low_mask);
            Words y = Isa::load(state + i + t.middle) ^ (joined >> 1) ^ (-(joined & 1) & t.a);
            Isa::store(state + t.size + i, y);

            y ^= y >> t.first_shift;
            y ^= (y << 7) & t.b;
            y ^= (y << 15) & t.c;
            Isa::store(out + i, y ^ (y >> 18));
        }
        std::copy_n(state + t.size, t.size, state);
    }

    static void to_uniforms(const std::uint32_t* x, double* u, Index n) {
        Index i = 0;
        for (; i + words <= n; i += words)
            Isa::store_scaled(u + i, Isa::load(x + i) ^ 0x80000000u, 0x1p-32, 0.5);
        for (; i < n; ++i) u[i] = x[i] * 0x1p-32;
    }

    static void box_muller(const double* u, double* r, Index n, double mean, double sigma) {
        for (Index i = 0; i < n; i += 2 * lanes) {
            const Doubles low = Isa::load(u + i), high = Isa::load(u + i + lanes);
            const Doubles u1 = Isa::template interleave<0>(low, high),
                          u2 = Isa::template interleave<1>(low, high);

            // Half of a 32-bit generator's step stands in for 0, so that every variate is finite.
            const Doubles radius = Isa::sqrt(-2 * log(u1 == 0 ? Isa::broadcast(0x1p-33) : u1));
            const auto [sine, cosine] = on_circle(u2);
            const Doubles first = radius * sine * sigma + mean, second = radius * cosine * sigma + mean;

            Isa::store(r + i, Isa::template interleave<0>(first, second));
            Isa::store(r + i + lanes, Isa::template interleave<1>(first, second));
        }
    }

private:
    template <std::size_t n>
    [[gnu::always_inline]] static Doubles polynomial(Doubles x, const double (&coefficients)[n]) {
        Doubles y = Isa::broadcast(coefficients[n - 1]);
#pragma GCC unroll 16
        for (std::size_t k = 2; k <= n; ++k) y = y * x + coefficients[n - k];
        return y;
    }

    /// Of a positive normal number. With x = 2^k m and m within a factor of sqrt(2) of 1, ln m is
    /// 2 atanh((m - 1) / (m + 1)), whose series is cut where its terms fall below 1e-16.
    [[gnu::always_inline]] static Doubles log(Doubles x) {
        constexpr std::uint64_t one = 0x3FF0000000000000, root_of_half = 0x3FE6A09E667F3BCD;
        constexpr std::uint64_t two_to_52 = 0x4330000000000000, fraction = 0x000FFFFFFFFFFFFF;
        static constexpr double series[] = {2,        2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,
                                            2.0 / 11, 2.0 / 13, 2.0 / 15, 2.0 / 17, 2.0 / 19};

        const Bits shifted = Bits(x) + (one - root_of_half);
        const Doubles k = Doubles((shifted >> 52) | two_to_52) - (0x1p52 + 1023);
        const Doubles m = Doubles((shifted & fraction) + root_of_half);
        const Doubles s = (m - 1) / (m + 1);
        return k * std::numbers::ln2 + s * polynomial(s * s, series);
    }

    struct Point {
        Doubles sine, cosine;
    };

    /// At the angle 2 pi `turns`. The nearest quarter turn comes off exactly, and Taylor's series do the
    /// rest.
    [[gnu::always_inline]] static Point on_circle(Doubles turns) {
        static constexpr double sine_series[] = {1,
                                                 -1.0 / 6,
                                                 1.0 / 120,
                                                 -1.0 / 5040,
                                                 1.0 / 362880,
                                                 -1.0 / 39916800,
                                                 1.0 / 6227020800,
                                                 -1.0 / 1307674368000};
        static constexpr double cosine_series[] = {1,
                                                   -1.0 / 2,
                                                   1.0 / 24,
                                                   -1.0 / 720,
                                                   1.0 / 40320,
                                                   -1.0 / 3628800,
                                                   1.0 / 479001600,
                                                   -1.0 / 87178291200,
                                                   1.0 / 20922789888000};

        constexpr double rounder = 0x1.8p50;  // A number of this size counts in quarters, in its low bits.
        const Doubles rounded = turns + rounder;
        const Bits quarters = Bits(rounded);
        const Doubles x = (turns - (rounded - rounder)) * (2 * std::numbers::pi);

        const Bits s = Bits(x * polynomial(x * x, sine_series)), c = Bits(polynomial(x * x, cosine_series));
        const Bits swap = (s ^ c) & -(quarters & 1);
        return {Doubles(s ^ swap ^ ((quarters & 2) << 62)), Doubles(c ^ swap ^ (((quarters + 1) & 2) << 62))};
    }
};

}  // namespace mkl
