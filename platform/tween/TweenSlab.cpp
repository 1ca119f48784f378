/*
 * Serves a request from its size class's free list first, then from the class's current chunk, and
 * starts a new chunk when too little is left. Freed slots only return to their list; chunks are
 * released with the slab. With AddressSanitizer, free slots are poisoned.
 */
#include "platform/tween/TweenSlab.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MOORVALE_SLOT_FREED(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MOORVALE_SLOT_TAKEN(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MOORVALE_SLOT_FREED(p, n) ((void)(p), (void)(n))
#define MOORVALE_SLOT_TAKEN(p, n) ((void)(p), (void)(n))
#endif

namespace Platform::Tweening {

TweenSlab::~TweenSlab() {
    for (char* chunk : _chunks) {
        MOORVALE_SLOT_TAKEN(chunk, kChunkBytes);
        ::operator delete (chunk, std::align_val_t{kLine});
    }
}

void* TweenSlab::Allocate(size_t bytes) {
    const size_t c = ClassOf(bytes);
    if (bytes == 0 || c >= kClasses) return ::operator new(bytes);
    SizeClass& sc = _classes[c];
    const size_t slotBytes = (c + 1) * kLine;
    if (!sc.free.empty()) {
        void* p = sc.free.back();
        sc.free.pop_back();
        MOORVALE_SLOT_TAKEN(p, slotBytes);
        return p;
    }
    if (static_cast<size_t>(sc.end - sc.bump) < slotBytes) {
        char* chunk = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{kLine}));
        _chunks.push_back(chunk);
        sc.bump = chunk;
        // Whole slots only: 130 bytes need a 192-byte slot, and 341 of those leave 64 bytes
        // unused.
        sc.end = chunk + kChunkBytes / slotBytes * slotBytes;
    }
    void* p = sc.bump;
    sc.bump += slotBytes;
    return p;
}

// `bytes` must match the size given to Allocate, since it alone selects the list or the heap.
void TweenSlab::Deallocate(void* p, size_t bytes) {
    const size_t c = ClassOf(bytes);
    if (bytes == 0 || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    _classes[c].free.push_back(p);
    MOORVALE_SLOT_FREED(p, (c + 1) * kLine);
}

}  // namespace Platform::Tweening
