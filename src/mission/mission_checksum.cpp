/*
 * Computes one 64-bit FNV-1a hash over the running mission: the scalar globals, the random seed,
 * the counters and every record array, each walked field by field through VisitFields. FieldHasher
 * is the visitor. It skips fields that are only drawn or that the save drops, and hashes numbers
 * little-endian at their own width and floats by their bits. It recurses into nested records
 * through HashRecord. For persons and vehicles, the order queue, the route, the piece list and the
 * mover flags go in as the Kept* helpers give them, not as they stand in memory. The sum depends
 * on the order in which MissionChecksum feeds things in.
 */
#include "mission/mission_checksum.h"

#include <bit>
#include <type_traits>

#include "core/fire_counts.h"
#include "core/mission_counters.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/record_fields.h"
#include "mission/mission_tick.h"
#include "movement/befehl.h"
#include "movement/traffic_paths.h"
#include "movement/zones.h"
#include "persons/person.h"
#include "persons/personen.h"
#include "vehicles/boot_punkte.h"
#include "vehicles/fahrzeuge.h"
#include "vehicles/kept_on_save.h"
#include "world/explosions.h"
#include "world/furniture.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"

namespace kv {

namespace {

// FNV-1a: each byte is xored in and then multiplied by the 64-bit FNV prime, so swapping two bytes
// changes the sum.
class Fnv1a64 {
  public:
    void byte(std::uint8_t b) {
        hash_ ^= b;
        // Unsigned multiplication wraps modulo 2^64, which is the behaviour FNV needs.
        hash_ *= 1099511628211ull;
    }
    // Little-endian, at the value's own width.
    template <class T>
    void number(T value) {
        using U = std::make_unsigned_t<T>;
        // Converting to unsigned makes the right shift fill with zeros and hashes a negative value
        // by its two's-complement bytes: an int16_t of -1 gives 0xFF, 0xFF.
        auto bits = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            byte(static_cast<std::uint8_t>(bits & 0xFF));
            bits = static_cast<U>(bits >> 8);
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    // The FNV-1a 64-bit offset basis.
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Declared ahead because FieldHasher calls it for nested records, and HashRecord in turn builds a
// FieldHasher.
template <class R>
void HashRecord(Fnv1a64& h, R& record);

// Visits one record's fields; R names the record, for its drawn fields.
template <class R>
class FieldHasher {
  public:
    explicit FieldHasher(Fnv1a64& h) : h_(h) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        // A field with an empty name is never left out.
        if (!name.empty() && LeftOut(name)) return;
        if constexpr (kUnit && std::is_same_v<T, std::uint8_t>) {
            if (name == "moverFlags") {
                h_.number(KeptMoverFlags(kUnitKind, field));
                return;
            }
        }
        value(field);
    }
    // HashRecord must call this before VisitFields, because unitPointer dereferences unit_.
    void unit(R& record) { unit_ = &record; }
    // Owned blocks and lists by what they hold; a pointer to a record without a field list by
    // whether it is set.
    template <class P>
    void pointer(std::string_view name, P& p) {
        if (LeftOut(name)) return;
        if constexpr (kUnit) {
            if (unitPointer(name)) return;
        }
        if constexpr (std::is_pointer_v<P>) {
            // The 1/0 flag keeps a null pointer apart from a set one whose record hashes to
            // nothing.
            h_.byte(p != nullptr ? 1 : 0);
            using T = std::remove_pointer_t<P>;
            if constexpr (record_fields_detail::StoredRecord<T>)
                if (p != nullptr) HashRecord(h_, *p);
        } else if constexpr (requires { p.get(); }) {
            HashOwned(p.get());
        } else if constexpr (std::is_same_v<P, PersonAttachment>) {
            h_.byte(static_cast<std::uint8_t>(p.kind()));
            if (DeadlinePlan* plan = p.plan()) HashRecord(h_, *plan);
            if (SchlauchStrahl* jet = p.jet()) HashRecord(h_, *jet);
        } else {
            // Any other member is taken as a container: its size goes first, so two adjacent lists
            // that split their elements differently still differ.
            h_.number(static_cast<std::uint32_t>(p.size()));
            for (auto& e : p) value(e);
        }
    }
    void pad(std::string_view, std::size_t) {}

  private:
    static constexpr bool kUnit = std::is_same_v<R, Person> || std::is_same_v<R, Fahrzeug>;
    static constexpr SavedUnitKind kUnitKind =
        std::is_same_v<R, Person> ? SavedUnitKind::Person : SavedUnitKind::Fahrzeug;

    static constexpr bool LeftOut(std::string_view name) {
        return IsDrawnField<R>(name) || IsDroppedBySave<R>(name);
    }

    // The unit's queue, route and piece list as the save keeps them; true when name was one.
    bool unitPointer(std::string_view name) {
        const UnitHead& u = *unit_;
        if (name == "orders") {
            bool head = true;
            // head is true only for the first order in the queue; KeptBefehl is told which one
            // that is.
            for (Befehl* o = u.orders; o != nullptr; o = o->next, head = false) {
                Befehl kept = KeptBefehl(kUnitKind, u, *o, head);
                HashRecord(h_, kept);
            }
            // The 0xFF end mark stops the queue's orders from running together with the fields
            // hashed after them.
            h_.byte(0xFF);
            return true;
        }
        if (name == "route") {
            h_.byte(RouteKept(u) ? 1 : 0);
            return true;
        }
        if constexpr (std::is_same_v<R, Fahrzeug>) {
            if (name == "pieces") {
                const std::vector<std::uint16_t> pieces = KeptPieceList(*unit_);
                h_.number(static_cast<std::uint32_t>(pieces.size()));
                for (const std::uint16_t piece : pieces) h_.number(piece);
                return true;
            }
        }
        return false;
    }

    template <class T>
    void HashOwned(T* p) {
        h_.byte(p != nullptr ? 1 : 0);
        if (p != nullptr) HashRecord(h_, *p);
    }
    template <class T>
    void value(T& field) {
        // By bit pattern, so 0.0 and -0.0 give different sums and a NaN always hashes the same
        // way.
        if constexpr (std::is_same_v<T, float>) {
            h_.number(std::bit_cast<std::uint32_t>(field));
        } else if constexpr (std::is_enum_v<T>) {
            h_.number(static_cast<std::underlying_type_t<T>>(field));
        } else if constexpr (StoredNumber<T>) {
            h_.number(field);
        } else if constexpr (record_fields_detail::StoredRecord<T>) {
            HashRecord(h_, field);
        } else {
            // Anything else is taken as an array and hashed element by element, with no count.
            for (auto& e : field) value(e);
        }
    }
    Fnv1a64& h_;
    R* unit_ = nullptr;
};

template <class R>
void HashRecord(Fnv1a64& h, R& record) {
    FieldHasher<R> v(h);
    v.unit(record);
    VisitFields(record, v);
    // What an order or an object's command owns is stored apart from its record, but it is
    // its content.
    if constexpr (std::is_same_v<R, Befehl>) {
        // These are hashed after the visited fields, by the same hasher, so the pointer rules
        // above apply to them.
        v.pointer("goals", record.goals);
        v.pointer("placeholders", record.placeholders);
    }
    if constexpr (std::is_same_v<R, SonderObjCommand>) v.pointer("flight", record.flight);
}

template <class R>
void HashRecords(Fnv1a64& h, std::vector<R>& records) {
    // The count goes first, so a record moved from the end of one array to the start of the next
    // changes the sum.
    h.number(static_cast<std::uint32_t>(records.size()));
    for (R& r : records) HashRecord(h, r);
}

// The used slots of a record array, each with its index; a slot of type -1 is free.
template <class R>
void HashUsedSlots(Fnv1a64& h, std::vector<R>& slots) {
    // The whole array's size, free slots included; each used slot also hashes its index, so the
    // same record in another slot gives another sum.
    h.number(static_cast<std::uint32_t>(slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].type < 0) continue;
        h.number(static_cast<std::uint32_t>(i));
        HashRecord(h, slots[i]);
    }
}

}  // namespace

std::uint64_t MissionChecksum() {
    Fnv1a64 h;
    h.number(MissionNummer);
    h.number(PartTwo);
    h.number(TickCounter);
    h.number(MissionClock);
    h.number(MissionClockMode);
    h.number(LflugCooldown);
    h.number(BrandPhase);
    h.number(RandomSeed());
    HashRecord(h, MissionCounters);
    HashRecords(h, MapCells);
    HashRecords(h, CellAnims);
    HashRecords(h, BrandStates);
    HashRecords(h, Houses);
    HashRecords(h, HouseObjs);
    HashRecords(h, Zones);
    HashRecords(h, ZFWege);
    HashUsedSlots(h, Personen);
    HashUsedSlots(h, Fahrzeuge);
    HashUsedSlots(h, SonderObjs);
    HashRecords(h, PontonPunkte);
    // Only where a mission has boat points, so that the other missions keep their sums.
    if (!BootPunkte.empty()) HashRecords(h, BootPunkte);
    // A fixed sequence of slots, hashed with no count and without skipping free slots.
    for (ExplosionSlot& e : ExplosionSlots) HashRecord(h, e);
    return h.value();
}

}  // namespace kv
