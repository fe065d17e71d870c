#include "platform/mkl/kernels/prelude.h"

#pragma GCC target("sse2")
#include "platform/mkl/kernels/table.h"

namespace mkl {
namespace {

struct Sse2 : Vectors<16> {
    static constexpr auto name = "SSE2";
    static constexpr Index tile_rows = 6;  // One register holds b, and one each product.
    static Doubles sqrt(Doubles x) { return _mm_sqrt_pd(x); }
};

}  // namespace

constinit const Kernels sse2_kernels = kernels_for<Sse2>;

}  // namespace mkl
