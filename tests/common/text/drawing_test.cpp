/*
 * Checks text drawn onto pages and the pictures made from box, group and zone lists. Expected text
 * comes from with_text, which renders the same text with the fixture's own fonts and copies it by
 * hand, so no stored images are needed. The font that draw_text is first given stays for the whole
 * process, so tests that choose another one run in a fresh process. ZoneDrawing adds a page with a
 * single black pixel, which shows whether the page was scaled or turned.
 */
#include <thread>

#include "common/text/glyphs/glyph_lookup.h"
#include "common/text/glyphs/text_drawing.h"
#include "common/text/glyphs/text_line.h"
#include "common/text/glyphs/zone_drawing.h"
#include "tests/common/text/support.h"

namespace common::test {
namespace {

using namespace talmir;

constexpr uint32_t green = 0x008000, blue = 0x0000FF, red = 0xFF0000, black = 0, white = 0xFFFFFF;

BasicImage filled(ImageType type, uint32_t value)
{
    BasicImage image(ImageFormat{40, 50, type});
    generate_pixels(image, [&](int, int) { return value; });
    return image;
}

// Values for the glyph pixels and for the rest of the label's rectangle, which is painted as well.
struct Ink {
    uint32_t text, box;
};

struct TextDrawing : WithFonts {
    /// `page` with the text's box copied pixel by pixel to (left, top).
    Values with_text(const Image& page, const std::u16string& text, const FontKey& font, int left, int top,
                     Ink ink)
    {
        const SharedImage label =
            render_glyph_run(fonts, text_to_glyph_run(fonts, text, font, {}), font).image;
        Values values = values_of(page);
        for_each_position(label->bounds(), [&](int x, int y) {
            // Pixels outside the page are dropped, so left and top may be negative or lie beyond
            // the edge.
            if (page.bounds().contains(left + x, top + y)) {
                values[top + y][left + x] = label->get_pixel(x, y) ? ink.text : ink.box;
            }
        });
        return values;
    }
};

TEST_F(TextDrawing, TheWholeBoxIsCopiedAndClipped)
{
    const struct {
        ImageType type;
        uint32_t page, colour;
        Ink ink;
    } targets[] = {{ImageType::bitonal, 1, 0, {1, 0}},
                   {ImageType::grey, 9, 77, {77, 255}},
                   {ImageType::rgb, blue, red, {red, white}}};
    for (const auto& target : targets) {
        // Fractions are cut towards zero, so -7.9 starts at -7. At x = 50 the label lies wholly
        // beyond the 50 columns.
        for (const Point2d at : {Point2d{3.9, 2.9}, {-7.9, -5.9}, {30, 25}, {50, 0}}) {
            BasicImage page = filled(target.type, target.page);
            const Values expected = with_text(page, u"Aé", serif, at.x, at.y, target.ink);
            draw_text(page, "Aé", at, 10, target.colour);
            EXPECT_EQ(values_of(page), expected);
        }
    }
}

TEST_F(TextDrawing, BlanksAndFailuresLeaveTheTarget)
{
    BasicImage page = filled(ImageType::grey, 0), deep(ImageFormat{40, 50, ImageType::bits32});
    draw_text(page, "  ", {}, 10, 0);
    // The byte 0xFF cannot occur in UTF-8. Nothing of the valid first letter may be drawn either,
    // as its box would leave white pixels.
    EXPECT_THROW(draw_text(page, "a\xFF", {}, 10, 0), std::string);
    EXPECT_EQ(count_black_pixels(page), 40 * 50);
    EXPECT_THROW(draw_text(deep, "a", {}, 10, red), std::string);
    EXPECT_EQ(deep.max_grey_value(), 0);
}

TEST_F(TextDrawing, TheFirstFontStays)
{
    in_fresh_process([&] {
        for (const char* font : {SANS_FONT, SERIF_FONT, ""}) {
            BasicImage page = filled(ImageType::bitonal, 0);
            const Values expected = with_text(page, u"g", sans, 0, 0, {1, 0});
            draw_text(page, "g", {}, 10, 0, font);
            EXPECT_EQ(values_of(page), expected);
        }
    });
}

TEST_F(TextDrawing, AFirstFontThatDoesNotOpenStaysToo)
{
    in_fresh_process([] {
        BasicImage page = filled(ImageType::bitonal, 0);
        // The name is kept although opening it failed: the second call names another font and
        // still reports the first.
        for (const char* font : {"missing.ttf", SERIF_FONT}) {
            EXPECT_THAT(thrown_by([&] { draw_text(page, "g", {}, 10, 0, font); }), HasSubstr("missing.ttf"));
        }
    });
}

TEST_F(TextDrawing, ThreadsTakeTurns)
{
    std::vector<BasicImage> pages(4, filled(ImageType::bitonal, 0));
    const Values expected = with_text(pages[0], u"ab", serif, 0, 0, {1, 0});
    {
        // The threads are joined when this vector is destroyed, so the pages are compared only
        // after all drawing has ended.
        std::vector<std::jthread> threads;
        for (BasicImage& page : pages) {
            threads.emplace_back([&page] {
                for (int i = 0; i < 50; ++i) draw_text(page, "ab", {}, 10, 0);
            });
        }
    }
    for (const BasicImage& page : pages) EXPECT_EQ(values_of(page), expected);
}

struct ZoneDrawing : TextDrawing {
    ZoneDrawing()
    {
        make_stt_image(page, 40, 50, 8, 300);
        set_black(page->view().row(0), 49);
    }

    template <class Record>
    static Record record_at(Rect rect)
    {
        Record record;
        record.set_rect(rect);
        return record;
    }

    boost::shared_ptr<stt_image> page;
};

TEST_F(ZoneDrawing, BoxesAreScaledOverAnUnscaledCopyOfThePage)
{
    const std::vector<uint8_t> pixels = page->buffer;
    for (const auto& [flag, colour] : {std::pair{0x100, blue}, {0x101, green}, {2, blue}, {3, black}}) {
        BoxList boxes;
        // The rectangle is given as left, right, top, bottom. At scale 0.5 it covers x 5 to 10 and
        // y 2 to 15, while the page's pixel stays at (49, 0).
        boxes[boxes.add(record_at<stt_box>({10, 20, 4, 30}))].flag = flag;
        Values expected = values_of(filled(ImageType::rgb, white));
        expected[0][49] = black;
        for (int x = 5; x <= 10; ++x) expected[2][x] = expected[15][x] = colour;
        for (int y = 2; y <= 15; ++y) expected[y][5] = expected[y][10] = colour;
        EXPECT_EQ(values_of(*draw_stt_boxes_image(boxes, *page, 0.5)), expected);
    }
    EXPECT_EQ(page->buffer, pixels);
}

TEST_F(ZoneDrawing, GroupsAreLabelledWithTheirIndexOnTheTurnedPage)
{
    const struct {
        int16_t kind;
        uint16_t flag;
        uint32_t colour;
    } cases[] = {{0, 1, green}, {1, 0, blue}, {1, 0x100, red}, {2, 1, black}};
    for (const auto& c : cases) {
        GroupList groups;
        groups.add({});
        box_group& group = groups[groups.add(record_at<box_group>({4, 30, 6, 45}))];
        group.kind = c.kind;
        group.flag = c.flag;
        // Erasing the first entry leaves the group at index 1, so the label shows the index and
        // not the place among the remaining groups.
        groups.erase(0);
        const SharedImage picture = draw_box_groups_image(groups, *page, 1, 1);
        // A quarter turn anticlockwise brings the pixel at (49, 0) here.
        EXPECT_EQ(picture->get_pixel(0, 0), black);
        EXPECT_EQ(picture->get_pixel(30, 45), c.colour);
        // The picture itself serves as the page, so copying the expected label over it must change
        // nothing.
        EXPECT_EQ(values_of(*picture), with_text(*picture, u"1", {serif.name, 5}, 4, 6, {c.colour, white}));
    }
}

TEST_F(ZoneDrawing, AnOutlineJoinsTheSidesOfOneView)
{
    SideList sides;
    QimListT<zn_zone> zones;
    zn_zone& zone = zones[zones.add({})];
    zone.flag = 1;
    // Each entry gives start, end and position: the outline runs right at y = 2, back to x = 25 at
    // y = 20, and back to x = 2 at y = 35.
    for (const Segment side : {Segment{2, 45, 2}, {45, 25, 20}, {25, 2, 35}}) {
        qim_zn_sides_add_one(zone, sides, side.pos, side.start, side.end);
    }
    // The middle side moves from y = 20 to 25 in the first view only.
    sides[1].view1.pos = 25;
    // Red is halved as one number, so the lowest bit of the red byte moves into the green byte.
    constexpr uint32_t dark_red = 0x7F8000;
    // On the closing line, on the middle side in each view, on the step, and on the box alone.
    const auto probes = [&](SideView view) {
        const Values v = values_of(*draw_zones_image(zones, sides, *page, view, 0));
        return std::vector{v[30][2], v[20][35], v[25][35], v[30][25], v[35][45]};
    };
    EXPECT_THAT(probes(SideView::second), ElementsAre(red, red, white, red, dark_red));
    EXPECT_THAT(probes(SideView::first), ElementsAre(red, white, red, red, dark_red));
    zone.kind = 1;
    // Only three sides were added, so this index names none of them. After both changes the box
    // remains, in half green, without an outline.
    zone.last_side = 7;
    EXPECT_THAT(probes(SideView::first), ElementsAre(green / 2, white, white, white, green / 2));
}

}  // namespace
}  // namespace common::test
