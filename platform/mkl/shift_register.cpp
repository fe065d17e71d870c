// The generators that are linear over bits: R250 and the Mersenne twisters.
#include <algorithm>
#include <array>
#include <bit>

#include "platform/mkl/generator.h"
#include "platform/mkl/kernels.h"

namespace mkl {
namespace {

using Word = std::uint32_t;

/// x[n] = x[n - 250] xor x[n - 147]
class R250 final : public WordGenerator {
public:
    explicit R250(Word seed) {
        Word word = std::max<Word>(seed, 1);
        for (Word& x : x_) x = word *= 69069;
        // A triangle of set bits makes the 32 bit sequences linearly independent.
        for (int k = 0; k < 32; ++k)
            x_[7 * k + 3] = (x_[7 * k + 3] & (~Word{0} >> k)) | (Word{1} << (31 - k));
    }

private:
    std::span<const Word> next_block() noexcept override {
        for (std::size_t i = 0; i < size; ++i) x_[i] ^= x_[i < lag ? i + size - lag : i - lag];
        return x_;
    }

    static constexpr std::size_t size = 250, lag = 147;
    std::array<Word, size> x_;
};

constexpr Twister mt19937{624, 397, 0x7FFFFFFF, 0x9908B0DF, 11, 0x9D2C5680, 0xEFC60000};
constexpr Twister mt2203{69, 34, 0x1F, 0xAF81055F, 12, 0xDD7EEF80, 0xEFD78000};

template <const Twister& twister>
class MersenneTwister final : public WordGenerator {
public:
    /// The authors' seeding by array of 2002, with the key {seed}. `std::mt19937(seed)` gives other numbers.
    explicit MersenneTwister(Word seed) {
        const auto spread = [this](Word i) { return x_[i - 1] ^ (x_[i - 1] >> 30); };

        x_[0] = 19650218;
        for (Word i = 1; i < size; ++i) x_[i] = 1812433253 * spread(i) + i;

        for (Word step = 0, i = 1; step < 2 * size - 1; ++step) {
            x_[i] =
                step < size ? (x_[i] ^ (spread(i) * 1664525)) + seed : (x_[i] ^ (spread(i) * 1566083941)) - i;
            if (++i == size) {
                x_[0] = x_[size - 1];
                i = 1;
            }
        }
        x_[0] = 0x80000000;
    }

private:
    std::span<const Word> next_block() noexcept override {
        kernels()->twist(twister, x_.data(), tempered_.data());
        return {tempered_.data(), size};
    }

    static constexpr Word size = twister.size;
    static_assert(size - twister.middle >= Twister::padding, "a vector must not depend on itself");

    std::array<Word, 2 * size + Twister::padding> x_{};
    std::array<Word, size + Twister::padding> tempered_{};
};

/// Saito and Matsumoto's twister over 128-bit words, each held as four lanes, the low one first.
class Sfmt19937 final : public WordGenerator {
public:
    explicit Sfmt19937(Word seed) {
        seed_by_array(seed);
        // The period is full only if the state has odd parity under this mask.
        if (std::popcount((x_[0] & 1) ^ (x_[3] & 0x13C9E684)) % 2 == 0) x_[0] ^= 1;
    }

private:
    static constexpr Word size = 624;

    Word& at(Word i) noexcept { return x_[i % size]; }

    void seed_by_array(Word seed) noexcept {
        constexpr Word mid = 306, lag = 11, key_length = 1;
        const auto spread = [](Word x) { return x ^ (x >> 27); };

        x_.fill(0x8B8B8B8B);
        for (Word i = 0; i < size; ++i) {
            Word r = spread(at(i) ^ at(i + mid) ^ at(i + size - 1)) * 1664525;
            at(i + mid) += r;
            r += i == 0 ? key_length : i == 1 ? seed + i : i;
            at(i + mid + lag) += r;
            at(i) = r;
        }
        for (Word i = 0; i < size; ++i) {
            Word r = spread(at(i) + at(i + mid) + at(i + size - 1)) * 1566083941;
            at(i + mid) ^= r;
            r -= i;
            at(i + mid + lag) ^= r;
            at(i) = r;
        }
    }

    std::span<const Word> next_block() noexcept override {
        constexpr Word masks[] = {0xDFFFFFEF, 0xDDFECB7F, 0xBFFAFFFF, 0xBFFFFFF6};
        for (Word i = 0; i < size; i += 4) {
            const Word *a = &at(i), *b = &at(i + 4 * 122), *c = &at(i + size - 8), *d = &at(i + size - 4);
            // From the top lane down, since each needs the old value of the one below it.
            for (int lane = 3; lane >= 0; --lane) {
                const Word a_left = (a[lane] << 8) | (lane > 0 ? a[lane - 1] >> 24 : 0);
                const Word c_right = (c[lane] >> 8) | (lane < 3 ? c[lane + 1] << 24 : 0);
                x_[i + lane] ^= a_left ^ ((b[lane] >> 11) & masks[lane]) ^ c_right ^ (d[lane] << 18);
            }
        }
        // MKL reads these words as signed, and adds a half.
        std::ranges::transform(x_, block_.begin(), [](Word x) { return x ^ 0x80000000; });
        return block_;
    }

    std::array<Word, size> x_, block_{};
};

}  // namespace

std::unique_ptr<Generator> make_r250(std::uint32_t seed) {
    return std::make_unique<R250>(seed);
}

std::unique_ptr<Generator> make_mt19937(std::uint32_t seed) {
    return std::make_unique<MersenneTwister<mt19937>>(seed);
}

std::unique_ptr<Generator> make_mt2203(std::uint32_t seed) {
    return std::make_unique<MersenneTwister<mt2203>>(seed);
}

std::unique_ptr<Generator> make_sfmt19937(std::uint32_t seed) {
    return std::make_unique<Sfmt19937>(seed);
}

}  // namespace mkl
