// BLAS.ASUM, BLAS.GEMV and BLAS.GEMM. The routines read Excel's arrays where they are.
#include <algorithm>
#include <cstdlib>

#include "platform/mkl/cblas.h"
#include "tesvel/tesvel.h"

using namespace zam;

namespace {

/// Excel passes 0 for a number that was left out.
double or_one(double alpha) {
    // An explicit 0 can't be told from a missing number, so it counts as 1 too.
    return alpha == 0 ? 1 : alpha;
}

}  // namespace

// The export name must be the one given to `ZAMEXPORT` below, and the type codes must follow the
// C++ signature: B for the double result, K for `x`, J for `incr`.
static const AddIn asum_record(Args("B", "?zam_blas_asum", "BLAS.ASUM")
                                   .Arg("K", "x", "is a one dimensional array of floating point numbers.")
                                   .Arg("J", "_incr", "is the optional increment for Vector. Default is 1. ")
                                   .Category(mkl_category)
                                   .FunctionHelp("Computes the sum of magnitudes of the vector elements.")
                                   .Documentation());

extern "C" double WINAPI zam_blas_asum(const _FP* x, std::int32_t incr) {
    const auto sum = [&] {
        x = fetch(x);
        // The magnitude, because BLAS libraries disagree on what a negative increment means.
        const std::int64_t step = std::clamp(std::llabs(incr), 1ll, 0x7FFFFFFFll);
        // The count is rounded up, since the first element is always included: 7 elements with
        // step 3 give (7 + 2) / 3 = 3, the elements 0, 3 and 6. The sum is done in 64 bits, as a
        // large step would overflow an int.
        return cblas_dasum(static_cast<int>((size(*x) + step - 1) / step), x->array, static_cast<int>(step));
    };
    return guarded(not_a_number, sum,
                   [](const std::exception*) { alert_error("BLAS.ASUM: unhandled exception"); });
}
ZAMEXPORT("?zam_blas_asum", zam_blas_asum, 8);

static const AddIn gemv_record(Args("K", "?zam_blas_gemv", "BLAS.GEMV")
                                   .Arg("K", "a", "is a matrix.")
                                   .Arg("K", "x", "is a vector.")
                                   .Arg("B", "_alpha", "is an optional number. Default is 1.")
                                   .Category(mkl_category)
                                   .FunctionHelp("Computes a matrix-vector product using a general matrix.")
                                   .Documentation());

extern "C" _FP* WINAPI zam_blas_gemv(const _FP* a, const _FP* x, double alpha) {
    return guarded(nullptr, [&] {
        const std::uint16_t m = a->rows, n = a->columns;
        // Only the number of elements counts, so `x` may be a row or a column. A 3 by 2 matrix
        // needs 2 elements and gives a 3 by 1 result.
        ensure(size(*x) == n);

        static FP y;  // Excel reads it only after we have returned.
        y.realloc(m, 1);
        y = 0;
        // The leading dimension is the column count `n`, because the rows lie one after another
        // without gaps. With a beta of 0 the product replaces what `y` held.
        cblas_dgemv(CblasRowMajor, CblasNoTrans, m, n, or_one(alpha), a->array, n, x->array, 1, 0, y.data(),
                    1);
        return y.get();
    });
}
// The number is the size of the arguments in a 32-bit build: two pointers of 4 bytes and a double
// of 8 make 16. It must change with the signature.
ZAMEXPORT("?zam_blas_gemv", zam_blas_gemv, 16);

static const AddIn gemm_record(Args("K", "?zam_blas_gemm", "BLAS.GEMM")
                                   .Arg("K", "a", "is a matrix.")
                                   .Arg("K", "b", "is a matrix.")
                                   .Arg("B", "_alpha", "is an optional number. Default is 1.")
                                   .Category(mkl_category)
                                   .FunctionHelp("Computes a matrix-matrix product using a general matrix.")
                                   .Documentation());

extern "C" _FP* WINAPI zam_blas_gemm(const _FP* a, const _FP* b, double alpha) {
    return guarded(nullptr, [&] {
        const std::uint16_t m = a->rows, k = a->columns, n = b->columns;
        // The inner dimensions must agree: 2 by 3 times 3 by 4 gives 2 by 4.
        ensure(k == b->rows);

        static FP c;  // Excel reads it only after we have returned.
        c.realloc(m, n);
        c = 0;
        // In row-major order the leading dimensions are the column counts: `k` for `a`, and `n`
        // for both `b` and `c`.
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, or_one(alpha), a->array, k, b->array,
                    n, 0, c.data(), n);
        return c.get();
    });
}
ZAMEXPORT("?zam_blas_gemm", zam_blas_gemm, 16);
