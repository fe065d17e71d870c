/*
 * Fills a table of function pointers at compile time with the kernels instantiated for one vector
 * type. Each instruction set's source file makes its own table from it, and callers reach the
 * kernels through the pointers, without naming the type.
 */
#pragma once

#include "platform/mkl/kernels/blas.h"
#include "platform/mkl/kernels/random.h"
#include "platform/mkl/kernels/statistics.h"
#include "platform/mkl/kernels/vectors.h"

namespace mkl {

template <class Isa>
constexpr Kernels kernels_for = {
    .name = Isa::name,
    .sum_of_magnitudes = BlasKernels<Isa>::sum_of_magnitudes,
    .blocked_product = BlasKernels<Isa>::blocked_product,
    .dot_products = BlasKernels<Isa>::dot_products,
    .combine_rows = BlasKernels<Isa>::combine_rows,
    .twist = RandomKernels<Isa>::twist,
    .to_uniforms = RandomKernels<Isa>::to_uniforms,
    .box_muller = RandomKernels<Isa>::box_muller,
    .long_sum = StatisticsKernels<Isa>::long_sum,
    .power_sums = StatisticsKernels<Isa>::power_sums,
    .widen = StatisticsKernels<Isa>::widen,
};

}  // namespace mkl
