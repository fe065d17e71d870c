/*
 * Reduces matrix-vector and matrix-matrix calls to one form, a Product of strided views whose
 * result is stored by rows, so that a single routine serves both layouts, transposition and vector
 * increments. The entry points check the arguments and build the views; the shared routine then
 * applies beta and picks a kernel by shape and stride. The sum of magnitudes stands apart from
 * this path.
 */
#include "platform/mkl/cblas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/mkl/kernels.h"

using namespace mkl;

namespace {

/// op(x) as a matrix of that shape, unless the arguments are not sound.
std::optional<Matrix> operand(CBLAS_LAYOUT layout, CBLAS_TRANSPOSE op, int rows, int columns, const double* x,
                              int ld) {
    // Transposing a matrix stored by columns gives one stored by rows, so two differences cancel
    // out. CblasConjTrans counts as a plain transposition, the numbers being real.
    const bool by_rows = (layout == CblasRowMajor) == (op == CblasNoTrans);
    if (rows < 0 || columns < 0 || ld < (by_rows ? columns : rows)) return {};
    return by_rows ? Matrix{x, ld, 1} : Matrix{x, 1, ld};
}

/// Where the first element of a vector is. A negative increment runs backwards from the far end.
Index origin(Index n, Index increment) {
    // For n = 3 and increment -2 this is 4, and the elements are then read at 4, 2 and 0.
    return increment < 0 ? (1 - n) * increment : 0;
}

void scale_result(const Product& p, double beta) {
    if (beta == 1) return;

    for (Index i = 0; i < p.m; ++i) {
        double* row = p.c + i * p.ldc;
        // Zero is stored outright, because 0 times a NaN or an infinity in c would leave a NaN.
        for (Index j = 0; j < p.n; ++j) row[j] = beta == 0 ? 0 : beta * row[j];
    }
}

void plain_product(const Product& p) {
    for (Index i = 0; i < p.m; ++i) {
        for (Index j = 0; j < p.n; ++j) {
            double sum = 0;
            for (Index l = 0; l < p.k; ++l) sum += p.a(i, l) * p.b(l, j);
            add_to(p.c[i * p.ldc + j], p.alpha * sum, p.overwrites);
        }
    }
}

/// c = alpha a b + beta c. Only a product that is large every way pays for packing.
void multiply(Product p, double beta) {
    // Even with nothing to add, c still has to be scaled by beta.
    if (p.m == 0 || p.n == 0 || p.k == 0 || p.alpha == 0) return scale_result(p, beta);

    p.overwrites = beta == 0;
    // The kernels only add to c, so beta must be applied before they run. With beta 0 they
    // overwrite c instead, which saves a pass.
    if (!p.overwrites) scale_result(p, beta);

    constexpr Index thin = 4;
    // A 100 x 2 by 2 x 3 product takes the plain loops. A 2 x 50 by 50 x 50 one combines rows,
    // provided that the rows of b are contiguous.
    if (p.n <= thin && p.k <= thin) {
        plain_product(p);
    } else if (p.n == 1) {
        (p.a.column_step == 1 && p.b.row_step == 1 ? kernels()->dot_products : plain_product)(p);
    } else if (std::min(p.m, p.k) <= thin && p.b.column_step == 1) {
        kernels()->combine_rows(p);
    } else {
        kernels()->blocked_product(p);
    }
}

}  // namespace

double cblas_dasum(int n, const double* x, int incx) {
    if (n <= 0 || incx == 0) return 0;
    // Increments 1 and -1 cover the same elements, and their order does not matter to the
    // definition of the sum.
    if (incx == 1 || incx == -1) return kernels()->sum_of_magnitudes(x, n);

    const auto step = static_cast<std::size_t>(std::llabs(incx));
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += std::fabs(x[i * step]);
    return sum;
}

void cblas_dgemv(CBLAS_LAYOUT layout, CBLAS_TRANSPOSE transa, int m, int n, double alpha, const double* a,
                 int lda, const double* x, int incx, double beta, double* y, int incy) {
    // From here on m is the length of y and n that of x.
    if (transa != CblasNoTrans) std::swap(m, n);
    const auto left = operand(layout, transa, m, n, a, lda);
    // An empty matrix leaves y unscaled, unlike cblas_dgemm with k = 0, which still applies beta.
    if (!left || m == 0 || n == 0 || incx == 0 || incy == 0) return;

    // Each vector becomes a matrix of one column, with its increment as the distance between rows.
    multiply({m, 1, n, alpha, *left, {x + origin(n, incx), incx, 1}, y + origin(m, incy), incy}, beta);
}

void cblas_dgemm(CBLAS_LAYOUT layout, CBLAS_TRANSPOSE transa, CBLAS_TRANSPOSE transb, int m, int n, int k,
                 double alpha, const double* a, int lda, const double* b, int ldb, double beta, double* c,
                 int ldc) {
    const auto left = operand(layout, transa, m, k, a, lda), right = operand(layout, transb, k, n, b, ldb);
    if (!left || !right || !operand(layout, CblasNoTrans, m, n, c, ldc)) return;

    if (layout == CblasRowMajor) {
        multiply({m, n, k, alpha, *left, *right, c, ldc}, beta);
    } else {
        // Read by rows, a c stored by columns is its own transpose, which equals op(b)' op(a)'. So
        // the factors change places, and m and n with them.
        multiply({n, m, k, alpha, right->transposed(), left->transposed(), c, ldc}, beta);
    }
}
