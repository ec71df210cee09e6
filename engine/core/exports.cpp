#include "engine/core/identity.h"
#include "engine/core/memory/allocation.h"
#include "talmir.h"

using namespace talmir;

const char* talmir_get_version_number()
{
    return version_text;
}

const char* talmir_get_branch_name()
{
    return branch_text;
}

const char* talmir_get_sha()
{
    return revision_text;
}

void talmir_redefine_malloc(talmir_malloc_hook hook)
{
    talmir_hooks.malloc.redefine(hook);
}

void talmir_redefine_free(talmir_free_hook hook)
{
    talmir_hooks.free.redefine(hook);
}

void talmir_redefine_realloc(talmir_realloc_hook hook)
{
    talmir_hooks.realloc.redefine(hook);
}

void talmir_redefine_aligned_malloc(talmir_aligned_malloc_hook hook)
{
    talmir_hooks.aligned_malloc.redefine(hook);
}

void talmir_redefine_aligned_free(talmir_free_hook hook)
{
    talmir_hooks.aligned_free.redefine(hook);
}

void talmir_redefine_gpu_malloc(talmir_malloc_hook hook)
{
    talmir_hooks.gpu_malloc.redefine(hook);
}

void talmir_redefine_gpu_free(talmir_free_hook hook)
{
    talmir_hooks.gpu_free.redefine(hook);
}
