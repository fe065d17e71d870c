/*
 * Computes summary statistics with MKL's VSL tasks, writing into arrays that the task object owns.
 * The table `estimates` gives, for an estimate, its compute mask and the arrays that MKL must be
 * given beforehand. `Compute` looks the estimate up there, passes its needs to `add` one by one,
 * and then starts the computation. `add` keeps the arrays in a map keyed by parameter, so
 * estimates that build on the same moment share one array, and `result` reads from that map.
 */
#include "tesvel/zamSS.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

/// An array that an estimate needs, with the check that the user sees if MKL refuses it.
struct Need {
    const char* condition;
    int param = 0;  ///< 0 for the estimate's own.
    bool is_square = false;
    // NaN goes on to `add`, which then fills the array with zeros.
    double initial = zam::not_a_number;
};

constexpr double largest = std::numeric_limits<double>::max();

constexpr Need own{"VSL_STATUS_OK == add(param, 1, d)"};
constexpr Need own_matrix{"VSL_STATUS_OK == add(param, d, d)", 0, true};
// The minimum starts at the largest double, because a starting value of zero would win over data
// that is all positive. The maximum starts at the opposite end for the same reason.
constexpr Need own_minimum{"VSL_STATUS_OK == add(param, 1, d, (std::numeric_limits<double>::max)())", 0,
                           false, largest};
constexpr Need own_maximum{"VSL_STATUS_OK == add(param, 1, d, -(std::numeric_limits<double>::max)())", 0,
                           false, -largest};

// `#param` takes the argument before macro expansion, so the text shows a name such as
// VSL_SS_ED_MEAN and not its number.
#define OTHER(param) (Need{"VSL_STATUS_OK == add(" #param ", 1, d)", param})
constexpr Need mean = OTHER(VSL_SS_ED_MEAN);
constexpr Need raw2 = OTHER(VSL_SS_ED_2R_MOM), central2 = OTHER(VSL_SS_ED_2C_MOM);
constexpr Need raw3 = OTHER(VSL_SS_ED_3R_MOM), central3 = OTHER(VSL_SS_ED_3C_MOM);
constexpr Need raw4 = OTHER(VSL_SS_ED_4R_MOM), central4 = OTHER(VSL_SS_ED_4C_MOM);
#undef OTHER

/// MKL writes the estimates that another is built on as well, and refuses if they have no arrays.
const struct Estimate {
    int param;
    unsigned long long mask;
    // The lists live as long as `estimates`, because braces initialise the aggregate directly.
    // With a constructor that took the list, they would dangle.
    std::initializer_list<Need> needs;
} estimates[] = {
    {VSL_SS_ED_MEAN, VSL_SS_MEAN, {own}},
    {VSL_SS_ED_2R_MOM, VSL_SS_2R_MOM, {own, mean}},
    {VSL_SS_ED_3R_MOM, VSL_SS_3R_MOM, {own, raw2, mean}},
    {VSL_SS_ED_4R_MOM, VSL_SS_4R_MOM, {own, raw3, raw2, mean}},
    {VSL_SS_ED_2C_MOM, VSL_SS_2C_MOM, {own, raw2, mean}},
    {VSL_SS_ED_3C_MOM, VSL_SS_3C_MOM, {own, raw3, raw2, mean}},
    {VSL_SS_ED_4C_MOM, VSL_SS_4C_MOM, {own, raw4, raw3, raw2, mean}},
    {VSL_SS_ED_KURTOSIS, VSL_SS_KURTOSIS, {central4, central2, own, raw4, raw3, raw2, mean}},
    {VSL_SS_ED_SKEWNESS, VSL_SS_SKEWNESS, {central3, central2, own, raw3, raw2, mean}},
    {VSL_SS_ED_MIN, VSL_SS_MIN, {own_minimum}},
    {VSL_SS_ED_MAX, VSL_SS_MAX, {own_maximum}},
    {VSL_SS_ED_VARIATION, VSL_SS_VARIATION, {central2, own, raw2, mean}},
    {VSL_SS_ED_COV, VSL_SS_COV, {own_matrix, mean}},
    {VSL_SS_ED_COR, VSL_SS_COR | VSL_SS_MEAN, {own_matrix, mean}},
};

const Estimate* find_estimate(int param) {
    const auto found = std::ranges::find(estimates, param, &Estimate::param);
    return found == std::end(estimates) ? nullptr : found;
}

}  // namespace

unsigned long long vsl::estimate_mask(int param) noexcept {
    const Estimate* estimate = find_estimate(param);
    return estimate ? estimate->mask : 0;
}

namespace zam {

SSTask::SSTask(const _FP& data)
    : vsl::SSTask<double, VSL_SS_MATRIX_STORAGE_ROWS>(
          data.columns, data.rows, vsl::column_after_column(data.array, data.rows, data.columns)) {}

int SSTask::add(int param, int rows, int columns, double initial) {
    // For a parameter that is already there, the sizes and `initial` of this call are ignored.
    const auto [entry, is_new] = estimates_.try_emplace(param, rows, columns);
    if (!is_new) return VSL_STATUS_OK;

    FP& array = entry->second;
    array = std::isnan(initial) ? 0 : initial;
    // MKL keeps this address and writes through it later. A `std::map` doesn't move its elements
    // when others are added, so the address stays good.
    vsl::status = vsldSSEditTask(task, param, array.data());
    // If the entry stayed, the next call would find it and report success for an array that MKL
    // doesn't know.
    if (vsl::status != VSL_STATUS_OK) estimates_.erase(entry);
    return vsl::status;
}

int SSTask::Compute(int param, int method) {
    if (const Estimate* estimate = find_estimate(param)) {
        for (const Need& need : estimate->needs) {
            // Kurtosis on a new task registers seven arrays. Skewness on the same task then adds
            // just two, the third central moment's and its own.
            const int added = add(need.param ? need.param : param, need.is_square ? p : 1, p, need.initial);
            ensure_as(added == VSL_STATUS_OK, need.condition);
        }
    } else {
        alert_warning("VSL.TaskEdit: unrecognized parameter");
    }

    // The arrays are registered by now, so a caller can fetch them with `result`, still holding
    // their initial values.
    if (method == 0) return VSL_STATUS_OK;
    return vsl::status = vsldSSCompute(task, vsl::estimate_mask(param), method);
}

_FP* SSTask::result(int param) {
    const auto found = estimates_.find(param);
    return found == estimates_.end() ? nullptr : found->second.get();
}

}  // namespace zam
