#include "missions/container_hooks.h"

#include "core/hover.h"
#include "core/mission_state.h"
#include "mission/input/selected_unit.h"
#include "missions/approach_points.h"
#include "missions/water_on_point.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

constexpr std::int16_t kCraneMode = 9;

// The hovered object when it is container 0..last and in use; a slot freed since the hover was
// picked answers nothing.
const SonderObj* HoveredContainer(std::int16_t last) {
    const int slot = HoverIds[0];
    if (slot > last) return nullptr;
    const SonderObj* o = SonderObjAt(slot);
    return o != nullptr && o->type != -1 ? o : nullptr;
}

// The crane lifts only a container that does not burn, and only while it still exists.
bool CraneLifts(const SonderObj& o, std::int16_t mode) {
    return mode == kCraneMode && o.burning == 0;
}

}  // namespace

std::uint8_t CursorOnContainer(std::int16_t last) {
    const SonderObj* o = HoveredContainer(last);
    if (o == nullptr) return 0;
    const std::int16_t mode = CurrentSelection().mode;
    if (CannonSelection(mode)) {
        CursorId = kCursorWater;
        return 1;
    }
    if (!CraneLifts(*o, mode)) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnContainer(std::int16_t last) {
    const SonderObj* o = HoveredContainer(last);
    if (o == nullptr) return 0;
    const auto slot = static_cast<std::int16_t>(HoverIds[0]);
    if (CraneLifts(*o, CurrentSelection().mode)) return SendCraneToObject(slot);
    if (CursorId != kCursorWater) return 0;
    // Under the water cursor the click is the container's; only a cannon vehicle gets orders.
    WaterOnPoint(slot);
    return 1;
}

}  // namespace kv
