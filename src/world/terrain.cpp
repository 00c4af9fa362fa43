/*
 * Holds the loaded terrain table as global state: one row per terrain, with a speed and a value
 * column per movement class, plus the row and column counts that every accessor checks before it
 * indexes. Loading always frees the old table and all cached outlines first, so a failed load
 * leaves an empty table. Speed changes go through SetTerrainSpeed so the changed class's cached
 * outlines are dropped.
 */
#include "world/terrain.h"

#include <algorithm>

#include "core/fatal_error.h"
#include "world/terrain_outline.h"

namespace kv {

std::vector<TerrainTyp> TerrainTypen;
std::int16_t TerrainCount = 0;
std::int16_t MoveClassCount = 0;

std::uint16_t TerrainValue(int terrain, int moveClass) {
    if (terrain < 0 || terrain >= TerrainCount || moveClass < 0 || moveClass >= MoveClassCount)
        return kNoTerrain;
    return TerrainTypen[static_cast<std::size_t>(terrain)]
        .value[static_cast<std::size_t>(moveClass)];
}

void SetTerrainSpeed(int terrain, int moveClass, std::int8_t speed) {
    if (terrain < 0 || terrain >= TerrainCount || moveClass < 0 || moveClass >= MoveClassCount)
        return;
    std::int8_t& byte =
        TerrainTypen[static_cast<std::size_t>(terrain)].speed[static_cast<std::size_t>(moveClass)];
    // Writing an unchanged speed returns early, so the class's outline cache survives a write that
    // changes nothing.
    if (byte == speed) return;
    byte = speed;
    DropClassOutlines(moveClass);
}

void FreeTerrain() {
    DropTerrainOutlines();
    TerrainTypen = {};
    TerrainCount = 0;
    MoveClassCount = 0;
}

bool LoadTerrainFrom(DataFile& file) {
    // The table is emptied before reading, so a load that fails midway leaves the counts at zero
    // and every lookup out of range.
    FreeTerrain();
    SkipDataLines(file, 11, true);
    const auto count = static_cast<std::int16_t>(ReadDataValue(file));
    const auto classes = static_cast<std::int16_t>(ReadDataNumber(file, true));
    if (!file.isOpen()) return false;  // the reader closes the file on an error
    // A negative count holds no rows.
    const int rows = std::max<int>(count, 0);
    const int columns = std::max<int>(classes, 0);

    std::vector<TerrainTyp> table;
    // The reservation is capped at 1024 so a huge count in the file does not allocate up front;
    // rows are still appended one by one.
    table.reserve(static_cast<std::size_t>(std::min(rows, 1024)));
    // The loop also stops once the reader has closed the file after an error, and the check below
    // then reports failure.
    for (int r = 0; r < rows && file.isOpen(); ++r) {
        TerrainTyp t;
        SkipDataValues(file, 3);
        t.burntTerrain = static_cast<std::uint16_t>(ReadDataValue(file));
        t.speed.resize(static_cast<std::size_t>(columns));
        t.value.resize(static_cast<std::size_t>(columns));
        for (auto& s : t.speed) s = static_cast<std::int8_t>(ReadDataValue(file));
        for (auto& v : t.value) v = static_cast<std::uint16_t>(ReadDataValue(file));
        table.push_back(std::move(t));
    }
    if (!file.isOpen()) return false;
    file.close();

    // Terrain numbers the table does not have name none.
    for (TerrainTyp& t : table) {
        // With 12 rows, for example, a burnt terrain or value of 12 or more becomes kNoTerrain.
        if (t.burntTerrain >= rows) t.burntTerrain = kNoTerrain;
        for (auto& v : t.value)
            if (v >= rows) v = kNoTerrain;
    }
    TerrainTypen = std::move(table);
    // The counts come from the clamped values, so a negative count in the file loads as an empty
    // table and still returns true.
    TerrainCount = static_cast<std::int16_t>(rows);
    MoveClassCount = static_cast<std::int16_t>(columns);
    return true;
}

bool LoadTerrain() {
    DataFile file;
    if (!file.open("data\\terrain.dat")) {
        FreeTerrain();
        FatalError("TERRAIN.TXT not found");
        return false;
    }
    return LoadTerrainFrom(file);
}

}  // namespace kv
