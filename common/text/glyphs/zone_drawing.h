// Pictures of the engine's boxes, groups and zones, for a developer to look at. Each record is drawn in
// green, blue, red or black according to its kind. Labels come from `draw_text`, whose errors pass through.
#pragma once

#include <string>

#include "common/image/basic_image.h"
#include "engine/core/components/grouping.h"
#include "engine/core/components/zones.h"
#include "engine/core/raster/stt_image.h"

namespace common {

// Drawing into an RGB image. `scale` multiplies the record's coordinates. The records of a list are labelled
// with their indices.

void draw_stt_box(const talmir::stt_box& box, Image& image, float scale);

void draw_box_group(const talmir::box_group& group, Image& image, const std::string& label, float scale);
void draw_box_group_indexed(const talmir::box_group& group, Image& image, uint32_t index, float scale);
void draw_zone_boxes(const talmir::GroupList& groups, Image& image, float scale);

/// The label, the zone's second box in a darker colour, and the outline through one view of its sides.
void draw_zone_outline(const talmir::zn_zone& zone, const talmir::SideList& sides, Image& image,
                       const std::string& label, talmir::SideView view);
void draw_zone_outline_indexed(const talmir::zn_zone& zone, const talmir::SideList& sides, Image& image,
                               uint32_t index, talmir::SideView view);
void draw_zones(const talmir::QimListT<talmir::zn_zone>& zones, const talmir::SideList& sides, Image& image,
                talmir::SideView view);

// Drawing over an RGB copy of a page. `quarter_turns` turns the page anticlockwise, but not the records;
// `scale` scales the records, but not the page.

SharedImage draw_stt_boxes_image(const talmir::BoxList& boxes, const talmir::stt_image& page,
                                 float scale = 1);
SharedImage draw_box_groups_image(const talmir::GroupList& groups, const talmir::stt_image& page, float scale,
                                  uint32_t quarter_turns);
SharedImage draw_zones_image(const talmir::QimListT<talmir::zn_zone>& zones, const talmir::SideList& sides,
                             const talmir::stt_image& page, talmir::SideView view, uint32_t quarter_turns);

}  // namespace common
