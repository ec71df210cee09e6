/*
 * Supplies the default routines and sends each request through its slot in one table, where the
 * current hook receives the default routine as its last argument. Release a block through the
 * function of its own kind, because the hooks can be replaced separately.
 */
#include "engine/core/memory/allocation.h"

#include <algorithm>
#include <cstdlib>

namespace talmir {
namespace {

void* default_aligned_malloc(size_t size, size_t alignment)
{
    void* block = nullptr;
    // posix_memalign refuses alignments below the size of a pointer, so a request for 4 is raised.
    return posix_memalign(&block, std::max(alignment, sizeof(void*)), size) == 0 ? block : nullptr;
}

// GPU requests fail until a hook provides the memory.
void* default_gpu_malloc(size_t)
{
    return nullptr;
}

void default_gpu_free(void*) {}

}  // namespace

constinit HookTable talmir_hooks{
    .malloc{std::malloc},
    .aligned_malloc{default_aligned_malloc},
    .gpu_malloc{default_gpu_malloc},
    .free{std::free},
    .aligned_free{std::free},
    .gpu_free{default_gpu_free},
    .realloc{std::realloc},
    .calloc{std::calloc},
};

void* talmir_malloc(size_t size)
{
    return talmir_hooks.malloc(size);
}

void* talmir_calloc(size_t count, size_t size)
{
    return talmir_hooks.calloc(count, size);
}

void* talmir_realloc(void* block, size_t size)
{
    return talmir_hooks.realloc(block, size);
}

void* talmir_aligned_malloc(size_t size, size_t alignment)
{
    return talmir_hooks.aligned_malloc(size, alignment);
}

void* talmir_gpu_malloc(size_t size)
{
    return talmir_hooks.gpu_malloc(size);
}

void talmir_free(void* block)
{
    if (block) talmir_hooks.free(block);
}

void talmir_aligned_free(void* block)
{
    if (block) talmir_hooks.aligned_free(block);
}

void talmir_gpu_free(void* block)
{
    if (block) talmir_hooks.gpu_free(block);
}

}  // namespace talmir
