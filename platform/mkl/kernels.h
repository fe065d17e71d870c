// The inner loops, built once for each instruction set. They check nothing, and need doubles aligned to 8
// only. None looks at an address: the same input must give the same bits wherever it lies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mkl {

using Index = std::ptrdiff_t;

/// A view of a matrix, in any layout.
struct Matrix {
    const double* data;
    Index row_step, column_step;

    const double& operator()(Index i, Index j) const { return data[i * row_step + j * column_step]; }
    Matrix transposed() const { return {data, column_step, row_step}; }
};

/// c += alpha a b, where a is m x k, b is k x n, and the rows of c lie `ldc` apart.
struct Product {
    Index m, n, k;
    double alpha;
    Matrix a, b;
    double* c;
    Index ldc;
    /// Whether c counts as 0, and is written without being read.
    bool overwrites = false;
    /// For the blocked kernel only: if given, centres[i] is first taken from row i of a and column i of b.
    const double* centres = nullptr;
};

/// c += term, or c = term without reading it.
inline void add_to(double& c, double term, bool overwrite) {
    c = (overwrite ? 0 : c) + term;
}

/// The blocked kernel works on this much of b at a time, and on one tile's rows of a.
struct alignas(64) Scratch {
    static constexpr Index depth = 384, width = 192, most_rows = 8;
    /// Not a multiple of a large power of two, or the rows of `a` would compete for cache sets.
    static constexpr Index row_step = depth + 8;

    double a[most_rows * row_step];
    double b[depth * width];
};
extern Scratch scratch;

/// The constants of a Mersenne twister.
struct Twister {
    Index size, middle;
    std::uint32_t low_mask, a;
    int first_shift;
    std::uint32_t b, c;

    /// How far the kernel may run past the end of the state and of its output.
    static constexpr Index padding = 16;
};

/// Element k is the sum of the (k + 1)-th powers.
using PowerSums = std::array<double, 4>;

/// A sum to twice the precision of a double: `rounded` is the nearest one, and `rest` what that leaves out.
struct LongSum {
    double rounded, rest;
};

struct Range {
    double lowest, highest;
};

struct Kernels {
    const char* name;

    double (*sum_of_magnitudes)(const double* x, Index n);

    /// For any product; pays when no dimension is small.
    void (*blocked_product)(const Product& p);
    /// For n = 1, where the rows of a and the column b are contiguous.
    void (*dot_products)(const Product& p);
    /// For a small m or k, where the rows of b are contiguous.
    void (*combine_rows)(const Product& p);

    /// Advances the first `size` words of `state`, which has room for twice as many, and tempers them into
    /// `out`.
    void (*twist)(const Twister& twister, std::uint32_t* state, std::uint32_t* out);
    /// u[i] = words[i] / 2^32
    void (*to_uniforms)(const std::uint32_t* words, double* u, Index n);
    /// A normal variate for each uniform number, pair by pair. `n` is a multiple of `variates_at_once`, and
    /// `r` may be `u`.
    void (*box_muller)(const double* u, double* r, Index n, double mean, double sigma);
    static constexpr Index variates_at_once = 16;

    /// Of x * scale, where `scale` is a power of two.
    LongSum (*long_sum)(const double* x, Index n, double scale);
    /// Of x * scale - centre.
    PowerSums (*power_sums)(const double* x, Index n, double scale, double centre);
    Range (*widen)(Range range, const double* x, Index n);
};

extern const Kernels sse2_kernels, avx2_kernels, avx512_kernels;

/// Those that this processor can run, from the baseline up.
std::span<const Kernels* const> supported_kernels();

/// Those in use: the best that are supported, unless a test or a benchmark has set others.
const Kernels*& kernels();

}  // namespace mkl
