/*
 * Keeps each unit's orders as a singly linked list headed by unit.orders, with every node
 * allocated here and freed when it leaves the queue. The builders fill an order's arguments
 * according to the opcode's form, the Append functions link it at the tail, and the Push functions
 * link it at the head and reset the unit's shortcut and step fields. PopBefehl unlinks the head,
 * runs the cleanup for its opcode, deletes it and resets the move target; the Drop functions and
 * ClearBefehle are built on it. SetBefehl replaces the whole queue with one order, restores a
 * standing pose where allowed, and may play a voice line.
 */
#include "movement/befehl_queue.h"

#include <utility>

#include "core/befehl_callbacks.h"
#include "core/mission_state.h"
#include "core/unit_views.h"
#include "media/sound_slots.h"
#include "media/speech.h"
#include "movement/befehl_opcodes.h"
#include "movement/collision.h"
#include "movement/path_search.h"
#include "movement/route.h"
#include "movement/stepping.h"
#include "persons/person.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "vehicles/boat_befehle.h"
#include "vehicles/fahrzeuge.h"
#include "vehicles/install_befehle.h"
#include "world/wasser_strahl.h"

namespace kv {

// Set to 1 by RunBefehl10 and back to 0 by ResetBefehlQueue; nothing else in this file writes it.
std::uint8_t ClearBefehleSignal = 0;

namespace {

// Allocates with new and fills only the header fields, leaving a..d to the caller; once linked,
// the queue owns the node and PopBefehl, DiscardBefehle or FreeBefehleUntil delete it.
Befehl* NewBefehl(std::uint8_t opcode, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    auto* order = new Befehl;
    order->opcode = opcode;
    order->e = e;
    order->flags = flags;
    order->extra = extra;
    return order;
}

// The arguments stored as given: a float keeps its bits, an integer its value.
template <class AB, class CD>
Befehl* BuildTypedBefehl(std::uint8_t opcode, AB a, AB b, CD c, CD d, std::uint32_t e,
                         std::uint8_t flags, std::int8_t extra) {
    Befehl* order = NewBefehl(opcode, e, flags, extra);
    order->setA(a);
    order->setB(b);
    order->setC(c);
    order->setD(d);
    return order;
}

// Converts the integer arguments by the opcode's form.
Befehl* BuildBefehl(std::uint8_t opcode, std::int32_t a, std::int32_t b, std::int32_t c,
                    std::int32_t d, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    const auto f = [](std::int32_t v) { return static_cast<float>(v); };
    // Move and Route forms turn all four arguments into floats, while Turn converts only a and b
    // and keeps c and d as integers. Raw, or a form this switch does not list, stores all four
    // integers unchanged. For a Route order with a=120 and b=45, finalX and finalY become 120.0f
    // and 45.0f, so the route's end starts out equal to its first point.
    switch (BefehlOpcode(opcode).form) {
        case BefehlForm::Move:
            return BuildTypedBefehl(opcode, f(a), f(b), f(c), f(d), e, flags, extra);
        case BefehlForm::Route: {
            Befehl* order = BuildTypedBefehl(opcode, f(a), f(b), f(c), f(d), e, flags, extra);
            order->finalX = f(a);
            order->finalY = f(b);
            return order;
        }
        case BefehlForm::Turn:
            return BuildTypedBefehl(opcode, f(a), f(b), c, d, e, flags, extra);
        case BefehlForm::Raw:
            break;
    }
    return BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra);
}

// Only b, c and d are set, and b holds the goal count.
Befehl* BuildListBefehl(std::uint8_t opcode, GoalList goals, std::int32_t c, std::int32_t d,
                        std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    Befehl* order = NewBefehl(opcode, e, flags, extra);
    // The count is read before the move on the next lines, since moving goals away leaves the
    // parameter empty.
    order->b = static_cast<std::uint32_t>(goals.size());
    order->setC(c);
    order->setD(d);
    order->goals = std::move(goals);
    return order;
}

Befehl* BuildRouteBefehl(std::uint8_t opcode, float a, float b, float c, float d, std::uint32_t e,
                         std::uint8_t flags, std::int8_t extra, float finalX, float finalY) {
    Befehl* order = BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra);
    order->finalX = finalX;
    order->finalY = finalY;
    return order;
}

// Only an order that lands in an empty queue becomes the head at once, so only then does a move
// order reset the move target. Appending to a non-empty queue leaves the shortcuts and step marker
// alone.
void LinkAtTail(UnitHead& unit, Befehl* order) {
    if (unit.orders == nullptr) {
        unit.orders = order;
        if (order->opcode == kOpMove) ResetMoveTarget(unit);
        return;
    }
    Befehl* tail = unit.orders;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = order;
}

// Unlike LinkAtTail, this never resets the move target, even when the order is a move that becomes
// the head.
void LinkStoredAtTail(UnitHead& unit, Befehl* order) {
    Befehl** at = &unit.orders;
    while (*at != nullptr) at = &(*at)->next;
    *at = order;
}

// The new head changes what the unit is doing now, so the shortcuts and step marker cached for the
// old head are dropped.
void LinkAtHead(UnitHead& unit, Befehl* order) {
    if (order->opcode == kOpMove) ResetMoveTarget(unit);
    order->next = unit.orders;
    unit.orders = order;
    unit.shortcutFirst = nullptr;
    unit.shortcutLast = nullptr;
    unit.stepMarker = kNoBackOff;
}

// A door double goes with its order, unless its slot has been taken over since.
void DeleteDoorDouble(const Befehl& order, std::int32_t index) {
    // The person is deleted only while its doorOrder still points at this very order. If the index
    // has been reused by another person, that person stays.
    if (const Person* d = UsedPersonAt(index); d != nullptr && d->doorOrder == &order)
        DeletePerson(index);
}

// The vehicle's index; -1 for a head outside the vehicle array.
std::int16_t FahrzeugIndexOf(const UnitHead& unit) {
    // Linear search by address over the vehicle array.
    for (std::int16_t i = 0; i < FahrzeugUnits.count; ++i)
        if (FahrzeugUnits.at(i) == &unit) return i;
    return -1;
}

// The clean-up of an order that has already left the queue.
void CleanUpBefehl(UnitHead& unit, const Befehl& order) {
    // Runs after the order has been unlinked and before it is deleted, so it may read every field
    // of the order but must not touch the queue through it.
    switch (order.opcode) {
        case 69:
            ReleasePontonPassage(unit, order.aInt());
            break;
        case 167:
        case 173:
            unit.present = 1;
            break;
        case 169:
            DeleteDoorDouble(order, order.dInt());
            break;
        case 170:
            DeleteDoorDouble(order, LowHalf(order.c));
            DeleteDoorDouble(order, HighHalf(order.c));
            break;
        case 176:
        case 183:
        case 195:
        case 216:
            StopSound(unit.sound);
            unit.sound = -1;
            break;
        case 179: {
            if ((order.flags & kBefehlObjectTaken) != 0) {
                // Turns the unit by 6 direction steps, wrapping modulo kDirectionCount.
                unit.direction = static_cast<std::int8_t>((unit.direction + 6) % kDirectionCount);
                if (const UnitTypHead* typ = PersonTypRecord(unit.type))
                    SetMoverAction(unit, *typ, 0);
            } else {
                if (unit.type == 14) {
                    unit.type = 1;
                    if (unit.selected != 0 && SelectionMode == 1014) SelectionMode = 1001;
                }
                unit.link = kNoLink;
            }
            break;
        }
        case 57:
        case 58:
        case 59:
        case 60:
        case 62:
            // Only a head found in the vehicle array gets the install cleanup; a person head with
            // these opcodes is skipped.
            if (const std::int16_t vehicle = FahrzeugIndexOf(unit); vehicle >= 0)
                CleanUpInstallBefehl(vehicle, order);
            break;
        case 202:
            // Only a plain index names the patient here.
            if (UnitHead* patient = PersonUnits.at(unit.link)) patient->link = 0x2000;
            unit.link = kNoLink;
            break;
        default:
            break;  // the owned lists go with the order
    }
}

// Each pointer is freed only if set and then nulled, so calling this twice is harmless.
void ForgetPlanning(UnitHead& unit) {
    if (unit.pathSearch != nullptr) FreePathSearch(unit);
    unit.pathSearch = nullptr;
    if (unit.contour != nullptr) FreeContourRecord(unit);
    unit.contour = nullptr;
    if (unit.route != nullptr) FreeRoute(unit.route);
    unit.route = nullptr;
}

// Cut to a whole pixel as a signed 16-bit value.
float WholePixel(float v) {
    // Truncates toward zero and then narrows to 16 bits: 12.7 gives 12, -3.9 gives -3, and 40000.0
    // wraps to -25536.
    return static_cast<float>(static_cast<std::int16_t>(static_cast<std::int32_t>(v)));
}

}  // namespace

void AppendBefehl(UnitHead& unit, std::uint8_t opcode, std::int32_t a, std::int32_t b,
                  std::int32_t c, std::int32_t d, std::uint32_t e, std::uint8_t flags,
                  std::int8_t extra) {
    LinkAtTail(unit, BuildBefehl(opcode, a, b, c, d, e, flags, extra));
}

void AppendBefehl(UnitHead& unit, std::uint8_t opcode, GoalList goals, std::int32_t c,
                  std::int32_t d, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtTail(unit, BuildListBefehl(opcode, std::move(goals), c, d, e, flags, extra));
}

// The order is taken by value, and its next pointer is cleared so the copy does not drag a foreign
// chain into this queue.
void AppendBefehl(UnitHead& unit, Befehl order) {
    order.next = nullptr;
    LinkStoredAtTail(unit, new Befehl(std::move(order)));
}

void AppendMoveBefehl(UnitHead& unit, std::uint8_t opcode, float a, float b, float c, float d,
                      std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtTail(unit, BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra));
}

void AppendTurnBefehl(UnitHead& unit, std::uint8_t opcode, float a, float b, std::int32_t c,
                      std::int32_t d, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtTail(unit, BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra));
}

void AppendBefehl54(UnitHead& unit, std::uint8_t opcode, float a, float b, float c, float d,
                    std::uint32_t e, std::uint8_t flags, std::int8_t extra, float finalX,
                    float finalY) {
    LinkAtTail(unit, BuildRouteBefehl(opcode, a, b, c, d, e, flags, extra, finalX, finalY));
}

void PushBefehl(UnitHead& unit, std::uint8_t opcode, std::int32_t a, std::int32_t b, std::int32_t c,
                std::int32_t d, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtHead(unit, BuildBefehl(opcode, a, b, c, d, e, flags, extra));
}

void PushBefehl(UnitHead& unit, std::uint8_t opcode, GoalList goals, std::int32_t c, std::int32_t d,
                std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtHead(unit, BuildListBefehl(opcode, std::move(goals), c, d, e, flags, extra));
}

void PushMoveBefehl(UnitHead& unit, std::uint8_t opcode, float a, float b, float c, float d,
                    std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtHead(unit, BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra));
}

void PushTurnBefehl(UnitHead& unit, std::uint8_t opcode, float a, float b, std::int32_t c,
                    std::int32_t d, std::uint32_t e, std::uint8_t flags, std::int8_t extra) {
    LinkAtHead(unit, BuildTypedBefehl(opcode, a, b, c, d, e, flags, extra));
}

void PushBefehl54(UnitHead& unit, std::uint8_t opcode, float a, float b, float c, float d,
                  std::uint32_t e, std::uint8_t flags, std::int8_t extra, float finalX,
                  float finalY) {
    LinkAtHead(unit, BuildRouteBefehl(opcode, a, b, c, d, e, flags, extra, finalX, finalY));
}

namespace {

// Steps 1-3 of SetBefehl: the old queue goes, the unit stands again where it may.
void PrepareForNewBefehl(UnitHead& unit, const UnitTypHead& type) {
    // The old queue is cleared first, running each order's cleanup and snapping the position,
    // before any pose is changed.
    ClearBefehle(unit);
    if (type.unitClass == kPlayerVehicleUnitClass) {
        // Set-up ladders, a landed helicopter, a laid pontoon layer and a set-up crane keep
        // their pose.
        const int t = unit.type;
        const int anim = unit.anim;
        // anim == 0 already counts as standing, so it needs no reset.
        const bool keep = t == 5 || (t == 19 && anim == 3) || (t == 11 && anim == 4) ||
                          (t == 20 && (anim == 2 || anim == 3)) || anim == 0;
        if (!keep) SetMoverAction(unit, type, 0);
        SetFahrzeugPushedObject(unit, 0xFFFF);
    } else if (type.unitClass == kPersonUnitClass) {
        // A person in distress keeps his animation.
        if ((unit.controlFlags & kPersonInDistress) == 0 && unit.anim != 0)
            SetMoverAction(unit, type, 0);
    }
}

// Steps 5-8.
void FinishSetBefehl(UnitHead& unit, const UnitTypHead& type, std::uint8_t opcode,
                     std::int32_t voice) {
    // Runs after the new order is linked, so the reset applies to that order as the head.
    ResetMoveTarget(unit);
    // The water jet is stopped only for these four opcodes, and only for a head found in the
    // vehicle array.
    if (type.unitClass == kPlayerVehicleUnitClass &&
        (opcode == 0 || opcode == 2 || opcode == 54 || opcode == 67))
        if (const std::int16_t vehicle = FahrzeugIndexOf(unit); vehicle >= 0)
            StopWasserStrahl(vehicle, 0);
    // moveByte is cleared here as well as the step marker.
    unit.stepMarker = kNoBackOff;
    unit.moveByte = 0;
    // RunBefehlCallback sets UnitSpeech to 0 while a callback runs, so orders set from there stay
    // silent.
    if (voice != -1 && UnitSpeech == 1) PlaySpeech(voice, type.speaker);
}

}  // namespace

void SetBefehl(UnitHead& unit, const UnitTypHead& type, std::uint8_t opcode, std::int32_t voice,
               std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::uint32_t e) {
    PrepareForNewBefehl(unit, type);
    AppendBefehl(unit, opcode, a, b, c, d, e, 0, -1);
    FinishSetBefehl(unit, type, opcode, voice);
}

void SetBefehl(UnitHead& unit, const UnitTypHead& type, std::uint8_t opcode, std::int32_t voice,
               GoalList goals, std::int32_t c, std::int32_t d, std::uint32_t e) {
    PrepareForNewBefehl(unit, type);
    AppendBefehl(unit, opcode, std::move(goals), c, d, e, 0, -1);
    FinishSetBefehl(unit, type, opcode, voice);
}

// next is cleared before the cleanup so the removed node no longer reaches the rest of the queue.
// On an empty queue only the resets below run.
void PopBefehl(UnitHead& unit) {
    if (Befehl* head = unit.orders) {
        unit.orders = head->next;
        head->next = nullptr;
        CleanUpBefehl(unit, *head);
        delete head;
    }
    ResetMoveTarget(unit);
    unit.stepMarker = kNoBackOff;
    unit.shortcutFirst = nullptr;
    unit.shortcutLast = nullptr;
}

void ClearBefehle(UnitHead& unit) {
    // An empty queue still gets the move target and step fields reset.
    do {
        PopBefehl(unit);
    } while (unit.orders != nullptr);
    ForgetPlanning(unit);
    // Every mover flag except bit 16 is cleared.
    unit.moverFlags &= 16;
    // The unit stops on a whole pixel.
    unit.x = WholePixel(unit.x);
    unit.y = WholePixel(unit.y);
}

// Unlike ClearBefehle, the orders are deleted without CleanUpBefehl, the move target is not reset,
// and the position is not snapped.
void DiscardBefehle(UnitHead& unit) {
    Befehl* order = unit.orders;
    unit.orders = nullptr;
    while (order != nullptr) {
        Befehl* next = order->next;
        delete order;
        order = next;
    }
    unit.shortcutFirst = nullptr;
    unit.shortcutLast = nullptr;
    ForgetPlanning(unit);
}

// Pops leading follow orders and leading opcodes marked dropWhenDone that carry kBefehlDone,
// stopping at the first order that is neither.
void DropDoneMoveBefehle(UnitHead& unit) {
    while (const Befehl* head = unit.orders) {
        const bool doneWaypoint =
            BefehlOpcode(head->opcode).dropWhenDone && (head->flags & kBefehlDone) != 0;
        if (!doneWaypoint && head->opcode != kOpFollow) break;
        PopBefehl(unit);
    }
}

// Leading follow orders are popped. A flagged route leg is popped only when a move order follows
// it; otherwise its flag is cleared and it stays as the head. For the queue [follow, flagged leg,
// non-move], the follow order goes and the leg stays with its flag cleared.
void DropDoneRouteBefehle(UnitHead& unit) {
    while (Befehl* head = unit.orders) {
        if (head->opcode == kOpFollow) {
            PopBefehl(unit);
            continue;
        }
        if (!BefehlOpcode(head->opcode).routeLeg || (head->flags & kBefehlRouteLeg) == 0) break;
        if (head->next != nullptr && head->next->opcode == kOpMove) {
            PopBefehl(unit);
            continue;
        }
        head->flags &= static_cast<std::uint8_t>(~kBefehlRouteLeg);
        break;
    }
}

void DropMoveBefehle(UnitHead& unit) {
    while (unit.orders != nullptr && BefehlOpcode(unit.orders->opcode).movement) PopBefehl(unit);
}

// Deletes the nodes strictly between from and to and relinks from to to; from itself stays. If to
// is not further down the chain, every node after from goes. No cleanup runs on the deleted nodes.
void FreeBefehleUntil(Befehl* from, Befehl* to) {
    if (from == nullptr) return;
    while (from->next != nullptr && from->next != to) {
        Befehl* cut = from->next;
        from->next = cut->next;
        delete cut;
    }
}

void RunBefehlCallback(UnitHead& unit, std::int32_t index) {
    Befehl* head = unit.orders;
    if (head == nullptr) return;
    // A follow order second in the queue names the callback by its b and its parameter by the high
    // half of its c. The head is left untouched in that case.
    if (head->next != nullptr && head->next->opcode == kOpFollow) {
        const std::int32_t slot = head->next->bInt();
        const std::int32_t parameter = HighHalf(head->next->c);
        const BefehlCallback callback = CallbackAt(slot);
        if (callback == nullptr) return;
        // Units answer no orders that a callback gives.
        const std::uint8_t speech = UnitSpeech;
        UnitSpeech = 0;
        callback(index, parameter);
        // The saved value is restored whatever the callback set.
        UnitSpeech = speech;
        return;
    }
    // Without a follow order, a place head becomes a plain move to its own a and b, with its other
    // fields cleared.
    if (head->opcode == kOpPlace) {
        head->opcode = kOpMove;
        head->c = 0;
        head->d = 0;
        head->e = 0;
        head->flags = 0;
    }
}

// -1 stands for an empty queue.
int HeadBefehlOpcode(const UnitHead& unit) {
    return unit.orders != nullptr ? unit.orders->opcode : -1;
}

void RunBefehl10(UnitHead& unit) {
    ClearBefehle(unit);
    ClearBefehleSignal = 1;
}

void ResetBefehlQueue() {
    ClearBefehleSignal = 0;
}

}  // namespace kv
