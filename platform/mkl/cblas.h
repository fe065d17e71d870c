// Our declarations of the CBLAS routines that the add-in calls. They mean what the BLAS standard says.
//
// A call with a negative dimension, or a leading dimension that is too small, does nothing. Unlike Intel's,
// ours work in one static buffer, so only one thread may call them.
#pragma once

enum CBLAS_LAYOUT { CblasRowMajor = 101, CblasColMajor = 102 };
enum CBLAS_TRANSPOSE { CblasNoTrans = 111, CblasTrans = 112, CblasConjTrans = 113 };

extern "C" {

/// The sum of the magnitudes of x[0], x[|incx|], and so on.
double cblas_dasum(int n, const double* x, int incx);

/// y = alpha op(a) x + beta y. With beta 0, y is not read.
void cblas_dgemv(CBLAS_LAYOUT layout, CBLAS_TRANSPOSE transa, int m, int n, double alpha, const double* a,
                 int lda, const double* x, int incx, double beta, double* y, int incy);

/// c = alpha op(a) op(b) + beta c. With beta 0, c is not read.
void cblas_dgemm(CBLAS_LAYOUT layout, CBLAS_TRANSPOSE transa, CBLAS_TRANSPOSE transb, int m, int n, int k,
                 double alpha, const double* a, int lda, const double* b, int ldb, double beta, double* c,
                 int ldc);
}
