/*
 * Sends a person who is in a house out by its door toward a street point. An unused index, a
 * person in no house, or one following a trail is refused.
 */
#include "missions/out_of_house.h"

#include "core/unit_head.h"
#include "persons/person_houses.h"
#include "persons/person_lead.h"
#include "persons/personen.h"

namespace kv {

bool WalkOutOfHouseTo(std::int16_t index, int x, int y) {
    const Person* p = UsedPersonAt(index);
    if (p == nullptr || p->house == kNoLink || FollowTrailRedirect(*p).follows) return false;
    RoutePersonThroughHouseDoor(index, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return true;
}

}  // namespace kv
