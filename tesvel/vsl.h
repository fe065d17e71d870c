// Owners of MKL's streams and statistics tasks.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/mkl/vsl.h"

namespace vsl {

/// The status of the latest creation or deletion of a stream, or creation, edit or computation of a task.
/// It is a record only: any cell may have left it, so no call is judged by it.
inline int status = VSL_STATUS_OK;

class Stream {
public:
    Stream(int brng, unsigned seed) {
        status = vslNewStream(&stream, brng, seed);
        if (status != VSL_STATUS_OK) throw std::runtime_error("vslNewStream: failed");
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { status = vslDeleteStream(&stream); }

    VSLStreamStatePtr get() const noexcept { return stream; }

private:
    VSLStreamStatePtr stream = nullptr;
};

/// Stands in wherever an argument names no live stream.
extern const Stream default_stream;

/// A copy of a table that is stored row after row, as Excel's are, with each column's values together, as MKL
/// wants a variable's.
inline std::unique_ptr<double[]> column_after_column(const double* table, std::size_t rows,
                                                     std::size_t columns) {
    // One row at a time would write to every column at once. Where their length is a power of two, they all
    // compete for the same few cache sets.
    constexpr std::size_t band = 64;
    auto x = std::make_unique_for_overwrite<double[]>(rows * columns);
    for (std::size_t first = 0; first < rows; first += band) {
        const std::size_t end = std::min(first + band, rows);
        for (std::size_t j = 0; j < columns; ++j) {
            for (std::size_t i = first; i < end; ++i) x[j * rows + i] = table[i * columns + j];
        }
    }
    return x;
}

/// A task with its own copy of the observations. MKL keeps the addresses of the fields, so it never moves.
template <class T, int storage>
class SSTask {
    static_assert(std::is_same_v<T, double>, "only the double-precision routines are declared");

public:
    /// `x` holds `observations` values for each of `variables`, laid out as `storage` says.
    SSTask(int variables, int observations, std::unique_ptr<T[]> x, const T* w = nullptr,
           const int* indices = nullptr)
        : p(variables), n(observations), x_(std::move(x)) {
        status = vsldSSNewTask(&task, &p, &n, &xstorage, x_.get(), w, indices);
        if (status != VSL_STATUS_OK) throw std::runtime_error("vsldSSNewTask: failed");
    }
    SSTask(const SSTask&) = delete;
    SSTask& operator=(const SSTask&) = delete;
    virtual ~SSTask() { vslSSDeleteTask(&task); }

protected:
    const int p, n, xstorage = storage;
    VSLSSTaskPtr task = nullptr;

private:
    const std::unique_ptr<const T[]> x_;
};

}  // namespace vsl
