#pragma once

#include <map>

#include "tesvel/tesvel.h"
#include "tesvel/vsl.h"

namespace vsl {

/// What to ask `vsldSSCompute` for to get the estimate `param`; 0 if `param` is no estimate.
unsigned long long estimate_mask(int param) noexcept;

}  // namespace vsl

namespace zam {

/// A statistics task that owns the arrays into which MKL writes its estimates.
class SSTask : public vsl::SSTask<double, VSL_SS_MATRIX_STORAGE_ROWS> {
public:
    /// Each column of `data` is a variable, and each row an observation.
    explicit SSTask(const _FP& data);

    /// Registers an array for `param`, unless it has one. It holds `initial`, or zeros if that is NaN.
    /// Gives MKL's status, and keeps no array that MKL refused.
    int add(int param, int rows, int columns, double initial = not_a_number);

    /// Adds the arrays that the estimate needs and, unless `method` is 0, computes it. Gives MKL's status.
    int Compute(int param, int method);

    /// The array of `param`, whether or not it has been computed, or null. It lasts as long as the task.
    _FP* result(int param);

private:
    std::map<int, FP> estimates_;
};

}  // namespace zam
