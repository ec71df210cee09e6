// The settings of binarisation. A handle keeps nothing else between runs.
#pragma once

#include <cstdint>
#include <string>

#include "talmir.h"

namespace talmir {

enum class BinariseMethod : uint8_t { gradient = 0, edge_block = 1 };

}  // namespace talmir

struct bi_handle {
    bi_line_reader reader = nullptr;
    bi_image_source image_source{};
    uint8_t smooth = 0;
    uint8_t thresh = 128;
    uint8_t delta1 = 40;
    uint8_t delta2 = 32;
    uint8_t black1 = 0;
    uint8_t black2 = 0;
    bool fill_mean = false;
    uint8_t satur = 0;
    bool undithering = false;
    int32_t nb_threads = 1;
    uint8_t sigma = 0;
    bi_dropout_callback dropout_callback = nullptr;
    void* dropout_context = nullptr;
    talmir::BinariseMethod method = talmir::BinariseMethod::gradient;
    uint8_t normalize_magnitude = 0;
    uint8_t internal_gaussian_smoothing = 0;
    std::u16string debug_folder;
};

namespace talmir {

// Like the exported setters and getters, but only for the library itself.
int32_t bi_set_method(bi_handle* handle, uint8_t method);
int32_t bi_get_method(const bi_handle* handle, uint8_t* method);
int32_t bi_get_fill_mean(const bi_handle* handle, uint8_t* fill_mean);
int32_t bi_get_undithering(const bi_handle* handle, uint8_t* undithering);
int32_t bi_get_nb_threads(const bi_handle* handle, int32_t* nb_threads);

}  // namespace talmir
