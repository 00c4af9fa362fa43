/*
 * Runs the helicopter's landing, take-off and winch orders. OrderFahrzeugLandAt queues a flight to
 * the air point above the target, with a take-off first when the helicopter stands on a landing
 * object, then a turn to facing 3 and a landing. RunFahrzeugBefehl51 lays a landing object under
 * the helicopter, moves it onto the ground layer and lowers it frame by frame; RunFahrzeugBefehl52
 * reverses that and frees the object. While the helicopter is down, link2 names its landing
 * object; both handlers check it each tick and put the helicopter back in the air if it is gone.
 * RunFahrzeugBefehl78 winches a person aboard and turns the F203 into the F203B;
 * RunFahrzeugBefehl79 sets that person down and turns it back.
 */
#include "vehicles/helicopter_befehle.h"

#include "core/mission_state.h"
#include "media/sound_slots.h"
#include "media/unit_sounds.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "persons/person_houses.h"
#include "persons/person_link.h"
#include "persons/person_rescue.h"
#include "persons/personen.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// The facing that the landing, take-off and winch checks expect; OrderFahrzeugLandAt queues a turn
// to it before the landing.
constexpr std::uint8_t kLandingFacing = 3;
constexpr std::uint8_t kLandedFrame = 16;
constexpr std::uint8_t kRotorStoppedFrame = 17;
// The landing object's frame moves once per this many ticks, while the height changes by
// kClimbPerTick every tick, so each frame is worth 10 height units.
constexpr std::int16_t kTicksPerLandingFrame = 2;
constexpr float kClimbPerTick = 5.0f;
// Ground shift per tick while the air above a helicopter taking off is blocked.
constexpr float kNorthPerTick = 5.0f;

constexpr std::int8_t kAnimHeliStand = 0;
constexpr std::int8_t kAnimRotor = 1;
constexpr std::int8_t kAnimWinchDown = 4;
constexpr std::int8_t kAnimWinchUp = 5;

// The phrases that acknowledge a landing order: flying there, or taking off first.
constexpr std::int32_t kPhraseFly = 2;
constexpr std::int32_t kPhraseTakeOff = 3;

// The landing object as the landing lays it.
constexpr std::int16_t kShadowOffsetX = 5;
constexpr std::int16_t kShadowOffsetY = 163;
constexpr std::uint8_t kShadowBlockMask = 15;
constexpr std::uint8_t kShadowBlendSelector = 2;
constexpr std::uint8_t kShadowBelowEverything = 1;

// Where a set-down person is put, from the ground point, and the box that must be free for it.
constexpr float kSetDownDx = 30.0f;
// The set-down point lies at the centre of the box that must be free: for an order point (200,
// 300) the person stands at (230, 400), inside (210..250, 380..420).
constexpr float kSetDownDy = 100.0f;
constexpr std::int16_t kSetDownBoxLeft = 10;
constexpr std::int16_t kSetDownBoxTop = 80;
constexpr std::int16_t kSetDownBoxRight = 50;
constexpr std::int16_t kSetDownBoxBottom = 120;
constexpr std::uint8_t kSetDownFacing = 3;
constexpr std::uint8_t kSetDownMask = 15;
constexpr std::uint8_t kOwnTypeClass = 255;

// The order's point, compared with the helicopter's whole position and its facing.
bool AtPoint(const Fahrzeug& v, const Befehl& order) {
    // The position is truncated to whole numbers, so a helicopter a fraction past the point still
    // counts as being there.
    return static_cast<std::int32_t>(v.x) == order.aInt() &&
           static_cast<std::int32_t>(v.y) == order.bInt() && v.direction == kLandingFacing;
}

bool ShowsLastFrame(const Fahrzeug& v) {
    const AnimSlot& slot = FahrzeugAnim(v);
    // An animation without frames never counts as finished.
    return slot.frames > 0 && v.frame == slot.frames - 1;
}

// The landing object the helicopter stands on; null when link2 names no such object (a slot
// freed or reused behind its back).
SonderObj* LandingObject(const Fahrzeug& v) {
    SonderObj* o = v.link2 != kNoLink ? SonderObjAt(v.link2) : nullptr;
    return o != nullptr && o->type == kSobjHeliSchatten ? o : nullptr;
}

// Without its landing object the helicopter cannot stand: it is back in the air and the order
// ends.
void BackIntoTheAir(Fahrzeug& v) {
    // Only the ground layer has y shifted down by the flight height, so the shift is undone only
    // there; a helicopter still in the air keeps its y.
    if (v.storey == 0) v.y -= kHeliFlightHeight;
    v.storey = kLayerHelicopter;
    v.height = 0;
    v.link2 = kNoLink;
    UpdateFahrzeugDrawPos(v);
    PopBefehl(v);
}

// The object's frame counter: a frame every two ticks.
bool StepLandingFrame(SonderObj& o) {
    if (++o.tick < kTicksPerLandingFrame) return false;
    o.tick = 0;
    return true;
}

// Switching between the F203 and the F203B, the selection follows when it is this helicopter.
void SwitchHeliType(std::int16_t index, Fahrzeug& v, std::int16_t to, std::int8_t anim) {
    const std::int16_t from = v.type;
    SetFahrzeugTyp(v, to);
    SetFahrzeugAnim(index, anim);
    // SelectionMode holds the selected vehicle's type, so it changes only when this helicopter is
    // the one selected under its old type.
    if (SelectedIndex == static_cast<std::uint16_t>(index) &&
        SelectionMode == static_cast<std::uint16_t>(from))
        SelectionMode = static_cast<std::uint16_t>(to);
}

}  // namespace

void OrderFahrzeugLandAt(std::int16_t vehicle, std::int16_t x, std::int16_t y) {
    Fahrzeug* v = UsedFahrzeugAt(vehicle);
    if (v == nullptr) return;
    const FahrzeugTyp& typ = FahrzeugTypOf(*v);
    // The orders work at the air point above the ground target; the landing adds kHeliFlightHeight
    // back to y.
    const std::int32_t airY = y - static_cast<std::int32_t>(kHeliFlightHeight);
    // Without a landing object the helicopter is airborne and flies straight there; on the ground
    // it must take off first.
    if (v->link2 == kNoLink) {
        SetBefehl(*v, typ, kOpMove, kPhraseFly, x, airY, 0, 0, 0);
    } else {
        SetBefehl(*v, typ, kOpTakeOff, kPhraseTakeOff, 0, 0, 0, 0, 0);
        AppendBefehl(*v, kOpMove, x, airY, 0, 0, 1);
    }
    AppendTurnBefehl(*v, kOpTurn, static_cast<float>(x), static_cast<float>(airY), kLandingFacing,
                     0, 1);
    AppendBefehl(*v, kOpLand, x, airY, 0, 0, 1);
}

void RunFahrzeugBefehl51(std::int16_t index) {
    Fahrzeug* v = RunningFahrzeug(index);
    if (v == nullptr) return;
    Befehl& order = *v->orders;
    if ((order.flags & kBefehlStarted) == 0) {
        // This check runs only before the landing starts: a helicopter that is not at the point in
        // facing 3 drops its whole queue.
        if (!AtPoint(*v, order)) {
            ClearBefehle(*v);
            return;
        }
        const FahrzeugTyp& typ = FahrzeugTypOf(*v);
        CollisionHit hit;
        // The helicopter's box must be free at the ground position on layer 0 before anything is
        // laid.
        if (TestCollision(kCollideSizeBox, *v, typ, v->x, v->y + kHeliFlightHeight, kLandingFacing,
                          0, v->anim, &hit) != 0) {
            ClearBefehle(*v);
            return;
        }
        const std::int16_t slot = FindFreeSonderObj();
        // The started flag stays clear, so the point and collision checks run again on the next
        // try.
        if (slot < 0) return;  // waits for a free slot
        CreateSonderObj(slot, kSobjHeliSchatten,
                        static_cast<std::int16_t>(v->drawX + kShadowOffsetX),
                        static_cast<std::int16_t>(v->drawY + kShadowOffsetY), 0, kShadowBlockMask,
                        kShadowBelowEverything, 0.0f, 0);
        SonderObj& o = SonderObjs[static_cast<std::size_t>(slot)];
        o.tick = 0;
        o.visible = 1;
        o.drawStyle = kShadowBlendSelector;
        o.oneShot = 1;
        // From here link2 ties the helicopter to the object; y moves to the ground point, and the
        // height takes up the same flight height.
        v->link2 = static_cast<std::uint16_t>(slot);
        v->storey = 0;
        v->y += kHeliFlightHeight;
        v->height = kHeliFlightHeight;
        order.flags |= kBefehlStarted;
    }
    SonderObj* o = LandingObject(*v);
    if (o == nullptr) {
        BackIntoTheAir(*v);
        return;
    }
    // Until frame 16 the object steps one frame every two ticks and the helicopter sinks by 5 each
    // tick, so 10 per frame.
    if (o->frame != kLandedFrame) {
        if (StepLandingFrame(*o)) ++o->frame;
        v->height -= kClimbPerTick;
        UpdateFahrzeugDrawPos(*v);
        return;
    }
    // Frame 17 marks a stopped rotor; RunFahrzeugBefehl52 looks for it to decide whether to
    // restart the sound.
    o->frame = kRotorStoppedFrame;
    StopOwnerSound(kOwnerFahrzeug, index);
    PopBefehl(*v);
    SetFahrzeugAnim(index, kHelicopterAnimLanded);
    o->blockMask = 0;
}

void RunFahrzeugBefehl52(std::int16_t index) {
    Fahrzeug* v = RunningFahrzeug(index);
    if (v == nullptr) return;
    SonderObj* o = LandingObject(*v);
    if (o == nullptr) {
        BackIntoTheAir(*v);
        return;
    }
    // On the first tick the object steps one frame back. After a finished landing that is 17 to
    // 16, and only then does the sound restart, since the landing stopped it. A take-off begun
    // during a landing keeps the sound running.
    if (FirstBefehlTick(*v->orders)) {
        o->tick = 0;
        if (o->frame == kRotorStoppedFrame) PlayHeliSound(index, 1);
        --o->frame;
        o->oneShot = 0;
        SetFahrzeugAnim(index, kAnimRotor);
    }
    // The climb mirrors the landing: each frame back down to 0 raises the height by 10 over two
    // ticks.
    if (o->frame > 0) {
        if (StepLandingFrame(*o)) --o->frame;
        v->height += kClimbPerTick;
        UpdateFahrzeugDrawPos(*v);
        return;
    }
    const FahrzeugTyp& typ = FahrzeugTypOf(*v);
    CollisionHit hit;
    // The test uses the air position on the helicopter layer, where the helicopter will fly.
    if (TestCollision(kCollideSizeBox, *v, typ, v->x, v->y - kHeliFlightHeight, kLandingFacing,
                      kLayerHelicopter, v->anim, &hit) != 0) {
        // The air above is taken: the helicopter edges north on the ground until it is free.
        v->y -= kNorthPerTick;
        UpdateFahrzeugDrawPos(*v);
        return;
    }
    // LandingObject checked link2 this tick, so the slot freed here is this helicopter's own
    // landing object.
    FreeSonderObjSlot(v->link2);
    PopBefehl(*v);
    v->storey = kLayerHelicopter;
    v->y -= kHeliFlightHeight;
    v->height = 0;
    v->link2 = kNoLink;
    UpdateFahrzeugDrawPos(*v);
}

void RunFahrzeugBefehl78(std::int16_t index) {
    Fahrzeug* v = RunningFahrzeug(index);
    if (v == nullptr) return;
    Befehl& order = *v->orders;
    const std::int32_t personIndex = order.cInt();
    Person* p = UsedPersonAt(personIndex);
    // The first tick only checks the order and starts the winch; the pick-up waits until the winch
    // animation reaches its last frame.
    if (FirstBefehlTick(order)) {
        if (!AtPoint(*v, order) || p == nullptr || p->offMap != 0) {
            ClearBefehle(*v);
            return;
        }
        SetFahrzeugAnim(index, kAnimWinchUp);
        return;
    }
    if (!ShowsLastFrame(*v)) return;
    // A helicopter that already carries someone only finishes the winch and keeps its load.
    if (v->type == kTypF203B) {
        SetFahrzeugAnim(index, kAnimHeliStand);
        PopBefehl(*v);
        return;
    }
    if (p == nullptr || p->offMap != 0) {
        // Gone, or taken by someone else, while the winch was lowered.
        ClearBefehle(*v);
        return;
    }
    SwitchHeliType(index, *v, kTypF203B, kHelicopterAnimLanded);
    v->link = static_cast<std::uint16_t>(personIndex);
    p->offMap = 1;
    // The kind is read before ReleaseTreatingMedic runs, so the untie below follows the link as it
    // stood at pick-up.
    const PersonLinkKind kind = DecodePersonLink(p->link).kind;
    ReleaseTreatingMedic(personIndex);
    if (kind == PersonLinkKind::OnSonderObj || kind == PersonLinkKind::RevivedBy)
        UntieFromSonderObj(personIndex);
}

void RunFahrzeugBefehl79(std::int16_t index) {
    Fahrzeug* v = RunningFahrzeug(index);
    if (v == nullptr) return;
    Befehl& order = *v->orders;
    const std::int32_t a = order.aInt();
    const std::int32_t b = order.bInt();
    if (FirstBefehlTick(order)) {
        if (!AtPoint(*v, order)) {
            ClearBefehle(*v);
            return;
        }
        const FahrzeugTyp& typ = FahrzeugTypOf(*v);
        CollisionHit hit;
        // The set-down box, placed relative to the order's point, must be free on the helicopter
        // layer before the winch goes down.
        if (FindCollisionAt(0, v, &typ, static_cast<std::int16_t>(a + kSetDownBoxLeft),
                            static_cast<std::int16_t>(b + kSetDownBoxTop),
                            static_cast<std::int16_t>(a + kSetDownBoxRight),
                            static_cast<std::int16_t>(b + kSetDownBoxBottom), -1, kLayerHelicopter,
                            typ.terrainColumn, &hit) != 0) {
            ClearBefehle(*v);
            return;
        }
        SetFahrzeugAnim(index, kAnimWinchDown);
        return;
    }
    if (!ShowsLastFrame(*v)) return;
    // An F203 carries nobody. This branch also ends the order after the switch below, which
    // restarts the winch without popping the order.
    if (v->type == kTypF203) {
        SetFahrzeugAnim(index, kAnimHeliStand);
        PopBefehl(*v);
        return;
    }
    const std::uint16_t carried = v->link;
    // The order stays queued: the winch animation runs again, and since the type is now F203, the
    // branch above ends it.
    SwitchHeliType(index, *v, kTypF203, kAnimWinchDown);
    v->link = kNoLink;
    Person* p = carried != kNoLink ? UsedPersonAt(carried) : nullptr;
    if (p == nullptr) return;  // nobody aboard: the winch comes up empty
    p->offMap = 0;
    p->x = static_cast<float>(a) + kSetDownDx;
    p->y = static_cast<float>(b) + kSetDownDy;
    UpdatePersonDrawPos(*p);
    PlacePersonFree(static_cast<std::int16_t>(carried), kSetDownFacing, 0, kSetDownMask,
                    kOwnTypeClass);
    AddPersonSonderObj(carried);
}

}  // namespace kv
