// Mission 28: fire in the yard of a bio-weapons factory. The containers are about to burn, three
// contaminated workers lie in the yard, contaminated civilians stand round it, and whoever walks
// into the factory unprotected takes the contamination. The fire must reach neither the houses in
// the west nor the administration building.

#include <array>
#include <cstdint>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/mission_points.h"
#include "core/mission_state.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/scroll_view.h"
#include "missions/container_hooks.h"
#include "missions/gas_exposure.h"
#include "missions/mission_checks.h"
#include "missions/mission_houses.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_vehicles.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer_ziele.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/geometry.h"
#include "world/level_map.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

// Supplies the hooks that build and run this mission. The init hooks fill the world: the view and
// road, onlookers and workers placed already contaminated, parked cars, the yard's containers with
// one hydrant, the two western houses and two pontoon points. Each tick the update hook exposes
// persons standing on the factory ground, and the container cursor and click hooks are passed one
// shared index limit. The check fails on too many dead or on fire in the houses or the
// administration building, and succeeds only once nothing is left to rescue, decontaminate or put
// out.
constexpr int kMission = 28;

// The factory ground, where the air carries the contamination.
constexpr CellArea kFactoryArea = {87, 12, 143, 62};

// The administration building's cells, watched in this order.
constexpr int kAdministrationRow = 42;
constexpr int kAdministrationFirstColumn = 137;
// Both ends are inclusive: columns 137 to 141 give five cells on the one row.
constexpr int kAdministrationLastColumn = 141;

// Handed to PlaceGaffers and PlaceCasualty for every onlooker and worker, so each of them starts
// contaminated.
constexpr std::uint8_t kContaminated = 1;
// The check compares with greater-than: three dead still pass, and the fourth fails the mission.
constexpr std::uint32_t kMostDead = 3;

void InitLevelM28() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 5);
    ViewOrigin = {2222, 267};
    HomeView = {2110, 0};
    RoadEntry = {2615, -100, 250, 7};
    // The exit's y comes from ScrollRows set just above, so it lies 150 px below the last
    // scrollable row; with ScrollRows at MapHeight - 5, the bottom rows are outside the view.
    RoadExit = {1512, static_cast<std::int16_t>(kCellHeight * ScrollRows + 150), kEdgeBottom};
    Money += 50000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 160;
    BriefingBox.y = 100;
}

// Round the factory, every one of them already contaminated.
constexpr std::array<MissionGaffer, 6> kGafferM28 = {{
    {27, 3830, 708, 9},
    {28, 3085, 986, 11},
    {27, 2459, 1015, 0},
    {28, 2984, 1555, 6},
    {29, 3347, 452, 6},
    {30, 3868, 1197, 9},
}};

// The three workers lying in the yard.
constexpr std::array<MissionCasualty, 3> kVerletzteM28 = {{
    {27, 2542, 703, 0, 3, 400000, 20},
    {28, 2500, 600, 0, 1, 299999, 15},
    {28, 2528, 756, 0, 9, 599999, 20},
}};
constexpr std::int16_t kCasualtyHeal = 300;

void InitPersonenM28() {
    PersonCount = 70;
    AllocPersonen();
    PlaceGaffers(kGafferM28, 0, kContaminated);
    for (const MissionCasualty& c : kVerletzteM28) PlaceCasualty(c, kCasualtyHeal, kContaminated);
}

constexpr std::array<MissionCar, 9> kParkedCarsM28 = {{
    {37, 2125, 1460, 7},
    {27, 2189, 1460, 1},
    {42, 2253, 1460, 1},
    {31, 2045, 1544, 1},
    {37, 2109, 1544, 7},
    {33, 2205, 1544, 1},
    {28, 2258, 1035, 3},
    {36, 2274, 1007, 3},
    {43, 2417, 756, 3},
}};

void InitFahrzeugeM28() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
    PlaceCars(kParkedCarsM28);
}

// No traffic, no onlooker targets, no pedestrians: the factory is closed off.
void InitZFWegeM28() {
    ZFWegCount = 0;
    AllocZFWege();
}

void InitGafferZieleM28() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

void InitPassantenWegeM28() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

// The containers in the yard; only the first twenty answer the crane and the cannons.
constexpr std::int16_t kFixedSonderObjM28 = 23;
constexpr std::int16_t kLastAnsweringContainer = 19;
constexpr std::array<MissionSonderObj, kFixedSonderObjM28> kSonderObjM28 = {{
    {0, 22, 3520, 970},   {1, 22, 3600, 970},   {2, 30, 3680, 970},   {3, 22, 3710, 860},
    {4, 30, 3790, 860},   {5, 26, 3522, 1192},  {6, 26, 3382, 1192},  {7, 18, 3770, 1250},
    {8, 18, 3630, 1250},  {9, 18, 3490, 1250},  {10, 26, 3350, 1250}, {11, 26, 3738, 1308},
    {12, 18, 3598, 1308}, {13, 18, 3458, 1308}, {14, 18, 3318, 1308}, {15, 26, 3706, 1366},
    {16, 18, 3566, 1366}, {17, 26, 3426, 1366}, {18, 26, 3286, 1366}, {19, 18, 3674, 1424},
    {20, 18, 3534, 1424}, {21, 26, 3394, 1424}, {22, 18, 3254, 1424},
}};
constexpr Point16 kHydrantM28 = {303, 716};

void InitSonderObjM28() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    // The count is set before AllocSonderObj and equals the table's size, so PlaceSonderObjs fills
    // every allocated slot.
    SonderObjCount = kFixedSonderObjM28;
    AllocSonderObj();
    // If the types fail to load, neither the containers nor the hydrant are placed.
    if (!LoadMissionSonderObjTypen(kMission)) return;
    PlaceSonderObjs(kSonderObjM28);
    AddHydrant(kHydrantM28.x, kHydrantM28.y);
}

// The residential area in the west.
constexpr std::array<MissionHouse, 2> kHousesM28 = {{
    {16, 16, 16, 1, 0, 1},
    {17, 16, 21, 2, 1, 1},
}};

void InitHousesM28() {
    PlaceHouses(kHousesM28);
}

// The start fire lies in the level file.
void InitBrandM28() {}

void InitPontonPunkteM28() {
    // Set before allocation and matching the two AddPontonPunkt calls below.
    PontonPunktCount = 2;
    AllocPontonPunkte();
    AddPontonPunkt(1525, 1622, 0, 20, 1);
    AddPontonPunkt(838, 1622, 1, 20, 1);
}

void UpdateMissionM28() {
    // Runs every tick, so a person without protection picks up the contamination as soon as they
    // enter the area, not only at mission start.
    ExposePersonsInArea(kFactoryArea);
}

// The cursor and click hooks share one limit, so a container that shows a cursor also takes the
// click.
std::uint8_t CursorOnSonderObjM28() {
    return CursorOnContainer(kLastAnsweringContainer);
}

std::uint8_t ClickOnSonderObjM28() {
    return ClickOnContainer(kLastAnsweringContainer);
}

bool AdministrationBurns() {
    for (int column = kAdministrationFirstColumn; column <= kAdministrationLastColumn; ++column) {
        // A negative index is skipped rather than used, so a cell outside the fire grid never
        // counts as burning.
        const std::ptrdiff_t cell = brand::FireCellIndex(column, kAdministrationRow);
        if (cell >= 0 && BrandStates[static_cast<std::size_t>(cell)].burning != 0) return true;
    }
    return false;
}

void CheckMissionM28() {
    // The tests run in order and the first failure returns, so a tick with both too many dead and
    // a spread fire reports only the dead.
    if (ToteCount > kMostDead) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Tote!"));
        return;
    }
    if (BurningHouseCount != 0) {
        ShowMissionFailed(kFailAfterExplosions, W("Feuer hat sich auf Wohngebiet ausgeweitet!"));
        return;
    }
    if (AdministrationBurns()) {
        ShowMissionFailed(kFailAfterExplosions,
                          W("Feuer hat sich auf Verwaltungsgebäude ausgeweitet!"));
        return;
    }
    // All three conditions must hold at once; otherwise the check does nothing this tick and runs
    // again on the next.
    if (!RescuePending() && !ContaminationPending() && BurningCellCount == 0) ShowWellDone();
}

void EvaluateMissionM28() {
    const int tote = WriteDeadLine(ResultLines[0], 25);
    const int zeit = WriteTimeLine(ResultLines[1], 12000, 72000);
    const int geld = WriteMoneyLine(ResultLines[2], 7000);
    // The three scores weigh equally and integer division truncates: 80, 70 and 65 sum to 215,
    // giving 71.
    EvaluationEfficiency = (tote + zeit + geld) / 3;
    FinishEvaluation(50000);
}

}  // namespace

// Hooks not named here are left at their default value; in particular there is no StartPhase2, so
// the mission has a single part.
const MissionHooks kMissionHooksM28{
    .InitLevel = InitLevelM28,
    .InitHouses = InitHousesM28,
    .InitZFWege = InitZFWegeM28,
    .InitPassantenWege = InitPassantenWegeM28,
    .InitFahrzeuge = InitFahrzeugeM28,
    .UpdateMission = UpdateMissionM28,
    .CheckMission = CheckMissionM28,
    .InitBrand = InitBrandM28,
    .InitSonderObj = InitSonderObjM28,
    .InitPontonPunkte = InitPontonPunkteM28,
    .InitPersonen = InitPersonenM28,
    .InitGafferZiele = InitGafferZieleM28,
    .CursorOnSonderObj = CursorOnSonderObjM28,
    .ClickOnSonderObj = ClickOnSonderObjM28,
    .EvaluateMission = EvaluateMissionM28,
};

}  // namespace kv
