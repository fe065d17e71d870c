// Preloaded into Wine under QEMU. Debian 12's QEMU takes MAP_FIXED_NOREPLACE for a hint, and Wine then spends
// most of a minute looking for its address space. This gives the flag its meaning back.
#define _GNU_SOURCE
#include <errno.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { page_size = 4096 };

void* mmap64(void* address, size_t length, int protection, int flags, int file, off64_t offset) {
    if (offset % page_size != 0) {  // Wine relies on this refusal.
        errno = EINVAL;
        return MAP_FAILED;
    }
    void* mapped =
        (void*)syscall(SYS_mmap2, address, length, protection, flags, file, (long)(offset / page_size));
    if (mapped != MAP_FAILED && (flags & MAP_FIXED_NOREPLACE) && mapped != address) {
        munmap(mapped, length);
        errno = EEXIST;
        return MAP_FAILED;
    }
    return mapped;
}
