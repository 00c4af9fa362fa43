// Mission 19: a mountaineer lies hurt somewhere in the mountains, and nobody sees him until the
// rescue helicopter has hovered near him long enough for its scanner to find him. A road with
// civilian traffic crosses the foot of the map; a P01 can put the traffic-jam sign up beside its
// eastbound lane and must take it down again before the mission is won.

#include <array>
#include <cstdint>

#include "core/campaign.h"
#include "core/hover.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/scan_display.h"
#include "mission/scroll_view.h"
#include "missions/mission_checks.h"
#include "missions/mission_objects.h"
#include "missions/mission_rows.h"
#include "missions/motorway.h"
#include "missions/mountaineer_places.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/geometry.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_sets.h"

namespace kv {

namespace {

constexpr int kMission = 19;

constexpr std::int16_t kSign = 0;
constexpr std::int16_t kFixedSonderObjM19 = 1;
constexpr std::int16_t kScannerTyp = 18;
constexpr std::int16_t kSignTyp = 20;
constexpr std::int16_t kSignSelection = 1000;

// The scan: he is found after this many ticks in a row within the near radius of the selected
// helicopter; beyond the far radius the scanner shows no point.
constexpr std::int16_t kTicksToFind = 50;
constexpr std::int32_t kNearRadius = 80;
constexpr std::int32_t kScanRadius = 380;

constexpr std::int32_t kLaneWestEnd = -100;

void InitLevelM19() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight - 2);
    ViewOrigin = {3000, 200};
    HomeView = {0, 2140};
    RoadEntry = {-100, 2394, 250, 3};
    RoadExit = {static_cast<std::int16_t>(kCellWidth * MapWidth - 32 - 16 * MapHeight + 150), 2394,
                kEdgeRight};
    Money += 5000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox.x = 190;
    BriefingBox.y = 100;
    MountaineerIndex = -1;
    ScannerFrameCounter = 0;
    SearchTicks = 0;
    // No point left on the panel from an earlier run.
    ResetScanDisplay();
}

void InitHousesM19() {
    HouseCount = 0;
    InitHouseList();
}

// The mountaineer while the index names a used slot; a refused creation leaves none.
Person* Mountaineer() {
    return UsedPersonAt(MountaineerIndex);
}

void InitPersonenM19() {
    PersonCount = 50;
    AllocPersonen();
    const Point16 at = MountaineerPoint(kMountaineerPlaces[static_cast<std::size_t>(Rand() % 9)]);
    const std::int16_t made =
        CreateVerletzter(kPersonTypMountaineer, at.x, at.y, 0, 3, 100000, 2, 300, 0);
    MountaineerIndex = made < 0 ? -1 : made;
    // Hidden, but a casualty in the world: he bleeds from the first tick.
    if (Person* p = Mountaineer()) p->present = 0;
}

void InitFahrzeugeM19() {
    FahrzeugCount = 50;
    AllocFahrzeuge();
}

// Two lanes run west at the foot of the mountains, one east below them past the sign.
void InitZFWegeM19() {
    ZFWegCount = 3;
    AllocZFWege();
    const std::int32_t x = MotorwayFarX();
    SetMotorwayLane(ZFWege[0], x, kLaneWestEnd, 2250, 9, 240, kMotorwaySpeed0, kMotorwayTypen0);
    SetMotorwayLane(ZFWege[1], x, kLaneWestEnd, 2172, 9, 160, kMotorwaySpeed1, kMotorwayTypen1);
    SetMotorwayLane(ZFWege[2], kLaneWestEnd, x, 2476, 3, 300, kMotorwaySpeed2, kMotorwayTypen2);
}

void InitGafferZieleM19() {
    GafferZielCount = 0;
    AllocGafferZiele();
}

void InitPassantenWegeM19() {
    PassantenWegCount = 0;
    AllocPassantenWege();
}

constexpr std::array<MissionSonderObj, kFixedSonderObjM19> kSonderObjM19 = {{
    {kSign, kSignTyp, 366, 2518, 15, 0, 0},
}};

void InitSonderObjM19() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = kFixedSonderObjM19;
    AllocSonderObj();
    if (!LoadMissionSonderObjTypen(kMission)) return;
    PlaceSonderObjs(kSonderObjM19);
}

void InitBrandM19() {}

// The sign under the mouse while one P01 is selected.
bool SignHovered() {
    const SonderObj* o = SonderObjAt(static_cast<std::int16_t>(HoverIds[0]));
    return HoverIds[0] == static_cast<std::uint16_t>(kSign) && o != nullptr && o->type != -1 &&
           SignedSelectionMode() == kSignSelection;
}

std::uint8_t CursorOnSonderObjM19() {
    if (!SignHovered()) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnSonderObjM19() {
    if (!SignHovered() || UsedPersonAt(SelectedIndex) == nullptr) return 0;
    TrafficSignOrders(static_cast<std::int16_t>(SelectedIndex), kSign);
    return 1;
}

// The panel shows frame counter / 2; a counter at or past the end (from a saved game) starts
// again, and a scanner without frames keeps it at 0.
void StepScannerFrame() {
    const SonderObjTyp* t = SonderObjTypAt(kScannerTyp);
    const std::int32_t end = t != nullptr ? 2 * t->frameCount : 0;
    const std::int32_t next = ScannerFrameCounter + 1;
    ScannerFrameCounter = static_cast<std::int16_t>(next >= end || next < 0 ? 0 : next);
}

// The selected helicopter's scan: where he lies from it for the panel, and the ticks it has
// hovered near him until he is found.
void Scan(const Fahrzeug& helicopter, Person& mountaineer) {
    const int hx = TruncInt(helicopter.x);
    const int hy = TruncInt(helicopter.y);
    const int mx = TruncInt(mountaineer.x);
    const int my = TruncInt(mountaineer.y);
    const std::int32_t d =
        DistanceInt(static_cast<std::int16_t>(hx), static_cast<std::int16_t>(hy),
                    static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my));
    if (d >= kScanRadius) {
        ScanOffset = {};
        return;
    }
    ScanOffset = {static_cast<std::int16_t>((mx - hx) / 10),
                  static_cast<std::int16_t>((my - hy) / 10)};
    if (SearchTicks >= kTicksToFind) return;
    if (d >= kNearRadius) {
        SearchTicks = 0;
        return;
    }
    if (++SearchTicks == kTicksToFind) mountaineer.present = 1;
}

void UpdateMissionM19() {
    StepScannerFrame();
    Person* mountaineer = Mountaineer();
    if (mountaineer == nullptr || mountaineer->type != kPersonTypMountaineer ||
        mountaineer->offMap != 0)
        return;
    const Fahrzeug* helicopter = UsedFahrzeugAt(SelectedIndex);
    if (SignedSelectionMode() == kTypF203 && helicopter != nullptr) {
        Scan(*helicopter, *mountaineer);
        return;
    }
    // The search counts only ticks in a row with the helicopter selected.
    if (mountaineer->present == 0) SearchTicks = 0;
}

void CheckMissionM19() {
    if (ToteCount >= 1) {
        ShowMissionFailed(kFailAfterExplosions, W("Verletzter gestorben!"));
        return;
    }
    if (LostBoughtFahrzeugCount + LostMissionFahrzeugCount >= 1) {
        ShowMissionFailed(kFailAfterExplosions, W("Zu viele Fahrzeuge zerstört!"));
        return;
    }
    const SonderObj* sign = SonderObjAt(kSign);
    if (RescuePending() || (sign != nullptr && sign->type != -1 && sign->frame != 0)) return;
    ShowWellDone();
}

void EvaluateMissionM19() {
    const int zeit = WriteTimeLine(ResultLines[0], 6000, 24000);
    const int geld = WriteMoneyLine(ResultLines[1], 3000);
    EvaluationEfficiency = (zeit + geld) / 2;
    FinishEvaluation(5000);
}

}  // namespace

// The person hooks are left empty: the engine's own handling applies to him.
const MissionHooks kMissionHooksM19{
    .InitLevel = InitLevelM19,
    .InitHouses = InitHousesM19,
    .InitZFWege = InitZFWegeM19,
    .InitPassantenWege = InitPassantenWegeM19,
    .InitFahrzeuge = InitFahrzeugeM19,
    .UpdateMission = UpdateMissionM19,
    .CheckMission = CheckMissionM19,
    .InitBrand = InitBrandM19,
    .InitSonderObj = InitSonderObjM19,
    .InitPersonen = InitPersonenM19,
    .HandleZFCollision = MotorwayStrike,
    .InitGafferZiele = InitGafferZieleM19,
    .CursorOnSonderObj = CursorOnSonderObjM19,
    .ClickOnSonderObj = ClickOnSonderObjM19,
    .EvaluateMission = EvaluateMissionM19,
};

}  // namespace kv
