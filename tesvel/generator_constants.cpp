/*
 * Publishes MKL's numbers for its basic random generators as worksheet functions without
 * arguments. Each macro call makes a record, an exported function and the static value whose
 * address that function returns. A formula can hand VSL.Stream either the function's value or its
 * name as text, which Enum_ evaluates.
 */
#include "tesvel/constant.h"

TESVEL_CONSTANT(VSL_BRNG_MCG31, "A 31-bit multiplicative congruential generator. ");
TESVEL_CONSTANT(VSL_BRNG_R250, "A shift-register generator that combines words 250 and 147 steps back. ");
TESVEL_CONSTANT(VSL_BRNG_MRG32K3A, "A combination of two multiple recursive generators of order 3. ");
TESVEL_CONSTANT(VSL_BRNG_MCG59, "A 59-bit multiplicative congruential generator. ");
TESVEL_CONSTANT(VSL_BRNG_WH, "A Wichmann-Hill generator, which sums four multiplicative congruential ones. ");
// vsl::default_stream uses this generator too, with seed 0.
TESVEL_CONSTANT(VSL_BRNG_MT19937, "A Mersenne Twister pseudorandom number generator. ");
TESVEL_CONSTANT(VSL_BRNG_MT2203, "A small Mersenne Twister with a period of 2^2203 - 1. ");
TESVEL_CONSTANT(VSL_BRNG_SFMT19937, "A Mersenne Twister that works on 128-bit words. ");
TESVEL_CONSTANT(VSL_BRNG_SOBOL, "A 32-bit Gray code-based generator producing low-discrepancy sequences for "
                                "dimensions 1 through 40; user-defined dimensions are also available. ");
TESVEL_CONSTANT(VSL_BRNG_NIEDERR, "Niederreiter's low-discrepancy sequences for dimensions 1 through 318. ");
// VSL.Stream passes on only a generator and a seed, so it cannot supply the array that this
// generator and the next two replay.
TESVEL_CONSTANT(VSL_BRNG_IABSTRACT,
                "A generator that replays a given array of integers; VSL.Stream cannot make one. ");
TESVEL_CONSTANT(VSL_BRNG_DABSTRACT,
                "A generator that replays a given array of doubles; VSL.Stream cannot make one. ");
TESVEL_CONSTANT(
    VSL_BRNG_SABSTRACT,
    "A generator that replays a given array of single-precision numbers; VSL.Stream cannot make one. ");
TESVEL_CONSTANT(VSL_BRNG_NONDETERM, "A non-deterministic random number generator. ");
