#include "vehicles/drive_in.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/mission_state.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/move_step.h"
#include "movement/stepping.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv {

namespace {

// The drive order's flags: a plain drive that the player's orders may replace.
constexpr std::uint8_t kDriveInFlags = 130;

// One step back against each facing an entry can have.
struct BackStep {
    std::int8_t facing;
    float dx;
    float dy;
};
constexpr BackStep kBackSteps[] = {
    {1, -0.36363637f, 0.6363636f},
    {3, -1.0f, 0.0f},
    {7, 0.36363637f, -0.6363636f},
    {9, 1.0f, 0.0f},
};

const BackStep* BackStepFor(int facing) {
    for (const BackStep& s : kBackSteps)
        if (s.facing == facing) return &s;
    return nullptr;
}

// Far more than any row of vehicles at an entry needs.
constexpr int kMostBackSteps = 4096;

// The point the entry's run away along its facing, where the drive-in ends.
void DriveInTarget(const MapEntryPoint& entry, double& tx, double& ty) {
    const double x = entry.x;
    const double y = entry.y;
    const double r = entry.run;
    tx = x;
    ty = y;
    switch (entry.facing) {
        case 1:
            tx = x + 4.0 * r / 11.0;
            ty = y - 7.0 * r / 11.0;
            break;
        case 3:
            tx = x + r;
            break;
        case 7:
            tx = x - 4.0 * r / 11.0;
            ty = y + 7.0 * r / 11.0;
            break;
        case 9:
            tx = x - r;
            break;
        default:
            break;
    }
}

// Where a vehicle of the queue at the entry comes to stand: at the drive-in's end, or backed off
// from it along the line towards the entry until it overlaps no vehicle there, with the room the
// drive leaves behind one standing.
void SettleInQueue(std::int16_t index, Fahrzeug& v, const MapEntryPoint& entry, float tx,
                   float ty) {
    v.direction = static_cast<std::int8_t>(entry.facing);
    v.x = tx;
    v.y = ty;
    UpdateFahrzeugDrawPos(v);
    const BackStep* step = BackStepFor(entry.facing);
    int n = 0;
    for (; step != nullptr && n < kMostBackSteps && TestFahrzeugOverlap(index); ++n) {
        v.x += step->dx;
        v.y += step->dy;
        UpdateFahrzeugDrawPos(v);
    }
    if (n == 0) return;
    v.x += step->dx * kQueueRoom;
    v.y += step->dy * kQueueRoom;
    UpdateFahrzeugDrawPos(v);
}

// Whether the point lies on the map, where a player can see and click what stands there.
bool PointOnMap(float x, float y) {
    return x >= 0 && y >= 0 && x <= static_cast<float>(WorldMaxX) &&
           y <= static_cast<float>(WorldMaxY);
}

// Whether the vehicle is on its drive in to (x, y).
bool DrivesIn(const Fahrzeug& v, float x, float y) {
    const Befehl* head = v.orders;
    if (head == nullptr || head->opcode != kOpMove || (head->flags & kBefehlShortLook) == 0)
        return false;
    const PointF to = WaypointOf(*head);
    return std::abs(to.x - x) <= 0.5f && std::abs(to.y - y) <= 0.5f;
}

// Whether the vehicle is on its drive in from the entry.
bool DrivesInFrom(const Fahrzeug& v, const MapEntryPoint& entry) {
    double tx = 0;
    double ty = 0;
    DriveInTarget(entry, tx, ty);
    return DrivesIn(v, static_cast<float>(tx), static_cast<float>(ty));
}

// How far past the map's edge an arrival comes before its own orders are planned.
constexpr int kInsideEdge = 16;

// The point a little inside the map where the vehicle, driving on along its entry's facing,
// comes onto it; false for one that never would.
bool WayOntoMap(const Fahrzeug& v, float& x, float& y) {
    const MapEntryPoint& entry = v.type == kTypF115 ? WaterEntry : RoadEntry;
    const BackStep* step = BackStepFor(entry.facing);
    if (step == nullptr) return false;
    x = v.x;
    y = v.y;
    int n = 0;
    for (; n < kMostBackSteps && !PointOnMap(x, y); ++n) {
        x -= step->dx;
        y -= step->dy;
    }
    if (n == kMostBackSteps) return false;
    x -= step->dx * kInsideEdge;
    y -= step->dy * kInsideEdge;
    return true;
}

// What the look at the queue moves for a moment, to be put back as it was.
struct Kept {
    std::int16_t index;
    float x;
    float y;
    std::int8_t direction;
    std::int8_t storey;
    std::uint8_t present;
};

}  // namespace

void DriveFahrzeugIn(std::int16_t index, const MapEntryPoint& entry) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return;
    double tx = 0;
    double ty = 0;
    DriveInTarget(entry, tx, ty);
    ClearBefehle(*v);
    AppendBefehl(*v, kOpMove, static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty), 0, 0, 0,
                 kDriveInFlags, -1);
    ResetMoveTarget(*v);
}

bool OnDriveIn(const Fahrzeug& v) {
    return DrivesInFrom(v, RoadEntry) || DrivesInFrom(v, WaterEntry);
}

bool ArrivalFitsOnMap(std::int16_t index, const MapEntryPoint& entry, std::int8_t layer) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return true;
    double tx = 0;
    double ty = 0;
    DriveInTarget(entry, tx, ty);
    const auto fx = static_cast<float>(tx);
    const auto fy = static_cast<float>(ty);
    std::vector<Kept> kept{{index, v->x, v->y, v->direction, v->storey, v->present}};
    v->storey = layer;
    // The vehicles still driving in take their places at the end first, the nearest first, as
    // they will; those that stand stay where they are.
    std::vector<std::pair<float, std::int16_t>> driving;
    for (std::int16_t i = 0; i < FahrzeugCount; ++i) {
        Fahrzeug* o = UsedFahrzeugAt(i);
        if (o == nullptr || i == index || o->present == 0 || o->storey != layer) continue;
        if (!DrivesIn(*o, fx, fy)) continue;
        kept.push_back({i, o->x, o->y, o->direction, o->storey, o->present});
        driving.emplace_back(DistanceFloat(o->x, o->y, fx, fy), i);
        o->present = 0;
    }
    std::sort(driving.begin(), driving.end());
    for (const auto& [distance, i] : driving) {
        Fahrzeug& o = Fahrzeuge[static_cast<std::size_t>(i)];
        SettleInQueue(i, o, entry, fx, fy);
        o.present = 1;
    }
    SettleInQueue(index, *v, entry, fx, fy);
    // Where it would come to stand can be a pixel short of where the queue's drive keeps it.
    const BackStep* step = BackStepFor(entry.facing);
    const float sx = step != nullptr ? v->x + step->dx : v->x;
    const float sy = step != nullptr ? v->y + step->dy : v->y;
    const bool fits = PointOnMap(sx, sy);
    for (const Kept& k : kept) {
        Fahrzeug& o = Fahrzeuge[static_cast<std::size_t>(k.index)];
        o.x = k.x;
        o.y = k.y;
        o.direction = k.direction;
        o.storey = k.storey;
        o.present = k.present;
        UpdateFahrzeugDrawPos(o);
    }
    return fits;
}

bool StrandedAtEntry(std::int16_t index, const MapEntryPoint& entry) {
    const Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr || v->present == 0 || v->storey < kLayerHelicopter) return false;
    if ((v->moverFlags & kMoverSearching) != 0) return false;
    if (PointOnMap(v->x, v->y)) return false;
    return DrivesInFrom(*v, entry);
}

bool ComesInFirst(const Fahrzeug& v) {
    const Befehl* head = v.orders;
    if (head == nullptr || head->opcode != kOpMove || v.storey < 0 || v.selectable == 0)
        return false;
    if ((head->flags & kBefehlStarted) != 0 || OnDriveIn(v)) return false;
    const PointF to = WaypointOf(*head);
    float x = 0;
    float y = 0;
    return !PointOnMap(v.x, v.y) && PointOnMap(to.x, to.y) && WayOntoMap(v, x, y);
}

void DriveInBeforeOrders(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    float x = 0;
    float y = 0;
    if (v == nullptr || !WayOntoMap(*v, x, y)) return;
    PushMoveBefehl(*v, kOpMove, x, y, 0, 0, 0, kDriveInFlags, -1);
    ResetMoveTarget(*v);
}

void BackFahrzeugOff(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return;
    const BackStep* step = nullptr;
    for (const BackStep& s : kBackSteps)
        if (s.facing == v->direction) step = &s;
    for (int n = 0; step != nullptr && n < kMostBackSteps && TestFahrzeugOverlap(index); ++n) {
        v->x += step->dx;
        v->y += step->dy;
        UpdateFahrzeugDrawPos(*v);
    }
    v->moveX = v->x;
    v->moveY = v->y;
    v->moveDir = static_cast<std::uint8_t>(v->direction);
}

}  // namespace kv
