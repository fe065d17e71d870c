// The basic generators, each seeded as MKL seeds it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace mkl {

class Generator {
public:
    virtual ~Generator() = default;

    /// The next uniform numbers, in [0, 1]. False if there are none to be had.
    virtual bool fill(std::span<double> u) noexcept = 0;
};

/// A generator that makes 32-bit words a block at a time. Each word x gives x / 2^32.
class WordGenerator : public Generator {
public:
    bool fill(std::span<double> u) noexcept final;

protected:
    /// Valid until the next call; empty on failure.
    virtual std::span<const std::uint32_t> next_block() noexcept = 0;

private:
    std::span<const std::uint32_t> unread_;
};

// These throw `std::bad_alloc` and nothing else.
std::unique_ptr<Generator> make_mcg31(std::uint32_t seed);
std::unique_ptr<Generator> make_mcg59(std::uint32_t seed);
std::unique_ptr<Generator> make_wichmann_hill(std::uint32_t seed);
std::unique_ptr<Generator> make_mrg32k3a(std::uint32_t seed);
std::unique_ptr<Generator> make_r250(std::uint32_t seed);
std::unique_ptr<Generator> make_mt19937(std::uint32_t seed);
std::unique_ptr<Generator> make_mt2203(std::uint32_t seed);
std::unique_ptr<Generator> make_sfmt19937(std::uint32_t seed);
std::unique_ptr<Generator> make_sobol(std::uint32_t dimension);
std::unique_ptr<Generator> make_niederreiter(std::uint32_t dimension);
std::unique_ptr<Generator> make_nondeterministic(std::uint32_t ignored);

}  // namespace mkl
