/*
 * Fills requests of any length from blocks of words, keeping the unread rest of a block for the
 * next call.
 */
#include "platform/mkl/generator.h"

#include <algorithm>

#include "platform/mkl/kernels.h"

bool mkl::WordGenerator::fill(std::span<double> u) noexcept {
    while (!u.empty()) {
        if (unread_.empty()) unread_ = next_block();
        // Still empty after a refill means failure; the front of the output may already be
        // written.
        if (unread_.empty()) return false;

        const std::size_t n = std::min(u.size(), unread_.size());
        kernels()->to_uniforms(unread_.data(), u.data(), static_cast<Index>(n));
        unread_ = unread_.subspan(n);
        u = u.subspan(n);
    }
    return true;
}
