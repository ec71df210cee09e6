#include "common/image/ops/morphology.h"

#include "common/image/basic_image.h"
#include "common/image/ops/paste.h"
#include "engine/core/morphology/neighbourhood.h"

namespace common {

void dilate_bitonal_3x3(Image& image)
{
    throw_unless(image.type() == ImageType::bitonal, "dilate_bitonal_3x3: the image must be bitonal");
    map_3x3(image.bitmap(), image.bitmap(), talmir::rules::dilate);
}

void erode_bitonal_3x3(Image& image)
{
    throw_unless(image.type() == ImageType::bitonal, "erode_bitonal_3x3: the image must be bitonal");
    map_3x3(image.bitmap(), image.bitmap(), talmir::rules::erode);
}

void add_one_pixel_border(Image& image)
{
    throw_unless(image.type() == ImageType::bitonal, "add_one_pixel_border: the image must be bitonal");
    BasicImage grown(format_of(image).sized(image.height() + 2, image.width() + 2));
    or_paste_image(grown, image, {1, 1});
    dilate_bitonal_3x3(grown);
    image.Swap(grown);
}

}  // namespace common
