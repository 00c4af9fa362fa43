/*
 * Builds each house type's in-memory form in the global HouseTypen. A fixed settings table gives
 * every type its door, entrance and two facade blocks. InitHouseTyp resets the entry, copies those
 * settings in and fills the facade grids. The type's file is then read: a magic, a floor count,
 * and for each floor a tag, its extent, a second tag and one record per cell. A failed read frees
 * the entry again and reports the reader's fault, and each successful load can only raise
 * MaxHouseFloors.
 */
#include "world/house_types.h"

#include <algorithm>
#include <cstdio>

#include "core/fatal_error.h"
#include "core/refused_file.h"
#include "platform/files.h"

namespace kv {

std::array<HouseTyp, kHouseTypCount> HouseTypen;
// Starts at 1 and only grows: each successful load raises it to the type's floor count plus one
// when that is higher. FreeHouseTyp never lowers it.
std::int16_t MaxHouseFloors = 1;

namespace {

// Furnished houses: entered at their corner cell (0, 0); the cells behind the front row and left
// of the right column are seen only from the top; windows along the facade.
constexpr HouseTypSettings Furnished(int doorI, int doorJ, int lastInnerI, int lastInnerJ,
                                     int lastWindow) {
    // The entrance is always cell (0, 0). Both facade blocks are HouseGridBlock bounds in their
    // declared order, which FillBlock marks inclusively, so a bound pair of 0 and 4 covers five
    // cells.
    HouseTypSettings s;
    s.doorI = static_cast<std::uint8_t>(doorI);
    s.doorJ = static_cast<std::uint8_t>(doorJ);
    s.entranceI = 0;
    s.entranceJ = 0;
    s.facadeLook = {0, static_cast<std::uint8_t>(lastInnerI), 0,
                    static_cast<std::uint8_t>(lastInnerJ)};
    s.facadeFlags = {0, static_cast<std::uint8_t>(lastWindow), 1, 4};
    return s;
}

// Sheds and barns along a wall: one row deep, fire passes to them undivided.
constexpr HouseTypSettings Shed() {
    // Apart from the door and these two fields, everything keeps the HouseTypSettings defaults,
    // the entrance included.
    HouseTypSettings s;
    s.doorI = 4;
    s.doorJ = 0;
    s.enterShowsInterior = 1;
    s.spreadDivisor = 1;
    return s;
}

// Plain buildings: no furniture, nobody inside to fetch out.
constexpr HouseTypSettings Plain(int doorI, int doorJ, int doorSide) {
    HouseTypSettings s;
    s.doorI = static_cast<std::uint8_t>(doorI);
    s.doorJ = static_cast<std::uint8_t>(doorJ);
    s.doorSide = static_cast<std::uint8_t>(doorSide);
    s.drawFlag = 1;
    s.enterShowsInterior = 1;
    return s;
}

constexpr HouseTypSettings WithoutEntrance(HouseTypSettings s) {
    // 255 lies beyond every cell of the 16 x 8 house grid. Only type 64 is built this way.
    s.entranceI = 255;
    s.entranceJ = 255;
    s.enterShowsInterior = 1;
    return s;
}

// Indexed by house type. Types 0, 3 to 17 and 62 to 73 are Furnished, 1 and 2 are Shed, and 18 to
// 61 are Plain, matching the types that have furniture tables, except 64.
constexpr std::array<HouseTypSettings, kHouseTypCount> kHouseTypSettings = {{
    Furnished(1, 3, 4, 2, 4),  // 0
    Shed(),
    Shed(),
    Furnished(1, 3, 3, 2, 4),
    Furnished(1, 3, 3, 2, 4),
    Furnished(1, 3, 3, 2, 4),  // 5
    Furnished(1, 3, 3, 2, 4),
    Furnished(3, 3, 3, 2, 4),
    Furnished(3, 3, 3, 2, 4),
    Furnished(1, 3, 2, 2, 3),
    Furnished(0, 3, 2, 2, 3),  // 10
    Furnished(1, 3, 3, 2, 4),
    Furnished(3, 3, 3, 2, 4),
    Furnished(1, 3, 3, 2, 4),
    Furnished(1, 3, 2, 2, 3),
    Furnished(1, 3, 2, 2, 3),  // 15
    Furnished(1, 3, 5, 2, 4),
    Furnished(2, 3, 4, 2, 4),
    Plain(0, 4, 1),
    Plain(0, 2, 1),
    Plain(0, 1, 1),  // 20
    Plain(0, 2, 1),
    Plain(0, 1, 1),
    Plain(0, 1, 1),
    Plain(0, 2, 1),
    Plain(0, 0, 0),  // 25
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 4, 1),
    Plain(0, 2, 1),
    Plain(0, 4, 1),  // 30
    Plain(0, 1, 1),
    Plain(0, 1, 1),
    Plain(0, 1, 1),
    Plain(0, 2, 1),
    Plain(0, 0, 1),  // 35
    Plain(0, 2, 1),
    Plain(0, 1, 1),
    Plain(0, 2, 1),
    Plain(0, 3, 1),
    Plain(0, 2, 1),  // 40
    Plain(0, 1, 1),
    Plain(0, 0, 1),
    Plain(0, 0, 1),
    Plain(0, 2, 1),
    Plain(0, 2, 1),  // 45
    Plain(0, 1, 1),
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 1, 1),  // 50
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 1, 1),
    Plain(0, 2, 1),  // 55
    Plain(0, 2, 1),
    Plain(0, 2, 1),
    Plain(0, 0, 1),
    Plain(0, 1, 1),
    Plain(0, 2, 1),  // 60
    Plain(0, 2, 1),
    Furnished(7, 7, 14, 6, 4),
    Furnished(7, 7, 14, 6, 4),
    WithoutEntrance(Furnished(6, 7, 12, 6, 4)),
    Furnished(2, 3, 5, 2, 4),  // 65
    Furnished(2, 3, 5, 2, 4),
    Furnished(2, 3, 5, 2, 4),
    Furnished(1, 3, 4, 2, 4),
    Furnished(2, 3, 5, 2, 4),
    Furnished(2, 3, 5, 2, 4),  // 70
    Furnished(2, 3, 5, 2, 4),
    Furnished(2, 3, 5, 2, 4),
    Furnished(1, 3, 3, 2, 4),
}};

void FillBlock(HouseGrid& grid, const HouseGridBlock& b) {
    // Bounds are inclusive and clipped to the grid, so a block with i1 below i0 marks nothing.
    // Cells are only ever set to 1, never cleared, so this relies on a freshly reset grid.
    for (int i = b.i0; i <= b.i1 && i < kHouseGridI; ++i)
        for (int j = b.j0; j <= b.j1 && j < kHouseGridJ; ++j)
            grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
}

// Defaults, then the type's own settings and furniture table.
void InitHouseTyp(int type) {
    HouseTyp& t = HouseTypen[static_cast<std::size_t>(type)];
    // The reset comes first, so cells, floors and facade marks from an earlier load cannot survive
    // into this one.
    t = HouseTyp{};
    const HouseTypSettings& s = kHouseTypSettings[static_cast<std::size_t>(type)];
    t.doorI = s.doorI;
    t.doorJ = s.doorJ;
    t.doorSide = s.doorSide;
    t.entranceI = s.entranceI;
    t.entranceJ = s.entranceJ;
    t.drawFlag = s.drawFlag;
    t.enterShowsInterior = s.enterShowsInterior;
    t.spreadDivisor = s.spreadDivisor;
    FillBlock(t.facadeLook, s.facadeLook);
    FillBlock(t.facadeFlags, s.facadeFlags);
    InitHouseFurniture(type);
}

// The floors after the magic into a type whose settings are in place. False, with the reason in
// the reader, when the file is short or a count or extent is impossible.
bool ReadHouseFloors(ByteReader& in, HouseTyp& t) {
    const std::uint16_t floors = in.u16();
    if (!in.ok()) return false;
    if (floors == 0 || floors > kMaxHouseTypFloors)
        return in.refuse(std::to_string(floors) + " floors, 1 to " +
                         std::to_string(kMaxHouseTypFloors) + " allowed");
    // Every floor takes at least its two tags and its extent.
    constexpr std::size_t kFloorHeadBytes = 12;
    // The header size is 4 for "Info", 2 + 2 for the extent and 4 for "Data", which makes 12.
    // Checking floors times 12 before allocating refuses a large count in a short file before any
    // cells are assigned.
    if (!in.require(floors * kFloorHeadBytes)) return false;
    t.floors = floors;
    // Every floor gets a full 16 x 8 grid of default cells whatever its extent, so cell(f, i, j)
    // is valid for any grid position.
    t.cells.assign(static_cast<std::size_t>(floors) * kHouseGridI * kHouseGridJ, HouseCell{});

    for (int f = 0; f < floors; ++f) {
        in.skip(4);  // "Info"
        const std::size_t extentAt = in.position();
        // The type has one extent pair: each floor overwrites it, and the last floor's values
        // remain.
        t.extentI = in.u16();
        t.extentJ = in.u16();
        in.skip(4);  // "Data"
        if (!in.ok()) return false;
        // A grid beyond 16 x 8 cannot be stored, nor linked into the map.
        if (t.extentI > kHouseGridI || t.extentJ > kHouseGridJ)
            return in.refuseAt(extentAt, "floor " + std::to_string(f) + " of " +
                                             std::to_string(t.extentI) + " x " +
                                             std::to_string(t.extentJ) + " cells, 16 x 8 allowed");
        if (!in.require(static_cast<std::size_t>(t.extentI) * t.extentJ * kHouseCellBytes))
            return false;
        // Cells are read with i as the outer loop and j as the inner one, extentI times extentJ
        // records per floor.
        for (int i = 0; i < t.extentI; ++i)
            for (int j = 0; j < t.extentJ; ++j) ReadRecord(in, t.cell(f, i, j));
    }
    return true;
}

}  // namespace

const HouseTypSettings& HouseTypSettingsOf(int type) {
    // Out-of-range types get a default-constructed settings object with static storage instead of
    // an index past the table.
    static constexpr HouseTypSettings kNone{};
    if (type < 0 || type >= kHouseTypCount) return kNone;
    return kHouseTypSettings[static_cast<std::size_t>(type)];
}

std::string HouseFileName(int type) {
    char name[32];
    // The file number is type + 1 in two digits: type 0 reads "houses\haus01.hlv" and type 73
    // reads "haus74.hlv".
    std::snprintf(name, sizeof name, "houses\\haus%02d.hlv", type + 1);
    return name;
}

void FreeHouseTyp(int type) {
    if (type < 0 || type >= kHouseTypCount) return;
    HouseTypen[static_cast<std::size_t>(type)] = HouseTyp{};
}

bool LoadHouseTypFromBytes(int type, std::span<const std::uint8_t> data, std::string_view path) {
    if (type < 0 || type >= kHouseTypCount) return false;
    HouseTyp& t = HouseTypen[static_cast<std::size_t>(type)];
    // An already loaded type returns true without reading data.
    if (t.loaded()) return true;
    // The settings must be in place before ReadHouseFloors runs.
    InitHouseTyp(type);

    ByteReader in(data);
    // On any failure the half-filled entry is freed, and the reader's fault text goes into the
    // report.
    if (!ReadMagic(in, kHouseMagic) || !ReadHouseFloors(in, t)) {
        FreeHouseTyp(type);
        FileVersionCorrupt(path, in.fault());
        return false;
    }
    const std::uint16_t floors = t.floors;
    // A three-floor house raises MaxHouseFloors to at least 4.
    MaxHouseFloors = std::max<std::int16_t>(MaxHouseFloors, static_cast<std::int16_t>(floors + 1));

    // The test covers every allocated cell, including those outside the extent, which stay
    // default. The fill below writes only inside the extent, on every floor.
    const bool anyMaterial = std::any_of(t.cells.begin(), t.cells.end(),
                                         [](const HouseCell& c) { return c.material != 0; });
    // A house drawn without fire classes burns as a whole of the default class.
    if (!anyMaterial)
        for (int f = 0; f < floors; ++f)
            for (int i = 0; i < t.extentI; ++i)
                for (int j = 0; j < t.extentJ; ++j)
                    t.cell(f, i, j).material = kDefaultHouseMaterial;
    return true;
}

bool LoadHouseTyp(int type) {
    if (type < 0 || type >= kHouseTypCount) return false;
    // A loaded type skips the file read entirely.
    if (HouseTypen[static_cast<std::size_t>(type)].loaded()) return true;
    const std::string path = HouseFileName(type);
    const auto data = ReadFileBytes(path);
    if (!data) {
        FreeHouseTyp(type);
        FatalError(path + " not found!");
        return false;
    }
    return LoadHouseTypFromBytes(type, *data, path);
}

}  // namespace kv
