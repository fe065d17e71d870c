// VSL.SSCompute and VSL.SSResult.
#include "tesvel/zamSS.h"

using namespace zam;

using Tasks = HandleSet<SSTask>;

// The codes must follow the signature below: a handle returned as a double, then an array and two
// values, in that order.
static const AddIn compute_record(
    Args("B2", "?zam_vslSSCompute", "VSL.SSCompute")
        .Arg("K", "Data", "is an array of data or a handle returned by a call to VSL.SSCompute.")
        .Arg("P", "Param", "is an array of values from the VSL_SS_ED_* enumeration.")
        .Arg("P", "_Method", "is an optional value from the VSL_SS_METHOD_* enumeration. ")
        .ReadsCaller()
        .Category(mkl_category)
        .FunctionHelp("Returns a handle that can be queried by VSL.SSResult.")
        .Documentation("Without a method, only sets the task up. Pass its handle as Data to compute later."));

extern "C" Handle WINAPI zam_vslSSCompute(const _FP* data, const XLOPER* params,
                                          const XLOPER* method_argument) {
    return guarded(not_a_number, [&] {
        // One number alone is always read as a handle, so data need at least two. A new task is
        // kept by Tasks, and a handle that finds no task ends at the check below.
        SSTask* ptask =
            size(*data) == 1 ? Tasks::get(data->array[0]) : Tasks::insert(std::make_unique<SSTask>(*data));
        ensure(ptask);

        // Read once, so the same method serves every parameter; left out, it is 0.
        const int method = Enum_(*method_argument);
        // Parameters are computed in their order, and the first refusal ends the loop without
        // undoing the earlier ones.
        for (std::size_t i = 0; i < size(*params); ++i) {
            const int param = Enum_(zam::index(*params, i));
            ensure(VSL_STATUS_OK == ptask->Compute(param, method));
        }
        return p2h(ptask);
    });
}
// Three 4-byte pointers make up the 12 bytes of arguments.
ZAMEXPORT("?zam_vslSSCompute", zam_vslSSCompute, 12);

static const AddIn result_record(Args("K", "?zam_vslSSResult", "VSL.SSResult")
                                     .Arg("B2", "Handle", "is a handle returned by VSL.SSTask.")
                                     .Arg("P", "Param", "is a value from the VSL_SS_ED_* enumeration.")
                                     .Category(mkl_category)
                                     .FunctionHelp("Returns the result of a computation.")
                                     .Documentation());

extern "C" _FP* WINAPI zam_vslSSResult(Handle handle, const XLOPER* param) {
    return guarded(nullptr, [&] {
        SSTask* task_ = Tasks::get(handle);
        ensure(task_);
        return task_->result(Enum_(*param));
    });
}
// An 8-byte handle and a 4-byte pointer.
ZAMEXPORT("?zam_vslSSResult", zam_vslSSResult, 12);
