// The non-deterministic generator, which is the operating system's.
#ifdef _WIN32
#include <windows.h>

#include <ntsecapi.h>
#else
#include <unistd.h>
#endif

#include <array>

#include "platform/mkl/generator.h"

namespace mkl {
namespace {

class Entropy final : public WordGenerator {
    std::span<const std::uint32_t> next_block() noexcept override {
#ifdef _WIN32
        const bool filled = RtlGenRandom(block_.data(), sizeof block_);
#else
        const bool filled = getentropy(block_.data(), sizeof block_) == 0;
#endif
        return {block_.data(), filled ? block_.size() : 0};
    }

    std::array<std::uint32_t, 64> block_{};  // All that getentropy gives at once.
};

}  // namespace

std::unique_ptr<Generator> make_nondeterministic(std::uint32_t) {
    return std::make_unique<Entropy>();
}

}  // namespace mkl
