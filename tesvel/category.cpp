/*
 * Gives the MKL category a record of its own, without a function.
 */
#include "tesvel/tesvel.h"

static const zam::AddIn category_record(
    zam::Args(mkl_category).Documentation("Matrix products, random streams and summary statistics."));
