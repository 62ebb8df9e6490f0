// For the benchmark binary only: every heap allocation (operator new) and every file operation
// (opening, renaming, syncing) is counted, so a benchmark can say how many of each its steady
// state makes. The real work is done by the C++ runtime's malloc and the C library underneath.
#include "counting_hooks.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

// A sanitizer brings its own allocator and file interceptors; there the counts are not kept.
#if defined(__SANITIZE_ADDRESS__)
#define WINGLE_COUNTING 0
#else
#define WINGLE_COUNTING 1
#endif

namespace {

// Both counters are constant-initialised, so an operator new that runs before main already finds
// them valid. Relaxed order is enough, since each is a plain total and no other data is published
// through it.
std::atomic<long> allocations{0};
std::atomic<long> file_operations{0};

#if WINGLE_COUNTING
// RTLD_NEXT searches the objects after this one, so the wrapper of the same name is passed over; a
// plain call to fopen inside fopen below would recurse without end. F must be the looked-up
// function's exact pointer type, as nothing checks the cast.
template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so a request for no
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as C11 asked of aligned_alloc: 100
    // bytes aligned to 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

#endif

}  // namespace

namespace wingle::bench {

bool counting() {
    return WINGLE_COUNTING;
}
long allocation_count() {
    return allocations.load(std::memory_order_relaxed);
}
long file_operation_count() {
    return file_operations.load(std::memory_order_relaxed);
}

}  // namespace wingle::bench

#if WINGLE_COUNTING
// The library's default nothrow forms call the ordinary operators, so they are counted too. The
// replaced news take memory from malloc or aligned_alloc, which is what lets the deletes below
// hand it to free.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate_aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate_aligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size goes unused, since free finds the block's extent itself.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// File operations, counted on their way to the C library.
extern "C" {

FILE* fopen(const char* path, const char* mode) {
    // Counted before the call, so an attempt that fails counts as well.
    file_operations.fetch_add(1, std::memory_order_relaxed);
    // Looked up on the first call and kept; the initialisation of a local static is thread-safe.
    static auto next = real<FILE* (*)(const char*, const char*)>("fopen");
    return next(path, mode);
}

// A build with 64-bit file offsets can reach the C library under this name, which the fopen
// wrapper would not see.
FILE* fopen64(const char* path, const char* mode) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, mode);
}

int open(const char* path, int flags, ...) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, int) : 0;
    va_end(args);
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, int) : 0;
    va_end(args);
    return next(path, flags, mode);
}

int rename(const char* from, const char* to) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

// Nothing runs after the real call, so its result and errno reach the caller unchanged.
int fsync(int fd) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    file_operations.fetch_add(1, std::memory_order_relaxed);
    static auto next = real<int (*)(int)>("fdatasync");
    return next(fd);
}

}  // extern "C"
#endif
