/*
 * Fills a traffic path for a street crossing the map in either direction. Both functions set the
 * start, the target, the turning point, the interval and the vehicle types, and differ only in
 * which end the cars start from.
 */
#include "missions/mission_traffic.h"

namespace kv {

void SetStreet(ZFWeg& w, std::int32_t xr, std::int32_t y, std::int32_t backY, std::int16_t interval,
               std::span<const ZFWegTyp> types) {
    w.startX = -100;
    w.startY = y;
    w.startDir = 3;
    w.targetX = xr;
    w.targetY = y;
    // The turning point shares the start's x, so the cars drive back along backY to the edge they
    // came in from.
    w.turnX = -100;
    w.turnY = backY;
    w.interval = interval;
    SetZFWegTypen(w, types);
}

void SetStreetFromRight(ZFWeg& w, std::int32_t xr, std::int32_t y, std::int32_t backY,
                        std::int16_t interval, std::span<const ZFWegTyp> types) {
    w.startX = xr;
    w.startY = y;
    w.startDir = 9;
    w.targetX = -100;
    w.targetY = y;
    w.turnX = xr;
    w.turnY = backY;
    w.interval = interval;
    SetZFWegTypen(w, types);
}

}  // namespace kv
