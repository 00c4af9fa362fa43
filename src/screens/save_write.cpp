// The section writers: the running mission into the file being built in memory.

#include <algorithm>

#include "core/campaign.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "mission/mission_tick.h"
#include "movement/befehl_opcodes.h"
#include "persons/personen.h"
#include "screens/heli_basis.h"
#include "screens/save_sections.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"
#include "vehicles/kept_on_save.h"

namespace kv {

namespace {

// A vehicle still driving or flying out of a base belongs to the base: the purchase is made when
// it has left, and loaded it would stand in the base's hall for ever. Once bought it is on its
// base's road on the campaign map (storey still the base's) and is the mission's.
bool LeavingBase(const Fahrzeug& v) {
    // A negative KarteWeg marks a vehicle not yet on a campaign road, so both tests must hold. A
    // bought vehicle already on its base's road keeps the base's storey but has KarteWeg 0 or
    // more, and it is saved.
    return v.storey <= kBaseStoreyLimit && v.KarteWeg < 0;
}

bool SavedFahrzeug(const Fahrzeug& v) {
    // Slots with a negative type are free and never written, and neither is a vehicle still
    // leaving its base.
    return v.type >= 0 && !LeavingBase(v);
}

// Whether the person sits in a vehicle that is not saved: it goes with that vehicle, or it would
// be loaded seated in nothing.
bool SeatedInUnsaved(std::size_t person) {
    // Only used vehicles that are left out are searched, so writing the persons costs persons
    // times vehicles times seats.
    for (const Fahrzeug& v : Fahrzeuge) {
        if (v.type < 0 || SavedFahrzeug(v)) continue;
        if (std::find(v.seats.begin(), v.seats.end(), person) != v.seats.end()) return true;
    }
    return false;
}

// Persons inside a base are the base's.
bool SavedPerson(const Person& p, std::size_t slot) {
    // A storey equal to kBaseStoreyLimit still counts as inside the base, so that person is left
    // out.
    return p.type >= 0 && p.storey > kBaseStoreyLimit && !SeatedInUnsaved(slot);
}

// The counters as they will stand once the vehicles that leave a base are left out.
MissionCounterSet SavedCounters() {
    // The live counters are copied and lowered once for each vehicle left out, so a loaded file
    // counts only the vehicles it holds.
    MissionCounterSet c = MissionCounters;
    for (const Fahrzeug& v : Fahrzeuge) {
        if (v.type < 0 || !LeavingBase(v)) continue;
        // Only a bought vehicle lowers the bought count, but every F101 leaving a base lowers
        // F101Count, whoever owns it.
        if (v.controlFlags == kOwnerBought) --c.BoughtFahrzeugCount;
        if (v.type == kTypF101) --c.F101Count;
    }
    return c;
}

void WriteGoal(ByteWriter& out, const std::vector<GoalPoint>& goals, std::size_t i) {
    // An index past the list writes a default GoalPoint, so the entry count stays fixed even when
    // goals is shorter: with b = 0x0203 and one goal, three entries are written, two of them
    // defaults.
    WriteRecord(out, i < goals.size() ? goals[i] : GoalPoint{});
}

void WriteBefehle(ByteWriter& out, SavedUnitKind kind, const UnitHead& unit) {
    bool head = true;
    // The comma step clears head after the first order, so only the queue's head is marked as such
    // to KeptBefehl.
    for (const Befehl* o = unit.orders; o != nullptr; o = o->next, head = false) {
        // The fields come from the kept copy, but the opcode, entry count and goal lists come from
        // the live order.
        const Befehl saved = KeptBefehl(kind, unit, *o, head);
        out.u16(o->opcode);
        if (IsGoalsOpcode(o->opcode)) {
            WriteRanges(out, saved, kGoalsBefehlRanges);
            for (std::size_t i = 0; i < (o->b & 0xFF); ++i) WriteGoal(out, o->goals, i);
        } else if (IsListOpcode(o->opcode)) {
            // An empty list keeps its place with zeros and the count 0.
            if (o->goals.empty()) {
                out.zeros(kListBefehlEntryBytes);
            } else {
                // Exactly two entries are written: a one-entry list gets a default second, and
                // entries past two are dropped.
                WriteGoal(out, o->goals, 0);
                WriteGoal(out, o->goals, 1);
            }
            WriteRanges(out, saved, kListBefehlRanges);
        } else if (o->opcode == kOpRouteLeg) {
            WriteRanges(out, saved, kBefehl54Ranges);
        } else {
            WriteRanges(out, saved, kBefehlRanges);
            if (o->opcode == kOpSetUp) {
                // A set-up order carries its placeholder slots after its fields, preceded by their
                // 16-bit count.
                out.u16(static_cast<std::uint16_t>(o->placeholders.size()));
                for (const std::int16_t slot : o->placeholders) out.i16(slot);
            }
        }
    }
    // The orders carry no count, so this end marker is what closes the list.
    out.u16(kSaveListEnd);
}

void WriteWaypoints(ByteWriter& out, const RouteWaypoints& list) {
    for (const RouteWaypoint& w : list) {
        // Each waypoint is prefixed with the byte 1 and the list ends with 0, so the list needs no
        // count.
        out.u8(1);
        out.u16(w.node);
        out.f32(w.x);
        out.f32(w.y);
        out.u8(w.flag);
    }
    out.u8(0);
}

void WriteRoute(ByteWriter& out, const UnitHead& unit) {
    // A route that is not kept is the single byte 0, with nothing after it.
    if (!RouteKept(unit)) {
        out.u8(0);
        return;
    }
    const Route& r = *unit.route;
    out.u8(1);
    WriteRanges(out, r, kRouteRanges);
    out.u8(r.order != nullptr ? 1 : 0);
    if (r.order != nullptr) WriteRecord(out, *r.order);
    out.u8(r.candidates.empty() ? 0 : 1);
    if (!r.candidates.empty())
        for (std::size_t i = 0; i < static_cast<std::uint16_t>(r.candidateRoom); ++i)
            WriteRecord(out, i < r.candidates.size() ? r.candidates[i] : RouteStartCandidate{});
    out.u8(r.copies.empty() ? 0 : 1);
    if (!r.copies.empty()) {
        // The copied nodes and then their ids each fill copyRoom slots, padded with default nodes
        // and zero ids.
        for (std::size_t i = 0; i < r.copyRoom; ++i)
            WriteRecord(out, i < r.copies.size() ? r.copies[i] : RoadNode{});
        for (std::size_t i = 0; i < r.copyRoom; ++i)
            out.u16(i < r.copyIds.size() ? r.copyIds[i] : std::uint16_t{0});
    }
    WriteWaypoints(out, r.listA);
    WriteWaypoints(out, r.listB);
}

// The units' blocks start with the slot index.
template <class R, std::size_t N>
void WriteUnitBlock(ByteWriter& out, std::size_t slot, const R& unit,
                    const SavedRanges<N>& ranges) {
    // The slot index is cut to 16 bits.
    out.u16(static_cast<std::uint16_t>(slot));
    WriteRanges(out, unit, ranges);
}

}  // namespace

void WriteSaveGlobals(ByteWriter& out) {
    SaveGlobals g;
    g.viewX = ViewOrigin.x;
    g.viewY = ViewOrigin.y;
    g.tickCounter = TickCounter;
    g.clockMode = MissionClockMode;
    g.clock = MissionClock;
    g.partTwo = PartTwo;
    g.money = Money;
    g.startMoney = StartMoney;
    g.lflugCooldown = LflugCooldown;
    g.selectionMode = SelectionMode;
    g.selectedIndex = SelectedIndex;
    // The counters written are the adjusted ones, not the live MissionCounters.
    g.counters = SavedCounters();
    g.scratch = MissionScratch;
    WriteRecord(out, g);
    for (const PontonPunkt& p : PontonPunkte) WriteRecord(out, p);
    // The count is one byte, so 256 ways would be written as 0.
    out.u8(static_cast<std::uint8_t>(ZFWege.size()));
    for (const ZFWeg& w : ZFWege) WriteRanges(out, w, kZFWegRanges);
}

void WriteSaveZones(ByteWriter& out) {
    out.u8(static_cast<std::uint8_t>(Zones.size()));
    for (const Zone& z : Zones) WriteRecord(out, z);
}

void WriteSaveFahrzeuge(ByteWriter& out) {
    // A zero count is written first and patched at countAt once the loop has counted the vehicles
    // actually saved.
    const std::size_t countAt = out.size();
    out.u16(0);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        const Fahrzeug& v = Fahrzeuge[i];
        if (!SavedFahrzeug(v)) continue;
        ++count;
        WriteUnitBlock(out, i, v, kFahrzeugRanges);
        // A type outside the table (only a damaged game has one) has no seats to write; the
        // reader refuses such a vehicle before its seats.
        const auto type = static_cast<std::size_t>(v.type);
        // The table's seat count goes through int8, so kUnknownSeats (255) becomes -1 and no seats
        // are written.
        const int seats =
            type < FahrzeugTypen.size() ? static_cast<std::int8_t>(FahrzeugTypen[type].seats) : 0;
        for (int s = 0; s < seats; ++s) {
            const auto at = static_cast<std::size_t>(s);
            // Seats the vehicle's list does not reach are written as kNoPerson.
            out.u16(at < v.seats.size() ? v.seats[at] : kNoPerson);
        }
        // An F106 gets its turret record and a cannon type its water-jet record, written as
        // defaults when absent, so the block's length depends only on the type.
        if (v.type == kTypF106) WriteRecord(out, v.kanzel ? *v.kanzel : KanzelState{});
        if (FahrzeugTypHasKanone(v.type))
            WriteRecord(out, v.wasserStrahl ? *v.wasserStrahl : WasserStrahl{});
        for (const std::uint16_t piece : KeptPieceList(v)) out.u16(piece);
        // The orders must come before the route, in that order, for every saved vehicle.
        WriteBefehle(out, SavedUnitKind::Fahrzeug, v);
        WriteRoute(out, v);
    }
    out.patchU16(countAt, count);
}

void WriteSavePersonen(ByteWriter& out) {
    const std::size_t countAt = out.size();
    out.u16(0);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (!SavedPerson(p, i)) continue;
        ++count;
        WriteUnitBlock(out, i, p, kPersonRanges);
        // The flag byte says whether an attachment follows, which is then a plan or a jet record.
        out.u8(p.attachment.empty() ? 0 : 1);
        if (const DeadlinePlan* plan = p.attachment.plan()) WriteRecord(out, *plan);
        if (const SchlauchStrahl* jet = p.attachment.jet()) WriteRecord(out, *jet);
        WriteBefehle(out, SavedUnitKind::Person, p);
    }
    out.patchU16(countAt, count);
}

void WriteSaveSonderObj(ByteWriter& out) {
    const std::size_t countAt = out.size();
    out.u16(0);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < SonderObjs.size(); ++i) {
        const SonderObj& o = SonderObjs[i];
        // The helicopter base's shadow is the base's.
        if (o.type < 0 || static_cast<std::int32_t>(i) == HeliBasisShadow) continue;
        ++count;
        out.u16(static_cast<std::uint16_t>(i));
        WriteRanges(out, o, kSonderObjRanges);
        for (const SonderObjCommand* c = o.commands.get(); c != nullptr; c = c->next.get()) {
            out.u16(c->kind);
            // A flight command writes its FlightBlock, a default when absent. Every other command
            // writes three 16-bit words and one flag byte.
            if (IsFlightCommand(c->kind)) {
                WriteRecord(out, c->flight ? *c->flight : FlightBlock{});
            } else {
                out.u16(c->a);
                out.u16(c->b);
                out.u16(c->c);
                out.u8(c->flags);
            }
        }
        out.u16(kSaveListEnd);
    }
    out.patchU16(countAt, count);
}

void WriteSaveHouseObj(ByteWriter& out) {
    const std::size_t countAt = out.size();
    out.u16(0);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < HouseObjs.size(); ++i) {
        // Slots marked kNoHouseObjSlot are free and skipped, so they are not counted.
        if (HouseObjs[i].slot == kNoHouseObjSlot) continue;
        ++count;
        out.u16(static_cast<std::uint16_t>(i));
        WriteRanges(out, HouseObjs[i], kHouseObjRanges);
    }
    out.patchU16(countAt, count);
}

void WriteSaveHouses(ByteWriter& out) {
    // The houses carry no count or slot, so the file holds one block for each house of the
    // mission, each followed by all its floors.
    for (const House& h : Houses) {
        WriteRanges(out, h, kHouseRanges);
        for (const HouseFloor& f : h.floors) WriteRecord(out, f);
    }
}

void WriteSaveMap(ByteWriter& out) {
    // The cells, their animations and fire states are written without counts, one record each, in
    // that order.
    for (const MapCell& c : MapCells) WriteRecord(out, c);
    for (const CellAnim& c : CellAnims) WriteRecord(out, c);
    for (const BrandState& c : BrandStates) WriteRecord(out, c);
}

void WriteSaveExplosions(ByteWriter& out) {
    // The constant count goes first, then every slot of ExplosionSlots, used or not.
    out.u16(kSaveExplosionCount);
    for (const ExplosionSlot& e : ExplosionSlots) WriteRecord(out, e);
}

std::vector<std::uint8_t> BuildSaveSections(const SaveHeader& header) {
    ByteWriter out;
    // The sections carry no tags, so this order is the file's layout, and reading must follow it
    // exactly.
    WriteRecord(out, header);
    WriteSaveGlobals(out);
    WriteSaveZones(out);
    WriteSaveFahrzeuge(out);
    WriteSavePersonen(out);
    WriteSaveSonderObj(out);
    WriteSaveHouseObj(out);
    WriteSaveHouses(out);
    WriteSaveMap(out);
    WriteSaveExplosions(out);
    return out.take();
}

}  // namespace kv
