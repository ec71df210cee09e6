// Routes the C++ allocation operators through the hooks. The file is a target of its own, so that a
// program which links the static folders keeps its own operators.
//
// The over-aligned forms are left out on purpose: no type of the library needs them.
#include <new>

#include "engine/core/memory/allocation.h"

using talmir::talmir_free;
using talmir::talmir_malloc;

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return talmir_malloc(size ? size : 1);
}

void* operator new(size_t size)
{
    void* block = operator new(size, std::nothrow);
    if (!block) throw std::bad_alloc();
    return block;
}

// clang-format off
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }

void operator delete(void* block) noexcept { talmir_free(block); }
void operator delete(void* block, size_t) noexcept { talmir_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { talmir_free(block); }
void operator delete[](void* block) noexcept { talmir_free(block); }
void operator delete[](void* block, size_t) noexcept { talmir_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { talmir_free(block); }
// clang-format on
