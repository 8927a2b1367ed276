// An allocator for large pixel buffers that start transparent: calloc hands out zeroed memory,
// and for a large block fresh pages from the system that are not resident until written. A
// drawing that covers a little of its control then costs only the pages it touches, not its
// whole area. Elements are default-initialised, so growing a vector writes nothing.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace vcl {

template <typename T> struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U> ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) {}

    [[nodiscard]] T* allocate(std::size_t n) {
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): calloc is the point: zeroed, untouched pages
        void* block = std::calloc(n, sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    void deallocate(T* block, std::size_t /*n*/) noexcept { std::free(block); }

    // Default-initialised: the bytes calloc zeroed stay as they are.
    template <typename U> void construct(U* where) noexcept { ::new (static_cast<void*>(where)) U; }
    template <typename U, typename... Args> void construct(U* where, Args&&... args) {
        ::new (static_cast<void*>(where)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

} // namespace vcl
