// The program's own allocation functions come before those of any library. These pass on to
// AddressSanitizer's, which so goes on checking every block, and how it is freed.
#include <dlfcn.h>

#include <new>

#include "tests/support/allocations.h"

extern "C" void* __interceptor_malloc(std::size_t size);
extern "C" void* __interceptor_realloc(void* block, std::size_t size);

namespace {

// The loader allocates before the sanitizer is ready, and no checked code may run until then.
bool is_watching = false;

template <class... Tag>
auto next_new(const char* mangled_name) {
    return reinterpret_cast<void* (*)(std::size_t, Tag...)>(dlsym(RTLD_NEXT, mangled_name));
}

}  // namespace

extern "C" [[gnu::no_sanitize_address]] void* malloc(std::size_t size) noexcept {
    return is_watching && AllocationWatch::next_fails() ? nullptr : __interceptor_malloc(size);
}

extern "C" [[gnu::no_sanitize_address]] void* realloc(void* block, std::size_t size) noexcept {
    return is_watching && AllocationWatch::next_fails() ? nullptr : __interceptor_realloc(block, size);
}

void* operator new(std::size_t size) {
    static const auto next = next_new("_Znwm");
    return AllocationWatch::next_fails() ? throw std::bad_alloc() : next(size);
}

void* operator new[](std::size_t size) {
    static const auto next = next_new("_Znam");
    return AllocationWatch::next_fails() ? throw std::bad_alloc() : next(size);
}

void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
    static const auto next = next_new<const std::nothrow_t&>("_ZnwmRKSt9nothrow_t");
    return AllocationWatch::next_fails() ? nullptr : next(size, tag);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    static const auto next = next_new<const std::nothrow_t&>("_ZnamRKSt9nothrow_t");
    return AllocationWatch::next_fails() ? nullptr : next(size, tag);
}

const bool AllocationWatch::sees_the_c_runtime = false;

AllocationWatch::AllocationWatch(const host::Excel& excel, int first, int last)
    : excel_(excel), first_(first), last_(last) {
    current_ = this;
    is_watching = true;
}

AllocationWatch::~AllocationWatch() {
    is_watching = false;
    current_ = nullptr;
}
