/*
 * Builds a small world for collision tests: four unit types with uniform animation slots, fixed
 * arrays of four vehicle and four person records, mission 1's map and terrain from the sample
 * data, and a table of four object types with eight object slots. SetUp ties the record arrays to
 * FahrzeugUnits and PersonUnits through captureless lambdas. Those lambdas map a record's type
 * index to one of the static types and hand back its current slot. The place helpers reset a
 * record and derive its draw corner from that slot's hot spot, so a unit must be placed after its
 * type's boxes are set. TearDown drops the orders pointers, the house state and the types.
 */
#include "movement/collision_fixture.h"

#include <span>

#include "core/cd_path.h"
#include "core/unit_views.h"
#include "support/test_paths.h"
#include "world/house_fixture.h"
#include "world/houses.h"
#include "world/sonder_obj.h"
#include "world/terrain.h"
#include "world/terrain_fixture.h"

namespace kv::test {

std::array<CollisionUnit, 4> CollisionTest::vehicles;
std::array<CollisionUnit, 4> CollisionTest::persons;
std::unique_ptr<CollisionTyp> CollisionTest::car;
std::unique_ptr<CollisionTyp> CollisionTest::civilCar;
std::unique_ptr<CollisionTyp> CollisionTest::civilian;
std::unique_ptr<CollisionTyp> CollisionTest::staff;

// Every direction gets the same kTestAnimCount slots, and head.dirAnims points into this object's
// own slots array, so the head is only usable while this CollisionTyp lives.
CollisionTyp::CollisionTyp(std::uint8_t unitClass, float speed, std::uint8_t moveClass) {
    for (std::size_t d = 0; d < slots.size(); ++d) {
        // Each slot starts 1 x 1 with a zero hot spot and an empty box until setBox sizes it.
        slots[d].fill(AnimSlot{1, 1, 0, 0, {0, 0, 0, 0}, nullptr});
        head.dirAnims[d] = slots[d].data();
    }
    head.animCount = kTestAnimCount;
    head.unitClass = unitClass;
    head.speed = speed;
    // The movement class is stored as the column the terrain table is read by.
    head.terrainColumn = moveClass;
}

void CollisionTyp::setBox(std::array<std::int16_t, 4> aroundHot) {
    // The same box is set for every direction.
    for (int d = 0; d < kDirectionCount; ++d) setBox(d, aroundHot);
}

// Takes the box as offsets around the hot spot, e.g. {-20, -15, 20, 15} gives hotX 20, hotY 15 and
// a 40 x 30 box from the draw corner. After setDrawPos (draw = position - hot) the box spans
// x-20..x+20 around the unit's position.
void CollisionTyp::setBox(int direction, std::array<std::int16_t, 4> aroundHot) {
    // The hot spot sits where the box's top-left corner keeps the image's at 0.
    for (AnimSlot& s : slots[static_cast<std::size_t>(direction)]) {
        s.hotX = static_cast<std::int16_t>(-aroundHot[0]);
        s.hotY = static_cast<std::int16_t>(-aroundHot[1]);
        s.box = {0, 0, static_cast<std::int16_t>(aroundHot[2] - aroundHot[0]),
                 static_cast<std::int16_t>(aroundHot[3] - aroundHot[1])};
    }
}

namespace {

const CollisionTyp* VehicleTyp(int type) {
    // Type 0 is the player car and 1 the civilian car. Any other index, such as the -1 the tests
    // use to take a unit away, yields no type.
    return type == 0   ? CollisionTest::car.get()
           : type == 1 ? CollisionTest::civilCar.get()
                       : nullptr;
}
const CollisionTyp* PersonTyp(int type) {
    return type == 0   ? CollisionTest::civilian.get()
           : type == 1 ? CollisionTest::staff.get()
                       : nullptr;
}

const AnimSlot* CurrentSlot(const CollisionTyp* t, const UnitHead& u) {
    // Without a type there is no slot, so such a record has no animation box to meet.
    return t != nullptr ? &UnitAnimSlot(t->head, u.direction, u.anim) : nullptr;
}

}  // namespace

void CollisionTest::SetUp() {
    HeadlessTest::SetUp();
    // The types are rebuilt for each test, so a test that widens a box leaves the next one
    // unaffected.
    car = std::make_unique<CollisionTyp>(kPlayerVehicleUnitClass, 5.0f, kCarClass);
    car->setBox({-20, -15, 20, 15});
    civilCar = std::make_unique<CollisionTyp>(kCivilVehicleUnitClass, 5.0f, kCarClass);
    civilCar->setBox({-20, -15, 20, 15});
    civilian = std::make_unique<CollisionTyp>(kPersonUnitClass, 2.0f, kWalkerClass);
    civilian->setBox({-5, -9, 5, 9});
    staff = std::make_unique<CollisionTyp>(kPersonUnitClass, 2.0f, kWalkerClass);
    staff->setBox({-5, -9, 5, 9});
    // Every type first gets a 12 x 20 size box, and then the two cars are widened to 42 x 32.
    for (CollisionTyp* t : {car.get(), civilCar.get(), civilian.get(), staff.get()})
        t->head.extent = {0, 0, 12, 20};
    car->head.extent = {0, 0, 42, 32};
    civilCar->head.extent = car->head.extent;

    CdPath.clear();  // the sample tree is its own CD directory
    cwd_ = std::make_unique<WorkingDirectory>(kv::test::sampleDataDir());
    // Mission 1's level and terrain are loaded from the sample tree; both must succeed before the
    // world limits are set from the map.
    ASSERT_TRUE(LoadLevelMap(1, 0));
    ASSERT_TRUE(LoadTerrain());
    SetWorldMaxFromMap();

    // The record arrays are static and shared by every test, so each SetUp starts them from
    // default records.
    vehicles.fill(CollisionUnit{});
    persons.fill(CollisionUnit{});
    FahrzeugUnits.setRecords(std::span(vehicles));
    FahrzeugUnits.animSlot = [](std::int16_t i) {
        const CollisionUnit& u = vehicles[static_cast<std::size_t>(i)];
        return CurrentSlot(VehicleTyp(u.type), u);
    };
    FahrzeugUnits.typeRecord = [](std::int32_t t) -> const UnitTypHead* {
        const CollisionTyp* typ = VehicleTyp(t);
        return typ != nullptr ? &typ->head : nullptr;
    };
    PersonUnits.setRecords(std::span(persons));
    // Only persons get an off-map hook. It reads the record's offMap flag.
    PersonUnits.offMap = [](std::int16_t i) { return persons[static_cast<std::size_t>(i)].offMap; };
    PersonUnits.animSlot = [](std::int16_t i) {
        const CollisionUnit& u = persons[static_cast<std::size_t>(i)];
        return CurrentSlot(PersonTyp(u.type), u);
    };
    PersonUnits.typeRecord = [](std::int32_t t) -> const UnitTypHead* {
        const CollisionTyp* typ = PersonTyp(t);
        return typ != nullptr ? &typ->head : nullptr;
    };

    // Object type t gets a square box with its far corner at this size, so type 0 is 20 px, 1 is
    // 40 px, 2 is 8 px and 3 is 100 px. A type index of 4 or more lies outside the table.
    constexpr std::array<std::int16_t, 4> kObjectSizes = {20, 40, 8, 100};
    SonderObjTypCount = static_cast<std::int16_t>(kObjectSizes.size());
    SonderObjTypen.assign(kObjectSizes.size(), SonderObjTyp{});
    for (std::size_t t = 0; t < kObjectSizes.size(); ++t) {
        SonderObjTypen[t].boxX1 = kObjectSizes[t];
        SonderObjTypen[t].boxY1 = kObjectSizes[t];
    }
    // Eight default object slots, which the tests fill through placeObject.
    SonderObjCount = 8;
    SonderObjs.clear();
    SonderObjs.resize(8);
}

void CollisionTest::TearDown() {
    // The static records outlive the test, so their orders pointers are cleared before the fixture
    // goes.
    for (CollisionUnit& u : vehicles) u.orders = nullptr;
    for (CollisionUnit& u : persons) u.orders = nullptr;
    cwd_.reset();
    ResetHouseState();
    car.reset();
    civilCar.reset();
    civilian.reset();
    staff.reset();
    HeadlessTest::TearDown();
}

void CollisionTest::setDrawPos(CollisionUnit& u) {
    // Which array the record lies in picks the type table; any record outside vehicles is read as
    // a person.
    const AnimSlot* slot = (&u >= vehicles.data() && &u < vehicles.data() + vehicles.size())
                               ? CurrentSlot(VehicleTyp(u.type), u)
                               : CurrentSlot(PersonTyp(u.type), u);
    // E.g. staff with hot spot (5, 9) at (1400, 700) gets its draw corner at (1395, 691). Without
    // a slot the corner is the position itself.
    u.drawX = static_cast<std::int16_t>(static_cast<int>(u.x) - (slot ? slot->hotX : 0));
    u.drawY = static_cast<std::int16_t>(static_cast<int>(u.y) - (slot ? slot->hotY : 0));
}

CollisionUnit& CollisionTest::place(CollisionUnit& u, float x, float y, int direction, int type,
                                    float speed) {
    // The record is reset first, so nothing from an earlier placement (anim, storey, flags)
    // survives.
    u = CollisionUnit{};
    u.type = static_cast<std::int8_t>(type);
    u.present = 1;
    u.x = x;
    u.y = y;
    u.direction = static_cast<std::int8_t>(direction);
    u.speed = speed;
    setDrawPos(u);
    return u;
}

CollisionUnit& CollisionTest::placeVehicle(int i, float x, float y, int direction, int type) {
    // Vehicles move at 5 and persons at 2, the speeds their types were made with.
    return place(vehicles[static_cast<std::size_t>(i)], x, y, direction, type, 5.0f);
}

CollisionUnit& CollisionTest::placePerson(int i, float x, float y, int direction, int type) {
    return place(persons[static_cast<std::size_t>(i)], x, y, direction, type, 2.0f);
}

SonderObj& CollisionTest::placeObject(int slot, int type, float x, float y) {
    SonderObj& o = SonderObjs[static_cast<std::size_t>(slot)];
    o = SonderObj{};
    o.type = static_cast<std::int16_t>(type);
    o.x = x;
    o.y = y;
    return o;
}

void CollisionTest::placeHouse() {
    // Places one house in the level at kHouseColumn, kHouseRow, and the test stops if that fails.
    ASSERT_TRUE(PlaceHouses({{0, kHouseColumn, kHouseRow, 0, 0, 1}}));
}

PixelPos CollisionTest::CellMiddle(int column, int row) {
    // The x is where the cell's middle line starts plus half a cell width, because cells are
    // slanted. The y is half a cell below the row's top.
    return {CellLineStartX(column, row, kCellHeight / 2) + kCellWidth / 2,
            kCellHeight * row + kCellHeight / 2};
}

void CollisionTest::Flood(int column, int row, int columns, int rows) {
    // Sets water on a block of columns x rows cells, starting at (column, row).
    for (int c = column; c < column + columns; ++c)
        for (int r = row; r < row + rows; ++r) SetCellTerrain(CellIndex(c, r), kWater);
}

}  // namespace kv::test
