// Room for the large arrays of a mesh, made before they are written element
// by element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Asks the system to back the whole 2 MiB blocks inside [data, data + bytes)
// with large pages where it has them: a mesh of millions of elements is then
// first written with a few hundred page faults instead of a hundred thousand,
// which on a virtual machine cost more than the writing. Only a hint: the
// contents stay as they are, and without large pages nothing changes.
inline void adviseLargePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kBlock = std::uintptr_t{2} << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kBlock - 1) & ~(kBlock - 1);
    const std::uintptr_t end = (start + bytes) & ~(kBlock - 1);
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Reserves room for `count` elements, on large pages when that is worth a
// hint (several blocks); the elements and the size stay as they are.
template <class T>
void reserveLarge(std::vector<T>& array, std::size_t count) {
    if (count <= array.capacity())
        return;
    array.reserve(count);
    if (count * sizeof(T) >= (std::size_t{8} << 20))
        adviseLargePages(array.data(), array.capacity() * sizeof(T));
}
