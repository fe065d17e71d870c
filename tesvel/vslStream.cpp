// VSL.Stream, VSL.StreamStateBrng and VD.RngGaussian.
#include <algorithm>
#include <new>

#include "tesvel/tesvel.h"
#include "tesvel/vsl.h"

using namespace zam;

namespace {

using Streams = HandleSet<vsl::Stream>;

// A live handle gives its own stream, anything else the shared default one, with a notice. Cells
// that fall back on the default draw from one sequence, so each draw moves the others on. The
// pointer still belongs to its vsl::Stream, and the caller must not delete it.
VSLStreamStatePtr stream_or_default(Handle handle, const char* notice) {
    if (const vsl::Stream* stream = Streams::get(handle)) return stream->get();
    alert_information(notice);
    return vsl::default_stream.get();
}

}  // namespace

static const AddIn stream_record(
    Args("B2", "?zam_vslStream", "VSL.Stream")
        .Arg("P", "Brng", "is the type of random number generator from the VSL_BRNG_* enumeration.")
        .Arg("J", "Seed", "is the initial random number generator seed. ")
        .ReadsCaller()
        .Category(mkl_category)
        .FunctionHelp("Returns a handle to a random stream.")
        .Documentation());

extern "C" Handle WINAPI zam_vslStream(const XLOPER* generator, std::int32_t seed) {
    return guarded(not_a_number, [&] {
        const int brng = Enum_(*generator);
        // The nothrow form covers only a lack of memory, which the next line catches; a refusal by
        // MKL still throws from the constructor. The cast wraps a negative seed: -1 becomes
        // 4294967295.
        std::unique_ptr<vsl::Stream> h_(new (std::nothrow) vsl::Stream(brng, static_cast<unsigned>(seed)));
        ensure(h_);
        // Streams takes ownership, so the stream outlives this call.
        return p2h(Streams::insert(std::move(h_)));
    });
}
// A 4-byte pointer and a 4-byte seed.
ZAMEXPORT("?zam_vslStream", zam_vslStream, 8);

static const AddIn brng_record(
    Args("J", "?zam_StreamStateBrng", "VSL.StreamStateBrng")
        .Arg("B2", "Stream", "is a handle to a stream returned by VSL.Stream. ")
        .Category(mkl_category)
        .FunctionHelp("Returns index of a basic generator used for generation of a given random stream.")
        .Documentation());

extern "C" std::int32_t WINAPI zam_StreamStateBrng(Handle handle) {
    return guarded(0, [&] {
        return vslGetStreamStateBrng(
            stream_or_default(handle, "StreamStateBrng: returning default stream brng"));
    });
}
ZAMEXPORT("?zam_StreamStateBrng", zam_StreamStateBrng, 8);

// Volatile() has Excel call the function at each recalculation, which draws new numbers.
static const AddIn gaussian_record(
    Args("K", "?zam_vdRngGaussian", "VD.RngGaussian")
        .Arg("B2", "Stream", "is a handle to a stream.")
        .Arg("H", "Rows", "is the number of rows to generate.")
        .Arg("H", "_Columns", "is the optional number of columns to generate. Default is 1.")
        .Arg("B", "_Mean", "is the optional mean. Defalult is 0.")
        .Arg("B", "_Stdev", "is the optional standard deviation. Default is 1. ")
        .Volatile()
        .Category(mkl_category)
        .FunctionHelp("Return an array of normally distributed random variates.")
        .Documentation());

extern "C" _FP* WINAPI zam_vdRngGaussian(Handle handle, std::uint16_t rows, std::uint16_t columns,
                                         double mean, double stdev) {
    return guarded(nullptr, [&] {
        const auto stream = stream_or_default(handle, "RngGaussian: using defalult stream");

        static FP variates;  // Excel reads it only after we have returned.
        // An argument left out arrives as 0, so 5 rows without columns make 5 by 1, and 0 rows
        // still make one.
        variates.realloc(std::max<std::uint16_t>(rows, 1), std::max<std::uint16_t>(columns, 1));
        // A mean of 0 is already the default, but a deviation of 0 counts as left out and becomes
        // 1.
        const int status =
            vdRngGaussian(VSL_RNG_METHOD_GAUSSIAN_BOXMULLER2, stream, static_cast<int>(variates.size()),
                          variates.data(), mean, stdev == 0 ? 1 : stdev);
        // The array would still hold the variates of the call before.
        if (status != VSL_STATUS_OK) throw std::runtime_error("vdRngGaussian: failed");
        return variates.get();
    });
}
// The sum is 8 + 4 + 4 + 8 + 8 bytes: each 16-bit count takes a whole 4-byte stack slot.
ZAMEXPORT("?zam_vdRngGaussian", zam_vdRngGaussian, 32);
