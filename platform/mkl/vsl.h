// Our declarations of the random streams and summary statistics that the add-in calls, with MKL's names and
// values. Every routine reports by its status, and none throws or aborts.
#pragma once

// Statuses.
enum : int {
    VSL_STATUS_OK = 0,
    VSL_ERROR_BADARGS = -3,
    VSL_ERROR_MEM_FAILURE = -4,
    VSL_ERROR_NULL_PTR = -5,
    VSL_RNG_ERROR_INVALID_BRNG_INDEX = -1000,
    VSL_RNG_ERROR_BRNG_NOT_SUPPORTED = -1014,
    VSL_SS_ERROR_BAD_DIMEN = -4001,
    VSL_SS_ERROR_BAD_OBSERV_N = -4002,
    VSL_SS_ERROR_STORAGE_NOT_SUPPORTED = -4003,
    /// The mean's array is not registered. The other estimates follow, in their order, down to -4019.
    VSL_SS_ERROR_BAD_MEAN_ADDR = -4006,
    VSL_SS_ERROR_METHOD_NOT_SUPPORTED = -4029,
};

// Generators.
enum : int {
    VSL_BRNG_MCG31 = 0x100000,
    VSL_BRNG_R250 = 0x200000,
    VSL_BRNG_MRG32K3A = 0x300000,
    VSL_BRNG_MCG59 = 0x400000,
    VSL_BRNG_WH = 0x500000,
    VSL_BRNG_SOBOL = 0x600000,
    VSL_BRNG_NIEDERR = 0x700000,
    VSL_BRNG_MT19937 = 0x800000,
    VSL_BRNG_MT2203 = 0x900000,
    VSL_BRNG_IABSTRACT = 0xA00000,
    VSL_BRNG_DABSTRACT = 0xB00000,
    VSL_BRNG_SABSTRACT = 0xC00000,
    VSL_BRNG_SFMT19937 = 0xD00000,
    VSL_BRNG_NONDETERM = 0xE00000,
};

/// Box and Muller's method, with two variates from each pair of uniform numbers.
inline constexpr int VSL_RNG_METHOD_GAUSSIAN_BOXMULLER2 = 1;

// The parameters of a statistics task.
enum : int {
    VSL_SS_ED_DIMEN = 1,
    VSL_SS_ED_OBSERV_N = 2,
    VSL_SS_ED_OBSERV = 3,
    VSL_SS_ED_OBSERV_STORAGE = 4,
    VSL_SS_ED_INDC = 5,
    VSL_SS_ED_WEIGHTS = 6,
    VSL_SS_ED_MEAN = 7,
    VSL_SS_ED_2R_MOM = 8,
    VSL_SS_ED_3R_MOM = 9,
    VSL_SS_ED_4R_MOM = 10,
    VSL_SS_ED_2C_MOM = 11,
    VSL_SS_ED_3C_MOM = 12,
    VSL_SS_ED_4C_MOM = 13,
    VSL_SS_ED_KURTOSIS = 14,
    VSL_SS_ED_SKEWNESS = 15,
    VSL_SS_ED_MIN = 16,
    VSL_SS_ED_MAX = 17,
    VSL_SS_ED_VARIATION = 18,
    VSL_SS_ED_COV = 19,
    VSL_SS_ED_COV_STORAGE = 20,
    VSL_SS_ED_COR = 21,
    VSL_SS_ED_COR_STORAGE = 22,
    VSL_SS_ED_ACCUM_WEIGHT = 23,
    VSL_SS_ED_QUANT_ORDER_N = 24,
    VSL_SS_ED_QUANT_ORDER = 25,
    VSL_SS_ED_QUANT_QUANTILES = 26,
    VSL_SS_ED_ORDER_STATS = 27,
    VSL_SS_ED_GROUP_INDC = 28,
    VSL_SS_ED_POOLED_COV_STORAGE = 29,
    VSL_SS_ED_POOLED_MEAN = 30,
    VSL_SS_ED_POOLED_COV = 31,
    VSL_SS_ED_GROUP_COV_INDC = 32,
    VSL_SS_ED_GROUP_MEAN = 33,
    VSL_SS_ED_GROUP_COV_STORAGE = 34,
    VSL_SS_ED_GROUP_COV = 35,
    VSL_SS_ED_ROBUST_COV_STORAGE = 36,
    VSL_SS_ED_ROBUST_COV_PARAMS_N = 37,
    VSL_SS_ED_ROBUST_COV_PARAMS = 38,
    VSL_SS_ED_ROBUST_MEAN = 39,
    VSL_SS_ED_ROBUST_COV = 40,
    VSL_SS_ED_OUTLIERS_PARAMS_N = 41,
    VSL_SS_ED_OUTLIERS_PARAMS = 42,
    VSL_SS_ED_OUTLIERS_WEIGHT = 43,
    VSL_SS_ED_ORDER_STATS_STORAGE = 44,
    VSL_SS_ED_PARTIAL_COV_IDX = 45,
    VSL_SS_ED_PARTIAL_COV = 46,
    VSL_SS_ED_PARTIAL_COV_STORAGE = 47,
    VSL_SS_ED_PARTIAL_COR = 48,
    VSL_SS_ED_PARTIAL_COR_STORAGE = 49,
    VSL_SS_ED_MI_PARAMS_N = 50,
    VSL_SS_ED_MI_PARAMS = 51,
    VSL_SS_ED_MI_INIT_ESTIMATES_N = 52,
    VSL_SS_ED_MI_INIT_ESTIMATES = 53,
    VSL_SS_ED_MI_SIMUL_VALS_N = 54,
    VSL_SS_ED_MI_SIMUL_VALS = 55,
    VSL_SS_ED_MI_ESTIMATES_N = 56,
    VSL_SS_ED_MI_ESTIMATES = 57,
    VSL_SS_ED_MI_PRIOR_N = 58,
    VSL_SS_ED_MI_PRIOR = 59,
    VSL_SS_ED_PARAMTR_COR = 60,
    VSL_SS_ED_PARAMTR_COR_STORAGE = 61,
    VSL_SS_ED_STREAM_QUANT_PARAMS_N = 62,
    VSL_SS_ED_STREAM_QUANT_PARAMS = 63,
    VSL_SS_ED_STREAM_QUANT_ORDER_N = 64,
    VSL_SS_ED_STREAM_QUANT_ORDER = 65,
    VSL_SS_ED_STREAM_QUANT_QUANTILES = 66,
};

// Methods of computing estimates.
enum : int {
    VSL_SS_METHOD_FAST = 1,
    VSL_SS_METHOD_1PASS = 2,
    VSL_SS_METHOD_SD = 4,
    VSL_SS_METHOD_TBS = 8,
    VSL_SS_METHOD_MI = 16,
    VSL_SS_METHOD_BACON = 32,
    VSL_SS_METHOD_SQUANTS_ZW = 64,
    VSL_SS_METHOD_SQUANTS_ZW_FAST = 128,
    VSL_SS_METHOD_FAST_USER_MEAN = 256,
};

// Estimates. With S_k the sum of (x - mean)^k, and V = S_2 / (n - 1):
enum : unsigned long long {
    VSL_SS_MEAN = 0x1,
    VSL_SS_2R_MOM = 0x2,  ///< The sum of x^2 over n, and so on.
    VSL_SS_3R_MOM = 0x4,
    VSL_SS_4R_MOM = 0x8,
    VSL_SS_2C_MOM = 0x10,      ///< V
    VSL_SS_3C_MOM = 0x20,      ///< S_3 / n
    VSL_SS_4C_MOM = 0x40,      ///< S_4 / n
    VSL_SS_KURTOSIS = 0x80,    ///< (S_4 / n) / V^2 - 3
    VSL_SS_SKEWNESS = 0x100,   ///< (S_3 / n) / V^1.5
    VSL_SS_VARIATION = 0x200,  ///< sqrt(V) / mean
    VSL_SS_MIN = 0x400,        ///< What the array held before takes part, here and in the maximum.
    VSL_SS_MAX = 0x800,
    VSL_SS_COV = 0x1000,  ///< Products of deviations over n - 1, as a full matrix.
    VSL_SS_COR = 0x2000,  ///< A full matrix, with the variances on its diagonal.
};

/// The observations are p runs of n values, one run for each variable.
inline constexpr int VSL_SS_MATRIX_STORAGE_ROWS = 0x10000;

using VSLStreamStatePtr = void*;
using VSLSSTaskPtr = void*;

extern "C" {

/// For the quasi-random generators, SOBOL and NIEDERR, the seed is the dimension.
int vslNewStream(VSLStreamStatePtr* stream, int brng, unsigned seed);
int vslDeleteStream(VSLStreamStatePtr* stream);

/// The stream's generator, or a negative status.
int vslGetStreamStateBrng(VSLStreamStatePtr stream);

/// The next `n` normal variates. A sequence is the same however it is cut into calls.
int vdRngGaussian(int method, VSLStreamStatePtr stream, int n, double* r, double mean, double sigma);

/// The task keeps the addresses, and reads through them whenever it computes. Ours takes no weights or
/// indices.
int vsldSSNewTask(VSLSSTaskPtr* task, const int* p, const int* n, const int* storage, const double* x,
                  const double* weights, const int* indices);

/// Registers the array for an estimate, which is written despite the const: p values, or p x p for a matrix.
int vsldSSEditTask(VSLSSTaskPtr task, int parameter, const double* address);

/// Writes the estimates, and those that they are built on, starting again from the data.
/// With `VSL_SS_METHOD_FAST_USER_MEAN` the array of means is input, and deviations are taken from it.
int vsldSSCompute(VSLSSTaskPtr task, unsigned long long estimates, int method);

int vslSSDeleteTask(VSLSSTaskPtr* task);
}
