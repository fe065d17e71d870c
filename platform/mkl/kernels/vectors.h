#pragma once

namespace mkl {

/// Apart from their users, to which GCC would otherwise show them as scalars.
template <int bytes>
struct VectorTypes {
    typedef double Doubles __attribute__((vector_size(bytes)));
    typedef double TwoVectors __attribute__((vector_size(2 * bytes)));
    typedef std::uint64_t Bits __attribute__((vector_size(bytes)));
    typedef std::uint32_t Words __attribute__((vector_size(bytes)));
    typedef std::int32_t Integers __attribute__((vector_size(bytes)));

    // For loads and stores. Through memcpy, GCC 12 makes them several times slower.
    typedef double DoublesInMemory __attribute__((vector_size(bytes), aligned(8), may_alias));
    typedef std::uint32_t WordsInMemory __attribute__((vector_size(bytes), aligned(4), may_alias));
};

/// Vectors of one width. An instruction set derives from this, and adds `name`, `tile_rows` and `sqrt`.
///
/// 32-bit code has eight vector registers whatever their width, and every kernel is shaped to that.
template <int bytes, class Types = VectorTypes<bytes>>
struct Vectors {
    using Doubles = typename Types::Doubles;
    using Bits = typename Types::Bits;
    using Words = typename Types::Words;
    static constexpr Index lanes = bytes / sizeof(double);

    static Doubles load(const double* p) {
        return *reinterpret_cast<const typename Types::DoublesInMemory*>(p);
    }
    static Words load(const std::uint32_t* p) {
        return *reinterpret_cast<const typename Types::WordsInMemory*>(p);
    }
    static void store(double* p, Doubles v) { *reinterpret_cast<typename Types::DoublesInMemory*>(p) = v; }
    static void store(std::uint32_t* p, Words v) { *reinterpret_cast<typename Types::WordsInMemory*>(p) = v; }

    /// Stores each word, read as a signed integer, times `scale` plus `offset`.
    static void store_scaled(double* p, Words v, double scale, double offset) {
        const union {
            typename Types::TwoVectors both;
            Doubles halves[2];
        } converted{__builtin_convertvector(typename Types::Integers(v), typename Types::TwoVectors)};
        store(p, converted.halves[0] * scale + offset);
        store(p + lanes, converted.halves[1] * scale + offset);
    }

    static Doubles broadcast(double x) { return x - Doubles{}; }
    static Doubles abs(Doubles v) { return Doubles(Bits(v) & ~(1ull << 63)); }

    static double sum(Doubles v) {
        double total = v[0];
#pragma GCC unroll 8
        for (Index i = 1; i < lanes; ++i) total += v[i];
        return total;
    }

    /// {a[0], b[0], a[2], b[2], ...} for `odd` 0, and {a[1], b[1], a[3], b[3], ...} for 1.
    template <int odd>
    static Doubles interleave(Doubles a, Doubles b) {
        return shuffle<odd>(a, b, std::make_index_sequence<lanes>());
    }

private:
    template <int odd, std::size_t... i>
    static Doubles shuffle(Doubles a, Doubles b, std::index_sequence<i...>) {
        return __builtin_shuffle(a, b, Bits{(i / 2 * 2 + odd + i % 2 * lanes)...});
    }
};

}  // namespace mkl
