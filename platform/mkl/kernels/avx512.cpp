#include "platform/mkl/kernels/prelude.h"

#pragma GCC target("avx512f,avx2,fma")
#include "platform/mkl/kernels/table.h"

namespace mkl {
namespace {

struct Avx512 : Vectors<64> {
    static constexpr auto name = "AVX-512";
    static constexpr Index tile_rows = 7;  // One register holds b; a is broadcast straight from memory.
    static Doubles sqrt(Doubles x) { return _mm512_maskz_sqrt_pd(0xFF, x); }
};

}  // namespace

constinit const Kernels avx512_kernels = kernels_for<Avx512>;

}  // namespace mkl
