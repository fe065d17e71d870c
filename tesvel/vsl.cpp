/*
 * Makes the shared fallback stream, MT19937 with seed 0, during static initialisation.
 */
#include "tesvel/vsl.h"

const vsl::Stream vsl::default_stream(VSL_BRNG_MT19937, 0);
