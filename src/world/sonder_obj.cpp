/*
 * Keeps the pool of special objects: a global type table and a global slot array, both sized by
 * AllocSonderObj from counts the mission sets just before. Slots below FixedSonderObjCount belong
 * to the mission, and FindFreeSonderObj hands out the ones above it for placed or thrown objects.
 * A slot with type -1 is free. Each slot owns a singly linked command list through unique_ptr,
 * which callers append to, push onto, pop from, replace or drop. Dropping ends an explosion at the
 * list head. Creating and freeing a slot keep BurningSonderObjCount and the animation-object
 * accounting in step, and PlaceOf is published through SonderObjPlaces.
 */
#include "world/sonder_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/fatal_error.h"
#include "core/fire_counts.h"
#include "core/mission_hooks.h"
#include "core/unit_views.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "world/explosions.h"
#include "world/geometry.h"
#include "world/materials.h"
#include "world/sonder_obj_sets.h"

namespace kv {

std::vector<SonderObjTyp> SonderObjTypen;
std::int16_t SonderObjTypCount = 0;
std::vector<SonderObj> SonderObjs;
// Before AllocSonderObj these two counts are the mission's request. Afterwards they are the array
// sizes, and FreeSonderObj sets them back to 0.
std::int16_t SonderObjCount = 0;
std::int16_t FixedSonderObjCount = 0;

namespace {

// Keeps the instance count within i16 whatever fixed count a mission gives.
constexpr int kMaxFixedSonderObj = 32767 - kSonderObjFahrzeugSlots - kSonderObjSpareSlots;

// A missing or free slot yields false. A slot whose type has no entry reports an all-zero box.
bool PlaceOf(std::int16_t index, SonderObjPlace& out) {
    const SonderObj* o = SonderObjAt(index);
    if (o == nullptr || o->type == -1) return false;
    out.type = o->type;
    out.x = o->x;
    out.y = o->y;
    const SonderObjTyp* t = SonderObjTypAt(o->type);
    out.boxX0 = t != nullptr ? t->boxX0 : 0;
    out.boxY0 = t != nullptr ? t->boxY0 : 0;
    out.boxX1 = t != nullptr ? t->boxX1 : 0;
    out.boxY1 = t != nullptr ? t->boxY1 : 0;
    return true;
}

// This releases nodes only. It does not end any explosion; DropCommandList does that.
void ClearCommandList(SonderObj& o) {
    // One node at a time, so that a long list does not recurse through its destructors.
    while (o.commands) o.commands = std::move(o.commands->next);
}

// Every way a list is dropped during play: an explosion at its head was counted when its command
// was made, run or not, so it ends here once; its animation object plays out on its own.
void DropCommandList(int slot, SonderObj& o) {
    // Kind, b and c are read from the head before the list is cleared, because the node is gone
    // afterwards.
    const SonderObjCommand* head = o.commands.get();
    const bool explosion =
        head != nullptr && (head->kind == kCmdExplosion || head->kind == kCmdGreatFire);
    const std::uint16_t animType = explosion ? head->b : 0;
    const std::uint16_t kind = explosion ? head->c : 0;
    ClearCommandList(o);
    if (explosion) EndExplosion(static_cast<std::int16_t>(slot), animType, kind);
}

// The new node is linked at the tail after walking the whole list. The returned pointer stays
// owned by the list and is null for a bad slot.
SonderObjCommand* AppendNode(int slot, std::uint8_t kind, std::uint16_t a, std::uint16_t b,
                             std::uint16_t c, std::uint8_t flags) {
    SonderObj* o = SonderObjAt(slot);
    if (o == nullptr) return nullptr;
    auto node = std::make_unique<SonderObjCommand>();
    node->kind = kind;
    node->a = a;
    node->b = b;
    node->c = c;
    node->flags = flags;
    std::unique_ptr<SonderObjCommand>* tail = &o->commands;
    while (*tail) tail = &(*tail)->next;
    *tail = std::move(node);
    return tail->get();
}

// The person lying on the object comes down to the ground, tied to nothing. The user word also
// holds pontoon points and vehicles: it names the person only when the person lies on an object
// and no other object names it.
void UntieLyingPerson(SonderObj& o) {
    if (o.user == -1) return;
    // The low 12 bits hold the person index: a user word of 0x1005 names person 5.
    const int index = o.user & 0x0FFF;
    Person* p = UsedPersonAt(index);
    if (p == nullptr || DecodePersonLink(p->link).kind != PersonLinkKind::OnSonderObj) return;
    // If another live object also names this person, the person stays tied and this object keeps
    // its user word.
    for (const SonderObj& other : SonderObjs)
        if (&other != &o && other.type != -1 && other.user != -1 && (other.user & 0x0FFF) == index)
            return;
    p->link = kNoLink;
    p->height = 0;
    o.user = -1;
}

}  // namespace

SonderObjTyp* SonderObjTypAt(int type) {
    // Both the count and the vector size are tested, because a mission may set the count before
    // the vector is allocated.
    if (type < 0 || type >= SonderObjTypCount ||
        static_cast<std::size_t>(type) >= SonderObjTypen.size())
        return nullptr;
    return &SonderObjTypen[static_cast<std::size_t>(type)];
}

SonderObj* SonderObjAt(int slot) {
    if (slot < 0 || slot >= SonderObjCount || static_cast<std::size_t>(slot) >= SonderObjs.size())
        return nullptr;
    return &SonderObjs[static_cast<std::size_t>(slot)];
}

void InitSonderObj(int mission) {
    auto hook = MissionHook(mission, &MissionHooks::InitSonderObj, "InitSonderObj");
    // A mission without this hook leaves everything as it is, including the reset of free slots
    // below.
    if (hook == nullptr) return;
    hook();
    for (SonderObj& o : SonderObjs)
        if (o.type == -1) {
            o.blockMask = 0;
            o.pushable = 0;
        }
    // KeepExplosionAnimations is skipped once a fatal error has been raised.
    if (!FatalErrorRaised()) KeepExplosionAnimations();
}

void AllocSonderObj() {
    // The counts the mission has just set; a second call frees the arrays of the first.
    const int fixed = std::clamp<int>(SonderObjCount, 0, kMaxFixedSonderObj);
    // At least kCommonSonderObjTypen types, plus the spare ones, capped at 32767 when stored.
    const int types =
        std::max<int>(SonderObjTypCount, kCommonSonderObjTypen) + kSpareSonderObjTypen;
    FreeSonderObj();
    FixedSonderObjCount = static_cast<std::int16_t>(fixed);
    SonderObjTypCount = static_cast<std::int16_t>(std::min(types, 32767));
    SonderObjCount = static_cast<std::int16_t>(FixedSonderObjCount + kSonderObjFahrzeugSlots +
                                               kSonderObjSpareSlots);
    SonderObjTypen.assign(static_cast<std::size_t>(SonderObjTypCount), SonderObjTyp{});
    for (std::size_t t = 0; t < SonderObjTypen.size(); ++t)
        ClearSonderObjTyp(SonderObjTypen[t], static_cast<std::uint16_t>(t));
    SonderObjs.clear();
    SonderObjs.resize(static_cast<std::size_t>(SonderObjCount));
    // Positions are published before the common types load, so code running during that load
    // already sees the new count.
    SonderObjPlaces.count = SonderObjCount;
    SonderObjPlaces.place = &PlaceOf;
    LoadCommonSonderObjTypen();
}

void FreeSonderObjTypFrames(std::int16_t type) {
    SonderObjTyp* t = SonderObjTypAt(type);
    if (t == nullptr) return;
    // Lent frames belong elsewhere and are only dropped here, not freed. A null frame pointer
    // makes the type free for FindFreeSonderObjTyp, and objectSet 0 stops FollowSonderObjTypLink
    // from entering it.
    if (t->framesLent == 0) FreeFrameSet(t->frames);
    t->frames = nullptr;
    t->framesLent = 0;
    t->objectSet = 0;
}

void FreeSonderObj() {
    // By the arrays, not the counts: a mission sets new counts before it allocates again.
    for (SonderObjTyp& t : SonderObjTypen)
        if (t.framesLent == 0) FreeFrameSet(t.frames);
    // No slot shows the kept animations any more.
    DropExplosionAnimations();
    // ClearCommandList, not DropCommandList, so no EndExplosion runs while the pool is torn down.
    for (SonderObj& o : SonderObjs) ClearCommandList(o);
    SonderObjTypen.clear();
    SonderObjs.clear();
    SonderObjTypCount = 0;
    SonderObjCount = 0;
    FixedSonderObjCount = 0;
    SonderObjPlaces = {};
}

std::int16_t FindFreeSonderObj() {
    // The search starts above the mission's fixed slots, so they are never handed out, and returns
    // the lowest free slot or -1.
    for (int i = std::max<int>(FixedSonderObjCount, 0); i < SonderObjCount; ++i)
        if (SonderObjAt(i) != nullptr && SonderObjAt(i)->type == -1)
            return static_cast<std::int16_t>(i);
    return -1;
}

std::int16_t FindFreeSonderObjTyp() {
    // A type counts as free when it has no frames, and type 0 is included in the search.
    for (int t = 0; t < SonderObjTypCount; ++t)
        if (SonderObjTypAt(t) != nullptr && SonderObjTypAt(t)->frames == nullptr)
            return static_cast<std::int16_t>(t);
    return -1;
}

void FreeSonderObjSlot(int slot) {
    SonderObj* o = SonderObjAt(slot);
    if (o == nullptr) return;
    // The person is untied first, while the user word still names them, and the command list is
    // dropped before the type goes to -1.
    UntieLyingPerson(*o);
    DropCommandList(slot, *o);
    if (o->burning != 0) {
        o->burning = 0;
        --BurningSonderObjCount;
    }
    const std::int16_t was = o->type;
    o->type = -1;
    // Creators keep visible; a slot that the next thrown or placed object takes must not stay
    // hidden.
    if (slot >= FixedSonderObjCount) o->visible = 1;
    // A one-shot object reports its type as gone only when the slot was live; freeing a free slot
    // reports nothing.
    if (o->oneShot != 0 && was != -1) AnimationObjectGone(was);
}

std::int16_t CreateSonderObj(int slot, int type, std::int16_t x, std::int16_t y,
                             std::uint16_t frame, std::uint8_t blockMask, std::uint8_t depthLayer,
                             float z, std::uint8_t pushable) {
    SonderObj* o = SonderObjAt(slot);
    // Returns the slot on success and 0 when the slot or the type is unusable. Callers such as
    // AddPersonSonderObj compare the result with the slot.
    if (o == nullptr) return 0;
    const SonderObjTyp* t = SonderObjTypAt(type);
    if (t == nullptr || t->frames == nullptr) {
        FatalError("Sonderobjtyp not available");
        return 0;
    }
    // Whatever the slot held goes first, so that no command list leaks and no fire stays counted.
    DropCommandList(slot, *o);
    const std::int16_t was = o->type;
    const bool wasOneShot = o->oneShot != 0;
    if (o->burning != 0) --BurningSonderObjCount;
    o->type = static_cast<std::int16_t>(type);
    o->x = static_cast<float>(x);
    o->y = static_cast<float>(y);
    o->z = z;
    o->frame = static_cast<std::int16_t>(frame);
    o->blockMask = blockMask;
    o->depthLayer = depthLayer;
    o->pushable = pushable;
    o->storey = 0;
    o->tick = 0;
    o->oneShot = 0;
    o->drawStyle = 0;
    o->heat = 0;
    o->burning = 0;
    o->user = -1;
    // A fresh object starts with its material's full fuel, no heat and no fire.
    o->fuel = MaterialOf(t->material).fuel;
    // The old one-shot type is reported only when the new type differs, so reusing the same type
    // leaves its count alone.
    if (wasOneShot && was != -1 && was != type) AnimationObjectGone(was);
    return static_cast<std::int16_t>(slot);
}

FlightBlock ThrowFlight(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                        std::int32_t toY) {
    const double dx = std::abs(static_cast<double>(toX) - fromX);
    const double dy = std::abs(static_cast<double>(toY) - fromY);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double rad45 = std::numbers::pi / 4;
    FlightBlock f;
    // tan(45 degrees) is 1, so speed = sqrt(9.81 d² / (2 (d + 15))) / sin 45. For d = 100: 98100 /
    // 230 = 426.5, whose square root is 20.65, and 20.65 / 0.7071 = 29.2.
    f.speed = static_cast<float>(std::sqrt(9.81 * d * d / ((std::tan(rad45) * d + 15.0) * 2.0)) /
                                 std::sin(rad45));
    if (dx == 0) {
        f.stepY = 1;
    } else {
        // atan of dy / dx gives an angle in the first quadrant, so both steps are positive until
        // the sign flips below. From (0, 0) to (30, -40), the steps become 0.6 and -0.8, with
        // distance 50.
        const double t = std::atan(dy / dx);
        f.stepX = static_cast<float>(std::cos(t));
        f.stepY = static_cast<float>(std::sin(t));
    }
    if (fromX > toX) f.stepX = -f.stepX;
    if (fromY > toY) f.stepY = -f.stepY;
    f.distance = Clamp16(static_cast<int>(d));
    return f;
}

bool SonderObjBoxMiddle(const SonderObj& o, int& x, int& y) {
    const SonderObjTyp* t = SonderObjTypAt(o.type);
    if (t == nullptr) return false;
    // The midpoint halves with integer division, as At does: x 100.7 with box bounds 4 and 20
    // gives 100 + 4 + 8 = 112.
    x = static_cast<int>(o.x) + t->boxX0 + (t->boxX1 - t->boxX0) / 2;
    y = static_cast<int>(o.y) + t->boxY0 + (t->boxY1 - t->boxY0) / 2;
    return true;
}

void AddHydrant(std::int16_t x, std::int16_t y) {
    const std::int16_t slot = FindFreeSonderObj();
    // When no slot is free, no hydrant is added.
    if (slot < 0) return;
    CreateSonderObj(slot, kSobjHydrant, x, y, 0, 15, 0, 0.0f, 0);
}

void AddPersonSonderObj(int person) {
    const UnitHead* p = PersonUnits.at(person);
    if (p == nullptr || p->type < 0 || p->type >= kPersonTypCount) return;
    if (p->direction < 0 || p->direction >= kDirectionCount) return;
    const PersonTyp& pt = PersonTypen[static_cast<std::size_t>(p->type)];
    const auto dir = static_cast<std::size_t>(p->direction);
    const int t = pt.lyingObjKind[dir];
    // A negative kind means this person type leaves no object when lying in this direction.
    if (t < 0) return;
    // The offsets of the person types are measured from the draw corner.
    const auto x = static_cast<std::int16_t>(p->drawX + pt.lyingObjOffset[dir].x);
    const auto y = static_cast<std::int16_t>(p->drawY + pt.lyingObjOffset[dir].y);
    // No second object is made when one of the same type already lies at the same point.
    for (const SonderObj& o : SonderObjs)
        if (o.type == t && static_cast<int>(o.x) == x && static_cast<int>(o.y) == y) return;
    const std::int16_t slot = FindFreeSonderObj();
    if (slot < 0) return;
    SonderObj* o = SonderObjAt(slot);
    if (o == nullptr || CreateSonderObj(slot, t, x, y, 0, 0, 1, 0.0f, 0) != slot) return;
    o->storey = static_cast<std::uint8_t>(p->storey);
    o->visible = 1;
    o->drawStyle = 0;
}

std::int16_t FollowSonderObjTypLink(std::int16_t from, std::uint16_t link) {
    const SonderObjTyp* t = SonderObjTypAt(link);
    // The link is followed only into a type with frames and a nonzero objectSet; otherwise the
    // caller keeps from.
    if (t == nullptr || t->frames == nullptr || t->objectSet == 0) return from;
    return static_cast<std::int16_t>(link);
}

void AppendSonderObjCommand(int slot, std::uint8_t kind, std::uint16_t a, std::uint16_t b,
                            std::uint16_t c, std::uint8_t flags) {
    AppendNode(slot, kind, a, b, c, flags);
}

void AppendSonderObjCommand(int slot, std::uint8_t kind, const FlightBlock& flight, std::uint16_t c,
                            std::uint8_t flags) {
    // The node owns its own copy of the flight block, which is freed with the node.
    if (SonderObjCommand* node = AppendNode(slot, kind, 0, 0, c, flags))
        node->flight = std::make_unique<FlightBlock>(flight);
}

void PushSonderObjCommand(int slot, std::uint8_t kind, std::uint16_t a, std::uint16_t b,
                          std::uint16_t c) {
    SonderObj* o = SonderObjAt(slot);
    if (o == nullptr) return;
    auto node = std::make_unique<SonderObjCommand>();
    node->kind = kind;
    node->a = a;
    node->b = b;
    node->c = c;
    // The new node becomes the head, with default flags, ahead of the whole old list.
    node->next = std::move(o->commands);
    o->commands = std::move(node);
}

void SetSonderObjCommand(int slot, std::uint8_t kind, std::uint16_t a, std::uint16_t b,
                         std::uint16_t c) {
    // Clearing first ends an explosion that heads the old list before the new command replaces it.
    ClearSonderObjCommands(slot);
    AppendSonderObjCommand(slot, kind, a, b, c, 0);
}

void SetSonderObjCommand(int slot, std::uint8_t kind, const FlightBlock& flight) {
    ClearSonderObjCommands(slot);
    AppendSonderObjCommand(slot, kind, flight, 0, 0);
}

void PopSonderObjCommand(int slot) {
    SonderObj* o = SonderObjAt(slot);
    if (o == nullptr || !o->commands) return;
    // The node takes its flight block with it.
    o->commands = std::move(o->commands->next);
}

void ClearSonderObjCommands(int slot) {
    if (SonderObj* o = SonderObjAt(slot)) DropCommandList(slot, *o);
}

void ResetSonderObj() {
    FreeSonderObj();
}

void RegisterSonderObjPlaces() {
    // Publishes the current count and PlaceOf again without touching the arrays, the same two
    // assignments AllocSonderObj makes.
    SonderObjPlaces.count = SonderObjCount;
    SonderObjPlaces.place = &PlaceOf;
}

}  // namespace kv
