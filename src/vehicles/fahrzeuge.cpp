/*
 * Keeps the vehicle array Fahrzeuge, where a slot whose type is -1 is free. CreateFahrzeug claims
 * the lowest free slot and places it, and SetupFahrzeug then resets its state, seats, water jet
 * and basket and raises the counters. InitFahrzeuge runs the mission's hook and sets up every slot
 * it filled. RemoveFahrzeug clears orders and sound, deletes or kills the occupants, releases
 * carried and set-up objects and the jet, and lowers the counters. AllocFahrzeuge hands the array
 * and the accessors below to FahrzeugUnits.
 */
#include "vehicles/fahrzeuge.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include "core/fatal_error.h"
#include "core/mission_counters.h"
#include "core/mission_hooks.h"
#include "core/random.h"
#include "core/selection.h"
#include "core/unit_views.h"
#include "media/sound_slots.h"
#include "movement/befehl_queue.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "world/sonder_obj.h"

namespace kv {

// Gives the array's size at the next AllocFahrzeuge; FreeFahrzeuge sets it back to 0.
std::int16_t FahrzeugCount = 0;
std::vector<Fahrzeug> Fahrzeuge;

namespace {

// Person types the removal names.
bool CarriesCasualty(std::int8_t type) {
    return type == 12 || type == 19 || type == 24;
}

// A stretcher patient driven off in these dies on the way below these energies.
constexpr std::int32_t kAmbulanceLethalEnergy = 300000;
constexpr std::int32_t kHelicopterLethalEnergy = 150000;

// The tent's inside reaches this far above the invisible tent's box.
constexpr float kTentRoofAllowance = 23.0f;

// Animation entries of the F204 that the removal tells apart.
constexpr std::int8_t kAnimTentRising = 2;
constexpr std::int8_t kAnimTentUp = 3;

// Null when the current entry has no picture, as for an optional picture that was missing.
const AnimSlot* FahrzeugCurrentAnim(std::int16_t index) {
    const Fahrzeug& v = Fahrzeuge[static_cast<std::size_t>(index)];
    const AnimSlot& slot = FahrzeugAnim(v);
    return slot.images != nullptr ? &slot : nullptr;
}

// These accessors are handed to FahrzeugUnits and take an index within the array, used or not.
std::int32_t* FahrzeugHeat(std::int16_t index) {
    return &Fahrzeuge[static_cast<std::size_t>(index)].heat;
}
WasserStrahl* FahrzeugJet(std::int16_t index) {
    return Fahrzeuge[static_cast<std::size_t>(index)].wasserStrahl.get();
}

// Frees the special object a link names, if it names one in use.
void FreeLinkedSonderObj(std::int32_t slot) {
    // Checking the type keeps a slot that is already free from being freed again.
    const SonderObj* o = SonderObjAt(slot);
    if (o != nullptr && o->type != -1) FreeSonderObjSlot(slot);
}

// A person who dies with the vehicle: counted as dead (always, or only while still alive), then
// taken off the map for good. Its slot is freed, so no death tick count is kept for it.
void PersonDies(std::int32_t index, bool countAlways) {
    const Person* p = UsedPersonAt(index);
    if (p == nullptr) return;
    if (countAlways || p->energy > 0) ++ToteCount;
    DeletePerson(index);
}

// A carrier dies with what it carries: the carried person first, counted while still alive.
void CarrierDies(std::int32_t index, bool countAlways, bool carrying) {
    const Person* p = UsedPersonAt(index);
    if (p == nullptr) return;
    // The carried person is only counted if still alive, while the carrier follows countAlways.
    if (carrying && p->link != kNoPerson) PersonDies(p->link, false);
    PersonDies(index, countAlways);
}

void FreeJetObject(Fahrzeug& v) {
    if (v.wasserStrahl == nullptr) return;
    // A vehicle set up while no slot was free has no jet object.
    FreeLinkedSonderObj(v.wasserStrahl->splash);
    v.wasserStrahl.reset();
}

// The blocks and orders of a vehicle that leaves the array without being removed from play.
void DropFahrzeugSlot(std::int16_t index) {
    // Persons in the seats are not deleted here, only the list is cleared, and no counter changes.
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return;
    StopOwnerSound(kOwnerFahrzeug, index);
    DiscardBefehle(*v);
    FreeJetObject(*v);
    v->seats.clear();
    v->kanzel.reset();
    v->pieces.clear();
    v->type = -1;
}

// Persons in the ladder basket die with a destroyed ladder vehicle.
void KillBasketPersons(std::int16_t index, Fahrzeug& v) {
    if (v.kanzel == nullptr || v.kanzel->persons == 0) return;
    // The count is zeroed first, and the persons are then found by their basketVehicle field.
    v.kanzel->persons = 0;
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (p.type == -1 || p.basketVehicle != static_cast<std::uint16_t>(index)) continue;
        CarrierDies(static_cast<std::int32_t>(i), true, CarriesCasualty(p.type));
    }
}

// The person lying on a bed gets up from it; a medic working on it stops.
void ReleaseBedPerson(std::int32_t person) {
    Person* p = UsedPersonAt(person);
    if (p == nullptr) return;
    // This runs before link is cleared, because the medic is found by decoding that link.
    ReleaseTreatingMedic(person);
    p->height = 0;
    p->link = kNoPerson;
}

// Everyone standing inside the tent goes with it.
void TakeAwayTentOccupants(const SonderObj& tent) {
    const SonderObjTyp* inside = SonderObjTypAt(kSobjZeltUnsichtbar);
    if (inside == nullptr) return;
    // For example, a tent at x 100 with an inside box from -10 to 30 takes persons from x 90 to
    // 130. The top reaches 23 above the box.
    const float left = tent.x + static_cast<float>(inside->boxX0);
    const float right = tent.x + static_cast<float>(inside->boxX1);
    const float top = tent.y + static_cast<float>(inside->boxY0) - kTentRoofAllowance;
    const float bottom = tent.y + static_cast<float>(inside->boxY1);
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (p.type == -1 || p.offMap != 0) continue;
        if (p.x < left || p.x > right || p.y < top || p.y > bottom) continue;
        const bool carrying = p.type == kPersonTypStretcherTeam || CarriesCasualty(p.type);
        CarrierDies(static_cast<std::int32_t>(i), false, carrying);
    }
}

// The beds go from the last laid to the first, whoever lies on one getting up, and the list with
// them.
void FreeTentBeds(Fahrzeug& v) {
    // Only beds both listed and counted are freed. With 5 pieces and a pieceCount of 3, beds 2, 1
    // and 0 go in that order.
    const std::size_t laid =
        std::min(v.pieces.size(), static_cast<std::size_t>(std::max<int>(v.pieceCount, 0)));
    for (std::size_t i = laid; i-- > 0;) {
        if (const SonderObj* bed = SonderObjAt(v.pieces[i]); bed != nullptr && bed->type != -1) {
            ReleaseBedPerson(bed->user);
            FreeLinkedSonderObj(v.pieces[i]);
        }
        // The count drops for every listed bed, even one whose object is already free.
        --v.pieceCount;
    }
    v.pieces.clear();
    v.pieceCount = 0;
}

// The tent object goes with its commands; the link then names nothing.
void FreeTentObject(Fahrzeug& v) {
    if (const SonderObj* tent = SonderObjAt(v.link); tent != nullptr && tent->type != -1) {
        ClearSonderObjCommands(v.link);
        FreeLinkedSonderObj(v.link);
    }
    v.link = kNoLink;
}

// A set-up tent folds away with its beds and whoever is inside.
void StrikeTent(Fahrzeug& v) {
    // The beds go before the occupants are measured, and the tent object is freed last because
    // TakeAwayTentOccupants reads its position.
    FreeTentBeds(v);
    if (const SonderObj* tent = SonderObjAt(v.link); tent != nullptr && tent->type != -1)
        TakeAwayTentOccupants(*tent);
    FreeTentObject(v);
    v.anim = 0;
    v.frame = 0;
    v.frameTimer = 0;
}

// The helicopter's landing object, the tent being pitched, or the tent standing.
void ReleaseSetUp(Fahrzeug& v) {
    switch (v.type) {
        case kTypF203:
            if (SonderObjAt(v.link2) != nullptr) {
                FreeLinkedSonderObj(v.link2);
                v.link2 = kNoLink;
            }
            break;
        case kTypF204:
            // A tent still rising frees only its object: its commands are kept and there are no
            // beds or occupants to handle.
            if (v.anim == kAnimTentRising) {
                FreeLinkedSonderObj(v.link);
                v.link = kNoLink;
            } else if (v.anim == kAnimTentUp) {
                StrikeTent(v);
            }
            break;
        default:
            break;
    }
}

// What removal does by the vehicle's type.
void RemoveByType(Fahrzeug& v) {
    switch (v.type) {
        case kTypF101:
            // This matches the increment in SetupFahrzeug.
            --F101Count;
            break;
        case kTypF113:
            // Only the list is dropped, so the laid pieces stay in the world.
            v.pieces.clear();  // the pontoon stays laid
            break;
        default:
            break;
    }
    ReleaseSetUp(v);
}

}  // namespace

void ReleaseTreatingMedic(std::int32_t person) {
    const Person* p = UsedPersonAt(person);
    if (p == nullptr) return;
    const PersonLink link = DecodePersonLink(p->link);
    // Only a treating or reviving link names a medic. The medic loses its orders and goes to
    // animation 0, and the patient's link is left as it is.
    if (link.kind != PersonLinkKind::TreatedBy && link.kind != PersonLinkKind::RevivedBy) return;
    const std::int32_t medic = link.index;
    if (Person* m = UsedPersonAt(medic)) {
        ClearBefehle(*m);
        SetPersonAnim(static_cast<std::int16_t>(medic), 0);
        UpdatePersonDrawPos(*m);
    }
}

Fahrzeug* FahrzeugAt(std::int32_t index) {
    // A free slot is returned too; UsedFahrzeugAt filters those out.
    if (index < 0 || static_cast<std::size_t>(index) >= Fahrzeuge.size()) return nullptr;
    return &Fahrzeuge[static_cast<std::size_t>(index)];
}

Fahrzeug* UsedFahrzeugAt(std::int32_t index) {
    Fahrzeug* v = FahrzeugAt(index);
    return v != nullptr && v->type != -1 ? v : nullptr;
}

// A running vehicle is a used one that has orders.
Fahrzeug* RunningFahrzeug(std::int32_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    return v != nullptr && v->orders != nullptr ? v : nullptr;
}

const FahrzeugTyp& FahrzeugTypOf(const Fahrzeug& vehicle) {
    // The type is clamped, so a free slot's type -1 reads type 0.
    return FahrzeugTypen[static_cast<std::size_t>(
        std::clamp<int>(vehicle.type, 0, kFahrzeugTypCount - 1))];
}

const AnimSlot& FahrzeugAnim(const Fahrzeug& vehicle) {
    return FahrzeugAnimSlot(vehicle.type, vehicle.direction, vehicle.anim);
}

void UpdateFahrzeugDrawPos(Fahrzeug& vehicle) {
    const AnimSlot& slot = FahrzeugAnim(vehicle);
    // The draw position is the map position less the current entry's hot spot: x 200 with hotX 20
    // gives drawX 180.
    vehicle.drawX = static_cast<std::int16_t>(static_cast<std::int32_t>(vehicle.x) - slot.hotX);
    vehicle.drawY = static_cast<std::int16_t>(static_cast<std::int32_t>(vehicle.y) - slot.hotY);
}

void AllocFahrzeuge() {
    // Old records give up their orders before the array is rebuilt. The span is set again each
    // time because the array's storage moves, and a negative count gives an empty array.
    for (Fahrzeug& v : Fahrzeuge) DiscardBefehle(v);
    Fahrzeuge.clear();
    Fahrzeuge.resize(FahrzeugCount > 0 ? static_cast<std::size_t>(FahrzeugCount) : 0);
    FahrzeugUnits = {};
    FahrzeugUnits.setRecords(std::span(Fahrzeuge));
    FahrzeugUnits.typeRecord = FahrzeugTypRecord;
    FahrzeugUnits.boxReach = &FahrzeugBoxReach;
    FahrzeugUnits.animSlot = FahrzeugCurrentAnim;
    FahrzeugUnits.heat = FahrzeugHeat;
    FahrzeugUnits.wasserStrahl = FahrzeugJet;
}

void FreeFahrzeuge() {
    // Only used slots get this pass; the second loop discards the orders of every slot, free ones
    // included.
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        Fahrzeug& v = Fahrzeuge[i];
        if (v.type == -1) continue;
        StopOwnerSound(kOwnerFahrzeug, static_cast<int>(i));
        ClearBefehle(v);
        v.seats.clear();
        v.wasserStrahl.reset();
        v.kanzel.reset();
        v.pieces.clear();
    }
    for (Fahrzeug& v : Fahrzeuge) DiscardBefehle(v);
    Fahrzeuge.clear();
    Fahrzeuge.shrink_to_fit();
    FahrzeugCount = 0;
    FahrzeugUnits = {};
    for (int t = 0; t < kFahrzeugTypCount; ++t) FreeFahrzeugTyp(static_cast<std::int16_t>(t));
}

// The lowest free index, or -1 when all are used or the array is empty.
std::int16_t FindFreeFahrzeug() {
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i)
        if (Fahrzeuge[i].type == -1) return static_cast<std::int16_t>(i);
    return -1;
}

std::int16_t CreateFahrzeug(std::int32_t type, std::int16_t x, std::int16_t y,
                            std::int32_t facing) {
    // A bad type, kTypNone, a bad facing or a full array returns -1 and changes nothing. Other
    // fields keep what the slot last held until SetupFahrzeug runs.
    if (type < 0 || type >= kFahrzeugTypCount || type == kTypNone) return -1;
    if (facing < 0 || facing >= kDirectionCount) return -1;
    const std::int16_t index = FindFreeFahrzeug();
    if (index < 0) return -1;
    Fahrzeug& v = Fahrzeuge[static_cast<std::size_t>(index)];
    v.type = static_cast<std::int8_t>(type);
    v.x = x;
    v.y = y;
    // A freed slot may still hold a carried or hidden vehicle's state: on the map, on the ground.
    v.present = 1;
    v.height = 0;
    v.direction = static_cast<std::int8_t>(facing);
    v.controlFlags = kOwnerMission;
    v.targetable = 0;
    v.selectable = 0;
    return index;
}

void SetFahrzeugAnim(std::int16_t index, std::int8_t anim) {
    Fahrzeug* v = FahrzeugAt(index);
    if (v == nullptr) return;
    v->anim = anim;
    v->frame = 0;
    v->frameTimer = 0;
}

// Seats grow with empty entries up to the type's count, but only trailing empty seats are trimmed.
// With seats [5, none, none, 7] and a new count of 2, all four seats stay, because the last one is
// taken.
void SetFahrzeugTyp(Fahrzeug& vehicle, std::int16_t type) {
    vehicle.type = static_cast<std::int8_t>(type);
    const FahrzeugTyp* typ = FahrzeugTypAt(type);
    const int count = typ != nullptr ? std::max<int>(static_cast<std::int8_t>(typ->seats), 0) : 0;
    const auto seats = static_cast<std::size_t>(count);
    if (vehicle.seats.size() < seats) vehicle.seats.resize(seats, kNoPerson);
    while (vehicle.seats.size() > seats && vehicle.seats.back() == kNoPerson)
        vehicle.seats.pop_back();
}

void SetupFahrzeug(std::int16_t index, std::uint8_t owner) {
    Fahrzeug* found = UsedFahrzeugAt(index);
    if (found == nullptr) return;
    Fahrzeug& v = *found;
    const FahrzeugTyp& typ = FahrzeugTypOf(v);

    // Animation 0 is set before the draw position, so the hot spot comes from entry 0 in the
    // current facing.
    v.storey = v.type == kTypF111 ? kLayerAircraft : v.type == kTypF203 ? kLayerHelicopter : 0;
    SetFahrzeugAnim(index, 0);
    UpdateFahrzeugDrawPos(v);

    v.selected = 0;
    v.controlFlags = owner;
    v.heat = 0;
    v.link = kNoLink;
    v.link2 = kNoLink;
    v.stepWrite = 0;
    v.stepRead = 0;
    v.moverFlags = 0;
    v.moveX = v.x;
    v.moveY = v.y;
    v.moveDir = static_cast<std::uint8_t>(v.direction);
    v.speed = typ.speed;
    v.moveByte = 0;
    v.walkCount = 0;
    v.KarteWeg = -1;
    v.pushedObject = 0xFFFF;
    v.zone = -1;
    v.sound = -1;

    const int seatCount = static_cast<std::int8_t>(typ.seats);
    // Persons who held these seats before are not touched; the list simply starts empty.
    v.seats.assign(seatCount > 0 ? static_cast<std::size_t>(seatCount) : 0, kNoPerson);

    v.wasserStrahl.reset();
    if (typ.kanone != nullptr) {
        v.wasserStrahl = std::make_unique<WasserStrahl>();
        WasserStrahl& jet = *v.wasserStrahl;
        jet.elevation = 25;
        jet.targetX = -1;
        jet.targetY = -1;
        jet.countdown = -1;
        // No free slot leaves the cannon without a jet object; the rest of the set-up still runs,
        // so that removal finds the counters raised.
        const std::int16_t slot = FindFreeSonderObj();
        jet.splash = -1;
        if (slot >= 0) {
            constexpr std::uint8_t kAboveAll = 2;
            CreateSonderObj(slot, kSplashSonderObjTyp, 0, 0, 0, 0, kAboveAll, 0.0f, 0);
            // The splash object is only linked to the jet if its creation raised no fatal error.
            if (SonderObj* splash = SonderObjAt(slot); splash != nullptr && !FatalErrorRaised()) {
                splash->visible = 0;
                splash->drawStyle = 0;
                splash->oneShot = 0;
                jet.splash = slot;
            }
        }
    }

    v.kanzel.reset();
    // Only the F106 gets basket state; any other type loses what the slot held.
    if (v.type == kTypF106) v.kanzel = std::make_unique<KanzelState>();

    // A slot set up again drops whatever orders it still held.
    DiscardBefehle(v);
    v.energy = kFullEnergy;
    v.stepMarker = kNoBackOff;
    // BoughtFahrzeugCount rises only when the owner equals kOwnerBought.
    if (owner == kOwnerBought) ++BoughtFahrzeugCount;
    if (v.type == kTypF101) ++F101Count;
}

// Types load first, then the mission hook fills slots, then each used slot loads its own type and
// is set up. A slot with no control flags counts as bought, while slots filled by CreateFahrzeug
// keep kOwnerMission. The function returns false on a missing hook or the first fatal error.
bool InitFahrzeuge(int mission) {
    LoadMissionFahrzeugTypen();
    if (FatalErrorRaised()) return false;
    auto hook = MissionHook(mission, &MissionHooks::InitFahrzeuge, "InitFahrzeuge");
    if (hook == nullptr) return false;
    hook();
    if (FatalErrorRaised()) return false;
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        if (Fahrzeuge[i].type == -1) continue;
        LoadFahrzeugTyp(Fahrzeuge[i].type);
        if (FatalErrorRaised()) return false;
        const std::uint8_t owner =
            Fahrzeuge[i].controlFlags != 0 ? Fahrzeuge[i].controlFlags : kOwnerBought;
        SetupFahrzeug(static_cast<std::int16_t>(i), owner);
        if (FatalErrorRaised()) return false;
    }
    return true;
}

// Occupants go before the carried objects, the jet and the set-up objects. The owner is read
// before the type is cleared, and the type is cleared before UpdateSelectionMode so that it no
// longer sees the vehicle. The loss counters only rise for a destroyed vehicle.
void RemoveFahrzeug(std::int16_t index, std::uint8_t mode) {
    Fahrzeug* found = UsedFahrzeugAt(index);
    if (found == nullptr) return;
    Fahrzeug& v = *found;

    ClearBefehle(v);
    StopOwnerSound(kOwnerFahrzeug, index);
    if (mode == kRemoveDestroyed && v.type == kTypF106) KillBasketPersons(index, v);
    RemoveFahrzeugOccupants(index, mode);
    ReleaseCarriedByFahrzeug(index);
    FreeJetObject(v);
    RemoveByType(v);

    const std::uint8_t owner = v.controlFlags;
    if ((owner & kOwnerBought) != 0) --BoughtFahrzeugCount;
    v.type = -1;
    if (v.selected != 0) {
        v.selected = 0;
        UpdateSelectionMode();
    }
    if (mode == kRemoveDestroyed) {
        if ((owner & kOwnerMission) != 0) ++LostMissionFahrzeugCount;
        if ((owner & kOwnerBought) != 0) ++LostBoughtFahrzeugCount;
    }
}

void RemoveFahrzeugOccupants(std::int16_t index, std::uint8_t mode) {
    Fahrzeug* found = UsedFahrzeugAt(index);
    if (found == nullptr) return;
    Fahrzeug& v = *found;
    // When destroyed, each seated person is counted dead and a patient is counted only while
    // alive. Otherwise all are deleted.
    const bool destroyed = mode == kRemoveDestroyed;
    for (const std::uint16_t seat : v.seats) {
        const Person* p = UsedPersonAt(seat);
        if (p == nullptr) continue;
        if (p->type == kPersonTypStretcherTeam) {
            const std::int32_t patientIndex = p->link;
            if (const Person* patient = UsedPersonAt(patientIndex)) {
                if (destroyed) {
                    PersonDies(patientIndex, false);
                } else {
                    // For example, a patient with energy 200000 counts as dead in an F201 but not
                    // in an F203.
                    const bool lethal =
                        (v.type == kTypF201 && patient->energy < kAmbulanceLethalEnergy) ||
                        (v.type == kTypF203 && patient->energy < kHelicopterLethalEnergy);
                    if (lethal) {
                        Rand();  // drawn and not used, as the game always has
                        if (patient->energy > 0) ++ToteCount;
                    }
                    DeletePerson(patientIndex);
                }
            }
        }
        if (destroyed)
            PersonDies(seat, true);
        else
            DeletePerson(seat);
    }
    v.seats.clear();
}

void ReleaseFahrzeugSetUp(std::int16_t index) {
    if (Fahrzeug* v = UsedFahrzeugAt(index)) ReleaseSetUp(*v);
}

// Unlike StrikeTent, this leaves the occupants and the animation as they are.
void FoldTent(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return;
    FreeTentBeds(*v);
    FreeTentObject(*v);
}

void ReleaseCarriedByFahrzeug(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr || v->type != kTypF110MD || v->link == kNoLink) return;
    // A link at or above kCarriedFahrzeugLink names a carried vehicle by its offset. That vehicle
    // leaves the array without removal counters, and a link to the carrier itself is ignored. A
    // lower link names a special object.
    if (v->link >= kCarriedFahrzeugLink) {
        const std::int32_t carried = v->link - kCarriedFahrzeugLink;
        if (carried != index) DropFahrzeugSlot(static_cast<std::int16_t>(carried));
    } else {
        FreeLinkedSonderObj(v->link);
    }
}

void SetFahrzeugPushedObject(UnitHead& vehicle, std::uint16_t object) {
    // The head counts only if its address is the start of a record in the array. Any other head is
    // ignored.
    if (Fahrzeuge.empty()) return;
    // The head is a vehicle's when it lies at a record's head within the array.
    const auto first = reinterpret_cast<std::uintptr_t>(static_cast<UnitHead*>(Fahrzeuge.data()));
    const auto at = reinterpret_cast<std::uintptr_t>(&vehicle);
    if (at < first) return;
    const std::uintptr_t offset = at - first;
    if (offset % sizeof(Fahrzeug) != 0 || offset / sizeof(Fahrzeug) >= Fahrzeuge.size()) return;
    Fahrzeuge[offset / sizeof(Fahrzeug)].pushedObject = object;
}

namespace {

struct FahrzeugBox {
    int x0, y0, x1, y1;
};
// The current entry's box, moved from picture to map coordinates by the draw position.
FahrzeugBox BoxOf(const Fahrzeug& v) {
    const AnimSlot& slot = FahrzeugAnim(v);
    return {v.drawX + slot.box[0], v.drawY + slot.box[1], v.drawX + slot.box[2],
            v.drawY + slot.box[3]};
}

}  // namespace

// Only present, used vehicles on the same storey are tested. The bounds are inclusive, so boxes
// spanning x 0..10 and x 10..20 overlap.
bool TestFahrzeugOverlap(std::int16_t index) {
    const Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr) return false;
    const FahrzeugBox b = BoxOf(*v);
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        const Fahrzeug& o = Fahrzeuge[i];
        if (i == static_cast<std::size_t>(index) || o.type == -1 || o.present == 0 ||
            o.storey != v->storey)
            continue;
        const FahrzeugBox ob = BoxOf(o);
        if (ob.x1 >= b.x0 && ob.x0 <= b.x1 && ob.y1 >= b.y0 && ob.y0 <= b.y1) return true;
    }
    return false;
}

int CountTakenSeats(std::int32_t vehicle) {
    // A free slot is counted as well, so this gives how many seats its list still holds.
    const Fahrzeug* v = FahrzeugAt(vehicle);
    if (v == nullptr) return 0;
    return static_cast<int>(std::count_if(v->seats.begin(), v->seats.end(),
                                          [](std::uint16_t s) { return s != kNoPerson; }));
}

}  // namespace kv
