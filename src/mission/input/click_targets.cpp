/*
 * Helpers for click handling: they look up a person's house or ladder vehicle (0xFFFF stands for
 * none), test whether the ladder is raised, queue a carrier's pick-up route before a follow-up
 * order, and map the mouse's height over a house front to a cannon storey.
 */
#include "mission/input/click_targets.h"

#include <utility>

#include "mission/input/click_orders.h"
#include "movement/befehl_opcodes.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"

namespace kv {

const House* HouseOf(const Person& p) {
    return p.house == 0xFFFF ? nullptr : PlacedHouse(p.house);
}

Fahrzeug* BasketLadder(const Person& p) {
    Fahrzeug* v = UsedFahrzeugAt(p.basketVehicle == 0xFFFF ? -1 : p.basketVehicle);
    return v != nullptr && v->type == kTypF106 && v->kanzel != nullptr ? v : nullptr;
}

bool LadderSetUp(const Fahrzeug& v) {
    return v.type == kTypF106 && v.kanzel != nullptr && (v.anim == 3 || v.anim == 13);
}

// With no pick-up goals nothing is ordered; otherwise the goals replace the queue and the given
// order follows them.
void SendCarrier(Fahrzeug& carrier, PickUpThing thing, std::uint8_t opcode, std::int32_t a,
                 std::int32_t b) {
    GoalList goals = PickUpGoals(carrier.type, thing);
    if (goals.empty()) return;
    GiveOrder(carrier, FahrzeugTypOf(carrier), kOpGoals, kPhraseUnderstood, std::move(goals));
    ThenOrder(carrier, opcode, a, b);
}

// For a three-storey house, a mouse 70 px above the front line gives 70/31 = 2, the top storey;
// 100 px gives 3, which is past floors - 1, so -1.
int CannonStoreyAt(const House& h, const HouseTyp& t, int mouseWorldY) {
    constexpr int kStoreyHeight = 31;
    const int frontLine = (h.y + t.extentJ) * kCellHeight;
    // Truncated towards zero, so the first 30 px below the line still count as storey 0.
    const int k = (frontLine - mouseWorldY) / kStoreyHeight;
    return k < 0 || k > t.floors - 1 ? -1 : k;
}

}  // namespace kv
