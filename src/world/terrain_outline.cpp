/*
 * Keeps per-movement-class caches of terrain outlines and impassable flags over the map cells,
 * each filled only when first asked for, plus an epoch counter that rises whenever cached results
 * may be stale. TerrainOutline and ImpassableCells size their tables to MapCells and refill them
 * when the map size differs. FindImpassableOverlap clips a rectangle, walks its covered cells and
 * uses both caches. The drop functions and NoteTerrainChange discard or patch caches and bump the
 * epoch.
 */
#include "world/terrain_outline.h"

#include <algorithm>
#include <vector>

#include "core/mission_state.h"
#include "world/terrain.h"

namespace kv {

namespace {

struct CachedOutline {
    TerrainExtents extents;
    // False until GetExtentsOfTerrain has filled extents for this cell.
    bool valid = false;
};

// Per movement class, made when first asked for: per cell its outline and whether it is
// impassable.
struct ClassCache {
    std::vector<CachedOutline> outlines;
    std::vector<std::uint8_t> impassable;
};
std::vector<ClassCache> g_classes;
std::uint32_t g_epoch = 0;

bool Impassable(std::uint8_t terrain, int moveClass) {
    // Only a speed of exactly -1 counts, which TerrainSpeed also returns for a terrain or class
    // outside the table.
    return TerrainSpeed(terrain, moveClass) == -1;
}

ClassCache* CacheOf(int moveClass) {
    // Classes outside 0..255 get no cache; the vector grows on demand to reach the asked class.
    if (moveClass < 0 || moveClass > 255) return nullptr;
    if (g_classes.size() <= static_cast<std::size_t>(moveClass))
        g_classes.resize(static_cast<std::size_t>(moveClass) + 1);
    return &g_classes[static_cast<std::size_t>(moveClass)];
}

}  // namespace

const TerrainExtents& TerrainOutline(int column, int row, int moveClass) {
    // Shared result for uncached cells; the next uncached call overwrites it, so the returned
    // reference holds only until then.
    static TerrainExtents uncached;
    const int cell = CellIndex(column, row);
    ClassCache* cache = CacheOf(moveClass);
    if (cache == nullptr || !CellInMap(column, row) ||
        static_cast<std::size_t>(cell) >= MapCells.size()) {
        GetExtentsOfTerrain(column, row, moveClass, uncached);
        return uncached;
    }
    std::vector<CachedOutline>& table = cache->outlines;
    // A change in map size resets every entry of this class.
    if (table.size() != MapCells.size()) table.assign(MapCells.size(), CachedOutline{});
    CachedOutline& entry = table[static_cast<std::size_t>(cell)];
    if (!entry.valid) {
        GetExtentsOfTerrain(column, row, moveClass, entry.extents);
        entry.valid = true;
    }
    return entry.extents;
}

std::span<const std::uint8_t> ImpassableCells(int moveClass) {
    ClassCache* cache = CacheOf(moveClass);
    if (cache == nullptr) return {};
    std::vector<std::uint8_t>& cells = cache->impassable;
    // The flags are rebuilt only when their size differs from the map; single cell changes are
    // patched by NoteTerrainChange.
    if (cells.size() != MapCells.size()) {
        cells.resize(MapCells.size());
        for (std::size_t i = 0; i < MapCells.size(); ++i)
            cells[i] = Impassable(MapCells[i].terrain, moveClass) ? 1 : 0;
    }
    return cells;
}

ImpassableOverlap FindImpassableOverlap(const Rect16& r, int moveClass) {
    ImpassableOverlap found;
    Rect16 clipped;
    if (!ClipToMap(r, clipped)) return found;
    const std::span<const std::uint8_t> impassable = ImpassableCells(moveClass);
    ForEachCoveredCell(clipped, [&](int column, int row) {
        const auto index = static_cast<std::size_t>(CellIndex(column, row));
        // Passable cells are skipped before any outline is built.
        if (index >= impassable.size() || impassable[index] == 0) return false;
        // Tested even where the region spans the whole map.
        const TerrainExtents& region = TerrainOutline(column, row, moveClass);
        const std::uint8_t mask = TestRectQuadOverlap(clipped, region.outline);
        if (mask == 0) return false;
        found = ImpassableOverlap{mask, column, row, &region};
        return true;
    });
    return found;
}

bool ClipToMap(const Rect16& r, Rect16& clipped) {
    const int maxX = WorldMaxX;
    const int maxY = WorldMaxY;
    // The rectangle is rejected when it lies wholly outside the map.
    if (r.x1 > maxX || r.y1 > maxY || r.x2 < 0 || r.y2 < 0) return false;
    // Within 0..65535 and at or below the other corner, so each fits its own type's range.
    clipped = Rect16{static_cast<std::int16_t>(std::max<int>(r.x1, 0)),
                     static_cast<std::int16_t>(std::max<int>(r.y1, 0)),
                     static_cast<std::int16_t>(std::min<int>(r.x2, maxX)),
                     static_cast<std::int16_t>(std::min<int>(r.y2, maxY))};
    return true;
}

void DropTerrainOutlines() {
    g_classes.clear();
    ++g_epoch;
}

void DropClassOutlines(int moveClass) {
    // The epoch rises even for a class without a cache, so holders of earlier results still see
    // the change.
    ++g_epoch;
    if (moveClass < 0 || static_cast<std::size_t>(moveClass) >= g_classes.size()) return;
    g_classes[static_cast<std::size_t>(moveClass)] = ClassCache{};
}

std::uint32_t TerrainEpoch() {
    return g_epoch;
}

void NoteTerrainChange(int cell, std::uint8_t from, std::uint8_t to) {
    // Only classes that already have a cache are visited; any other class builds its flags fresh
    // when first asked.
    for (std::size_t c = 0; c < g_classes.size(); ++c) {
        const bool now = Impassable(to, static_cast<int>(c));
        if (Impassable(from, static_cast<int>(c)) == now) continue;
        ++g_epoch;
        ClassCache& cache = g_classes[c];
        // Every outline of the class is dropped, because one region may span many cells, while the
        // single flag is patched in place.
        cache.outlines.clear();
        if (cell >= 0 && static_cast<std::size_t>(cell) < cache.impassable.size())
            cache.impassable[static_cast<std::size_t>(cell)] = now ? 1 : 0;
    }
}

}  // namespace kv
