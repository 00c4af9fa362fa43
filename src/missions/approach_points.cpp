/*
 * Builds the goal lists that a goals order uses to send a unit to a special object, and gives the
 * selected crane that order. A vehicle's points always come from PickUpGoals for the F110 type,
 * while a person's come from SonderObjApproachPoint with its own type's extent. ReleaseSpotGoals
 * picks the release spots by facing. SendCraneToObject gives the goals order first and queues the
 * take-up behind it.
 */
#include "missions/approach_points.h"

#include <array>
#include <optional>

#include "core/mission_state.h"
#include "mission/input/click_orders.h"
#include "movement/befehl_opcodes.h"
#include "persons/personen.h"
#include "persons/sonder_obj_actions.h"
#include "vehicles/carry_befehle.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// The sides in the list's order: below, right, above, left of the object.
constexpr std::array<std::uint8_t, 4> kSides = {7, 3, 1, 9};
// A person at each side turns toward the object.
constexpr std::array<std::uint8_t, 4> kPersonFacings = {1, 9, 7, 3};

GoalPoint Goal(const PickUpPoint& p, std::uint8_t facing) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), facing, 0};
}

}  // namespace

// Objects are lifted by the crane, so every vehicle is sent to its points.
GoalList ApproachPoints(std::int16_t slot, const Fahrzeug&) {
    return PickUpGoals(kTypF110, PickUpSonderObj(slot));
}

GoalList ApproachPoints(std::int16_t slot, const Person& acting) {
    const PersonTyp& t = PersonTypOf(acting);
    GoalList goals;
    // Sides and facings share an index, so side 7 (below) pairs with facing 1. A side with no
    // point is skipped, so the list can hold fewer than four goals.
    for (std::size_t i = 0; i < kSides.size(); ++i)
        if (const std::optional<PickUpPoint> p =
                SonderObjApproachPoint(slot, t.extent[2], t.extent[3], kSides[i]))
            goals.push_back(Goal(*p, kPersonFacings[i]));
    return goals;
}

GoalList ReleaseSpotGoals(std::int16_t slot, std::initializer_list<std::uint8_t> facings) {
    GoalList goals;
    // The outer loop runs over the facings given, which keeps their order; each release spot with
    // that facing adds one goal.
    for (const std::uint8_t facing : facings)
        for (const SonderObjSpot& spot : kReleaseSpots) {
            if (spot.facing != facing) continue;
            if (const std::optional<PixelPos> p = SonderObjSpotPoint(slot, spot))
                goals.push_back({static_cast<float>(p->x), static_cast<float>(p->y), facing, 0});
        }
    return goals;
}

std::uint8_t SendCraneToObject(std::int16_t slot, std::int32_t phrase) {
    Fahrzeug* v = UsedFahrzeugAt(SelectedIndex);
    const SonderObj* o = SonderObjAt(slot);
    if (v == nullptr || o == nullptr) return 0;
    // The take-up is queued behind the goals order, so the crane lifts only once it stands at a
    // point. When either the vehicle or the object is missing, 0 is returned before any order is
    // given.
    GiveOrder(*v, FahrzeugTypOf(*v), kOpGoals, phrase, ApproachPoints(slot, *v));
    ThenOrder(*v, kOpTakeUpObject, slot, o->type);
    return 1;
}

}  // namespace kv
