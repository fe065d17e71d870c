// Everything in the DLL, its C++ runtime included, allocates through these imports.
#include <cstdlib>

#include "tests/support/allocations.h"

namespace {

// A refused request returns null, as from an exhausted heap, and does not reach the real malloc.
void* watched_malloc(std::size_t size) {
    return AllocationWatch::next_fails() ? nullptr : std::malloc(size);
}

void* watched_calloc(std::size_t count, std::size_t size) {
    return AllocationWatch::next_fails() ? nullptr : std::calloc(count, size);
}

// On refusal the old `block` stays valid and still belongs to the caller, as with the standard
// realloc.
void* watched_realloc(void* block, std::size_t size) {
    return AllocationWatch::next_fails() ? nullptr : std::realloc(block, size);
}

}  // namespace

const bool AllocationWatch::sees_the_c_runtime = true;

AllocationWatch::AllocationWatch(const host::Excel& excel, int first, int last)
    : excel_(excel), first_(first), last_(last) {
    host::loader::replace_import(excel.add_in(), "malloc", reinterpret_cast<void*>(watched_malloc));
    host::loader::replace_import(excel.add_in(), "calloc", reinterpret_cast<void*>(watched_calloc));
    host::loader::replace_import(excel.add_in(), "realloc", reinterpret_cast<void*>(watched_realloc));
    current_ = this;
}

AllocationWatch::~AllocationWatch() {
    // The three imports are not put back, so the functions above must go on working while no watch
    // is current.
    current_ = nullptr;
}
