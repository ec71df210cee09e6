// The allocation layer: every heap block of the library passes through one table of hooks.
#pragma once

#include <cstddef>
#include <memory>

#include "talmir.h"

namespace talmir {

using talmir_calloc_hook = void* (*)(size_t count, size_t size, void* (*default_calloc)(size_t, size_t));

/// One slot of the table. It holds the built-in hook from load time on, by constant initialisation.
template <class Result, class... Arguments>
class HookSlot {
public:
    using Routine = Result (*)(Arguments...);
    using Hook = Result (*)(Arguments..., Routine);

    constexpr HookSlot(Routine default_routine) : default_routine_(default_routine) {}

    Hook get() const { return hook_; }
    void set(Hook hook) { hook_ = hook; }
    /// As `set`, but null restores the built-in hook.
    void redefine(Hook hook) { set(hook ? hook : built_in); }

    Result operator()(Arguments... arguments) const { return hook_(arguments..., default_routine_); }

private:
    static Result built_in(Arguments... arguments, Routine routine) { return routine(arguments...); }

    Routine default_routine_;
    Hook hook_ = built_in;
};

struct HookTable {
    HookSlot<void*, size_t> malloc;
    HookSlot<void*, size_t, size_t> aligned_malloc;
    HookSlot<void*, size_t> gpu_malloc;
    HookSlot<void, void*> free;
    HookSlot<void, void*> aligned_free;
    HookSlot<void, void*> gpu_free;
    HookSlot<void*, void*, size_t> realloc;
    HookSlot<void*, size_t, size_t> calloc;
};

extern HookTable talmir_hooks;

// Failure is a null result. The three releases accept null and then call no hook.
void* talmir_malloc(size_t size);
void* talmir_calloc(size_t count, size_t size);
void* talmir_realloc(void* block, size_t size);
void* talmir_aligned_malloc(size_t size, size_t alignment);
void* talmir_gpu_malloc(size_t size);
void talmir_free(void* block);
void talmir_aligned_free(void* block);
void talmir_gpu_free(void* block);

struct BlockDeleter {
    void operator()(void* block) const { talmir_free(block); }
};

/// Owns a `talmir_malloc` block, such as one that is about to be handed to the host.
template <class T>
using Block = std::unique_ptr<T, BlockDeleter>;

}  // namespace talmir
