#pragma once

#include "host/excel.h"

/// While one lives, the loaded add-in's allocations are counted, and can be made to fail. The stand-in's own
/// are left alone.
class AllocationWatch {
public:
    /// Allocations number `first` to `last`, counted from 1, fail.
    explicit AllocationWatch(const host::Excel& excel, int first = 0, int last = 0);
    AllocationWatch(const AllocationWatch&) = delete;
    ~AllocationWatch();

    int count() const { return count_; }

    /// Whether the C runtime's own allocations are among them. It does without some, and tells nobody.
    static const bool sees_the_c_runtime;

    /// For the allocator: whether the allocation that it is about to make is to fail.
    static bool next_fails() noexcept {
        if (!current_ || !current_->excel_.add_in_has_control()) return false;
        const int number = ++current_->count_;
        return number >= current_->first_ && number <= current_->last_;
    }

private:
    static inline AllocationWatch* current_ = nullptr;

    const host::Excel& excel_;
    int first_, last_, count_ = 0;
};
