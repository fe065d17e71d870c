#include "platform/mkl/kernels/prelude.h"

#pragma GCC target("avx2,fma")
#include "platform/mkl/kernels/table.h"

namespace mkl {
namespace {

struct Avx2 : Vectors<32> {
    static constexpr auto name = "AVX2";
    static constexpr Index tile_rows = 6;  // One register holds b, and one an element of a.
    static Doubles sqrt(Doubles x) { return _mm256_sqrt_pd(x); }
};

}  // namespace

constinit const Kernels avx2_kernels = kernels_for<Avx2>;

}  // namespace mkl
