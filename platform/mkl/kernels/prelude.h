// Comes before `#pragma GCC target` in each instruction set's source file, and the kernels include nothing
// more. Any inline function that were compiled after the pragma and shared with other files could be the copy
// that the linker keeps, and would crash an older processor. So everything after it is a template over the
// vector type.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/mkl/kernels.h"
