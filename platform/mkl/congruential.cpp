// The generators that multiply modulo a number. All but MRG32K3A give the seeded state itself first.
#include <algorithm>
#include <array>

#include "platform/mkl/generator.h"

namespace mkl {
namespace {

/// Makes a generator of a callable that gives one uniform number.
template <class Next>
std::unique_ptr<Generator> generator_of(Next next) {
    struct Stepping final : Generator {
        explicit Stepping(Next step) : next(step) {}

        bool fill(std::span<double> u) noexcept override {
            for (double& x : u) x = next();
            return true;
        }

        Next next;
    };
    return std::make_unique<Stepping>(next);
}

/// x = a x mod m
template <std::uint64_t a, std::uint64_t m>
class Multiplicative {
public:
    explicit Multiplicative(std::uint32_t seed = 1) : x_(std::max<std::uint64_t>(seed % m, 1)) {}

    double operator()() noexcept {
        const double u = static_cast<double>(static_cast<std::int64_t>(x_)) / m;
        x_ = a * x_ % m;  // Where the product wraps, m is a power of two.
        return u;
    }

private:
    std::uint64_t x_;
};

struct WichmannHill {
    Multiplicative<125, 16770647> x;
    Multiplicative<117, 16770643> y{};
    Multiplicative<127, 16770623> z{};
    Multiplicative<126, 16770617> w{};

    double operator()() noexcept {
        const double sum = x() + y() + z() + w();
        return sum - static_cast<int>(sum);
    }
};

/// L'Ecuyer's combination of two recurrences of order three. Element 0 of each state is the oldest.
class Mrg32k3a {
public:
    explicit Mrg32k3a(std::uint32_t seed) : x_{seed % m1, 1, 1} {}

    double operator()() noexcept {
        x_ = {x_[1], x_[2], modulo(1403580 * x_[1] - 810728 * x_[0], m1)};
        y_ = {y_[1], y_[2], modulo(527612 * y_[2] - 1370589 * y_[0], m2)};
        return static_cast<double>(modulo(x_[2] - y_[2], m1)) / m1;
    }

private:
    static constexpr std::int64_t m1 = (1ll << 32) - 209, m2 = (1ll << 32) - 22853;

    static std::int64_t modulo(std::int64_t n, std::int64_t m) noexcept {
        const std::int64_t remainder = n % m;
        return remainder < 0 ? remainder + m : remainder;
    }

    std::array<std::int64_t, 3> x_, y_{1, 1, 1};
};

}  // namespace

std::unique_ptr<Generator> make_mcg31(std::uint32_t seed) {
    return generator_of(Multiplicative<1132489760, (1ull << 31) - 1>(seed));
}

std::unique_ptr<Generator> make_mcg59(std::uint32_t seed) {
    constexpr std::uint64_t thirteen_to_the_13th = 302875106592253;
    return generator_of(Multiplicative<thirteen_to_the_13th, 1ull << 59>(seed));
}

std::unique_ptr<Generator> make_wichmann_hill(std::uint32_t seed) {
    return generator_of(WichmannHill{decltype(WichmannHill::x)(seed)});
}

std::unique_ptr<Generator> make_mrg32k3a(std::uint32_t seed) {
    return generator_of(Mrg32k3a(seed));
}

}  // namespace mkl
