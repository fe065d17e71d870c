#include "platform/mkl/kernels.h"

namespace mkl {

// Static, so that a product allocates nothing and has no way to fail.
Scratch scratch;
static_assert(sizeof scratch <= 4 << 20);

std::span<const Kernels* const> supported_kernels() {
    static constexpr const Kernels* all[] = {&sse2_kernels, &avx2_kernels, &avx512_kernels};

    // These tests include the operating system's support for the wider registers.
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) return {all, 1};
    return {all, __builtin_cpu_supports("avx512f") ? 3u : 2u};
}

const Kernels*& kernels() {
    static const Kernels* chosen = supported_kernels().back();
    return chosen;
}

}  // namespace mkl
