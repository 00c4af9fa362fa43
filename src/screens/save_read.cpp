// The section readers: the parse step of a load. Everything is staged and checked against the
// rebuilt mission's shape; nothing of the running game changes here. Counts are checked against
// what is left of the file before anything is allocated for them.

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "mission/input/selected_unit.h"
#include "movement/befehl_floats.h"
#include "movement/befehl_opcodes.h"
#include "persons/person_link.h"
#include "persons/person_sprite_table.h"
#include "screens/save_sections.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "world/world_reach.h"

namespace kv {

namespace {

// The person type whose 24-byte record is a hose jet; every other type's is a deadline plan.
constexpr std::int8_t kHoseJetPersonTyp = 11;

// Joins a label and a number with one space, so Text("opcode", 300) gives "opcode 300"; every
// refusal message in this file is built from it.
std::string Text(const char* what, std::size_t value) {
    return std::string(what) + " " + std::to_string(value);
}

// The world of the rebuilt mission, for the reader that runs.
WorldReach g_reach = WorldReachOf(0, 0);

// A float the world can hold, by the field's name: an x (a name "x" or ending in X) within the
// map's columns and their margin, a y within its rows, a height or speed within the margin; any
// other value (an evasion sum, a cost, a distance) only finite. False for infinities and NaN.
bool FloatInWorld(std::string_view name, double v) {
    // NaN and both infinities fail here before any name is looked at, so even the evasion sums and
    // costs must at least be finite.
    if (!std::isfinite(v)) return false;
    const auto f = static_cast<float>(v);
    // The evasion sums are pushes, not points: they only give a direction.
    if (name.starts_with("evade")) return true;
    // The "evade" test above runs first, so a name like "evadeX" is accepted even though it ends
    // in X. Otherwise "x", or a name such as "targetX", is checked against the map's columns.
    if (name == "x" || (!name.empty() && name.back() == 'X')) return g_reach.holdsX(f);
    if (name == "y" || (!name.empty() && name.back() == 'Y')) return g_reach.holdsY(f);
    if (name == "height" || name == "z" || name == "speed") return HeightOrSpeedInWorld(f);
    return true;
}

// Whether every float a record holds (nested records and arrays included, owned blocks apart)
// is one the world can hold: a position of 1e30 or a speed of NaN would run through the
// simulation.
class WorldFloats {
  public:
    // The visitor interface VisitFields calls: one call per plain field with its name. Nested
    // records recurse through value, and arrays are walked element by element.
    template <class T>
    void operator()(std::string_view name, T& field) {
        value(name, field);
    }
    // Pointer fields are skipped: owned blocks such as a vehicle's water jet or a person's hose
    // jet are checked by their own CheckFinite calls after they are read.
    template <class P>
    void pointer(std::string_view, P&) {}
    void pad(std::string_view, std::size_t) {}
    // Starts true and, through the && in value, stays false after the first float that fails, so
    // one bad field refuses the whole record.
    bool held = true;

  private:
    template <class T>
    void value(std::string_view name, T& field) {
        if constexpr (std::is_floating_point_v<T>) {
            held = held && FloatInWorld(name, field);
        } else if constexpr (StoredNumber<T>) {
        } else if constexpr (record_fields_detail::StoredRecord<T>) {
            // Nested records are walked with this same visitor, so one held flag covers the record
            // and everything inside it.
            VisitFields(field, *this);
        } else {
            // Arrays are checked element by element under the array's own name, so every element
            // of an array whose name ends in Y is held to the map's rows.
            for (auto& e : field) value(name, e);
        }
    }
};

// Refuses, at the record's start, a record holding a float the world cannot hold.
template <class R>
bool CheckFinite(ByteReader& in, std::size_t at, R& record, const char* what) {
    WorldFloats check;
    VisitFields(record, check);
    // The refusal is placed at the record's start offset, not at the reader's current position,
    // which has already moved past the record.
    return check.held || in.refuseAt(at, std::string(what) +
                                             " holds a float that is no number or lies "
                                             "outside the world");
}

// The words an order reads as floats: its point (a, b), and for the move forms c and d, which
// hold a waypoint or a facing.
bool OrderFloatsInWorld(const Befehl& order) {
    // A bit mask, by opcode, of which of the four raw words a, b, c, d the opcode uses as floats.
    // Words outside the mask are integers and are not checked.
    const std::uint8_t words = BefehlFloatWords(order.opcode);
    const auto held = [&](std::uint8_t word, std::string_view name, std::uint32_t bits) {
        // The word is reinterpreted bit for bit as a float, not converted, because the order
        // stores its float arguments as raw 32-bit words.
        return (words & word) == 0 || FloatInWorld(name, std::bit_cast<float>(bits));
    };
    // Words c and d are checked as a second x and y, since they hold a waypoint or a facing.
    return held(kFloatWordA, "x", order.a) && held(kFloatWordB, "y", order.b) &&
           held(kFloatWordC, "x", order.c) && held(kFloatWordD, "y", order.d);
}

template <class R>
bool CheckAllFinite(ByteReader& in, std::size_t at, std::vector<R>& records, const char* what) {
    // Every record is reported at the same offset `at`, the start of the enclosing block, not at
    // its own start.
    for (R& r : records)
        if (!CheckFinite(in, at, r, what)) return false;
    return true;
}

// A flag byte the writer sets to 0 or 1.
bool ReadFlag(ByteReader& in, bool& flag) {
    const std::uint8_t b = in.u8();
    if (!in.ok()) return false;
    // Only 0 and 1 are accepted. A byte of 2 is refused as "flag byte 2" instead of being read as
    // true.
    if (b > 1) return in.refuse(Text("flag byte", b));
    flag = b == 1;
    return true;
}

template <class R>
bool ReadRecords(ByteReader& in, std::size_t count, std::vector<R>& out) {
    // The bytes for every record must be left in the file before resize allocates them, so a huge
    // count in a short file is refused without allocating.
    if (!in.require(count * RecordSize<R>())) return false;
    out.resize(count);
    for (R& r : out) ReadRecord(in, r);
    return in.ok();
}

// A slot index that names a slot of the rebuilt array, each at most once.
bool ReadSlot(ByteReader& in, std::size_t capacity, std::vector<bool>& taken, std::uint16_t& slot,
              const char* what) {
    slot = in.u16();
    if (!in.ok()) return false;
    // Checked before taken is indexed, because taken has exactly capacity entries.
    if (slot >= capacity) return in.refuse(Text(what, slot) + " past the slots");
    // A duplicate slot is refused, so no two staged entries can overwrite the same slot of the
    // rebuilt array.
    if (taken[slot]) return in.refuse(Text(what, slot) + " twice");
    taken[slot] = true;
    return true;
}

bool ReadGoals(ByteReader& in, std::size_t count, GoalList& goals) {
    return ReadRecords(in, count, goals);
}

bool ReadBefehle(ByteReader& in, StagedBefehle& orders) {
    for (;;) {
        const std::uint16_t op = in.u16();
        if (!in.ok()) return false;
        // The list has no count: orders follow one another until the end marker, and a file cut
        // short ends the loop through in.ok().
        if (op == kSaveListEnd) return true;
        if (op > 255) return in.refuse(Text("opcode", op));
        // Taken after the opcode, so later refusals point at the order's body.
        const std::size_t at = in.position();
        Befehl order;
        if (IsGoalsOpcode(op)) {
            order = ReadRanges<Befehl>(in, kGoalsBefehlRanges);
            // Only the low byte of b gives the goal count: b = 0x0103 reads 3 goals, so at most
            // 255 per order.
            if (!ReadGoals(in, order.b & 0xFF, order.goals)) return false;
        } else if (IsListOpcode(op)) {
            GoalList entries;
            // A list order always carries two goal records ahead of its fields. They are kept when
            // b is 2 and dropped when b is 0; any other b is refused.
            if (!ReadGoals(in, 2, entries)) return false;
            order = ReadRanges<Befehl>(in, kListBefehlRanges);
            if (order.b == 2)
                order.goals = std::move(entries);
            else if (order.b != 0)
                return in.refuse(Text("list order count", order.b));
        } else if (op == kOpRouteLeg) {
            order = ReadRanges<Befehl>(in, kBefehl54Ranges);
        } else {
            order = ReadRanges<Befehl>(in, kBefehlRanges);
            if (op == kOpSetUp) {
                const std::uint16_t count = in.u16();
                // The placeholder count is a u16, so at most 131070 bytes are required before the
                // vector is sized.
                if (!in.require(count * std::size_t{2})) return false;
                order.placeholders.resize(count);
                for (std::int16_t& slot : order.placeholders) slot = in.i16();
            }
        }
        // Set before the checks below, which use the opcode to decide which words are floats.
        order.opcode = static_cast<std::uint8_t>(op);
        // The goals are checked on their own because they sit in a vector that CheckFinite's
        // visitor does not enter.
        if (!in.ok() || !CheckFinite(in, at, order, "an order") ||
            !CheckAllFinite(in, at, order.goals, "an order's goal"))
            return false;
        // The arguments are raw words; those the opcode reads as floats must be numbers, and
        // its points points of the world.
        if (!BefehlFloatsFinite(order))
            return in.refuseAt(at, Text("order", op) + " holds a point that is not finite");
        // A point must be finite (checked just above) and also lie within the map and its margin.
        if (!OrderFloatsInWorld(order))
            return in.refuseAt(at, Text("order", op) + " aims outside the world");
        // Orders are staged in file order.
        orders.push_back(std::move(order));
    }
}

bool ReadWaypoints(ByteReader& in, RouteWaypoints& list) {
    // One waypoint is a u16 node, two f32 coordinates and a u8 flag: 2 + 4 + 4 + 1 = 11 bytes, all
    // required before any of them is read.
    constexpr std::size_t kWaypointBytes = 11;
    for (;;) {
        bool more = false;
        // Each waypoint is preceded by a flag byte of 1; a flag of 0 ends the list.
        if (!ReadFlag(in, more)) return false;
        if (!more) return true;
        if (!in.require(kWaypointBytes)) return false;
        RouteWaypoint w;
        w.node = in.u16();
        w.x = in.f32();
        w.y = in.f32();
        w.flag = in.u8();
        // Checks both coordinates at once against the map; a NaN coordinate fails here too.
        if (!g_reach.holds(w.x, w.y))
            return in.refuse("a route point is no number or lies outside the world");
        list.push_back(w);
    }
}

// Layout: a presence flag, the fixed route block, then three optional parts (the order copy, the
// candidates, the copies with their ids), each behind its own flag, and last the two waypoint
// lists.
bool ReadRoute(ByteReader& in, std::unique_ptr<Route>& route) {
    bool present = false;
    if (!ReadFlag(in, present)) return false;
    if (!present) return true;
    const std::size_t at = in.position();
    // The whole block is required before ReadRanges reads into it.
    if (!in.require(kRouteBlockBytes)) return false;
    // The route is allocated only once the presence flag is 1, so a vehicle without a route leaves
    // its route null.
    route = std::make_unique<Route>(ReadRanges<Route>(in, kRouteRanges));
    Route& r = *route;
    if (!CheckFinite(in, at, r, "a route")) return false;
    bool flag = false;
    if (!ReadFlag(in, flag)) return false;
    if (flag) {
        if (!in.require(RecordSize<RouteOrderCopy>())) return false;
        r.order = std::make_unique<RouteOrderCopy>(ReadRecord<RouteOrderCopy>(in));
    }
    if (!ReadFlag(in, flag)) return false;
    if (flag) {
        // A negative room would become a huge size_t in the cast below, so it is refused first.
        if (r.candidateRoom < 0) return in.refuse(Text("candidate room", 0));
        // The candidate count comes from the route block just read, and ReadRecords checks the
        // remaining bytes before allocating.
        if (!ReadRecords(in, static_cast<std::size_t>(r.candidateRoom), r.candidates)) return false;
    }
    if (!ReadFlag(in, flag)) return false;
    if (flag) {
        // copyRoom sizes both the copy records and, below, the same number of u16 ids, 2 bytes
        // each.
        if (!ReadRecords(in, r.copyRoom, r.copies)) return false;
        if (!in.require(r.copyRoom * std::size_t{2})) return false;
        r.copyIds.resize(r.copyRoom);
        for (std::uint16_t& id : r.copyIds) id = in.u16();
    }
    // Both waypoint lists are always present, even when empty; each is ended by a zero flag.
    return ReadWaypoints(in, r.listA) && ReadWaypoints(in, r.listB);
}

// Reads the unit count; every entry takes at least its block.
bool ReadEntryCount(ByteReader& in, std::size_t blockBytes, std::size_t capacity,
                    std::uint16_t& count, const char* what) {
    // Every entry is at least blockBytes long, so requiring count × blockBytes up front bounds the
    // resize that the caller does next.
    count = in.u16();
    if (!in.ok()) return false;
    // A count above the rebuilt array's slots could never be placed, since every entry needs its
    // own slot.
    if (count > capacity) return in.refuse(Text(what, count) + " past the slots");
    return in.require(count * blockBytes);
}

// What a unit holds that names a place in the rebuilt mission: its house and its step ring.
bool CheckUnitIndices(ByteReader& in, std::size_t at, const UnitHead& u, const SaveShape& shape,
                      const char* what) {
    // 0xFFFF means no house. Any other value must index the rebuilt house list.
    if (u.house != 0xFFFF && u.house >= shape.houseFloors.size())
        return in.refuseAt(at, std::string(what) + " in house " + std::to_string(u.house));
    // Either ring index above kStepRingEntries is refused.
    if (u.stepRead > kStepRingEntries || u.stepWrite > kStepRingEntries)
        return in.refuseAt(at, std::string(what) + "'s step ring index past the ring");
    return true;
}

// A person's link names a person or an object of the rebuilt mission, or nobody.
bool PersonLinkFits(std::uint16_t link, const SaveShape& shape) {
    // A None link always fits. An object link must index the special objects, and every other kind
    // must index the persons.
    const PersonLink l = DecodePersonLink(link);
    switch (l.kind) {
        case PersonLinkKind::None:
            return true;
        case PersonLinkKind::OnSonderObj:
            return l.index >= 0 && static_cast<std::size_t>(l.index) < shape.sonderObjs;
        default:
            return l.index >= 0 && static_cast<std::size_t>(l.index) < shape.personen;
    }
}

bool CheckRouteIndices(ByteReader& in, std::size_t at, const Route& r, const SaveShape& shape) {
    // kNoNode marks a waypoint on no road node. Any other node must lie below the rebuilt road
    // node count.
    for (const RouteWaypoints* list : {&r.listA, &r.listB})
        for (const RouteWaypoint& w : *list)
            if (w.node != kNoNode && w.node >= shape.roadNodes)
                return in.refuseAt(at, Text("route node", w.node));
    // The used copy count must fit both the ids and the records. When the copies flag was 0 both
    // vectors are empty, so copyCount must be 0.
    if (r.copyCount > r.copyIds.size() || r.copyCount > r.copies.size())
        return in.refuseAt(at, Text("route copy count", r.copyCount));
    // The candidates still left must lie between zero and the number of candidates read.
    if (r.candidatesLeft < 0 || static_cast<std::size_t>(r.candidatesLeft) > r.candidates.size())
        return in.refuseAt(at, "route candidates past their room");
    return true;
}

}  // namespace

bool ReadSaveGlobals(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    // Each reader that checks floats sets the reach from the rebuilt map first, so it holds the
    // right bounds even when it is called on its own.
    g_reach = WorldReachOf(shape.mapWidth, shape.mapHeight);
    if (!in.require(RecordSize<SaveGlobals>())) return false;
    ReadRecord(in, save.globals);
    const SaveGlobals& g = save.globals;
    // The part two flag is kept as 0 or 1, like the flag bytes.
    if (g.partTwo > 1) return in.refuse(Text("part two flag", g.partTwo));
    if (g.money < 0 || g.startMoney < 0) return in.refuse("money below zero");
    const MissionCounterSet& c = g.counters;
    if (c.BurningCellCount > shape.cells || c.BurningHouseCount > shape.houseFloors.size() ||
        c.BurningSonderObjCount > shape.sonderObjs)
        return in.refuse("more burning things than the mission holds");
    // Each of these counters at 0x8000 or more is refused.
    for (const std::uint16_t n : {c.ToteCount, c.VerletzteCount, c.LostBoughtFahrzeugCount,
                                  c.LostMissionFahrzeugCount, c.BoughtFahrzeugCount, c.F101Count})
        if (n >= 0x8000) return in.refuse(Text("mission counter", n));
    const auto mode = static_cast<std::int16_t>(g.selectionMode);
    // Example: in a vehicle mode with 12 vehicles, index 11 is accepted and 12 refused. In any
    // other mode the bound is 0xFFFF, so only 0xFFFF itself (no unit selected) skips the check.
    const std::size_t selectable = IsVehicleMode(mode)                           ? shape.fahrzeuge
                                   : IsPersonMode(mode) || IsEquipmentMode(mode) ? shape.personen
                                                                                 : 0xFFFF;
    if (g.selectedIndex != 0xFFFF && g.selectedIndex >= selectable)
        return in.refuse(Text("selected unit", g.selectedIndex));
    // The pontoon points count comes from the rebuilt mission, not the file.
    const std::size_t pontonAt = in.position();
    if (!ReadRecords(in, shape.pontonPunkte, save.pontonPunkte) ||
        !CheckAllFinite(in, pontonAt, save.pontonPunkte, "a pontoon point"))
        return false;
    std::size_t paths = shape.zfWege;
    // Whether the file carries its own path count depends on the header read by StageSaveFile.
    // Without it, every path of the mission is expected.
    if (HoldsTrafficPathCount(save.header)) {
        paths = in.u8();
        if (!in.ok()) return false;
        if (paths > shape.zfWege) return in.refuse(Text("traffic path count", paths));
    }
    // At least 6 bytes per path are required before the paths are allocated.
    if (!in.require(paths * std::size_t{6})) return false;
    save.zfWege.resize(paths);
    for (ZFWeg& w : save.zfWege) {
        const std::size_t at = in.position();
        w = ReadRanges<ZFWeg>(in, kZFWegRanges);
        // Each path is checked from its own start offset.
        if (!in.ok() || !CheckFinite(in, at, w, "a traffic path")) return false;
    }
    return in.ok();
}

bool ReadSaveZones(ByteReader& in, const SaveShape&, StagedSave& save) {
    // The zone count is one byte, so at most 255 zones. It is not compared with the mission;
    // ReadRecords only checks the bytes are there.
    const std::uint8_t count = in.u8();
    return in.ok() && ReadRecords(in, count, save.zones);
}

bool ReadSaveFahrzeuge(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    g_reach = WorldReachOf(shape.mapWidth, shape.mapHeight);
    std::uint16_t count = 0;
    if (!ReadEntryCount(in, kFahrzeugBlockBytes, shape.fahrzeuge, count, "vehicle count"))
        return false;
    // One flag per slot of the rebuilt array, for ReadSlot's duplicate check.
    std::vector<bool> taken(shape.fahrzeuge);
    save.fahrzeuge.resize(count);
    for (StagedFahrzeug& s : save.fahrzeuge) {
        const std::size_t at = in.position();
        if (!ReadSlot(in, shape.fahrzeuge, taken, s.slot, "vehicle slot")) return false;
        s.record = ReadRanges<Fahrzeug>(in, kFahrzeugRanges);
        Fahrzeug& v = s.record;
        if (!in.ok() || !CheckFinite(in, at, v, "a vehicle") ||
            !CheckUnitIndices(in, at, v, shape, "a vehicle"))
            return false;
        if (v.pushedObject != 0xFFFF && v.pushedObject >= shape.sonderObjs)
            return in.refuseAt(at, Text("pushed object", v.pushedObject));
        if (v.pieceCount < 0) return in.refuseAt(at, "a negative piece count");
        // The type must lie inside the type table and must not be kTypNone before it is used to
        // index shape.seats.
        if (v.type < 0 || v.type >= kFahrzeugTypCount || v.type == kTypNone)
            return in.refuse(Text("vehicle type", static_cast<std::size_t>(v.type & 0xFF)));
        const auto type = static_cast<std::size_t>(v.type);
        // kUnknownSeats marks a type the rebuilt mission has no seat count for.
        if (shape.seats[type] == kUnknownSeats)
            return in.refuse(Text("vehicle type", type) + " not in the mission");
        // The seat count comes from the mission's table for this type, not from the file. Each
        // seat is 2 bytes.
        if (!in.require(shape.seats[type] * std::size_t{2})) return false;
        v.seats.resize(shape.seats[type]);
        for (std::uint16_t& seat : v.seats) {
            seat = in.u16();
            // A seat is empty (kNoPerson) or a person slot. Whether that person is in the file is
            // checked in StageSaveFile, after the persons are read.
            if (seat != kNoPerson && seat >= shape.personen)
                return in.refuse(Text("seat of person", seat));
        }
        // Only this type carries the extra cab state block.
        if (v.type == kTypF106) {
            if (!in.require(RecordSize<KanzelState>())) return false;
            v.kanzel = std::make_unique<KanzelState>(ReadRecord<KanzelState>(in));
        }
        // Types the mission marks as having a cannon carry a water jet block. It is checked on its
        // own because the visitor skips owned pointers.
        if (shape.cannon[type]) {
            if (!in.require(RecordSize<WasserStrahl>())) return false;
            v.wasserStrahl = std::make_unique<WasserStrahl>(ReadRecord<WasserStrahl>(in));
            if (!CheckFinite(in, at, *v.wasserStrahl, "a vehicle's water jet")) return false;
        }
        // A piece count of 0 reads nothing; a negative one was refused above.
        if (v.pieceCount > 0) {
            const auto pieces = static_cast<std::size_t>(v.pieceCount);
            if (!in.require(pieces * 2)) return false;
            v.pieces.resize(pieces);
            for (std::uint16_t& piece : v.pieces) piece = in.u16();
        }
        // Orders come before the route in each vehicle entry.
        if (!ReadBefehle(in, s.orders) || !ReadRoute(in, s.route)) return false;
        // Route indices are checked against the mission only when a route was present.
        if (s.route && !CheckRouteIndices(in, at, *s.route, shape)) return false;
    }
    return in.ok();
}

bool ReadSavePersonen(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    g_reach = WorldReachOf(shape.mapWidth, shape.mapHeight);
    std::uint16_t count = 0;
    if (!ReadEntryCount(in, kPersonBlockBytes, shape.personen, count, "person count")) return false;
    // One flag per person slot, for ReadSlot's duplicate check.
    std::vector<bool> taken(shape.personen);
    save.personen.resize(count);
    for (StagedPerson& s : save.personen) {
        const std::size_t at = in.position();
        if (!ReadSlot(in, shape.personen, taken, s.slot, "person slot")) return false;
        s.record = ReadRanges<Person>(in, kPersonRanges);
        Person& p = s.record;
        if (!in.ok() || !CheckFinite(in, at, p, "a person") ||
            !CheckUnitIndices(in, at, p, shape, "a person"))
            return false;
        // Both links are checked; the message gives both values.
        if (!PersonLinkFits(p.link, shape) || !PersonLinkFits(p.link2, shape))
            return in.refuseAt(at, Text("person link", p.link) + ", " + std::to_string(p.link2));
        // 0xFFFF means the person is in no vehicle's basket.
        if (p.basketVehicle != 0xFFFF && p.basketVehicle >= shape.fahrzeuge)
            return in.refuseAt(at, Text("basket of vehicle", p.basketVehicle));
        // The type range is checked before the type decides below which block is attached.
        if (p.type < 0 || p.type >= kPersonTypCount)
            return in.refuse(Text("person type", static_cast<std::size_t>(p.type & 0xFF)));
        // A storey at or below kBaseStoreyLimit is refused, naming the slot.
        if (p.storey <= kBaseStoreyLimit)
            return in.refuse(Text("person inside a base, slot", s.slot));
        bool attached = false;
        if (!ReadFlag(in, attached)) return false;
        if (attached) {
            // One size is required for either branch: the hose jet and the deadline plan are both
            // the 24-byte record named at the top of the file.
            if (!in.require(RecordSize<DeadlinePlan>())) return false;
            bool finite = true;
            // Type 11 holds a hose jet; every other type holds a deadline plan.
            if (p.type == kHoseJetPersonTyp) {
                SchlauchStrahl& jet = p.attachment.makeJet();
                ReadRecord(in, jet);
                finite = CheckFinite(in, at, jet, "a person's hose jet");
            } else {
                DeadlinePlan& plan = p.attachment.makePlan();
                ReadRecord(in, plan);
                finite = CheckFinite(in, at, plan, "a person's plan");
            }
            // The person's orders follow only after its attachment has passed.
            if (!finite) return false;
        }
        if (!ReadBefehle(in, s.orders)) return false;
    }
    return in.ok();
}

bool ReadSaveSonderObj(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    g_reach = WorldReachOf(shape.mapWidth, shape.mapHeight);
    std::uint16_t count = 0;
    if (!ReadEntryCount(in, kSonderObjBlockBytes, shape.sonderObjs, count, "object count"))
        return false;
    // One flag per object slot, for ReadSlot's duplicate check.
    std::vector<bool> taken(shape.sonderObjs);
    save.sonderObjs.resize(count);
    for (StagedSonderObj& s : save.sonderObjs) {
        const std::size_t at = in.position();
        if (!ReadSlot(in, shape.sonderObjs, taken, s.slot, "object slot")) return false;
        s.record = ReadRanges<SonderObj>(in, kSonderObjRanges);
        if (!in.ok() || !CheckFinite(in, at, s.record, "a special object")) return false;
        // The type must index the mission's object type table.
        if (s.record.type < 0 || static_cast<std::size_t>(s.record.type) >= shape.sonderObjTypen)
            return in.refuse(Text("object type", static_cast<std::uint16_t>(s.record.type)));
        // Each object's commands follow until the end marker, like the order list.
        for (;;) {
            const std::uint16_t kind = in.u16();
            if (!in.ok()) return false;
            if (kind == kSaveListEnd) break;
            // Kinds above kCmdCellChange are refused.
            if (kind > kCmdCellChange) return in.refuse(Text("command kind", kind));
            StagedCommand c;
            c.kind = static_cast<std::uint8_t>(kind);
            // A flight command carries a whole flight block. Every other kind carries three u16
            // words and a flag byte, and their end is checked by in.ok() below.
            if (IsFlightCommand(kind)) {
                if (!in.require(RecordSize<FlightBlock>())) return false;
                c.hasFlight = true;
                ReadRecord(in, c.flight);
                if (!CheckFinite(in, at, c.flight, "a special object's flight")) return false;
            } else {
                c.a = in.u16();
                c.b = in.u16();
                c.c = in.u16();
                c.flags = in.u8();
            }
            if (!in.ok()) return false;
            s.commands.push_back(c);
        }
    }
    return in.ok();
}

bool ReadSaveHouseObj(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    std::uint16_t count = 0;
    if (!ReadEntryCount(in, kHouseObjBlockBytes, shape.houseObjs, count, "furniture count"))
        return false;
    std::vector<bool> taken(shape.houseObjs);
    save.houseObjs.resize(count);
    for (StagedHouseObj& s : save.houseObjs) {
        // The furniture block's bytes were bounded by ReadEntryCount. No floats are checked here.
        if (!ReadSlot(in, shape.houseObjs, taken, s.slot, "furniture slot")) return false;
        s.record = ReadRanges<HouseObj>(in, kHouseObjRanges);
        if (!in.ok()) return false;
        // The picture slot must lie below kHouseObjSlotCount.
        if (s.record.slot >= kHouseObjSlotCount)
            return in.refuse(Text("furniture picture", s.record.slot));
    }
    return in.ok();
}

bool ReadSaveHouses(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    // The file holds no house count: there is exactly one entry per house of the rebuilt mission.
    save.houses.resize(shape.houseFloors.size());
    for (std::size_t i = 0; i < save.houses.size(); ++i) {
        StagedHouse& h = save.houses[i];
        if (!in.require(kHouseBlockBytes)) return false;
        h.fields = ReadRanges<House>(in, kHouseRanges);
        // Each house has as many floor records as the mission gives it.
        if (!ReadRecords(in, shape.houseFloors[i], h.floors)) return false;
    }
    return in.ok();
}

bool ReadSaveMap(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    // Three arrays follow each other, each with one record per map cell.
    if (!ReadRecords(in, shape.cells, save.cells) ||
        !ReadRecords(in, shape.cells, save.cellAnims) ||
        !ReadRecords(in, shape.cells, save.brandStates))
        return false;
    // Each cell that burns out takes one from the count: a count short of the burning cells
    // would wrap below zero.
    const auto burning = std::count_if(save.brandStates.begin(), save.brandStates.end(),
                                       [](const BrandState& b) { return b.burning != 0; });
    // Example: 5 burning cells with a count of 4 is refused; 4 burning cells with a count of 5
    // passes.
    if (burning > save.globals.counters.BurningCellCount)
        return in.refuse(Text("burning cell count", save.globals.counters.BurningCellCount));
    return true;
}

bool ReadSaveExplosions(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    const std::uint16_t count = in.u16();
    if (!in.ok()) return false;
    // The file must hold exactly the fixed number of slots; the loop then fills the staged array
    // of that size.
    if (count != kSaveExplosionCount) return in.refuse(Text("explosion count", count));
    for (ExplosionSlot& e : save.explosions) {
        ReadRecord(in, e);
        if (!in.ok()) return false;
        // Only live slots are checked; the type of an idle slot is not looked at.
        if (e.live > 0 && e.animType >= shape.sonderObjTypen)
            return in.refuse(Text("explosion type slot", e.animType));
    }
    return true;
}

bool StageSaveFile(ByteReader& in, const SaveShape& shape, StagedSave& save) {
    // The header is read first; ReadSaveGlobals uses it to decide whether a path count follows.
    if (!in.require(kSaveHeaderBytes)) return false;
    ReadRecord(in, save.header);
    // The sections must be read in file order. ReadSaveMap compares against the globals read
    // first. The && stops at the first refusal.
    const bool staged = ReadSaveGlobals(in, shape, save) && ReadSaveZones(in, shape, save) &&
                        ReadSaveFahrzeuge(in, shape, save) && ReadSavePersonen(in, shape, save) &&
                        ReadSaveSonderObj(in, shape, save) && ReadSaveHouseObj(in, shape, save) &&
                        ReadSaveHouses(in, shape, save) && ReadSaveMap(in, shape, save) &&
                        ReadSaveExplosions(in, shape, save);
    if (!staged) return false;
    // A seat names a person the file holds: a load never leaves one seated in nothing.
    std::vector<bool> held(shape.personen);
    // p.slot was bounded by ReadSlot, so indexing held is within its size.
    for (const StagedPerson& p : save.personen) held[p.slot] = true;
    std::vector<bool> seated(shape.personen);
    for (const StagedFahrzeug& v : save.fahrzeuge)
        for (const std::uint16_t seat : v.record.seats) {
            if (seat == kNoPerson) continue;
            // Seats were bounded by shape.personen when read, so held and seated can be indexed
            // directly.
            if (!held[seat])
                return in.refuseAt(in.position(),
                                   Text("seat of person", seat) + " not in the file");
            if (seated[seat])
                return in.refuseAt(in.position(), Text("person", seat) + " seated twice");
            seated[seat] = true;
        }
    // Bytes left after the last section refuse the whole file.
    if (!in.atEnd()) return in.refuseAt(in.position(), "bytes after the last section");
    return true;
}

}  // namespace kv
