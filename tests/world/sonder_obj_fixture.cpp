/*
 * Builds the shared setup for special-object tests. SetUp loads a 40x20 level and terrain in which
 * only the last row is impassable, then writes a two-row material file. Next it links the sample
 * sobj, cars and explosion pictures and loads materials from that directory. It then registers
 * four persons and four vehicles with the unit views through callbacks into static arrays, and
 * sizes the type and object tables. makeType then fills a type slot with generated frames, and
 * person and vehicle place units that the callbacks hand out.
 */
#include "world/sonder_obj_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/fatal_error.h"
#include "core/unit_views.h"
#include "gfx/image_files.h"
#include "world/materials.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/material_writer.h"

namespace kv::test {

// The callbacks set in SetUp capture nothing, so the units they return live in static storage.
std::array<TestUnit, 4> SonderObjTest::persons;
std::array<TestUnit, 4> SonderObjTest::vehicles;

namespace {

// Used for both the speed and the second column of every terrain row, and passed to the terrain
// writer.
constexpr int kMoveClasses = 12;

// Clears every unit and the view, and sets the view's count to the array's four entries. It nulls
// offMap and animSlot, so only the callbacks SetUp sets afterwards exist; the vehicles' offMap
// stays null.
void RegisterUnits(UnitArray& view, std::array<TestUnit, 4>& units) {
    for (TestUnit& u : units) u = TestUnit{};
    view = {};
    view.count = static_cast<std::int16_t>(units.size());
    view.offMap = nullptr;
    view.animSlot = nullptr;
}

}  // namespace

void SonderObjTest::SetUp() {
    TerrainTest::SetUp();
    loadLevel(SmallLevel(40, 20));
    std::vector<sampledata::TerrainRow> rows;
    // Rows 0 through kWallTerrain. The last row is a wall with speed −1 for every class, and the
    // others give speed 100.
    for (int r = 0; r <= kWallTerrain; ++r)
        rows.push_back({r == kWallTerrain ? "Mauer" : "Wiese", "T", -1,
                        std::vector<int>(kMoveClasses, r == kWallTerrain ? -1 : 100),
                        std::vector<int>(kMoveClasses, 0)});
    loadTerrain(rows, kMoveClasses);
    const sampledata::MaterialRow materials[] = {
        {"nichts", "NB", {0, 0, 0, -1, 100}},
        {"Probe", "PR", {10000, 500, 50, 300, 20}},
    };
    writeFile("data/material.dat", sampledata::WriteMaterialFile(materials));
    cd.linkSampleData("sobj");
    cd.linkSampleData("cars");
    // The bottle's explosion, which the common types set off.
    cd.linkSampleData("graphs/explode");
    cwd_ = std::make_unique<WorkingDirectory>(cd.path());
    ASSERT_TRUE(LoadMaterials());

    RegisterUnits(PersonUnits, persons);
    PersonUnits.head = [](std::int16_t i) -> UnitHead* { return &persons[i].head; };
    PersonUnits.offMap = [](std::int16_t i) { return persons[i].offMap; };
    PersonUnits.animSlot = [](std::int16_t i) -> const AnimSlot* { return &persons[i].anim; };
    RegisterUnits(FahrzeugUnits, vehicles);
    FahrzeugUnits.head = [](std::int16_t i) -> UnitHead* { return &vehicles[i].head; };
    FahrzeugUnits.animSlot = [](std::int16_t i) -> const AnimSlot* { return &vehicles[i].anim; };

    // Room for the test types from kTestTyp onward, and kTestFixedSlots object slots before
    // AllocSonderObj.
    SonderObjTypCount = kTestTyp + kTestTypen;
    SonderObjCount = kTestFixedSlots;
    AllocSonderObj();
    ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
}

void SonderObjTest::TearDown() {
    cwd_.reset();
    TerrainTest::TearDown();
}

// Builds frames 8x8 in size, filled with colour f + 1 so that every frame differs, and installs
// them in the slot with the given timing, box and fire data. Calling it twice on one slot replaces
// the earlier frames.
void SonderObjTest::makeType(int slot, int frames, int ticks, std::array<std::int16_t, 4> box,
                             std::uint8_t material, std::int8_t explosionKind,
                             std::uint8_t vanishes) {
    std::vector<sampledata::AffFrame> pictures;
    for (int f = 0; f < frames; ++f)
        pictures.push_back({0, 0, sampledata::Canvas(8, 8, static_cast<std::uint8_t>(f + 1)), 0});
    const std::vector<std::uint8_t> bytes = sampledata::MakeAff(pictures);
    SonderObjTyp& t = *SonderObjTypAt(slot);
    // Frees the slot's old frames before the pointer below is overwritten.
    FreeSonderObjTypFrames(static_cast<std::int16_t>(slot));
    t.frames = LoadAffFromBytes(bytes);
    t.frameCount = static_cast<std::int16_t>(frames);
    t.ticksPerFrame = static_cast<std::int16_t>(ticks);
    t.boxX0 = box[0];
    t.boxY0 = box[1];
    t.boxX1 = box[2];
    t.boxY1 = box[3];
    t.material = material;
    t.explosionKind = explosionKind;
    t.vanishes = vanishes;
    t.objectSet = 1;
}

namespace {

// Sets the unit's position and truncates it to the draw position. It marks the unit present and
// gives it one animation frame with the given box.
TestUnit& Place(TestUnit& u, int type, float x, float y, std::array<std::int16_t, 4> box) {
    u.head.type = static_cast<std::int8_t>(type);
    u.head.x = x;
    u.head.y = y;
    u.head.drawX = static_cast<std::int16_t>(x);
    u.head.drawY = static_cast<std::int16_t>(y);
    u.head.present = 1;
    u.anim.frames = 1;
    u.anim.box = box;
    return u;
}

}  // namespace

TestUnit& SonderObjTest::person(int index, int type, float x, float y,
                                std::array<std::int16_t, 4> box) {
    return Place(persons[static_cast<std::size_t>(index)], type, x, y, box);
}

TestUnit& SonderObjTest::vehicle(int index, int type, float x, float y,
                                 std::array<std::int16_t, 4> box) {
    return Place(vehicles[static_cast<std::size_t>(index)], type, x, y, box);
}

}  // namespace kv::test
