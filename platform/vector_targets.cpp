// Which of the vector targets that Highway compiles this processor can run, and which one is chosen.
//
// Highway's headers ask the functions below at run time. Its own shared library would answer too, but
// it brings the shared C++ runtime into every host, so the library answers for itself. A target counts only
// when the processor has every instruction set of its group and the operating system saves the registers
// that the group uses; anything less leaves a lower target, which gives the same bytes.
#include <hwy/targets.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#if HWY_ARCH_X86
#include <cpuid.h>
#endif

namespace hwy {
namespace {

/// The portable targets, which every processor runs.
constexpr int64_t always_supported = HWY_EMU128 | HWY_SCALAR;

/// Set by tests to stand in for the processor; 0 lets the processor answer.
int64_t targets_for_test = 0;

#if HWY_ARCH_X86

struct Registers {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Registers cpuid(unsigned leaf, unsigned subleaf = 0)
{
    Registers r;
    if (!__get_cpuid_count(leaf, subleaf, &r.eax, &r.ebx, &r.ecx, &r.edx)) return {};
    return r;
}

/// The register states that the operating system saves on a switch of threads.
uint64_t saved_states()
{
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return uint64_t{high} << 32 | low;
}

constexpr bool has_all(unsigned bits, unsigned wanted)
{
    return (bits & wanted) == wanted;
}

// The bits of the features that the groups ask for, by leaf and register.
namespace leaf1_ecx {
constexpr unsigned sse3 = 1u << 0, pclmul = 1u << 1, ssse3 = 1u << 9, fma = 1u << 12, sse4_1 = 1u << 19,
                   sse4_2 = 1u << 20, movbe = 1u << 22, aes = 1u << 25, osxsave = 1u << 27, avx = 1u << 28,
                   f16c = 1u << 29;
}
namespace leaf1_edx {
constexpr unsigned sse = 1u << 25, sse2 = 1u << 26;
}
namespace leaf7_ebx {
constexpr unsigned bmi = 1u << 3, avx2 = 1u << 5, bmi2 = 1u << 8;
}
namespace extended_ecx {
constexpr unsigned lzcnt = 1u << 5;
}

// The register states of SSE and AVX.
constexpr uint64_t avx_states = 0x06;

int64_t detected_targets()
{
    const Registers basic = cpuid(1);
    const Registers extended = cpuid(7);
    const Registers amd = cpuid(0x80000001);
    const uint64_t states = has_all(basic.ecx, leaf1_ecx::osxsave) ? saved_states() : 0;

    int64_t targets = always_supported;
    const bool ssse3 = has_all(basic.edx, leaf1_edx::sse | leaf1_edx::sse2) &&
                       has_all(basic.ecx, leaf1_ecx::sse3 | leaf1_ecx::ssse3);
    if (!ssse3) return targets;
    targets |= HWY_SSSE3;

    if (!has_all(basic.ecx, leaf1_ecx::sse4_1 | leaf1_ecx::sse4_2 | leaf1_ecx::pclmul | leaf1_ecx::aes)) {
        return targets;
    }
    targets |= HWY_SSE4;

    const bool avx2 =
        has_all(basic.ecx, leaf1_ecx::avx | leaf1_ecx::f16c | leaf1_ecx::fma | leaf1_ecx::movbe) &&
        has_all(extended.ebx, leaf7_ebx::avx2 | leaf7_ebx::bmi | leaf7_ebx::bmi2) &&
        has_all(amd.ecx, extended_ecx::lzcnt) && (states & avx_states) == avx_states;
    if (avx2) targets |= HWY_AVX2;
    // AVX-512 is not asked for: the library compiles no target above AVX2 (cmake/Dependencies.cmake).
    return targets;
}

#else

int64_t detected_targets()
{
    return always_supported | HWY_STATIC_TARGET;
}

#endif

}  // namespace

int64_t SupportedTargets()
{
    return targets_for_test != 0 ? targets_for_test : detected_targets();
}

void SetSupportedTargetsForTest(int64_t targets)
{
    targets_for_test = targets;
    GetChosenTarget().DeInit();
}

ChosenTarget& GetChosenTarget()
{
    static ChosenTarget chosen;
    return chosen;
}

/// Highway's own checks, which builds under a sanitizer keep, end here: a failed one is a fault of the code.
void Abort(const char* file, int line, const char* format, ...)
{
    std::fprintf(stderr, "%s:%d: ", file, line);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace hwy
