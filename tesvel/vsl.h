// Owners of MKL's streams and statistics tasks.
#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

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

/// A task with its own copy of the observations. MKL keeps the addresses of the fields, so it never moves.
template <class T, int storage>
class SSTask {
    static_assert(std::is_same_v<T, double>, "only the double-precision routines are declared");

public:
    /// `x` holds `observations` values for each of `variables`, laid out as `storage` says.
    SSTask(int variables, int observations, std::vector<T> x, const T* w = nullptr,
           const int* indices = nullptr)
        : p(variables), n(observations), x_(std::move(x)) {
        status = vsldSSNewTask(&task, &p, &n, &xstorage, x_.data(), w, indices);
        if (status != VSL_STATUS_OK) throw std::runtime_error("vsldSSNewTask: failed");
    }
    SSTask(const SSTask&) = delete;
    SSTask& operator=(const SSTask&) = delete;
    virtual ~SSTask() { vslSSDeleteTask(&task); }

protected:
    const int p, n, xstorage = storage;
    VSLSSTaskPtr task = nullptr;

private:
    const std::vector<T> x_;
};

}  // namespace vsl
