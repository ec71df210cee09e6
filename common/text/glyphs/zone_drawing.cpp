#include "common/text/glyphs/zone_drawing.h"

#include "common/image/binary_image_wrapper.h"
#include "common/image/conversions.h"
#include "common/image/ops/draw.h"
#include "common/image/ops/rearrange.h"
#include "common/text/decimal.h"
#include "common/text/glyphs/text_drawing.h"

namespace common {
namespace {

using namespace talmir;

constexpr uint32_t green = 0x008000, blue = 0x0000FF, red = 0xFF0000, black = 0x000000;
constexpr uint32_t label_size = 5;

uint32_t colour_of(const stt_box& box)
{
    const uint8_t mark = box.flag & 0xFF;
    if (mark == 1) return green;
    return mark == 0 || mark == 2 ? blue : black;
}

/// Groups and zones know the same two kinds, under opposite numbers. The flag counts in one of them.
uint32_t colour_by_kind(int kind, uint16_t flag, int green_kind)
{
    if (kind == green_kind) return green;
    if (kind != 1 - green_kind) return black;
    return flag != 0 ? red : blue;
}

uint32_t colour_of(const box_group& group)
{
    return colour_by_kind(group.kind, group.flag, 0);
}

uint32_t colour_of(const zn_zone& zone)
{
    return colour_by_kind(zone.kind, zone.flag, 1);
}

Point2d scaled(int16_t x, int16_t y, float scale = 1)
{
    return {x * scale, y * scale};
}

Box2d scaled(const Box16& box, float scale = 1)
{
    return {scaled(box.x1, box.y1, scale), scaled(box.x0, box.y0, scale)};
}

SharedImage page_in_colour(const stt_image& page, uint32_t quarter_turns)
{
    SharedImage picture = share(BinaryImageWrapper(page));
    if (quarter_turns != 0) picture = rotate_quarter_turns(*picture, quarter_turns);
    to_grey_in_place(*picture);
    to_colour_in_place(*picture);
    return picture;
}

}  // namespace

void draw_stt_box(const stt_box& box, Image& image, float scale)
{
    draw_rectangle(image, scaled(box, scale), colour_of(box));
}

void draw_box_group(const box_group& group, Image& image, const std::string& label, float scale)
{
    const Box2d box = scaled(group, scale);
    draw_rectangle(image, box, colour_of(group));
    draw_text(image, label, box.min, label_size, colour_of(group));
}

void draw_box_group_indexed(const box_group& group, Image& image, uint32_t index, float scale)
{
    draw_box_group(group, image, decimal(index), scale);
}

void draw_zone_boxes(const GroupList& groups, Image& image, float scale)
{
    for (int32_t i = groups.head(); groups.is_used(i); i = groups.next(i)) {
        draw_box_group_indexed(groups[i], image, i, scale);
    }
}

void draw_zone_outline(const zn_zone& zone, const SideList& sides, Image& image, const std::string& label,
                       SideView view)
{
    const uint32_t colour = colour_of(zone);
    const Box2d box = scaled(zone.box2);
    draw_text(image, label, box.min, label_size, colour);
    draw_rectangle(image, box, colour >> 1);

    const zn_side* last = sides.get_item(zone.last_side);
    if (!last) return;
    Point2d pen = scaled(last->view(view).end, last->view(view).pos);
    for (const zn_side* side = sides.get_item(zone.first_side); side; side = sides.get_item(side->next)) {
        const Segment& segment = side->view(view);
        for (const Point2d corner : {scaled(segment.start, segment.pos), scaled(segment.end, segment.pos)}) {
            draw_line(image, std::exchange(pen, corner), corner, colour);
        }
    }
}

void draw_zone_outline_indexed(const zn_zone& zone, const SideList& sides, Image& image, uint32_t index,
                               SideView view)
{
    draw_zone_outline(zone, sides, image, decimal(index), view);
}

void draw_zones(const QimListT<zn_zone>& zones, const SideList& sides, Image& image, SideView view)
{
    for (int32_t i = zones.head(); zones.is_used(i); i = zones.next(i)) {
        draw_zone_outline_indexed(zones[i], sides, image, i, view);
    }
}

SharedImage draw_stt_boxes_image(const BoxList& boxes, const stt_image& page, float scale)
{
    SharedImage picture = page_in_colour(page, 0);
    for (const stt_box& box : boxes) draw_stt_box(box, *picture, scale);
    return picture;
}

SharedImage draw_box_groups_image(const GroupList& groups, const stt_image& page, float scale,
                                  uint32_t quarter_turns)
{
    SharedImage picture = page_in_colour(page, quarter_turns);
    draw_zone_boxes(groups, *picture, scale);
    return picture;
}

SharedImage draw_zones_image(const QimListT<zn_zone>& zones, const SideList& sides, const stt_image& page,
                             SideView view, uint32_t quarter_turns)
{
    SharedImage picture = page_in_colour(page, quarter_turns);
    draw_zones(zones, sides, *picture, view);
    return picture;
}

}  // namespace common
