#pragma once

#include "common/image/basic_image.h"
#include "engine/core/raster/stt_image.h"

namespace common {

/// Shows the pixels of an engine record, which must outlive it, as a toolkit image.
class BinaryImageWrapper : public BasicImage {
public:
    explicit BinaryImageWrapper(const talmir::stt_image& record)
        : BasicImage(record.view(), record.resolution)
    {}
};

}  // namespace common
