#pragma once
// Storage for a manager's tweens: fixed-size slots carved from large chunks, so that the tweens a
// frame walks lie next to each other in memory in the order they were made, whatever else the
// program allocated in between. A freed slot is handed out again to the next tween of its size.
// Handles may outlive their manager: every allocator copy (one sits in each tween's shared
// control block) holds the slab, which goes when the last of them does. Main thread only, like
// the tweens themselves, so that hold is a plain count: making and dropping tweens stays cheap.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Platform::Tweening {

class TweenSlab {
public:
    TweenSlab() = default;
    TweenSlab(const TweenSlab&) = delete;
    TweenSlab& operator=(const TweenSlab&) = delete;
    ~TweenSlab();

    void* Allocate(size_t bytes);
    void Deallocate(void* p, size_t bytes);

    // For the allocators, on a slab made with new: the last Release deletes it.
    void Retain() { ++_users; }
    void Release() {
        if (--_users == 0) delete this;
    }

    // Slot sizes are multiples of a cache line; anything larger than the biggest class is left to
    // the ordinary heap (no tween comes near it).
    static constexpr size_t kLine = 64;
    static constexpr size_t kClasses = 16;  // up to 1 KB
    static constexpr size_t kChunkBytes = 64 * 1024;

private:
    struct SizeClass {
        std::vector<void*> free;  // apart from the slots, so a sanitizer can fence them off whole
        char* bump = nullptr;     // the untouched rest of the newest chunk
        char* end = nullptr;
    };
    static size_t ClassOf(size_t bytes) { return (bytes + kLine - 1) / kLine - 1; }

    SizeClass _classes[kClasses];
    std::vector<char*> _chunks;
    size_t _users = 0;
};

// Hands out a manager's slab to std::allocate_shared.
template <class T>
class TweenSlabAllocator {
public:
    using value_type = T;

    explicit TweenSlabAllocator(TweenSlab* slab) : _slab(slab) { _slab->Retain(); }
    TweenSlabAllocator(const TweenSlabAllocator& other) : _slab(other._slab) { _slab->Retain(); }
    template <class U>
    TweenSlabAllocator(const TweenSlabAllocator<U>& other) : _slab(other._slab) {
        _slab->Retain();
    }
    TweenSlabAllocator& operator=(const TweenSlabAllocator& other) {
        other._slab->Retain();
        _slab->Release();
        _slab = other._slab;
        return *this;
    }
    ~TweenSlabAllocator() { _slab->Release(); }

    T* allocate(size_t n) {
        static_assert(alignof(T) <= TweenSlab::kLine, "slots are aligned to a cache line at most");
        return static_cast<T*>(_slab->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { _slab->Deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TweenSlabAllocator<U>& other) const {
        return _slab == other._slab;
    }

private:
    template <class U>
    friend class TweenSlabAllocator;
    TweenSlab* _slab;
};

}  // namespace Platform::Tweening
