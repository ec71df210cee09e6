// The components of a page, grouped by shape.
#pragma once

#include "engine/core/components/boxes.h"

namespace talmir {

/// A chain of instances, linked through `next_box`. The first is the representative, whose shape stands for
/// all.
struct symbol {
    int32_t first = no_item;
    int32_t last = no_item;
    int32_t count = 0;
};

/// In an instance, `group_index` is its symbol, and (`ref_x`, `ref_y`) is where the corner of its box lies
/// from that of the representative when the two shapes are aligned.
struct SymbolSet {
    QimListT<symbol> symbols;
    BoxList instances;
    RunList runs;

    const stt_box& representative(int32_t symbol_index) const
    {
        return instances[symbols[symbol_index].first];
    }
    auto instances_of(const symbol& of) { return chain<&stt_box::next_box>(instances, of.first); }
};

struct Offset {
    int dx = 0, dy = 0;

    bool operator==(const Offset&) const = default;
};

inline void set_offset(stt_box& instance, Offset offset)
{
    instance.ref_x = static_cast<int16_t>(offset.dx);
    instance.ref_y = static_cast<int16_t>(offset.dy);
}

/// Where the representative's box lies when it stands in for `instance`.
inline Rect placement_of(const SymbolSet& set, const stt_box& instance)
{
    const stt_box& shape = set.representative(instance.group_index);
    const int x = instance.x0 - instance.ref_x, y = instance.y0 - instance.ref_y;
    return {x, x + shape.width(), y, y + shape.height()};
}

}  // namespace talmir
