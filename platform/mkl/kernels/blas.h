/*
 * Sums magnitudes, and computes alpha times a times b in three ways, each for a different shape of
 * operands. Each way adds its result to c, or replaces c where the product overwrites.
 * `dot_products` and `combine_rows` read the operands in place, while `blocked_product` first
 * copies blocks of them into the shared `scratch`. There `pack_b` and then `pack_a` must run
 * before `add_tile`, which reads only the packed copies of a and b.
 */
#pragma once

namespace mkl {

template <class Isa>
struct BlasKernels {
    using Doubles = typename Isa::Doubles;
    static constexpr Index lanes = Isa::lanes, tile_rows = Isa::tile_rows;
    // A whole number of vectors in the width leaves room for the last panel of b, which takes a
    // full vector per row even when few of its columns are used.
    static_assert(tile_rows <= Scratch::most_rows && Scratch::width % lanes == 0);

    static double sum_of_magnitudes(const double* x, Index n) {
        // Reading in several places at once keeps more cache lines on their way.
        constexpr Index streams = 4;
        // Each stream gets the same whole number of vectors. With 4 lanes and n = 70, length is
        // 16, the streams start at 0, 16, 32 and 48, and the last 6 elements are added singly.
        const Index length = n / (streams * lanes) * lanes;
        Doubles sums[streams] = {};
        for (const double *p = x, *end = p + length; p < end; p += lanes) {
#pragma GCC unroll 8
            for (Index s = 0; s < streams; ++s) sums[s] += Isa::abs(Isa::load(p + s * length));
        }

        double total = 0;
        for (Index i = streams * length; i < n; ++i) total += std::fabs(x[i]);
        return total + Isa::sum((sums[0] + sums[1]) + (sums[2] + sums[3]));
    }

    // For b a single column whose elements lie side by side, as must those in each row of a. Only
    // the first column of c is written. Four rows share each load of b.
    static void dot_products(const Product& p) {
        Index i = 0;
        for (; i + 4 <= p.m; i += 4) dot_rows<4>(p, i);
        for (; i < p.m; ++i) dot_rows<1>(p, i);
    }

    // Each row of c is built as a sum of rows of b weighted by a, so b's rows must be contiguous,
    // while a may have any steps. Taking four rows at once loads and stores c a quarter as often.
    static void combine_rows(const Product& p) {
        for (Index i = 0; i < p.m; ++i) {
            Index l = 0;
            for (; l + 4 <= p.k; l += 4) add_rows<4>(p, i, l);
            for (; l < p.k; ++l) add_rows<1>(p, i, l);
        }
    }

    /// A block of b is packed to stay in the second cache, and a few rows of a to stay in the first. Between
    /// them, each tile of c is summed in registers.
    static void blocked_product(const Product& p) {
        // Both k and n must be at least 1, since `even_share` divides by the number of pieces.
        const Index most_depth = even_share(p.k, Scratch::depth);
        const Index most_width = even_share(p.n, Scratch::width);

        for (Index l = 0; l < p.k; l += most_depth) {
            const Index depth = std::min(most_depth, p.k - l);
            for (Index j = 0; j < p.n; j += most_width) {
                const Index width = std::min(most_width, p.n - j);
                pack_b(p, l, depth, j, width);
                for (Index i = 0; i < p.m; i += tile_rows) {
                    const Index rows = std::min(tile_rows, p.m - i);
                    pack_a(p, i, rows, l, depth);
                    // A panel takes lanes * depth doubles, so the one that starts at column t lies
                    // t * depth into `scratch.b`.
                    for (Index t = 0; t < width; t += lanes) {
                        // Only the first block of depth may replace c. Later ones hold further
                        // terms of the same sums, and must add to it.
                        add_tile(scratch.b + t * depth, depth, p.alpha, p.c + i * p.ldc + j + t, p.ldc, rows,
                                 std::min(lanes, width - t), p.overwrites && l == 0);
                    }
                }
            }
        }
    }

private:
    template <Index rows>
    static void dot_rows(const Product& p, Index first) {
        const double *a = &p.a(first, 0), *x = p.b.data;
        const Index step = p.a.row_step, tail = p.k / lanes * lanes;

        Doubles sums[rows] = {};
        for (Index l = 0; l < tail; l += lanes) {
#pragma GCC unroll 8
            for (Index i = 0; i < rows; ++i) sums[i] += Isa::load(a + i * step + l) * Isa::load(x + l);
        }
#pragma GCC unroll 8
        for (Index i = 0; i < rows; ++i) {
            double total = Isa::sum(sums[i]);
            for (Index l = tail; l < p.k; ++l) total += a[i * step + l] * x[l];
            add_to(p.c[(first + i) * p.ldc], p.alpha * total, p.overwrites);
        }
    }

    /// Adds what `rows` rows of b, from `first` on, give to row `i` of c.
    template <Index rows>
    static void add_rows(const Product& p, Index i, Index first) {
        const double* b = &p.b(first, 0);
        double* c = p.c + i * p.ldc;
        const Index step = p.b.row_step, n = p.n;
        const double alpha = p.alpha;
        // As in `blocked_product`, only the first group of rows may replace what c held.
        const bool overwrite = p.overwrites && first == 0;

        double factors[rows];
#pragma GCC unroll 8
        for (Index l = 0; l < rows; ++l) factors[l] = p.a(i, first + l);

        Index j = 0;
        for (; j + lanes <= n; j += lanes) {
            Doubles sum = factors[0] * Isa::load(b + j);
#pragma GCC unroll 8
            for (Index l = 1; l < rows; ++l) sum += factors[l] * Isa::load(b + l * step + j);
            add_lanes_to(c + j, alpha * sum, overwrite);
        }
        for (; j < n; ++j) {
            double sum = 0;
            for (Index l = 0; l < rows; ++l) sum += factors[l] * b[l * step + j];
            add_to(c[j], alpha * sum, overwrite);
        }
    }

    /// The length of the fewest equal pieces of `total`, in whole vectors, that are no longer than `most`.
    static Index even_share(Index total, Index most) {
        // With total 1000, most 384 and 4 lanes there are 3 pieces, and the result is 336, giving
        // 336, 336 and 328 rather than a short last piece. The result stays within `most` if that
        // is a multiple of lanes.
        const Index pieces = (total + most - 1) / most;
        return (total + pieces * lanes - 1) / (pieces * lanes) * lanes;
    }

    /// Rows that lie beyond the matrix keep what they held: their sums are never stored.
    static void pack_a(const Product& p, Index first_row, Index rows, Index first, Index depth) {
        const Matrix a = p.a;
        for (Index i = 0; i < rows; ++i) {
            const double* from = &a(first_row + i, first);
            double* to = scratch.a + i * Scratch::row_step;
            // The same centres are indexed by a's rows here and by b's columns in `pack_b`.
            const double centre = p.centres ? p.centres[first_row + i] : 0;

            Index l = 0;
            if (a.column_step == 1) {
                for (; l + lanes <= depth; l += lanes) Isa::store(to + l, Isa::load(from + l) - centre);
            }
            for (; l < depth; ++l) to[l] = from[l * a.column_step] - centre;
        }
    }

    /// Into panels of one vector's width, each `depth` vectors long. Spare columns are left as in `pack_a`.
    static void pack_b(const Product& p, Index first, Index depth, Index first_column, Index width) {
        const Matrix b{&p.b(first, first_column), p.b.row_step, p.b.column_step};

        // Whole vectors can be copied only if a row's columns are adjacent and no centre, which
        // differs by column, has to come off. Otherwise the loop below takes every column.
        const Index whole = b.column_step == 1 && !p.centres ? width / lanes * lanes : 0;
        for (Index l = 0; l < depth; ++l) {
            for (Index j = 0; j < whole; j += lanes) {
                Isa::store(scratch.b + j * depth + l * lanes, Isa::load(&b(l, j)));
            }
        }
        for (Index j = whole; j < width; ++j) {
            // With 4 lanes, column 6 goes to lane 2 of the panel that starts at 4 * depth, and its
            // successive rows are 4 doubles apart.
            double* to = scratch.b + (j - j % lanes) * depth + j % lanes;
            const double centre = p.centres ? p.centres[first_column + j] : 0;
            for (Index l = 0; l < depth; ++l) to[l * lanes] = b(l, j) - centre;
        }
    }

    // Each step takes one column of the packed a and one vector of the panel of b, and adds their
    // products to one sum per row. All `tile_rows` rows are computed, whatever `rows` is, which
    // keeps the loop's shape fixed.
    [[gnu::noinline]] static void add_tile(const double* b, Index depth, double alpha, double* c, Index ldc,
                                           Index rows, Index columns, bool overwrite) {
        Doubles sums[tile_rows] = {};
#pragma GCC unroll 2
        for (const double *a = scratch.a, *end = a + depth; a < end; ++a, b += lanes) {
            const Doubles row_of_b = Isa::load(b);
#pragma GCC unroll 8
            for (Index i = 0; i < tile_rows; ++i) sums[i] += a[i * Scratch::row_step] * row_of_b;
        }

#pragma GCC unroll 8
        for (Index i = 0; i < tile_rows; ++i) {
            if (i < rows) add_lanes_to(c + i * ldc, alpha * sums[i], overwrite, columns);
        }
    }

    // With fewer columns than lanes it goes element by element, so that nothing past the tile's
    // last column is touched. A full vector that overwrites never reads c, so old contents such as
    // NaN cannot leak into the result.
    static void add_lanes_to(double* c, Doubles terms, bool overwrite, Index columns = lanes) {
        if (columns == lanes) return Isa::store(c, (overwrite ? Doubles{} : Isa::load(c)) + terms);
        for (Index j = 0; j < columns; ++j) add_to(c[j], terms[j], overwrite);
    }
};

}  // namespace mkl
