/*
 * Carries persons between a house's upper storeys and the ground by the window orders. EnterKanzel
 * and order 182 move a person into and out of a ladder vehicle's basket, keeping the basket's head
 * count and the selection in step. Order 187, run by the catcher, queues a move, turn, climb-out
 * and fall on each idle controller person at the flagged windows of one column. Orders 188 and 189
 * then run those steps: the climb out sets the height, and the fall lowers it tick by tick until
 * the person lands, caught or injured. A handler pops its order only once its step is done.
 */
#include "persons/person_windows.h"

#include <cstdlib>

#include "core/mission_state.h"
#include "core/random.h"
#include "media/sound_slots.h"
#include "media/sound_table.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/stepping.h"
#include "persons/person_houses.h"
#include "persons/person_injury.h"
#include "persons/person_lead.h"
#include "persons/personen.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"

namespace kv {

namespace {

constexpr std::uint16_t kNoHouse = 0xFFFF;
constexpr std::uint16_t kNoVehicle = 0xFFFF;
constexpr std::uint16_t kSelectedPersonMode = 1000;
constexpr std::int32_t kNoVoice = -1;
constexpr std::int8_t kLadderTyp = 5;
constexpr std::int8_t kCatcherTyp = 6;
// The ladder vehicle's animations while its ladder is set up.
constexpr std::int8_t kLadderUp = 3;
constexpr std::int8_t kLadderUpTurned = 13;
constexpr std::uint8_t kAnimClimbing = 3;

// Heights above the ground: a window of storey s, and the basket beside it.
constexpr float WindowHeight(int storey) {
    // Storey 2 gives 31*2+10 = 72; the basket beside it, below, gives 100.
    return static_cast<float>(31 * storey + 10);
}
constexpr float BasketHeight(int storey) {
    return static_cast<float>(31 * storey + 38);
}

// Where a called person climbs out, from the catch point.
constexpr int kWindowDx = 11;
constexpr int kWindowDy = -25;
constexpr std::uint8_t kWindowFacing = 7;
// Climbing out: down to the facade's foot, or off a raised spot.
constexpr float kWindowDrop = 41.0f;
constexpr float kRaisedDrop = 39.0f;

// Falling: 4 px a tick down to the landing height, drifting 2 px left a tick until 12 px.
constexpr float kLandingHeight = 22.0f;
constexpr float kFallStep = 4.0f;
constexpr std::int32_t kDriftStep = 2;
constexpr std::int32_t kDriftMax = 12;
constexpr float kLandDx = 1.0f;
constexpr float kLandDy = -16.0f;
// A landing closer than this to the catching team on both axes is caught.
constexpr int kCatchReach = 9;
constexpr int kWalkOffSpread = 50;
constexpr int kWalkOffDy = 51;

// Truncates toward zero, so -0.5 becomes 0 and 8.9 becomes 8.
int Trunc(float v) {
    return static_cast<int>(v);
}

// An exact float comparison: a fractional position fails, unlike PersonStandsAt, which truncates.
bool StandsExactly(const Person& p, std::int32_t x, std::int32_t y) {
    return p.x == static_cast<float>(x) && p.y == static_cast<float>(y);
}

// The ladder vehicle of a basket order, with its basket; null for any other index.
Fahrzeug* LadderFahrzeug(std::int32_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    // Null unless the slot holds the ladder type and that vehicle has a basket state.
    return v != nullptr && v->type == kLadderTyp && v->kanzel != nullptr ? v : nullptr;
}

// Into the basket beside the window: the height of the storey it left, then on the ground's
// storey.
void LiftOffStorey(Person& p, const Fahrzeug& v, float dx) {
    // The height is read from the storey before the storey is set to 0; the other way round, every
    // person would get BasketHeight(0) = 38.
    p.x += dx;
    p.height = BasketHeight(p.storey);
    p.y = v.y + 3;
    p.house = kNoHouse;
    p.storey = 0;
}

}  // namespace

void BoardBasket(Person& p, std::int32_t vehicle, KanzelState& k) {
    p.basketVehicle = static_cast<std::uint16_t>(vehicle);
    if (k.persons < 255) ++k.persons;
}

void PassSelection(Person& p, std::int16_t index, Fahrzeug& v, std::int32_t vehicle) {
    // Acts only while the selection names this person, as mode 1000 + its type and its index; the
    // vehicle then holds it by type and vehicle index.
    if (SelectionMode != kSelectedPersonMode + p.type ||
        SelectedIndex != static_cast<std::uint16_t>(index))
        return;
    SelectionMode = static_cast<std::uint16_t>(v.type);
    SelectedIndex = static_cast<std::uint16_t>(vehicle);
    p.selected = 0;
    v.selected = 1;
}

void EnterKanzel(std::int16_t index) {
    Person* person = RunningPerson(index);
    if (person == nullptr) return;
    Person& p = *person;
    const Befehl& order = *p.orders;
    const std::int32_t vehicle = order.cInt();
    Fahrzeug* v = LadderFahrzeug(vehicle);
    // Any mismatch drops the whole queue instead of waiting.
    if (v == nullptr || !StandsExactly(p, order.aInt(), order.bInt()) ||
        v->kanzel->column != order.d || v->kanzel->position != order.e ||
        (v->anim != kLadderUp && v->anim != kLadderUpTurned)) {
        ClearBefehle(p);
        return;
    }
    KanzelState& k = *v->kanzel;
    Person* leader = LeaderOf(p);
    if (p.house == kNoHouse) {
        // Returns with the order still at the head until the basket is lowered.
        if (k.down == 0) return;
        // y and height both grow by 8, so y minus height stays where it was.
        p.x -= 6;
        p.y += 8;
        p.height += 8;
        BoardBasket(p, vehicle, k);
    } else if (leader == nullptr) {
        if (k.down != 0) return;
        BoardBasket(p, vehicle, k);
        // Controller or script-marked persons leave the storey's count alone.
        if ((p.controlFlags & (kPersonController | kPersonScriptMarked)) == 0)
            LowerFloorCount(p.house, p.storey);
        LiftOffStorey(p, *v, 2);
        PassSelection(p, index, *v, vehicle);
    } else {
        if (leader->house == kNoHouse || k.down != 0) return;
        BoardBasket(p, vehicle, k);
        if ((p.controlFlags & kPersonScriptMarked) == 0) LowerFloorCount(p.house, p.storey);
        // Person and leader end 21 px apart: from x 100 the person goes to 110 and the leader to
        // 110 - 11 = 99.
        LiftOffStorey(p, *v, 10);
        BoardBasket(*leader, vehicle, k);
        leader->x = p.x;
        LiftOffStorey(*leader, *v, -11);
        UpdatePersonDrawPos(*leader);
        PassSelection(p, index, *v, vehicle);
        // The release gives the led person a wait, which the pop below ends.
        ReleaseLedPerson(index, static_cast<std::int16_t>(p.link), 0);
    }
    UpdatePersonDrawPos(p);
    // Reached only after a successful boarding; the early returns keep the order.
    PopBefehl(p);
}

void RunPersonBefehl182(std::int16_t index) {
    Person* person = RunningPerson(index);
    if (person == nullptr) return;
    Person& p = *person;
    // Takes the person down to the ground point: y 200 with height 38 becomes y 162, height 0.
    if (p.height > 0) {
        p.y -= p.height;
        p.height = 0;
    }
    p.direction = 3;
    // Mask 3 lets the push move only toward +x and +y.
    PushPersonFree(index, 3);
    if (Fahrzeug* v = UsedFahrzeugAt(p.basketVehicle); v != nullptr && v->kanzel != nullptr) {
        // The count never drops below 0.
        if (v->kanzel->persons > 0) --v->kanzel->persons;
    }
    p.basketVehicle = kNoVehicle;
    PopBefehl(p);
}

void RunPersonBefehl187(std::int16_t index) {
    Person* caller = RunningPerson(index);
    if (caller == nullptr) return;
    const Befehl& order = *caller->orders;
    const std::int32_t house = order.cInt();
    const std::int32_t column = order.dInt();
    const House* h = PlacedHouse(house);
    // An invalid house or column returns without popping, so the order stays as it is.
    if (h == nullptr || column < 0 || column >= kHouseGridI) return;
    const HouseTyp& t = HouseTypOf(*h);
    const std::int32_t x = order.aInt() + kWindowDx;
    const std::int32_t y = order.bInt() + kWindowDy;
    // The facade grid has rows for the first eight storeys only.
    for (int s = 2; s < t.floors && s < kHouseGridJ; ++s) {
        if (t.facadeFlags[static_cast<std::size_t>(column)][static_cast<std::size_t>(s)] == 0)
            continue;
        for (Person& q : Personen) {
            // Only idle persons are called: controller-flagged, not led, in this house on this
            // storey, with no orders, so a person already called is skipped on later ticks.
            if (q.type == -1 || (q.controlFlags & kPersonController) == 0 ||
                (q.moverFlags & kMoverLed) != 0 || q.house != static_cast<std::uint16_t>(house) ||
                q.storey != s || q.orders != nullptr)
                continue;
            SetBefehl(q, PersonTypOf(q), kOpMove, kNoVoice, x, y, 0, 0, 0);
            AppendBefehl(q, kOpTurn, x, y, kWindowFacing, 0, 0);
            AppendBefehl(q, kOpClimbOut, x, y, 0, 0, 0);
            // The caller's index goes in as a, which the fall reads as the catcher; c starts at 0
            // drift.
            AppendBefehl(q, kOpFall, index, 0, 0, 0, 0);
        }
    }
}

void RunPersonBefehl188(std::int16_t index) {
    Person* person = RunningPerson(index);
    if (person == nullptr) return;
    Person& p = *person;
    const Befehl& order = *p.orders;
    if (!StandsExactly(p, order.aInt(), order.bInt())) {
        ClearBefehle(p);
        return;
    }
    // A c other than 0 or 1 moves nothing and only sets the animation.
    if (order.cInt() == 1) {
        p.y += kRaisedDrop;
        p.height += kRaisedDrop;
    } else if (order.cInt() == 0) {
        p.y += kWindowDrop;
        // The height comes from the storey before it is cleared: storey 3 gives 103.
        p.height = WindowHeight(p.storey);
        p.storey = 0;
        p.house = kNoHouse;
    }
    // The climbing picture goes on from the frame the person shows.
    p.anim = static_cast<std::int8_t>(kAnimClimbing);
    PopBefehl(p);
}

void FallFromStorey(std::int16_t index) {
    Person* person = RunningPerson(index);
    if (person == nullptr) return;
    Person& p = *person;
    Befehl& order = *p.orders;
    // From height 72 it takes 13 ticks of 4 px to reach 20; the drift stops after 6 ticks at 12
    // px.
    if (p.height > kLandingHeight) {
        p.height -= kFallStep;
        if (order.cInt() < kDriftMax) {
            order.setC(order.cInt() + kDriftStep);
            p.x -= static_cast<float>(kDriftStep);
        }
    }
    if (p.height > kLandingHeight) return;
    // The landing puts the height to 0 and shifts the person 1 right and 16 up.
    p.height = 0;
    p.x += kLandDx;
    p.y += kLandDy;
    const Person* catcher = UsedPersonAt(order.aInt());
    // Both axes must be within 8 px after truncation: an offset of 8 is caught, one of 9 is not.
    if (catcher != nullptr && catcher->type == kCatcherTyp &&
        std::abs(Trunc(p.x) - Trunc(catcher->x)) < kCatchReach &&
        std::abs(Trunc(p.y) - Trunc(catcher->y)) < kCatchReach) {
        PushPersonFree(index, kPushEverywhere);
        PlaySoundFx(kSoundJumpSheet, kOwnerPerson, index, 0, 0, 0, kSoundDepth);
        // The walk-off target lies 0 to 49 px to the right and 51 to 100 px down from the landing
        // point.
        const int r1 = Rand() % kWalkOffSpread;
        const int r2 = Rand() % kWalkOffSpread;
        SetBefehl(p, PersonTypOf(p), kOpMove, kNoVoice, Trunc(p.x) + r1,
                  Trunc(p.y) + kWalkOffDy + r2, 0, 0, 0);
        return;
    }
    // An uncaught landing ends the fall and injures the person, passing kFullEnergy to the injury.
    PopBefehl(p);
    InjurePerson(index, kFullEnergy, kPushEverywhere, 0);
}

}  // namespace kv
