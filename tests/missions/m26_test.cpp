// Mission 26 on the sample data: the quarter before the quake and its ruins after it, shutting
// the gas off, the tick script with the shaken persons' rounds, the fires the gas leaves, the
// quake's set-up of a scene, the checks and the evaluation.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "gfx/frame_buffer.h"
#include "media/sound_slots.h"
#include "mission/evaluation.h"
#include "mission/input/selected_unit.h"
#include "mission/view/draw_list.h"
#include "mission/view/draw_pictures.h"
#include "mission/view/world_drawing.h"
#include "missions/mission_rows.h"
#include "missions/quake_tables.h"
#include "missions/quarter_tables.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "support/order_list.h"
#include "support/sample_mission_test.h"
#include "support/sound_log.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"
#include "world/terrain.h"

namespace kv {
namespace {

constexpr std::int8_t kShakenTyp = 32;
constexpr std::int16_t kGasOnTyp = 18;
constexpr std::int16_t kGasOffTyp = 19;
constexpr int kWarningSound = 82;
constexpr int kWaterTerrain = 6;
constexpr int kPersonClass = 16;

struct Cell {
    int column;
    int row;
};
// The point a cell's middle lies at.
constexpr Point16 Middle(Cell c) {
    return {static_cast<std::int16_t>(32 * c.column - 16 * c.row + 8),
            static_cast<std::int16_t>(28 * c.row + 14)};
}

// A fallen house (the quarter's block of flats at column 100, row 17) and one left standing (at
// column 59, row 52, the damaged list's entry 15).
constexpr Cell kFallenCell = {101, 18};
constexpr Cell kFallenCell2 = {102, 19};
constexpr Cell kStandingCell = {61, 54};
constexpr int kStandingHouseAfter = 15;

class MissionTwentySix : public test::SampleMissionTest {
  protected:
    MissionTwentySix() : SampleMissionTest(26, 3) {}

    static void update() { kMissionHooksM26.UpdateMission(); }
    static void check() { kMissionHooksM26.CheckMission(); }
    static std::string message() { return MessageLine.data(); }
    static std::uint16_t gasOff() { return MissionScratch.S0; }
    static std::int16_t firstShaken() { return static_cast<std::int16_t>(MissionScratch.S1); }

    // The quake through the check, as play reaches it; the sample data has no videos, so the
    // second part starts at once.
    static void quake() {
        TickCounter = 12001;
        update();
        ASSERT_EQ(ClearBefehleSignal, 1);
        check();
        ASSERT_EQ(PartTwo, 1) << FatalErrorMessage();
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    }

    static int used() {
        int n = 0;
        for (const Person& p : Personen) n += p.type != -1;
        return n;
    }
    static int terrainAt(int x, int y) {
        const CellPos c = CellFromPixel(x, y);
        if (!CellInMap(c.column, c.row)) return -1;
        return MapCells[static_cast<std::size_t>(CellIndex(c.column, c.row))].terrain;
    }
    static int houseOnCell(int column, int row) {
        return DecodeHouseLink(MapCells[static_cast<std::size_t>(CellIndex(column, row))].tile)
            .house;
    }
    static int burningHouseCells() {
        int n = 0;
        for (const House& h : Houses)
            for (const HouseFloor& f : h.floors)
                for (const auto& column : f.brand)
                    for (const BrandState& b : column) n += b.burning != 0;
        return n;
    }
};

TEST_F(MissionTwentySix, TheQuarterBeforeTheQuakeAndItsRuinsAfter) {
    // Before: every creation lands.
    EXPECT_EQ(ViewOrigin.x, 1125);
    EXPECT_EQ(ViewOrigin.y, 850);
    EXPECT_EQ(Money, 30000);
    EXPECT_EQ(firstShaken(), -1);
    EXPECT_EQ(gasOff(), 0);
    int pedestrians = 0;
    int residents = 0;
    for (const Person& p : Personen) {
        if (p.type == -1) continue;
        pedestrians += (p.controlFlags & kPersonPedestrian) != 0;
        residents += p.storey > 0 && p.house != 0xFFFF;
    }
    EXPECT_EQ(pedestrians, 8);
    EXPECT_EQ(residents, 34);
    int cars = 0;
    for (const Fahrzeug& v : Fahrzeuge) cars += v.type != -1;
    EXPECT_EQ(cars, 11);
    EXPECT_EQ(Houses.size(), quarter::kHouses.size());
    EXPECT_EQ(ZFWegCount, 2);
    EXPECT_EQ(ZFWege[0].interval, 500);
    EXPECT_EQ(ZFWege[1].startX, -100);
    EXPECT_EQ(ZFWege[1].interval, 400);
    EXPECT_EQ(PassantenWegCount, 6);
    EXPECT_TRUE(PontonPunkte.empty());
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(O(s).type, quarter::kFixedObjects[static_cast<std::size_t>(s)].type);

    ASSERT_NO_FATAL_FAILURE(quake());
    EXPECT_EQ(Houses.size(), quake::kDamagedHouses.size());
    EXPECT_EQ(ZFWegCount, 0);
    EXPECT_EQ(PassantenWegCount, 0);
    for (const quake::HouseFire& f : quake::kFiresAlways) {
        SCOPED_TRACE(testing::Message() << f.column << ", " << f.row);
        const House* h = PlacedHouse(houseOnCell(f.column, f.row));
        ASSERT_NE(h, nullptr) << "a fire cell lies under a house";
        EXPECT_GE(h->floors.size(), static_cast<std::size_t>(f.storey));
    }
    for (const auto& gas : quake::kFiresByGas)
        for (const quake::HouseFire& f : gas) {
            SCOPED_TRACE(testing::Message() << f.column << ", " << f.row);
            const House* h = PlacedHouse(houseOnCell(f.column, f.row));
            ASSERT_NE(h, nullptr);
            EXPECT_GE(h->floors.size(), static_cast<std::size_t>(f.storey));
        }
    // The pontoon points: an F113 stands on each facing 1, and its chain's far end is water.
    ASSERT_EQ(PontonPunkte.size(), quake::kPontonPunkte.size());
    LoadFahrzeugTyp(kTypF113);
    for (const quake::PontonRow& r : quake::kPontonPunkte) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        const std::int16_t v = CreateFahrzeug(kTypF113, static_cast<std::int16_t>(r.x),
                                              static_cast<std::int16_t>(r.y), 1);
        ASSERT_GE(v, 0);
        const Fahrzeug& f = Fahrzeuge[static_cast<std::size_t>(v)];
        CollisionHit hit;
        EXPECT_EQ(CollidesWithMap(f, FahrzeugTypOf(f), &hit), 0)
            << "cell " << hit.index1 << ", " << hit.index2 << " terrain "
            << int{MapCells[static_cast<std::size_t>(CellIndex(hit.index1, hit.index2))].terrain};
        RemoveFahrzeug(v, kRemoveDrivenOff);
        // The middle of the last piece's strip.
        const int farX = r.x + quake::kChainDx + quake::kChainStep * (r.b - 1) + 16;
        EXPECT_EQ(terrainAt(farX, r.y + quake::kChainDy + 28), kWaterTerrain);
    }
    // The round lies on foot; the three shaken persons stand at its first points, side by side.
    for (const Point16& p : quake::kShakenRoute) {
        const int terrain = terrainAt(p.x, p.y);
        EXPECT_GT(TerrainSpeed(terrain, kPersonClass), 0) << p.x << ", " << p.y;
        const CellPos c = CellFromPixel(p.x, p.y);
        EXPECT_LT(houseOnCell(c.column, c.row), 0) << p.x << ", " << p.y;
    }
    const std::int16_t first = firstShaken();
    ASSERT_GE(first, 0);
    for (int k = 0; k < 3; ++k) {
        const Person& p = P(first + k);
        EXPECT_EQ(p.type, kShakenTyp) << k;
        EXPECT_NE(p.controlFlags & kPersonRival, 0) << k;
        EXPECT_EQ(p.x, quake::kShakenRoute[static_cast<std::size_t>(k)].x) << k;
    }
}

TEST_F(MissionTwentySix, TheGasIsShutOffOnlyAtAValveStoodAtExactly) {
    const std::int16_t staffIndex = staff(0, 752 + 24, 1280 + 80 + 30);
    Person& fireFighter = P(staffIndex);
    // The cursor and the click: the gas houses only, while on, for a person of type 0..3.
    struct Hover {
        int slot;
        std::int8_t type;
        std::uint16_t alreadyOff;
        bool answers;
    };
    const Hover hovers[] = {
        {0, 3, 0, true},  {1, 3, 0, true},  {2, 3, 0, false},
        {0, 4, 0, false}, {0, 3, 1, false}, {1, 3, 1, true},
    };
    for (const Hover& h : hovers) {
        SCOPED_TRACE(testing::Message() << "slot " << h.slot << " type " << int{h.type});
        ChangePersonTyp(staffIndex, h.type);
        SelectionMode = static_cast<std::uint16_t>(PersonSelection(h.type));
        SelectedIndex = static_cast<std::uint16_t>(staffIndex);
        HoverKind = kHoverSonderObj;
        HoverIds[0] = static_cast<std::uint16_t>(h.slot);
        MissionScratch.S0 = h.alreadyOff;
        CursorId = kCursorPointer;
        ClearBefehle(fireFighter);
        EXPECT_EQ(kMissionHooksM26.CursorOnSonderObj(), h.answers ? 1 : 0);
        EXPECT_EQ(CursorId, h.answers ? kCursorRescue : kCursorPointer);
        EXPECT_EQ(kMissionHooksM26.ClickOnSonderObj(), h.answers ? 1 : 0);
        if (!h.answers) {
            EXPECT_EQ(fireFighter.orders, nullptr);
            continue;
        }
        const SonderObj& gas = O(h.slot);
        const int x = static_cast<int>(gas.x) + 24;
        const int y = static_cast<int>(gas.y) + 80;
        const std::vector<test::Order> orders = test::Orders(fireFighter);
        ASSERT_EQ(orders.size(), 3u);
        EXPECT_EQ(orders[0][0], kOpMove);
        EXPECT_EQ(orders[0][1], x);
        EXPECT_EQ(orders[0][2], y);
        EXPECT_EQ(orders[1][0], kOpTurn);
        EXPECT_EQ(orders[2], (test::Order{kOpShutOffGas, x, y, 0, h.slot, orders[2][5]}));
    }

    // Order 217 as it runs: exactly on the spot, facing 0, at a gas house.
    struct Run {
        std::int32_t slot;
        int dx;
        std::int8_t facing;
        std::uint16_t before;
        std::uint16_t after;
    };
    const Run runs[] = {
        {0, 0, 0, 0, 1},
        {1, 0, 0, 0, 2},
        {1, 0, 0, 1, 3},
        {0, 1, 0, 0, 0},  // a pixel off
        {0, 0, 3, 0, 0},  // facing away
        {2, 0, 0, 0, 0},  // the gate
        {-1, 0, 0, 0, 0},
        // A second fire-fighter finishing at house 0 shuts nothing more.
        {0, 0, 0, 1, 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << " dx " << r.dx << " facing "
                                        << int{r.facing} << " mask " << r.before);
        for (int s = 0; s < 2; ++s)
            O(s).type = (r.before & (1u << s)) != 0 ? kGasOffTyp : kGasOnTyp;
        MissionScratch.S0 = r.before;
        const int x = 752 + 24;
        const int y = 1280 + 80;
        ClearBefehle(fireFighter);
        fireFighter.x = static_cast<float>(x + r.dx);
        fireFighter.y = static_cast<float>(y);
        fireFighter.direction = r.facing;
        AppendBefehl(fireFighter, kOpShutOffGas, x, y, 0, r.slot, 1);
        RunPersonBefehl217M26(staffIndex);
        EXPECT_EQ(gasOff(), r.after);
        EXPECT_EQ(fireFighter.orders, nullptr) << "its orders end either way";
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(O(s).type, (r.after & (1u << s)) != 0 ? kGasOffTyp : kGasOnTyp) << s;
    }
}

TEST_F(MissionTwentySix, WarningsByTickAndTheQuakeFromTick12001) {
    test::FillSoundSlotsWithTones();
    SoundOn = 1;
    struct Row {
        std::uint32_t tick;
        std::string message;  // empty: none new
        bool sound;
    };
    const Row partOne[] = {
        {3599, "", false},
        {3600, W("Erdbebenwarnung wird bestätigt!"), false},
        {7200, W("Warnung: Das Erdbeben steht bevor!"), false},
        {9600, W("Warnung: Das Erdbeben steht unmittelbar bevor!"), true},
        {12000, "", false},
    };
    const Row partTwo[] = {
        {24000, W("Achtung: Nachbeben möglich!"), false},
        {30000, W("Achtung: Nachbeben möglich!"), false},
        {36000, W("Achtung: Nachbeben möglich!"), false},
        {42000, W("Warnung: Evakuieren Sie vor dem Nachbeben die Bevölkerung!"), false},
        {49200, W("Warnung: Evakuieren Sie vor dem Nachbeben die Bevölkerung!"), false},
        {51600, W("Warnung: Das Nachbeben steht unmittelbar bevor!"), true},
        {51601, "", false},
    };
    const auto run = [&](const Row& r) {
        SCOPED_TRACE(r.tick);
        SetMessageLine("", 1);
        backend.advance(test::kToneMs + 1);
        backend.sound.clearCalls();
        TickCounter = r.tick;
        update();
        EXPECT_EQ(message(), r.message);
        EXPECT_EQ(test::PlayedSoundIds(backend.sound),
                  r.sound ? std::vector<int>{kWarningSound} : std::vector<int>{});
    };
    for (const Row& r : partOne) run(r);
    EXPECT_EQ(ClearBefehleSignal, 0) << "no quake yet at tick 12000";
    check();
    EXPECT_EQ(PartTwo, 0) << "the second part starts only through the check";
    ASSERT_NO_FATAL_FAILURE(quake());
    for (const Row& r : partTwo) run(r);
}

// The shaken persons walk the round from the nearest point at least 101 px away, shifted by
// their place among the three: exactly for the first, up and left for the second, down and
// right for the third; a pause before and after each walk.
TEST_F(MissionTwentySix, TheShakenWalkTheirRoundEachShiftedItsOwnWay) {
    ASSERT_NO_FATAL_FAILURE(quake());
    const std::int16_t first = firstShaken();
    ASSERT_GE(first, 0);
    // All three stand 100 px east of the round's first point: it is too near to start from.
    for (int k = 0; k < 3; ++k) {
        Person& p = P(first + k);
        p.x = 1490.0f;
        p.y = 700.0f;
        ClearBefehle(p);
    }
    TickCounter = 20000;
    SeedRandom(11);
    update();
    // The draws in their order: per person and point its shifts, then both pauses.
    SeedRandom(11);
    constexpr std::size_t kStart = 2;  // (1590, 920), 241 px away
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<test::Order> orders = test::Orders(P(first + k));
        ASSERT_EQ(orders.size(), 3 * (quake::kShakenRoute.size() - kStart));
        for (std::size_t n = kStart; n < quake::kShakenRoute.size(); ++n) {
            int dx = 0;
            int dy = 0;
            if (k != 0) {
                const int sign = k == 1 ? -1 : 1;
                dx = sign * (10 + Rand() % 10);
                dy = sign * (10 + Rand() % 10);
            }
            const int before = 100 + 20 * (Rand() % 10);
            const int after = 100 + 20 * (Rand() % 10);
            const std::size_t o = 3 * (n - kStart);
            EXPECT_EQ(orders[o][0], kOpWait);
            EXPECT_EQ(orders[o][1], before);
            EXPECT_EQ(orders[o + 1][0], kOpMove);
            EXPECT_EQ(orders[o + 1][1], quake::kShakenRoute[n].x + dx) << n;
            EXPECT_EQ(orders[o + 1][2], quake::kShakenRoute[n].y + dy) << n;
            EXPECT_EQ(orders[o + 2][0], kOpWait);
            EXPECT_EQ(orders[o + 2][1], after);
        }
    }
    // Busy, or no longer one of the shaken, a person is left alone.
    ClearBefehle(P(first));
    P(first).controlFlags = kPersonController;
    ClearBefehle(P(first + 1));
    AppendBefehl(P(first + 1), kOpWait, 50, 0, 0, 0, 1);
    update();
    EXPECT_EQ(P(first).orders, nullptr);
    EXPECT_EQ(test::Orders(P(first + 1)).size(), 1u);
}

TEST_F(MissionTwentySix, TheGasLeftOnLightsMoreHouses) {
    const int expected[4] = {13, 9, 9, 5};
    for (std::uint16_t mask = 0; mask < 4; ++mask) {
        SCOPED_TRACE(mask);
        if (mask > 0) {
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        MissionScratch.S0 = mask;
        ASSERT_NO_FATAL_FAILURE(quake());
        EXPECT_EQ(burningHouseCells(), expected[mask]);
    }
}

TEST_F(MissionTwentySix, TheQuakeSetsUpTheSceneItFinds) {
    // Staff upstairs in a house that falls and in one that stands, a casualty in the one that
    // falls, staff outside on their way into a house, a traffic car, a vehicle that the rubble
    // buries and one beside a person on the street.
    const Point16 fallen = Middle(kFallenCell);
    const Point16 standing = Middle(kStandingCell);
    const std::int16_t inFallen = staff(1, fallen.x, fallen.y, 1);
    const std::int16_t inStanding = staff(1, standing.x, standing.y, 1);
    ASSERT_GE(inFallen, 0);
    ASSERT_GE(inStanding, 0);
    const std::int16_t casualty = CreateVerletzter(28, fallen.x, fallen.y, 2, 0, 200000, 0, 0, 0);
    ASSERT_GE(casualty, 0);
    const std::int16_t walker = staff(1, 880, 1700);
    AppendBefehl(P(walker), kOpMove, 880, 1650, 0, 0, 1);
    AppendBefehl(P(walker), kOpEnterHouse, 880, 1650, 3, -1, 1);
    LoadFahrzeugTyp(27);
    const std::int16_t traffic = CreateFahrzeug(27, 2000, 83, 9);
    ASSERT_GE(traffic, 0);
    AppendBefehl(Fahrzeuge[static_cast<std::size_t>(traffic)], kOpTraffic, -100, 83, 4000, 139, 1);
    const Point16 rubble = Middle(kFallenCell2);
    const std::int16_t buried = vehicle(kTypF201, rubble.x, rubble.y);
    const std::int16_t kept = vehicle(kTypF201, 400, 1873);
    staff(1, 400, 1840);
    std::int16_t pedestrian = -1;
    for (std::size_t i = 0; i < Personen.size() && pedestrian < 0; ++i)
        if ((Personen[i].controlFlags & kPersonPedestrian) != 0)
            pedestrian = static_cast<std::int16_t>(i);
    ASSERT_GE(pedestrian, 0);
    // A free slot low in the array: the three shaken take the first run of three free ones.
    const std::int16_t freed = pedestrian == 0 ? 1 : 0;
    DeletePerson(freed);
    ToteCount = 0;
    LostMissionFahrzeugCount = 0;
    SeedRandom(5);
    ASSERT_NO_FATAL_FAILURE(quake());

    const Person& out = P(inFallen);
    EXPECT_EQ(out.house, 0xFFFF);
    EXPECT_EQ(out.storey, 0);
    EXPECT_EQ(out.casualty, 1);
    EXPECT_GE(out.energy, 333333);
    EXPECT_LT(out.energy, 666666);
    const Person& in = P(inStanding);
    EXPECT_EQ(in.house, kStandingHouseAfter);
    EXPECT_EQ(in.storey, 1);
    EXPECT_EQ(Houses[kStandingHouseAfter].floors[0].personCount, 1);
    const Person& hurt = P(casualty);
    EXPECT_EQ(hurt.house, 0xFFFF);
    EXPECT_EQ(hurt.energy, 200000) << "a casualty is passed over";
    EXPECT_EQ(P(walker).orders, nullptr) << "an order naming a house by its old index goes";
    const Person& onlooker = P(pedestrian);
    EXPECT_EQ(onlooker.controlFlags, kPersonController | kPersonOnlooker);
    EXPECT_EQ(onlooker.orders, nullptr);
    EXPECT_EQ(onlooker.link2, kNoLink);
    EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(traffic)].type, -1);
    EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(buried)].type, -1);
    EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(kept)].type, kTypF201);
    EXPECT_EQ(LostMissionFahrzeugCount, 1u) << "the buried one alone";
    EXPECT_EQ(ToteCount, 0u);
    EXPECT_EQ(P(freed).type, -1) << "the free slot below stays free";
    const std::int16_t first = firstShaken();
    ASSERT_GT(first, freed);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(P(first + k).type, kShakenTyp) << k;
}

TEST_F(MissionTwentySix, AResidentFelledBehindAHouseLiesWhereAClickReachesIt) {
    // A resident on the street where the new map's house at column 84, row 37 stands: the quake
    // fells it, the fall pushes it out behind that house, and with the house opened to its ground
    // floor the player still finds it.
    const std::int16_t resident = staff(30, 2186, 1035);
    ASSERT_GE(resident, 0);
    SeedRandom(27);
    ASSERT_NO_FATAL_FAILURE(quake());
    const Person& hurt = P(resident);
    ASSERT_EQ(hurt.casualty, 1);
    const int house = houseOnCell(84, 37);
    ASSERT_GE(house, 0);
    Houses[static_cast<std::size_t>(house)].shownStorey = 1;
    Houses[static_cast<std::size_t>(house)].interiorView = 1;

    const UnitPicture picture = PersonPicture(hurt);
    ASSERT_NE(picture.image, nullptr);
    std::vector<std::uint8_t> m26Screen(800 * 600, 0);
    DrawTarget = m26Screen.data();
    DrawPitch = 800;
    ViewOrigin = {static_cast<std::int16_t>(hurt.drawX - 400),
                  static_cast<std::int16_t>(hurt.drawY - 300)};
    BuildDrawList();
    bool picked = false;
    for (int y = 0; y < picture.image->height && !picked; y += 2)
        for (int x = 0; x < picture.image->width && !picked; x += 2) {
            MouseX = static_cast<std::uint16_t>(400 + x);
            MouseY = static_cast<std::uint16_t>(300 + y);
            DrawWorld();
            picked = HoverKind == kHoverPerson && HoverIds[0] == resident;
        }
    DrawTarget = nullptr;
    EXPECT_TRUE(picked) << "at " << hurt.x << "," << hurt.y;
}

TEST_F(MissionTwentySix, ChecksWinByEvacuationOrAfterTheQuakeAndFailByTimeOrDead) {
    // The first part is won once nobody with a controller is left.
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if ((Personen[i].controlFlags & kPersonController) != 0) DeletePerson(static_cast<int>(i));
    check();
    EXPECT_EQ(GameMode, 5u);

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(quake());
    struct Row {
        int left;  // plain staff in use, nobody else
        std::uint32_t tick;
        std::uint32_t dead;
        std::uint32_t mode;
        std::string message;  // for a failure
    };
    const Row rows[] = {
        {8, 20000, 0, 2, ""},
        {7, 20000, 0, 5, ""},
        {7, 53999, 6, 4, W("Zu viele Tote!")},
        {7, 54000, 6, 4, W("Einsatz nicht schnell genug durchgeführt!")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.left);
        for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
        for (int n = 0; n < r.left; ++n) staff(1, static_cast<std::int16_t>(300 + 20 * n), 1873);
        ASSERT_EQ(used(), r.left);
        GameMode = 2;
        TickCounter = r.tick;
        ToteCount = r.dead;
        check();
        EXPECT_EQ(GameMode, r.mode);
        if (!r.message.empty()) {
            EXPECT_EQ(message(), r.message);
        }
    }
    // A casualty or one of the shaken still there keeps the mission going.
    for (const std::uint8_t flags : {std::uint8_t{kPersonRival}, std::uint8_t{0}}) {
        for (std::size_t i = 0; i < Personen.size(); ++i) DeletePerson(static_cast<int>(i));
        const std::int16_t i = staff(1, 300, 1873);
        P(i).controlFlags = flags;
        P(i).casualty = flags == 0 ? 1 : 0;
        GameMode = 2;
        TickCounter = 20000;
        ToteCount = 0;
        check();
        EXPECT_EQ(GameMode, 2u) << int{flags};
    }
}

TEST_F(MissionTwentySix, EvaluationWeighsDeadTimeAndMoneyAlike) {
    ToteCount = 1;
    TickCounter = 36000;
    Money = 9000;
    kMissionHooksM26.EvaluateMission();
    EXPECT_EQ(ResultLines[0].percent, 75);
    EXPECT_EQ(ResultLines[1].percent, 100);
    EXPECT_EQ(ResultLines[2].percent, 100);
    EXPECT_EQ(EvaluationEfficiency, 91);
    EXPECT_EQ(EvaluationPoints, 605);
}

}  // namespace
}  // namespace kv
