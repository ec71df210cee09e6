/*
 * Reads and writes single settings of a handle, each named by a member pointer that the shared
 * setter and getter take.
 */
#include "engine/binarise/handle.h"

#include "engine/core/boundary.h"

namespace talmir {

int32_t bi_set_method(bi_handle* handle, uint8_t method)
{
    // The methods are numbered from 0 without gaps, so one comparison with the last covers them. A
    // method added after `edge_block` must move this bound.
    const bool known = method <= static_cast<uint8_t>(BinariseMethod::edge_block);
    return set_setting(handle, &bi_handle::method, method, known);
}

int32_t bi_get_method(const bi_handle* handle, uint8_t* method)
{
    return get_setting(handle, &bi_handle::method, method);
}

int32_t bi_get_fill_mean(const bi_handle* handle, uint8_t* fill_mean)
{
    return get_setting(handle, &bi_handle::fill_mean, fill_mean);
}

int32_t bi_get_undithering(const bi_handle* handle, uint8_t* undithering)
{
    return get_setting(handle, &bi_handle::undithering, undithering);
}

int32_t bi_get_nb_threads(const bi_handle* handle, int32_t* nb_threads)
{
    return get_setting(handle, &bi_handle::nb_threads, nb_threads);
}

}  // namespace talmir
