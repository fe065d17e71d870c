/*
 * Reduces an array to a sum with its rounding error, to sums of the first four powers, or to a
 * widened range. Each kernel works on whole vectors, folds the lanes together, and takes the
 * elements left over singly, with the same helpers for vectors and scalars where it has any.
 */
#pragma once

namespace mkl {

template <class Isa>
struct StatisticsKernels {
    using Doubles = typename Isa::Doubles;
    static constexpr Index lanes = Isa::lanes;

    // The lanes' sums are themselves added in full, so their rounding errors also reach `rest`.
    // The last addition moves what it can of `rest` into `rounded`, and leaves only the error of
    // that step.
    static LongSum long_sum(const double* x, Index n, double scale) {
        Doubles sums = {}, rests = {};
        Index i = 0;
        for (; i + lanes <= n; i += lanes) add_in_full(sums, rests, Isa::load(x + i) * scale);

        double sum = 0, rest = Isa::sum(rests);
        for (Index j = 0; j < lanes; ++j) add_in_full(sum, rest, double{sums[j]});
        for (; i < n; ++i) add_in_full(sum, rest, x[i] * scale);

        LongSum total = {sum, 0};
        add_in_full(total.rounded, total.rest, rest);
        return total;
    }

    /// Summed by halves, so that the rounding error grows with the logarithm of n only.
    static PowerSums power_sums(const double* x, Index n, double scale, double centre) {
        constexpr Index run = 128 * lanes;
        if (n <= run) return sum_run(x, n, scale, centre);

        // Rounding up to whole runs leaves odd elements to the last run only. With 4 lanes a run
        // is 512, so n = 1300 splits into 1024 and 276. Neither part is ever empty.
        const Index half = (n / 2 + run - 1) / run * run;
        PowerSums sums = power_sums(x, half, scale, centre);
        const PowerSums rest = power_sums(x + half, n - half, scale, centre);
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += rest[k];
        return sums;
    }

    // A NaN in x fails both comparisons and is passed over. With n = 0 the range comes back
    // unchanged.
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
    /// Knuth's two-sum: what the addition rounds away is found exactly, and goes to `rest`.
    template <class T>
    [[gnu::always_inline]] static void add_in_full(T& sum, T& rest, T term) {
        // With sum 2^53 and term 1, total rounds to 2^53 and taken is 0, so `rest` gains the lost
        // 1. The order of these operations must not be rearranged.
        const T total = sum + term, taken = total - sum;
        rest += (sum - (total - taken)) + (term - taken);
        sum = total;
    }

    template <class T>
    [[gnu::always_inline]] static void add_powers(T* sums, T d) {
        sums[0] += d;
        sums[1] += d * d;
        sums[2] += d * d * d;
        sums[3] += d * d * (d * d);
    }

    static PowerSums sum_run(const double* x, Index n, double scale, double centre) {
        Doubles partial[4] = {};
        Index i = 0;
        for (; i + lanes <= n; i += lanes) add_powers(partial, Isa::load(x + i) * scale - centre);

        PowerSums sums = {};
        for (; i < n; ++i) add_powers(sums.data(), x[i] * scale - centre);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) sums[k] += Isa::sum(partial[k]);
        return sums;
    }
};

}  // namespace mkl
