/*
 * Shared tests and endings for mission checks: whether person and vehicle slots stand in the
 * world, scans of every person slot for casualties or contamination, the dead-then-fire verdict, a
 * strip test built on the collision search, the explosion frame test, and the stop-and-explode for
 * work beside leaked fuel. None keeps state of its own; each reads the global person, vehicle,
 * special-object and fire counters when it is called.
 */
#include "missions/mission_checks.h"

#include "core/fire_counts.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "mission/selection.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/stepping.h"
#include "persons/personen.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// The movement class of persons on foot, which the missions' strip tests pass: the ground of
// roads, fields and meadows is no obstacle to it, so only units and objects can block the strip.
constexpr std::uint8_t kWalkerMoveClass = 16;
constexpr std::int16_t kNoHouse = -1;

}  // namespace

bool PersonInWorld(const Person& p) {
    return p.type != -1 && p.present != 0 && p.offMap == 0 && p.storey >= 0 && !IsDoorDouble(p);
}

bool FahrzeugInWorld(const Fahrzeug& v) {
    return v.type != -1 && v.present != 0 && v.storey >= 0 && v.KarteWeg == -1;
}

bool RescuePending() {
    for (const Person& p : Personen)
        if (p.type != -1 && p.casualty != 0) return true;
    return false;
}

void CheckDeadThenFire(std::uint32_t mostDead, std::string_view deadMessage,
                       std::uint16_t mostBurningHouses) {
    // The dead are tested first, so a mission with both too many dead and too many burning houses
    // fails with deadMessage.
    if (ToteCount >= mostDead) {
        ShowMissionFailed(kFailAfterExplosions, deadMessage);
        return;
    }
    if (BurningHouseCount > mostBurningHouses) {
        ShowMissionFailed(kFailAfterExplosions, "Brand ist ausser Kontrolle geraten!");
        return;
    }
    // Any casualty still waiting or any cell or house still burning leaves the mission running,
    // and this call ends with no verdict.
    if (RescuePending() || BurningCellCount != 0 || BurningHouseCount != 0) return;
    ShowWellDone();
}

bool ContaminationPending() {
    for (const Person& p : Personen)
        if (p.type != -1 && p.contamination != 0) return true;
    return false;
}

bool DrivesInTraffic(const Fahrzeug& v) {
    return HeadBefehlOpcode(v) == kOpTraffic && (v.moverFlags & kMoverSearching) != 0;
}

std::int16_t ViewRightEdgeX() {
    return static_cast<std::int16_t>(ScrollCols * kCellWidth - MapHeight * 16);
}

bool StripFree(std::uint16_t mode, std::int16_t left, std::int16_t top, std::int16_t right,
               std::int16_t bottom) {
    // A zero from FindCollisionAt counts as free; any nonzero result, whatever it names, counts as
    // blocked.
    return FindCollisionAt(mode, nullptr, nullptr, left, top, right, bottom, kNoHouse, 0,
                           kWalkerMoveClass, nullptr) == 0;
}

bool ExplosionPastFrame(std::int16_t slot, int frame) {
    const SonderObj* o = SonderObjAt(slot);
    if (o == nullptr || !o->commands || o->commands->kind != kCmdExplosion) return false;
    const SonderObjCommand& c = *o->commands;
    const SonderObj* anim = SonderObjAt(c.a);
    if (anim == nullptr || anim->type == -1 || anim->type != static_cast<std::int16_t>(c.b))
        return true;
    const SonderObjTyp* t = SonderObjTypAt(anim->type);
    if (t == nullptr) return true;
    // Example: with a type of 12 frames and kLastExplosionFrame, past is 11, so only the final
    // frame passes; with a frame of 4, any shown frame from 4 on passes.
    const int past = frame == kLastExplosionFrame ? t->frameCount - 1 : frame;
    return anim->frame >= past;
}

bool StopWorkBeside(std::int16_t slot, bool (*works)(const Person&)) {
    bool stopped = false;
    for (Person& p : Personen) {
        if (p.type == -1 || !works(p)) continue;
        ClearBefehle(p);
        p.anim = 0;
        p.frame = 0;
        // Animation and frame are reset before the draw position is recomputed, so the person is
        // drawn standing from this frame on.
        UpdatePersonDrawPos(p);
        stopped = true;
    }
    if (!stopped) return false;
    ClearSelection();
    ExplodeSonderObj(slot);
    return true;
}

}  // namespace kv
