// A zone as a polygon.
#pragma once

#include "engine/segment/zones/zone.h"

namespace talmir {

/// Normalises the zone and returns its corners as x, y pairs, with those on the right and lower edge of
/// its box moved onto the last pixels inside. Fails when the zone has no side or its sides do not connect.
std::vector<uint32_t> zone_outline_points(xzone& zone);

}  // namespace talmir
