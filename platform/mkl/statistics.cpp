// Summary-statistics tasks.
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

#include "platform/mkl/kernels.h"
#include "platform/mkl/vsl.h"

using namespace mkl;

namespace {

using Mask = unsigned long long;

constexpr Mask up_to_2r = VSL_SS_MEAN | VSL_SS_2R_MOM, up_to_3r = up_to_2r | VSL_SS_3R_MOM,
               up_to_4r = up_to_3r | VSL_SS_4R_MOM;

/// In the order of the statuses that report a missing array.
constexpr struct Estimate {
    int parameter;
    Mask bit, built_on;
} estimates[] = {
    {VSL_SS_ED_MEAN, VSL_SS_MEAN, 0},
    {VSL_SS_ED_2R_MOM, VSL_SS_2R_MOM, VSL_SS_MEAN},
    {VSL_SS_ED_3R_MOM, VSL_SS_3R_MOM, up_to_2r},
    {VSL_SS_ED_4R_MOM, VSL_SS_4R_MOM, up_to_3r},
    {VSL_SS_ED_2C_MOM, VSL_SS_2C_MOM, up_to_2r},
    {VSL_SS_ED_3C_MOM, VSL_SS_3C_MOM, up_to_3r},
    {VSL_SS_ED_4C_MOM, VSL_SS_4C_MOM, up_to_4r},
    {VSL_SS_ED_KURTOSIS, VSL_SS_KURTOSIS, up_to_4r | VSL_SS_2C_MOM | VSL_SS_4C_MOM},
    {VSL_SS_ED_SKEWNESS, VSL_SS_SKEWNESS, up_to_3r | VSL_SS_2C_MOM | VSL_SS_3C_MOM},
    {VSL_SS_ED_MIN, VSL_SS_MIN, 0},
    {VSL_SS_ED_MAX, VSL_SS_MAX, 0},
    {VSL_SS_ED_VARIATION, VSL_SS_VARIATION, up_to_2r | VSL_SS_2C_MOM},
    {VSL_SS_ED_COV, VSL_SS_COV, VSL_SS_MEAN},
    {VSL_SS_ED_COR, VSL_SS_COR, VSL_SS_MEAN},
};

/// Arrays by parameter; null where there is none.
using Arrays = std::array<double*, VSL_SS_ED_COR + 1>;

struct Task {
    const int *p, *n, *storage;
    const double* x;
    Arrays arrays = {};

    int check() const {
        if (!p || !n || !storage || !x) return VSL_ERROR_NULL_PTR;
        if (*p < 1) return VSL_SS_ERROR_BAD_DIMEN;
        if (*n < 1) return VSL_SS_ERROR_BAD_OBSERV_N;
        return *storage == VSL_SS_MATRIX_STORAGE_ROWS ? VSL_STATUS_OK : VSL_SS_ERROR_STORAGE_NOT_SUPPORTED;
    }
};

/// `x` with only the first `count` of the 52 bits of its fraction.
double leading_bits(double x, int count) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~0ull << (52 - count));
}

/// A power of two of the size of the largest value. In that unit no sum of powers overflows or underflows,
/// and the change of unit costs no digit.
double unit_of(const double* x, Index count) {
    const Range range = kernels()->widen({0, 0}, x, count);
    return std::clamp(leading_bits(std::max(-range.lowest, range.highest), 0), 0x1p-1022, 0x1p1022);
}

/// By long division, so that the mean of equal values is that value. The first quotient is short enough for
/// its product with any count to be exact.
double quotient(LongSum sum, double n) {
    if (sum.rest == 0) return sum.rounded / n;
    const double first = leading_bits(sum.rounded / n, 20);
    return first + (sum.rounded - first * n + sum.rest) / n;
}

/// What the passes over a variable give, all measured in `unit`.
struct Moments {
    double unit;
    PowerSums raw, central;
    double mean;
    double residue;  ///< What the true mean exceeds `mean` by, where a double is too coarse for it.
};

/// The deviations from the mean ought to sum to 0, and what they do sum to corrects the sums of their powers.
Moments moments_of(const double* x, Index count, const double* given_mean) {
    const auto n = static_cast<double>(count);
    const double unit = unit_of(x, count), scale = 1 / unit;
    const double mean = given_mean ? *given_mean * scale : quotient(kernels()->long_sum(x, count, scale), n);
    const PowerSums raw = kernels()->power_sums(x, count, scale, 0);
    const PowerSums s = kernels()->power_sums(x, count, scale, mean);
    if (given_mean) return {unit, raw, s, mean, 0};

    const double d = s[0] / n;
    const PowerSums central = {0, std::max(s[1] - d * s[0], 0.0), s[2] - d * (3 * s[1] - 2 * d * s[0]),
                               std::max(s[3] - d * (4 * s[2] - d * (6 * s[1] - 3 * d * s[0])), 0.0)};
    return {unit, raw, central, mean, d};
}

/// One computation, which writes every array in `out`.
class Computation {
public:
    Computation(const Task& task, const Arrays& out, bool mean_is_given)
        : p_(*task.p), n_(*task.n), x_(task.x), out_(out), mean_is_given_(mean_is_given) {}

    int run() {
        double* matrix = out_[VSL_SS_ED_COR] ? out_[VSL_SS_ED_COR] : out_[VSL_SS_ED_COV];
        if (matrix) {
            spreads_.reset(new (std::nothrow) Spread[p_]);
            if (!spreads_) return VSL_ERROR_MEM_FAILURE;
        }

        for (Index i = 0; i < p_; ++i) {
            if (out_[VSL_SS_ED_MEAN]) write_moments(i);
            if (out_[VSL_SS_ED_MIN] || out_[VSL_SS_ED_MAX]) write_range(i);
        }

        if (matrix) write_covariance(matrix);
        if (out_[VSL_SS_ED_COR]) {
            if (out_[VSL_SS_ED_COV]) std::copy_n(matrix, p_ * p_, out_[VSL_SS_ED_COV]);
            turn_into_correlation(matrix);
        }
        return VSL_STATUS_OK;
    }

private:
    struct Spread {
        double variance, deviation, residue;
    };

    void put(int parameter, Index i, double value) const {
        if (out_[parameter]) out_[parameter][i] = value;
    }

    void write_moments(Index i) {
        const Moments m = moments_of(x_ + i * n_, n_, mean_is_given_ ? out_[VSL_SS_ED_MEAN] + i : nullptr);
        const auto n = static_cast<double>(n_);
        const double variance = m.central[1] / (n - 1), deviation = std::sqrt(variance);

        // One factor at a time, since a power of the unit may be out of range where the result is not.
        const double u = m.unit;
        if (!mean_is_given_) put(VSL_SS_ED_MEAN, i, m.mean * u);
        put(VSL_SS_ED_2R_MOM, i, m.raw[1] / n * u * u);
        put(VSL_SS_ED_3R_MOM, i, m.raw[2] / n * u * u * u);
        put(VSL_SS_ED_4R_MOM, i, m.raw[3] / n * u * u * u * u);
        put(VSL_SS_ED_2C_MOM, i, variance * u * u);
        put(VSL_SS_ED_3C_MOM, i, m.central[2] / n * u * u * u);
        put(VSL_SS_ED_4C_MOM, i, m.central[3] / n * u * u * u * u);
        put(VSL_SS_ED_SKEWNESS, i, m.central[2] / n / variance / deviation);
        put(VSL_SS_ED_KURTOSIS, i, m.central[3] / n / variance / variance - 3);
        put(VSL_SS_ED_VARIATION, i, deviation / m.mean);
        if (spreads_) spreads_[i] = {variance * u * u, deviation * u, m.residue * u};
    }

    void write_range(Index i) const {
        const auto held = [&](int parameter) { return out_[parameter] ? out_[parameter][i] : 0; };
        const Range range = kernels()->widen({held(VSL_SS_ED_MIN), held(VSL_SS_ED_MAX)}, x_ + i * n_, n_);
        put(VSL_SS_ED_MIN, i, range.lowest);
        put(VSL_SS_ED_MAX, i, range.highest);
    }

    /// Replaces each element below the diagonal, and its mirror image, by `f(i, j, element)`.
    void update_pairs(double* matrix, auto f) const {
        for (Index i = 0; i < p_; ++i) {
            for (Index j = 0; j < i; ++j)
                matrix[j * p_ + i] = matrix[i * p_ + j] = f(i, j, matrix[i * p_ + j]);
        }
    }

    void write_covariance(double* matrix) const {
        const Matrix data{x_, n_, 1};
        kernels()->blocked_product(
            {p_, p_, n_, 1, data, data.transposed(), matrix, p_, /*overwrites=*/true, out_[VSL_SS_ED_MEAN]});

        const auto n = static_cast<double>(n_);
        update_pairs(matrix, [&](Index i, Index j, double products) {
            return (products - n * spreads_[i].residue * spreads_[j].residue) / (n - 1);
        });
        for (Index i = 0; i < p_; ++i) matrix[i * p_ + i] = spreads_[i].variance;
    }

    /// The covariances are summed in the data's own units. Where those took them out of range, the result is
    /// NaN.
    void turn_into_correlation(double* matrix) const {
        update_pairs(matrix, [&](Index i, Index j, double covariance) {
            const double a = spreads_[i].deviation, b = spreads_[j].deviation;
            const bool in_range =
                std::isnormal(std::min(a, b)) && std::isnormal(a * b) && std::isfinite(covariance);
            return in_range ? std::clamp(covariance / a / b, -1.0, 1.0) : std::nan("");
        });
    }

    Index p_, n_;
    const double* x_;
    const Arrays& out_;
    bool mean_is_given_;
    std::unique_ptr<Spread[]> spreads_;
};

}  // namespace

int vsldSSNewTask(VSLSSTaskPtr* task, const int* p, const int* n, const int* storage, const double* x,
                  const double* weights, const int* indices) {
    if (!task) return VSL_ERROR_NULL_PTR;
    *task = nullptr;
    if (weights || indices) return VSL_ERROR_BADARGS;

    const Task made{p, n, storage, x};
    if (const int status = made.check(); status != VSL_STATUS_OK) return status;
    *task = new (std::nothrow) Task(made);
    return *task ? VSL_STATUS_OK : VSL_ERROR_MEM_FAILURE;
}

int vsldSSEditTask(VSLSSTaskPtr task, int parameter, const double* address) {
    if (!task || !address) return VSL_ERROR_NULL_PTR;
    if (std::ranges::count(estimates, parameter, &Estimate::parameter) == 0) return VSL_ERROR_BADARGS;

    static_cast<Task*>(task)->arrays[parameter] = const_cast<double*>(address);
    return VSL_STATUS_OK;
}

int vsldSSCompute(VSLSSTaskPtr handle, unsigned long long asked, int method) {
    if (!handle) return VSL_ERROR_NULL_PTR;
    const Task& task = *static_cast<Task*>(handle);
    if (const int status = task.check(); status != VSL_STATUS_OK) return status;
    if (method != VSL_SS_METHOD_FAST && method != VSL_SS_METHOD_1PASS &&
        method != VSL_SS_METHOD_FAST_USER_MEAN) {
        return VSL_SS_ERROR_METHOD_NOT_SUPPORTED;
    }
    if (asked >= 2 * VSL_SS_COR) return VSL_ERROR_BADARGS;

    Mask needed = asked;
    for (const Estimate& estimate : estimates) needed |= asked & estimate.bit ? estimate.built_on : 0;

    Arrays out = {};
    for (int missing = VSL_SS_ERROR_BAD_MEAN_ADDR; const Estimate& estimate : estimates) {
        if (needed & estimate.bit) {
            out[estimate.parameter] = task.arrays[estimate.parameter];
            if (!out[estimate.parameter]) return missing;
        }
        --missing;
    }
    return Computation(task, out, method == VSL_SS_METHOD_FAST_USER_MEAN).run();
}

int vslSSDeleteTask(VSLSSTaskPtr* task) {
    if (!task || !*task) return VSL_ERROR_NULL_PTR;
    delete static_cast<Task*>(std::exchange(*task, nullptr));
    return VSL_STATUS_OK;
}
