/*
 * Repeats each test of a suite for every set of kernels the processor supports. The constructor
 * installs the set under test in the global mkl::kernels(), and the destructor puts back the last
 * supported one, so a test must not rely on its choice afterwards.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <random>
#include <span>

#include "platform/mkl/kernels.h"

/// Runs a test once with each set of kernels that the processor has.
class EachKernel : public testing::TestWithParam<const mkl::Kernels*> {
protected:
    EachKernel() { mkl::kernels() = GetParam(); }
    ~EachKernel() override { mkl::kernels() = mkl::supported_kernels().back(); }

    /// `n` numbers between -1 and 1 that end where their allocation ends, and are aligned to 8 bytes only.
    std::span<double> numbers(std::size_t n) {
        // One extra element in front moves the data from a 16-byte boundary to 8 bytes past it,
        // while x still ends exactly at the end of the block.
        const std::span x(blocks_.emplace_back(new (alignment) double[n + 1]).get() + 1, n);
        std::ranges::generate(x, [this] { return std::uniform_real_distribution(-1.0, 1.0)(engine_); });
        return x;
    }

private:
    static constexpr std::align_val_t alignment{16};
    struct Delete {
        // Memory from the aligned operator new[] must go back through the matching aligned delete.
        void operator()(double* block) const { operator delete[](block, alignment); }
    };

    std::mt19937 engine_;
    std::vector<std::unique_ptr<double, Delete>> blocks_;
};

#define FOR_EACH_KERNEL(suite)                                                                        \
    class suite : public EachKernel {};                                                               \
    INSTANTIATE_TEST_SUITE_P(                                                                         \
        , suite, testing::ValuesIn(mkl::supported_kernels().begin(), mkl::supported_kernels().end()), \
        [](const auto& test) { return kernel_name(*test.param); })

inline std::string kernel_name(const mkl::Kernels& kernels) {
    std::string name = kernels.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter's name.
    std::erase(name, '-');
    return name;
}
