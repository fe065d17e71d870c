// Random streams, and normal variates from them.
#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>

#include "platform/mkl/generator.h"
#include "platform/mkl/kernels.h"
#include "platform/mkl/vsl.h"

using namespace mkl;

namespace {

constexpr struct {
    int brng;
    std::unique_ptr<Generator> (*make)(std::uint32_t seed);
    int family_size =
        1;  ///< MKL has this many, at consecutive indices. We know the first one's constants only.
} generators[] = {
    {VSL_BRNG_MCG31, make_mcg31},
    {VSL_BRNG_R250, make_r250},
    {VSL_BRNG_MRG32K3A, make_mrg32k3a},
    {VSL_BRNG_MCG59, make_mcg59},
    {VSL_BRNG_WH, make_wichmann_hill, 273},
    {VSL_BRNG_SOBOL, make_sobol},
    {VSL_BRNG_NIEDERR, make_niederreiter},
    {VSL_BRNG_MT19937, make_mt19937},
    {VSL_BRNG_MT2203, make_mt2203, 6024},
    {VSL_BRNG_SFMT19937, make_sfmt19937},
    {VSL_BRNG_NONDETERM, make_nondeterministic},
};

struct Stream {
    int brng;
    std::unique_ptr<Generator> generator;

    /// After an odd count, the uniform pair whose second variate opens the next call. Keeping the pair rather
    /// than the variate sends it through the same arithmetic as any other, so it comes out the same to the
    /// bit.
    std::optional<std::array<double, 2>> half_used = {};

    bool gaussian(std::span<double> r, double mean, double sigma) noexcept {
        constexpr Index at_once = Kernels::variates_at_once;
        alignas(64) std::array<double, 32 * at_once> u;

        while (!r.empty()) {
            const Index skipped = half_used ? 1 : 0;
            const Index end = std::min(skipped + std::ssize(r), std::ssize(u));
            const Index drawn = end + end % 2, padded = (end + at_once - 1) / at_once * at_once;

            if (half_used) std::ranges::copy(*half_used, u.begin());
            if (!generator->fill({u.begin() + 2 * skipped, u.begin() + drawn})) return false;
            std::fill(u.begin() + drawn, u.begin() + padded, 0.5);
            half_used.reset();
            if (end < drawn) half_used = {u[drawn - 2], u[drawn - 1]};

            const bool fits = skipped == 0 && end == padded;
            kernels()->box_muller(u.data(), fits ? r.data() : u.data(), padded, mean, sigma);
            if (!fits) std::copy(u.begin() + skipped, u.begin() + end, r.begin());
            r = r.subspan(end - skipped);
        }
        return true;
    }
};

}  // namespace

int vslNewStream(VSLStreamStatePtr* stream, int brng, unsigned seed) {
    if (!stream) return VSL_ERROR_NULL_PTR;
    *stream = nullptr;

    for (const auto& generator : generators) {
        if (brng < generator.brng || brng >= generator.brng + generator.family_size) continue;
        if (brng != generator.brng) return VSL_RNG_ERROR_BRNG_NOT_SUPPORTED;
        try {
            *stream = new Stream{brng, generator.make(seed)};
            return VSL_STATUS_OK;
        } catch (const std::bad_alloc&) {
            return VSL_ERROR_MEM_FAILURE;
        }
    }
    return VSL_RNG_ERROR_INVALID_BRNG_INDEX;
}

int vslDeleteStream(VSLStreamStatePtr* stream) {
    if (!stream || !*stream) return VSL_ERROR_NULL_PTR;
    delete static_cast<Stream*>(std::exchange(*stream, nullptr));
    return VSL_STATUS_OK;
}

int vslGetStreamStateBrng(VSLStreamStatePtr stream) {
    return stream ? static_cast<Stream*>(stream)->brng : VSL_ERROR_NULL_PTR;
}

int vdRngGaussian(int method, VSLStreamStatePtr stream, int n, double* r, double mean, double sigma) {
    if (method != VSL_RNG_METHOD_GAUSSIAN_BOXMULLER2 || n < 0 || !(sigma > 0)) return VSL_ERROR_BADARGS;
    if (!stream || (!r && n > 0)) return VSL_ERROR_NULL_PTR;

    const bool filled = static_cast<Stream*>(stream)->gaussian({r, static_cast<std::size_t>(n)}, mean, sigma);
    return filled ? VSL_STATUS_OK : VSL_RNG_ERROR_BRNG_NOT_SUPPORTED;
}
