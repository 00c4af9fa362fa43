/*
 * Loads a vehicle type's pictures, boxes and hot spots from its row in kFahrzeugTypRows into one
 * slot array per facing. LoadFahrzeugSprites first copies the row's plain fields. It then loads
 * the entries not marked afterHotSpots, insets their boxes and centres their hot spots, and shifts
 * hotX for entries that ask for it. Next it loads the afterHotSpots entries, which keep the box
 * and hot spot they were given, then the water cannon. Each stage stops at the first fatal error,
 * and the widen object built at the start acts on every return through its destructor.
 */
#include "vehicles/fahrzeug_sprites.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/fatal_error.h"
#include "platform/ascii.h"
#include "vehicles/fahrzeug_typ.h"

namespace kv {

namespace {

// Raw memory from AllocMem gets count value-initialised slots placed into it, so every entry
// starts with no images, no frames and a zero box.
AnimSlot* AllocSlots(int count) {
    auto* slots =
        static_cast<AnimSlot*>(AllocMem(sizeof(AnimSlot) * static_cast<std::size_t>(count)));
    for (int i = 0; i < count; ++i) new (slots + i) AnimSlot{};
    return slots;
}

// The message names the full path when the row asks for it, else the row's own message, else the
// type name followed by the upper-cased stem. For example, name "F101" with stem "fahr" gives
// "file not found: F101FAHR.".
std::string MissingMessage(std::string_view name, const SpriteEntryRow& e,
                           const std::string& path) {
    std::string what;
    if (e.pathMessage)
        what = path;
    else if (!e.message.empty())
        what = e.message;
    else
        what = std::string(name) + AsciiUpper(e.stem);
    return "file not found: " + what + ".";
}

std::array<std::int16_t, 4> ToArray(SpriteBox b) {
    return {b.left, b.top, b.right, b.bottom};
}

// A facing outside boxFacings gets an all-zero box. Whole spans the first frame, so a 40 by 20
// frame gives {0, 0, 39, 19}. Entry0 copies slot 0 of the same facing, which therefore has to be
// loaded by an earlier row. F203Stay borrows entry 0 of type kTypF203, or zeros if that type has
// no slots.
std::array<std::int16_t, 4> BoxOf(const SpriteEntryRow& e, int d, const VffImage& first,
                                  const AnimSlot& entry0) {
    if (!HasFacing(e.boxFacings, d)) return {};
    switch (e.box) {
        case VehicleBoxRule::None:
            return {};
        case VehicleBoxRule::Picture:
            return ToArray(OpaqueBox(first));
        case VehicleBoxRule::Whole:
            return {0, 0, static_cast<std::int16_t>(first.width - 1),
                    static_cast<std::int16_t>(first.height - 1)};
        case VehicleBoxRule::Given:
            return ToArray(e.boxes[d]);
        case VehicleBoxRule::Entry0:
            return entry0.box;
        case VehicleBoxRule::F203Stay: {
            const AnimSlot* f203 = FahrzeugTypen[kTypF203].dirAnims[d];
            return f203 != nullptr ? f203[0].box : std::array<std::int16_t, 4>{};
        }
    }
    return {};
}

// One entry in every facing that has it; false after a fatal error.
bool LoadEntry(std::int16_t type, const SpriteEntryRow& e) {
    FahrzeugTyp& t = FahrzeugTypen[type];
    const std::string_view name = kFahrzeugTypNames[type].name;
    for (int d = 0; d < kDirectionCount; ++d) {
        if (!HasFacing(e.facings, d)) continue;
        AnimSlot* slots = t.dirAnims[d];
        AnimSlot& slot = slots[e.entry];
        // An entry without a stem shares everything of entry 0, including its picture pointer and
        // frame count.
        if (e.stem.empty()) {
            slot = slots[0];
            continue;
        }
        const std::string path = SpritePath(name, e, d);
        VffImage* images = LoadVff(path);
        if (images == nullptr) {
            // An optional picture that is missing leaves the entry without frames, so that
            // nothing draws from its null picture.
            if (HasFacing(e.optionalFacings, d)) continue;
            FatalError(MissingMessage(name, e, path));
            return false;
        }
        slot.images = images;
        // A file with fewer frames than the table wants shows the ones it has.
        slot.frames =
            static_cast<std::uint16_t>(std::min<std::size_t>(e.frames, FrameCount(images)));
        slot.delay = e.delay;
        slot.box = BoxOf(e, d, images[0], slots[0]);
        // InsetAndHotSpots later overwrites the hot spot of every slot with frames, so a given hot
        // spot only lasts on entries loaded after it.
        if (e.hotSpot && HasFacing(e.boxFacings, d)) {
            slot.hotX = e.hotSpot->x;
            slot.hotY = e.hotSpot->y;
        }
    }
    return true;
}

// Each loaded slot's box shrinks by the facing's inset on both sides, and its hot spot goes to the
// box centre, rounding up. For example, the box {0, 0, 39, 19} with no inset gives hot spot (20,
// 10).
void InsetAndHotSpots(FahrzeugTyp& t, const FahrzeugTypRow& row) {
    for (int d = 0; d < kDirectionCount; ++d) {
        const SpritePoint inset = row.inset == Inset::Normal  ? kNormalInset[d]
                                  : row.inset == Inset::Large ? kLargeInset[d]
                                                              : SpritePoint{};
        for (int i = 0; i < row.entries; ++i) {
            AnimSlot& s = t.dirAnims[d][i];
            if (s.frames == 0) continue;
            auto& b = s.box;
            b[0] = static_cast<std::int16_t>(b[0] + inset.x);
            b[1] = static_cast<std::int16_t>(b[1] + inset.y);
            b[2] = static_cast<std::int16_t>(b[2] - inset.x);
            b[3] = static_cast<std::int16_t>(b[3] - inset.y);
            s.hotX =
                static_cast<std::int16_t>(b[0] + (static_cast<std::int16_t>(b[2] - b[0] + 1) >> 1));
            s.hotY =
                static_cast<std::int16_t>(b[1] + (static_cast<std::int16_t>(b[3] - b[1] + 1) >> 1));
        }
    }
}

// The cannon record is attached before its files load, so a missing file leaves it attached with
// the later directions unset. Mount points are stored relative to entry 0's hot spot, so this has
// to run after InsetAndHotSpots: mount x 30 with hotX 20 stores 10.
void LoadKanone(std::int16_t type, const KanoneRow& row) {
    FahrzeugTyp& t = FahrzeugTypen[type];
    const std::string_view name = kFahrzeugTypNames[type].name;
    auto* k = static_cast<KanoneTyp*>(AllocMem(sizeof(KanoneTyp)));
    new (k) KanoneTyp{};
    t.kanone = k;
    k->strength = row.strength;
    k->height = row.height;
    k->range = row.range;
    for (int c = 0; c < kDirectionCount; ++c) k->nozzle[c] = {row.nozzle[c].x, row.nozzle[c].y};
    for (int c = 0; c < kDirectionCount; ++c) {
        VffImage* images = LoadVff(KanonePath(name, c));
        if (images == nullptr) {
            FatalError("file not found: " + std::string(name) + "-Kanone.");
            return;
        }
        k->dirs[c] = {row.anchor[c].x, row.anchor[c].y, images};
    }
    for (int f = 0; f < kDirectionCount; ++f) {
        const AnimSlot& stay = t.dirAnims[f][0];
        k->mount[f] = {static_cast<std::int16_t>(row.mount[f].x - stay.hotX),
                       static_cast<std::int16_t>(row.mount[f].y - stay.hotY)};
    }
}

}  // namespace

// For example, name "F101", stem "fahr" and facing 3 give cars\F101\fahr3.vff. lowerFolder lowers
// only the folder, and oneFile drops the facing digit.
std::string SpritePath(std::string_view name, const SpriteEntryRow& entry, int facing) {
    std::string path = "cars\\" + (entry.lowerFolder ? AsciiLower(name) : std::string(name)) + "\\";
    path += entry.stem;
    if (!entry.oneFile) path += std::to_string(facing);
    return path + ".vff";
}

std::string KanonePath(std::string_view name, int direction) {
    return "cars\\" + std::string(name) + "\\kanone" + std::to_string(direction) + ".vff";
}

// A frame with no opaque bounds gives the all-zero box.
SpriteBox OpaqueBox(const VffImage& frame) {
    const auto b = OpaqueBounds(frame);
    if (!b) return {};
    return {static_cast<std::int16_t>(b->left), static_cast<std::int16_t>(b->top),
            static_cast<std::int16_t>(b->right), static_cast<std::int16_t>(b->bottom)};
}

void LoadFahrzeugSprites(std::int16_t type) {
    // An out-of-range type, or a row with no entries, loads nothing and allocates nothing.
    if (type < 0 || type >= kFahrzeugTypCount) return;
    const FahrzeugTypRow& row = kFahrzeugTypRows[type];
    if (row.entries == 0) return;
    FahrzeugTyp& t = FahrzeugTypen[type];
    const WidenBoxReachOnExit widen(FahrzeugBoxReach, t);

    for (AnimSlot*& slots : t.dirAnims) slots = AllocSlots(row.entries);
    t.animCount = row.entries;

    const std::string_view code = kFahrzeugTypNames[type].code;
    t.setCode(code);
    if (!LoadFahrzeugDat(static_cast<std::uint32_t>(type), code)) return;

    t.selectBox = row.selectBox;
    t.shortcutBackSteps = row.shortcutBackSteps;
    t.panelPicture = row.panelPicture;
    t.speaker = row.speaker;
    t.terrainColumn = row.terrainColumn;
    t.unitClass = row.unitClass;
    t.explosionKind = row.explosionKind;
    t.material = row.material;
    t.rightOfWay = row.rightOfWay;
    if (row.heatProtection) t.heatProtection = *row.heatProtection;

    // The first-pass entries must be in place before the insets and centred hot spots, which the
    // hotX shifts and the later entries then build on.
    for (const SpriteEntryRow& e : row.sprites)
        if (!e.afterHotSpots && !LoadEntry(type, e)) return;
    InsetAndHotSpots(t, row);
    // The shift counts from entry 0's centred hot spot: a hotX of 20 with offset -5 gives 15, and
    // this is applied only in the entry's facings that have frames.
    for (const SpriteEntryRow& e : row.sprites) {
        if (!e.hotXFromEntry0) continue;
        for (int d = 0; d < kDirectionCount; ++d) {
            AnimSlot& s = t.dirAnims[d][e.entry];
            if (HasFacing(e.facings, d) && s.frames != 0)
                s.hotX = static_cast<std::int16_t>(t.dirAnims[d][0].hotX + *e.hotXFromEntry0);
        }
    }
    for (const SpriteEntryRow& e : row.sprites)
        if (e.afterHotSpots && !LoadEntry(type, e)) return;

    if (row.kanone != nullptr) {
        LoadKanone(type, *row.kanone);
        // CalcFahrzeugTypSize runs only when the cannon loaded without a fatal error.
        if (FatalErrorRaised()) return;
    }
    CalcFahrzeugTypSize(type);
}

}  // namespace kv
