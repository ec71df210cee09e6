// The C++ side of the host, whose allocations are no business of the library's hooks.
#include <talmir.h>

#include <string>

extern "C" size_t use_own_heap(void)
{
    return (std::string(1000, 'x') + talmir_get_branch_name()).size();
}
