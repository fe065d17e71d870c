#pragma once

namespace mkl {

template <class Isa>
struct StatisticsKernels {
    using Doubles = typename Isa::Doubles;
    static constexpr Index lanes = Isa::lanes;

    /// Summed by halves, so that the rounding error grows with the logarithm of n only.
    static PowerSums power_sums(const double* x, Index n, double centre, int order) {
        constexpr Index run = 128 * lanes;
        if (n <= run) return order <= 2 ? sum_run<2>(x, n, centre) : sum_run<4>(x, n, centre);

        const Index half = (n / 2 + run - 1) / run * run;
        PowerSums sums = power_sums(x, half, centre, order);
        const PowerSums rest = power_sums(x + half, n - half, centre, order);
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += rest[k];
        return sums;
    }

    static Range widen(Range range, const double* x, Index n) {
        Doubles lowest = Isa::broadcast(range.lowest), highest = Isa::broadcast(range.highest);
        Index i = 0;
        for (; i + lanes <= n; i += lanes) {
            const Doubles v = Isa::load(x + i);
            lowest = v < lowest ? v : lowest;
            highest = v > highest ? v : highest;
        }
        for (Index j = 0; j < lanes; ++j) {
            range = {std::min(range.lowest, double{lowest[j]}), std::max(range.highest, double{highest[j]})};
        }
        for (; i < n; ++i) range = {std::min(range.lowest, x[i]), std::max(range.highest, x[i])};
        return range;
    }

private:
    template <int order, class T>
    [[gnu::always_inline]] static void add_powers(T* sums, T d) {
        sums[0] += d;
        sums[1] += d * d;
        if constexpr (order == 4) {
            sums[2] += d * d * d;
            sums[3] += d * d * (d * d);
        }
    }

    template <int order>
    static PowerSums sum_run(const double* x, Index n, double centre) {
        constexpr Index sets = 4 / order;  // Four sums in registers, either way.
        Doubles partial[sets][order] = {};
        Index i = 0;
        for (; i + sets * lanes <= n; i += sets * lanes) {
#pragma GCC unroll 2
            for (Index s = 0; s < sets; ++s)
                add_powers<order>(partial[s], Isa::load(x + i + s * lanes) - centre);
        }

        PowerSums sums = {};
        for (; i < n; ++i) add_powers<order>(sums.data(), x[i] - centre);
#pragma GCC unroll 4
        for (int k = 0; k < order; ++k)
            sums[k] += Isa::sum(sets == 1 ? partial[0][k] : partial[0][k] + partial[sets - 1][k]);
        return sums;
    }
};

}  // namespace mkl
