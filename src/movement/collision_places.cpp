// The searches built on the collision tests: whether a target lies on impassable ground, the
// free point nearest a blocked one, whether another unit stands on a unit's destination, the
// drift of a turning vehicle and a random free spot.

#include <algorithm>
#include <limits>

#include "core/mission_state.h"
#include "core/random.h"
#include "core/unit_views.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "movement/collision.h"
#include "movement/collision_parts.h"
#include "movement/move_step.h"
#include "movement/stepping.h"

namespace kv {

namespace {

// How many steps FindFreePointNear tests along one direction before it gives that direction up; a
// direction also ends early once its next point leaves the map.
constexpr int kFreePointTests = 29;
// The largest value Rand gives.
constexpr int kRandMax = 32767;

// The smallest width and height of the type's standing box over the directions that have one.
struct BoxSize {
    int w = 0;
    int h = 0;
};
// Width and height are each taken as a separate minimum, so they may come from different
// directions: boxes of 20x10 and 14x16 give 14x10. Directions whose slot 0 has no frames are
// skipped, and a type with none at all gets {0, 0}.
BoxSize SmallestStandingBox(const UnitTypHead& type) {
    int w = std::numeric_limits<int>::max();
    int h = std::numeric_limits<int>::max();
    for (int d = 0; d < kDirectionCount; ++d) {
        const AnimSlot& s = UnitAnimSlot(type, d, 0);
        if (s.frames == 0) continue;
        w = std::min(w, s.box[2] - s.box[0]);
        h = std::min(h, s.box[3] - s.box[1]);
    }
    if (w == std::numeric_limits<int>::max()) return {};
    return {w, h};
}

// The rectangle of half the smallest box sides around a target.
Rect16 TargetRect(const UnitTypHead& type, float x, float y) {
    // With a box width of 14 and x = 100.5, the sides are TruncInt(93.5) = 93 and TruncInt(107.5)
    // = 107. A type with no standing box gets a rectangle shrunk to the target point itself.
    const BoxSize b = SmallestStandingBox(type);
    return {To16(TruncInt(x - 0.5f * static_cast<float>(b.w))),
            To16(TruncInt(y - 0.5f * static_cast<float>(b.h))),
            To16(TruncInt(x + 0.5f * static_cast<float>(b.w))),
            To16(TruncInt(y + 0.5f * static_cast<float>(b.h)))};
}

// Both edges count as on the map.
bool OnMap(float x, float y) {
    return x >= 0 && x <= WorldMaxX && y >= 0 && y <= WorldMaxY;
}

// The moves at the head of a queue that lead to its destination: the orders dropped once done,
// and the callback markers between them.
bool InLeadingMoves(std::uint8_t opcode) {
    return BefehlOpcode(opcode).dropWhenDone || opcode == kOpFollow;
}

// The size box corner of a unit type; 0 where the type is unknown.
int ExtentX(const UnitTypHead* t) {
    // A null type counts as 0, so the max in TestDestinationOccupied falls back to the other
    // type's extent.
    return t != nullptr ? t->extent[2] : 0;
}
int ExtentY(const UnitTypHead* t) {
    return t != nullptr ? t->extent[3] : 0;
}

}  // namespace

// The target rectangle is tested with no unit or type left out. Only a map-cell hit counts as
// blocked, so a vehicle or person standing on the target still gives 0.
std::uint8_t IsTargetBlocked(const UnitHead& unit, const UnitTypHead& type, float x, float y) {
    const Rect16 r = TargetRect(type, x, y);
    CollisionHit hit;
    FindCollisionAt(kCollideSkipMoving, nullptr, nullptr, r.x1, r.y1, r.x2, r.y2,
                    static_cast<std::int16_t>(unit.house), unit.storey, type.terrainColumn, &hit);
    return hit.kind == kHitMapCell ? 1 : 0;
}

// Walks outward from (x, y) along every direction, testing the unit's own footprint, direction and
// animation at each point. The first free point along each direction is a candidate, and the
// nearest candidate wins. The start point is never tested, because each direction steps before its
// first test. fx and fy are written only when a point is found.
std::uint8_t FindFreePointNear(const UnitHead& unit, const UnitTypHead& type, float x, float y,
                               float& fx, float& fy) {
    const CollisionScope scope;
    bool found = false;
    double best = 0;
    for (int d = 0; d < kDirectionCount; ++d) {
        float px = x;
        float py = y;
        StepPoint3(px, py, static_cast<std::uint8_t>(d), 0);
        // The loop stops after kFreePointTests points or at the first point off the map, whichever
        // comes first.
        for (int test = 0; test < kFreePointTests && OnMap(px, py); ++test) {
            if (TestCollision(kCollideSizeBox, unit, type, px, py,
                              static_cast<std::uint8_t>(unit.direction), unit.storey,
                              static_cast<std::uint8_t>(unit.anim), nullptr) == 0) {
                const double dx = static_cast<double>(px) - x;
                const double dy = static_cast<double>(py) - y;
                // Squared distance is enough, since it is only compared: an offset of (3, 4) gives
                // 25.
                const double dist = dx * dx + dy * dy;
                if (!found || dist < best) {
                    found = true;
                    best = dist;
                    fx = px;
                    fy = py;
                }
                // Points further along this direction lie further away, so the rest of the
                // direction is skipped.
                break;
            }
            StepPoint3(px, py, static_cast<std::uint8_t>(d), 0);
        }
    }
    return found ? 1 : 0;
}

// Finds the last order in the leading run of moves; that order's waypoint is the destination. It
// returns 0 when the queue is empty, when its head is not such a move, or when the run ends on a
// follow marker. The unit itself is passed as the one to leave out of the test.
std::uint8_t TestDestinationOccupied(const UnitHead& unit, const UnitTypHead& type) {
    const Befehl* last = nullptr;
    for (const Befehl* o = unit.orders; o != nullptr && InLeadingMoves(o->opcode); o = o->next)
        last = o;
    if (last == nullptr || last->opcode == kOpFollow) return 0;
    const auto [tx, ty] = WaypointOf(*last);
    const Rect16 r = TargetRect(type, tx, ty);
    CollisionHit hit;
    FindCollisionAt(kCollideSkipMoving, &unit, &type, r.x1, r.y1, r.x2, r.y2,
                    static_cast<std::int16_t>(unit.house), unit.storey, type.terrainColumn, &hit);
    // Only a vehicle or person on the destination can count as occupying it; map cells and other
    // hits give 0.
    const UnitArray* others = hit.kind == kHitFahrzeug ? &FahrzeugUnits
                              : hit.kind == kHitPerson ? &PersonUnits
                                                       : nullptr;
    if (others == nullptr) return 0;
    const UnitHead* other = others->at(hit.index1);
    // at may yield null; the blocker's type is then unknown and only the mover's extent counts.
    const UnitTypHead* otherType = other != nullptr ? others->typeOf(other->type) : nullptr;
    const int sx = std::max(ExtentX(&type), ExtentX(otherType));
    const int sy = std::max(ExtentY(&type), ExtentY(otherType));
    // The integer product is halved before conversion: extents 12 and 8 give sx = 12 and hx = 30,
    // while an extent of 7 gives 35 / 2 = 17. The result is 1 only while the unit itself is within
    // that reach of the destination.
    const float hx = static_cast<float>(5 * sx / 2);
    const float hy = static_cast<float>(5 * sy / 2);
    return unit.x >= tx - hx && unit.x <= tx + hx && unit.y >= ty - hy && unit.y <= ty + hy ? 1 : 0;
}

// For a person whose head order is a move or backwards move: when it is within 2.5 extents of the
// waypoint and the waypoint passes the zone test, it is put straight onto it. The position is not
// saved first.
bool StepOntoNearWaypoint(UnitHead& unit, const UnitTypHead& type) {
    const Befehl* order = unit.orders;
    if (type.unitClass != kPersonUnitClass || order == nullptr ||
        (order->opcode != kOpMove && order->opcode != kOpMoveBackwards))
        return false;
    const auto [tx, ty] = WaypointOf(*order);
    const auto hx = static_cast<float>(5 * ExtentX(&type) / 2);
    const auto hy = static_cast<float>(5 * ExtentY(&type) / 2);
    if (unit.x < tx - hx || unit.x > tx + hx || unit.y < ty - hy || unit.y > ty + hy) return false;
    const auto direction = static_cast<std::uint8_t>(unit.direction);
    const auto anim = static_cast<std::uint8_t>(unit.anim);
    if (TestCollision(kCollideZones, unit, type, tx, ty, direction, unit.storey, anim, nullptr) !=
        0)
        return false;
    unit.x = tx;
    unit.y = ty;
    const AnimSlot& slot = UnitAnimSlot(type, direction, anim);
    // The draw position is the point less the slot's hot spot, truncated toward zero through
    // int32.
    unit.drawX = static_cast<std::int16_t>(static_cast<std::int32_t>(tx - slot.hotX));
    unit.drawY = static_cast<std::int16_t>(static_cast<std::int32_t>(ty - slot.hotY));
    return true;
}

// Replays the turn one TurnStep at a time, calling StepMoverFree once in each new direction. The
// sum of those moves is the drift. Persons, out-of-range directions and from == to all give (0,
// 0).
void TurnDisplacement(const UnitHead& unit, const UnitTypHead& type, std::uint8_t from,
                      std::uint8_t to, float x, float y, float& dx, float& dy) {
    dx = 0;
    dy = 0;
    if (type.unitClass == kPersonUnitClass || from >= kDirectionCount || to >= kDirectionCount)
        return;
    float px = x;
    float py = y;
    for (std::uint8_t d = from; d != to;) {
        d = TurnStep(d, to);
        StepMoverFree(unit, type, px, py, d, static_cast<std::uint8_t>(unit.anim), 1);
    }
    dx = px - x;
    dy = py - y;
}

// The footprint's edges may lie exactly on the map's bounds.
bool FootprintOnMap(const UnitTypHead& type, float x, float y, std::uint8_t direction,
                    std::uint8_t anim) {
    const Rect16 foot = SlotFootprint(UnitAnimSlot(type, direction, anim), x, y);
    return foot.x1 >= 0 && foot.y1 >= 0 && foot.x2 <= WorldMaxX && foot.y2 <= WorldMaxY;
}

std::uint8_t CollidesWithMap(const UnitHead& unit, const UnitTypHead& type, CollisionHit* out) {
    CollisionHit scratch;
    CollisionHit& hit = out != nullptr ? *out : scratch;
    // The hit is cleared first, so a caller's record never keeps data from an earlier test.
    hit = {};
    const Rect16 foot =
        SlotFootprint(UnitAnimSlot(type, unit.direction, unit.anim), unit.x, unit.y);
    // Only the map cells under the footprint of the unit's current direction and animation are
    // tested.
    return TestMapCells(foot, 0, type.terrainColumn, hit);
}

bool FindRandomFreeSpot(UnitHead& unit, const UnitTypHead& type, std::int16_t left,
                        std::int16_t top, std::int16_t right, std::int16_t bottom,
                        std::uint8_t layer, std::uint8_t direction, float& x, float& y) {
    // Each try draws x and y by redrawing Rand until the value falls inside the clamped range. For
    // l = 100 and r = 200, any draw outside 100..200 is thrown away.
    constexpr int kTries = 10;
    // Only points on the map, which the generator reaches: above it the draw would never end.
    const int l = std::max<int>(left, 0);
    const int t = std::max<int>(top, 0);
    const int r = std::min<int>({right, WorldMaxX, kRandMax});
    const int b = std::min<int>({bottom, WorldMaxY, kRandMax});
    // An empty range returns before the unit is touched.
    if (l > r || t > b) return false;
    // The position is saved before house is overwritten for the tests; RestoreMoverPos puts both
    // back whether or not a spot was found.
    SaveMoverPos(unit);
    unit.house = 0xFFFF;
    bool found = false;
    for (int n = 0; n < kTries && !found; ++n) {
        int px = Rand();
        while (px < l || px > r) px = Rand();
        int py = Rand();
        while (py < t || py > b) py = Rand();
        const auto fx = static_cast<float>(px);
        const auto fy = static_cast<float>(py);
        // A spot to put someone on lies wholly on the map.
        if (!FootprintOnMap(type, fx, fy, direction, static_cast<std::uint8_t>(unit.anim)))
            continue;
        // The given layer is tested in place of the unit's own storey.
        if (TestCollision(kCollideSkipMoving, unit, type, fx, fy, direction,
                          static_cast<std::int8_t>(layer), static_cast<std::uint8_t>(unit.anim),
                          nullptr) != 0)
            continue;
        x = fx;
        y = fy;
        found = true;
    }
    // The house too: left outside, a person still inside would meet its own house.
    RestoreMoverPos(unit);
    return found;
}

}  // namespace kv
