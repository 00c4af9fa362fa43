// Mission 14: a motor race. Before the start loose tyres lie on the track; once they are carried
// off and the track is clear, a fire fighter walks to the start line and the race runs. After the
// video three wrecks lie at one of four crash sites: one burns, two hold their drivers, and a
// marshal lies beside them.

#include <array>
#include <cstdint>

#include "core/campaign.h"
#include "core/fire_counts.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_counters.h"
#include "core/mission_points.h"
#include "core/mission_scratch.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/random.h"
#include "core/view.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/input/click_orders.h"
#include "mission/mission_start.h"
#include "mission/mission_tick.h"
#include "mission/scroll_view.h"
#include "missions/approach_points.h"
#include "missions/held_casualty.h"
#include "missions/mission_checks.h"
#include "missions/mission_objects.h"
#include "missions/mission_persons.h"
#include "missions/mission_rows.h"
#include "missions/mission_vehicles.h"
#include "missions/part_two.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/collision.h"
#include "movement/traffic_paths.h"
#include "persons/gaffer_ziele.h"
#include "persons/person_lead.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "persons/sonder_obj_actions.h"
#include "platform/cp1252.h"
#include "screens/mission_end.h"
#include "vehicles/fahrzeug_typ.h"
#include "vehicles/fahrzeuge.h"
#include "world/explosions.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"
#include "world/sonder_obj_collision.h"
#include "world/sonder_obj_sets.h"
#include "world/terrain.h"

namespace kv {

namespace {

// Runs a two-part race-track mission. In part one a countdown runs. Clicking the start line with
// one person selected, while TrackClear finds no unit, vehicle or misplaced tyre on the track,
// walks that person there, and the walk ends with a clear order. CheckMissionM14 plays the video
// once ClearBefehleSignal is set. StartPhase2M14 then moves the grid, places three wrecks and a
// marshal at one of four random crash sites, resets the tick counter and starts part two. There
// UpdateMissionM14 keeps the extinguishing progress in a mission scratch word, and the cut's
// callback 6 frees drivers.
constexpr int kMission = 14;

// The grid's race cars fill slots 0..17; the wrecks take 18..20 in part two.
constexpr std::int16_t kWreck1 = 18;
constexpr std::int16_t kWreck2 = 19;
constexpr std::int16_t kWreck3 = 20;
// Slots 0 to 35 hold the grid in 0 to 17, the wreck slots 18 to 20 (empty until part two), and
// stacks and five loose tyres in 21 to 35.
constexpr std::int16_t kFixedSonderObjM14 = 36;

constexpr std::int16_t kWreck1Typ = 22;
constexpr std::int16_t kWreck2Typ = 23;
constexpr std::int16_t kWreck3Typ = 24;
// Wreck 3 is created with this type. Only UpdateMissionM14 turns it into kWreck3Typ, and
// HoveredOffer and CheckMissionM14 tell the two states apart by type.
constexpr std::int16_t kBurningWreckTyp = 25;
// Any object of this type counts as a loose tyre, whatever its slot, both in HoveredOffer and in
// TrackClear.
constexpr std::int16_t kTyreTyp = 26;
// A wreck's frame: its driver still trapped, or cut free (wreck 2: ready to lift).
constexpr std::int16_t kDriverTrapped = 0;
constexpr std::int16_t kDriverFree = 1;

// The person-ticks of extinguishing on the burning wreck, 0..800.
std::int16_t& ExtinguishProgress() {
    // The counter lives in the scratch word S0, read as signed. InitLevelM14 zeroes it.
    return SignedWord(MissionScratch.S0);
}
// Example: two fire fighters working add 2 a tick and reach 800 after 400 ticks. Ticks with nobody
// working take 1 back.
constexpr std::int16_t kExtinguished = 800;

// CheckMissionM14 fails part one once TickCounter passes this value.
constexpr std::uint32_t kCountdown = 18019;
constexpr std::uint8_t kCountDown = 2;
// Counted from the start of part two, because StartPhase2M14 resets TickCounter to 0.
constexpr std::uint32_t kBurnsUntil = 2400;
// CheckMissionM14 waits until the wreck's explosion is past this frame before it shows the
// destroyed-car failure.
constexpr int kDestroyedFrame = 8;

void InitLevelM14() {
    ScrollCols = static_cast<std::int16_t>(MapWidth);
    ScrollRows = static_cast<std::int16_t>(MapHeight);
    // The right end of the map's last row.
    const int r = 32 * MapWidth - 32 - 16 * MapHeight;
    ViewOrigin = {2590, 240};
    HomeView = {static_cast<std::int16_t>(r - 640), 0};
    RoadEntry = {5944, -100, 350, 7};
    RoadExit = {static_cast<std::int16_t>(r + 150), 1229, kEdgeRight};
    Money += 8000;
    KarteMarker = KarteMarkers[kMission];
    BriefingBox = {160, 30, 400, 290};
    // The countdown runs only in part one; StartPhase2M14 sets the clock mode back to 0.
    MissionClock = kCountdown;
    MissionClockMode = kCountDown;
    ExtinguishProgress() = 0;
}

// The drivers and the marshal.
constexpr std::int8_t kCasualtyTyp = 53;
constexpr std::int8_t kTyreCarrierTyp = 45;
// The marshal and both held drivers of PlaceWrecks all share these values.
constexpr std::int32_t kCasualtyEnergy = 750000;
constexpr std::uint16_t kCasualtyLoss = 40;
constexpr std::int16_t kCasualtyHeal = 300;

constexpr auto kGafferM14 = std::to_array<MissionGaffer>({
    {28, 2490, 540, 8},
    {27, 1330, 540, 3},
});

void InitPersonenM14() {
    PersonCount = 60;
    AllocPersonen();
    // Both types are loaded here in part one, although casualties of type 53 are only created by
    // PlaceWrecks in part two.
    LoadPersonTyp(kTyreCarrierTyp);
    LoadPersonTyp(kCasualtyTyp);
    PlaceGaffers(kGafferM14);
}

// The fifth car stands 4 px lower than the list it comes from has it: 24 px below the fourth, the
// two would touch, and the track test, which tests every vehicle where it stands, could never
// hold.
constexpr auto kCarsM14 = std::to_array<MissionCar>({
    {36, 5323, 223, 9},
    {28, 5312, 251, 9},
    {37, 5291, 279, 3},
    {43, 5277, 307, 9},
    {40, 5265, 335, 9},
    {37, 5251, 365, 9},
    {27, 5514, 169, 1},
    {29, 5577, 169, 1},
});

void InitFahrzeugeM14() {
    FahrzeugCount = 40;
    AllocFahrzeuge();
    PlaceCars(kCarsM14);
}

// No civilian traffic.
void InitZFWegeM14() {
    ZFWegCount = 0;
    AllocZFWege();
}

// The onlookers' one target in part two: by the wrecks.
constexpr float kGafferZielDx = 70.0f;
// Example: with wreck 2 at x 800 and wreck 1 at y 540, the target is 870,610 with radius 150.
constexpr std::uint16_t kGafferZielRadius = 150;

void InitGafferZieleM14() {
    const SonderObj* w1 = SonderObjAt(kWreck1);
    const SonderObj* w2 = SonderObjAt(kWreck2);
    // Before part two, or when a wreck slot is missing, the list is allocated empty.
    // StartPhase2M14 calls InitGafferZiele again after setting PartTwo, and RestorePhase2M14 calls
    // it after a load.
    if (PartTwo == 0 || w1 == nullptr || w2 == nullptr) {
        GafferZielCount = 0;
        AllocGafferZiele();
        return;
    }
    GafferZielCount = 1;
    AllocGafferZiele();
    SetGafferZiel(0, static_cast<std::uint16_t>(w2->x + kGafferZielDx),
                  static_cast<std::uint16_t>(w1->y + kGafferZielDx), kGafferZielRadius);
}

// Nobody walks it.
constexpr auto kWegM14 = std::to_array<Point16>({{5335, 0},
                                                 {4369, 134},
                                                 {4279, 273},
                                                 {4200, 273},
                                                 {4100, 273},
                                                 {4000, 273},
                                                 {3891, 273},
                                                 {3970, 128},
                                                 {3835, 0}});

void InitPassantenWegeM14() {
    PassantenWegCount = 1;
    AllocPassantenWege();
    SetPassantenWeg(0, kPassantenWegLoop, kWegM14);
}

// The starting grid, the tyre stacks and the loose tyres.
constexpr auto kSonderObjM14 = std::to_array<MissionSonderObj>({
    {0, 18, 1348, 575},   {1, 20, 1540, 575},   {2, 21, 1732, 575},  {3, 18, 1924, 575},
    {4, 19, 2116, 575},   {5, 18, 2308, 575},   {6, 20, 2500, 575},  {7, 20, 2692, 575},
    {8, 21, 2884, 575},   {9, 21, 1188, 687},   {10, 19, 1380, 687}, {11, 20, 1572, 687},
    {12, 18, 1764, 687},  {13, 20, 1956, 687},  {14, 20, 2148, 687}, {15, 19, 2340, 687},
    {16, 21, 2532, 687},  {17, 18, 2724, 687},  {21, 27, 3188, 783}, {22, 31, 3697, 794},
    {23, 29, 801, 455},   {24, 28, 4162, 862},  {25, 32, 3219, 982}, {26, 28, 1860, 1522},
    {27, 33, 1453, 1525}, {28, 30, 3907, 1550}, {29, 27, 590, 1894}, {30, 30, 584, 994},
    {31, 26, 4257, 876},  {32, 26, 4250, 929},  {33, 26, 463, 976},  {34, 26, 506, 1056},
    {35, 26, 523, 1126},
});
// The sixth loose tyre takes the first slot after the fixed ones.
constexpr Point16 kSixthTyre = {866, 526};

void InitSonderObjM14() {
    SonderObjTypCount = MissionSonderObjTypCount(kMission);
    SonderObjCount = kFixedSonderObjM14;
    AllocSonderObj();
    // If the types fail to load, nothing is placed and no sixth tyre is made.
    if (!LoadMissionSonderObjTypen(kMission)) return;
    PlaceSonderObjs(kSonderObjM14);
    // A negative result means no free slot, and the sixth tyre is then left out.
    const std::int16_t slot = FindFreeSonderObj();
    if (slot >= 0) CreateSonderObj(slot, kTyreTyp, kSixthTyre.x, kSixthTyre.y, 0, 15, 0, 0, 0);
}

void InitHousesM14() {
    // No houses: the count is zeroed before InitHouseList.
    HouseCount = 0;
    InitHouseList();
}

// Nothing burns on the track.
void InitBrandM14() {}

// ---- the track test ----------------------------------------------------------------------

constexpr int kTrackTerrain = 55;
// The walkers' movement class. TrackClear closes the track to it and tests the tyres against it.
constexpr int kWalkerClass = 16;
// This terrain-speed byte closes terrain 55 to a class.
constexpr std::int8_t kClosed = -1;

// While it lives the track is closed to the class; the table's byte comes back on every way out.
class TrackClosed {
  public:
    // Reads the old byte before writing kClosed, and the destructor writes the old byte back, so
    // every return path of the caller restores the table. Objects of this class nest:
    // StandsOnTrack's inner object is destroyed before TrackClear's outer one. So if both close
    // the same class, the outer object still restores the original byte.
    explicit TrackClosed(int moveClass)
        : moveClass_(moveClass), old_(TerrainSpeed(kTrackTerrain, moveClass)) {
        SetTerrainSpeed(kTrackTerrain, moveClass_, kClosed);
    }
    ~TrackClosed() { SetTerrainSpeed(kTrackTerrain, moveClass_, old_); }
    // Copying is deleted, so the byte is written back once.
    TrackClosed(const TrackClosed&) = delete;
    TrackClosed& operator=(const TrackClosed&) = delete;

  private:
    int moveClass_;
    std::int8_t old_;
};

bool StandsOnTrack(const UnitHead& unit, const UnitTypHead& type) {
    // Closes the track to the unit's own terrain column, then tests the unit at its own position,
    // direction, storey and frame. Any nonzero result counts as standing on the track.
    const TrackClosed own(type.terrainColumn);
    return TestCollision(0, unit, type, unit.x, unit.y, static_cast<std::uint8_t>(unit.direction),
                         unit.storey, static_cast<std::uint8_t>(unit.anim), nullptr) != 0;
}

// Whether nobody and nothing stands on the track and every loose tyre lies beside it. With
// skipScripted the persons the scripts move (onlookers) do not count.
bool TrackClear(bool skipScripted) {
    // Walkers stay shut out for the whole test, which also covers the tyre checks below.
    const TrackClosed walkers(kWalkerClass);
    for (const Person& p : Personen) {
        if (!PersonInWorld(p)) continue;
        // With skipScripted, persons carrying the controller flag are passed over.
        if (skipScripted && (p.controlFlags & kPersonController) != 0) continue;
        if (StandsOnTrack(p, PersonTypOf(p))) return false;
    }
    for (const Fahrzeug& v : Fahrzeuge)
        if (FahrzeugInWorld(v) && StandsOnTrack(v, FahrzeugTypOf(v))) return false;
    for (std::size_t s = 0; s < SonderObjs.size(); ++s) {
        const SonderObj& o = SonderObjs[s];
        if (o.type != kTyreTyp) continue;
        SonderObjContact contact;
        // A tyre that isn't visible, or that touches terrain closed to walkers, makes the track
        // not clear. The loop index is passed as the tyre's slot.
        if (o.visible != 1 ||
            TestSonderObjCollision(static_cast<std::int16_t>(s), 1, kWalkerClass, contact) != 0)
            return false;
    }
    return true;
}

bool IsAreaFreeM14() {
    // Used for the start line, where every person counts, onlookers included.
    return TrackClear(false);
}

bool IsAreaFreeForCheckM14() {
    // Used by the success check in part two, which passes over persons carrying the controller
    // flag.
    return TrackClear(true);
}

// ---- the start line ----------------------------------------------------------------------

constexpr std::int32_t kPhraseCareful = 14;
constexpr std::int32_t kPhraseAtWork = 15;
constexpr std::int32_t kPhraseCut = 16;
constexpr std::int32_t kPhraseUnderstood = 17;

// Where a person is sent to start the race, and the box of the mouse that sends it.
constexpr std::int32_t kStartX = 2838;
// The person stops 12 px below the box's bottom edge. The box covers 2824 to 2848 by 1078 to 1118
// in world pixels, edges included.
constexpr std::int32_t kStartY = 1130;
constexpr std::int32_t kStartBoxLeft = 2824;
constexpr std::int32_t kStartBoxRight = 2848;
constexpr std::int32_t kStartBoxTop = 1078;
constexpr std::int32_t kStartBoxBottom = 1118;

bool OnePersonSelected() {
    const std::int16_t mode = SignedSelectionMode();
    // Modes 1000 to 1999 are a one-person selection.
    return mode >= 1000 && mode <= 1999;
}

// One person selected in part one, the mouse on the start line and the track clear.
Person* StarterHovered() {
    if (PartTwo != 0 || !OnePersonSelected()) return nullptr;
    // The mouse's screen position plus the view origin gives the world point tested against the
    // box.
    const std::int32_t x = ViewOrigin.x + MouseX;
    const std::int32_t y = ViewOrigin.y + MouseY;
    if (x < kStartBoxLeft || x > kStartBoxRight || y < kStartBoxTop || y > kStartBoxBottom)
        return nullptr;
    Person* p = UsedPersonAt(SelectedIndex);
    // The track test comes last, so it runs only when everything else holds, because it walks
    // every person, vehicle and tyre.
    return p != nullptr && IsAreaFreeM14() ? p : nullptr;
}

std::uint8_t CursorOnGroundM14() {
    if (StarterHovered() == nullptr) return 0;
    CursorId = kCursorRescue;
    return 1;
}

std::uint8_t ClickOnGroundM14() {
    Person* p = StarterHovered();
    if (p == nullptr) return 0;
    GiveOrder(*p, PersonTypOf(*p), kOpMove, kPhraseCareful, kStartX, kStartY);
    // The walk ends with a clear order. CheckMissionM14 plays the part-two video once
    // ClearBefehleSignal is set.
    ThenOrder(*p, kOpClear);
    return 1;
}

// ---- tyres and wrecks --------------------------------------------------------------------

constexpr std::int16_t kCraneSelection = 9;
// Only this exact mode may carry tyres. Any other selection on a tyre gets WrongTyre.
constexpr std::int16_t kFireFighterSelection = 1001;
constexpr std::uint8_t kOpPickUpReifen = 185;

bool ExtinguisherSelection(std::int16_t mode) {
    return mode == 1008 || mode == 1016 || mode == 1021;
}
bool CutterSelection(std::int16_t mode) {
    return mode == 1009 || mode == 1017 || mode == 1022;
}

// WrongTyre sets no cursor, but on a click it shows a message and lets the click pass.
enum class Act : std::uint8_t { None, Tyre, WrongTyre, Crane, Extinguish, Cut };

// What the object under the mouse offers the selection, with the phrase the unit answers with.
struct Offer {
    Act act = Act::None;
    // Stays -1 when no act applies.
    std::int32_t phrase = -1;
};

Offer HoveredOffer() {
    const std::int32_t slot = HoverIds[0];
    const SonderObj* o = SonderObjAt(slot);
    // An empty or freed slot offers nothing.
    if (o == nullptr || o->type == -1) return {};
    const std::int16_t mode = SignedSelectionMode();
    const bool onFoot = UsedPersonAt(SelectedIndex) != nullptr;
    const bool crane = mode == kCraneSelection && UsedFahrzeugAt(SelectedIndex) != nullptr;
    // Tyres are matched by type before the slot switch, so a tyre in any slot is handled here.
    if (o->type == kTyreTyp)
        return mode == kFireFighterSelection && onFoot ? Offer{Act::Tyre, kPhraseAtWork}
                                                       : Offer{Act::WrongTyre};
    switch (slot) {
        case kWreck1:
            // Wreck 1 offers the crane once its driver is free and the cut while he is trapped;
            // any other selection gets nothing.
            if (crane && o->frame == kDriverFree) return {Act::Crane, kPhraseWrecker};
            if (CutterSelection(mode) && onFoot && o->frame == kDriverTrapped)
                return {Act::Cut, kPhraseCut};
            return {};
        case kWreck2:
            // Wreck 2 holds no driver, so the crane is offered whatever its frame.
            return crane ? Offer{Act::Crane, kPhraseWrecker} : Offer{};
        case kWreck3:
            // While burning, wreck 3 takes only extinguisher selections on foot. After
            // UpdateMissionM14 gives it kWreck3Typ, it works like wreck 1 but with other phrases.
            if (o->type == kBurningWreckTyp)
                return ExtinguisherSelection(mode) && onFoot ? Offer{Act::Extinguish, kPhraseAtWork}
                                                             : Offer{};
            if (o->type != kWreck3Typ) return {};
            if (crane && o->frame == kDriverFree) return {Act::Crane, kPhraseUnderstood};
            if (CutterSelection(mode) && onFoot && o->frame == kDriverTrapped)
                return {Act::Cut, kPhraseAtWork};
            return {};
        default:
            return {};
    }
}

std::uint8_t CursorOnSonderObjM14() {
    const Act act = HoveredOffer().act;
    // WrongTyre leaves the cursor alone, just like None.
    if (act == Act::None || act == Act::WrongTyre) return 0;
    CursorId = kCursorRescue;
    return 1;
}

constexpr std::int32_t kReach = 7;

// The tyre is taken up from whichever side of it the fire fighter reaches first.
std::uint8_t SendTyreCarrier(std::int16_t slot) {
    Person* p = UsedPersonAt(SelectedIndex);
    const SonderObj* o = SonderObjAt(slot);
    const SonderObjTyp* t = o != nullptr ? SonderObjTypAt(o->type) : nullptr;
    if (p == nullptr || t == nullptr || t->frames == nullptr) return 0;
    // The position is cut to whole pixels before the goals are built.
    const float x = static_cast<float>(static_cast<std::int32_t>(o->x));
    const float y = static_cast<float>(static_cast<std::int32_t>(o->y));
    const float halfW = static_cast<float>(t->frames[0].width / 2);
    const float halfH = static_cast<float>(t->frames[0].height / 2);
    // There is one goal per side, 7 px outside the tyre: above at y - 7, below at y + boxY1 + 7,
    // left at x - 7 and right at x + boxX1 + 7. Example: a tyre at 4257,876 with a frame 20 wide
    // gives the top goal 4267,869.
    GoalList goals = {
        {x + halfW, y - kReach, 7, 0},
        {x + halfW, y + static_cast<float>(t->boxY1 + kReach), 1, 0},
        {x - kReach, y + halfH, 3, 0},
        {x + static_cast<float>(t->boxX1 + kReach), y + halfH, 9, 0},
    };
    GiveOrder(*p, PersonTypOf(*p), kOpGoals, kPhraseAtWork, std::move(goals));
    // The pick-up order follows the walk and names the tyre's slot and type.
    ThenOrder(*p, kOpPickUpReifen, slot, kTyreTyp);
    return 1;
}

// Two goes at the wreck's release spots with a tick's wait between, then the work.
constexpr std::int32_t kExtinguishCycles = 10000;

std::uint8_t SendExtinguisher() {
    Person* p = UsedPersonAt(SelectedIndex);
    if (p == nullptr) return 0;
    GiveOrder(*p, PersonTypOf(*p), kOpGoals, kPhraseAtWork, ReleaseSpotGoals(kWreck3, {5, 11}));
    ThenOrder(*p, kOpWait, 1);
    ThenOrder(*p, kOpGoals, ReleaseSpotGoals(kWreck3, {5, 11}));
    // UpdateMissionM14 counts each person whose current order is this one on wreck 3, and clears
    // their orders once the progress reaches 800.
    ThenOrder(*p, kOpWorkThenRemove, kWreck3, kBurningWreckTyp, kExtinguishCycles);
    return 1;
}

// The cut: order 183's rule 0 spots above and below the wreck, then callback 6.
constexpr std::int32_t kCutRule = 0;
constexpr std::int32_t kCutCycles = 10;
// OnBefehlDone06M14 passes this callback slot on to DriverCutFree.
constexpr std::uint32_t kDriverFreeSlot = 6;

std::uint8_t SendCutter(std::int16_t slot, std::int32_t phrase) {
    Person* p = UsedPersonAt(SelectedIndex);
    const SonderObj* o = SonderObjAt(slot);
    if (p == nullptr || o == nullptr) return 0;
    GoalList goals;
    const WorkRule& rule = kWorkRules[static_cast<std::size_t>(kCutRule - kFirstWorkRule)];
    // Every spot of rule 0 must resolve. If one doesn't, no order is given and the click is not
    // taken.
    for (std::size_t k = 0; k < rule.count; ++k) {
        const std::optional<PixelPos> at = SonderObjSpotPoint(slot, rule.spots[k]);
        if (!at) return 0;
        goals.push_back(
            {static_cast<float>(at->x), static_cast<float>(at->y), rule.spots[k].facing, 0});
    }
    GiveOrder(*p, PersonTypOf(*p), kOpGoals, phrase, std::move(goals));
    // The work names the wreck's current type, which is kWreck1Typ or, after extinguishing,
    // kWreck3Typ.
    AppendBefehl(*p, kOpWorkAtSonderObj, slot, o->type, kCutCycles, kCutRule, kDriverFreeSlot);
    return 1;
}

constexpr std::uint16_t kMessageFrames = 60;

std::uint8_t ClickOnSonderObjM14() {
    const auto slot = static_cast<std::int16_t>(HoverIds[0]);
    const Offer offer = HoveredOffer();
    switch (offer.act) {
        case Act::None:
            return 0;
        case Act::WrongTyre:
            // Not taken: the click goes on to the engine's own handling.
            SetMessageLine(W("Nur mit Feuerwehrmännern ohne Zusatzausrüstung!"), kMessageFrames);
            return 0;
        case Act::Tyre:
            return SendTyreCarrier(slot);
        case Act::Crane:
            // The crane order carries the phrase HoveredOffer chose for the wreck.
            return SendCraneToObject(slot, offer.phrase);
        case Act::Extinguish:
            return SendExtinguisher();
        case Act::Cut:
            return SendCutter(slot, offer.phrase);
    }
    return 0;
}

// ---- a driver cut free -------------------------------------------------------------------

constexpr std::uint8_t kPushMask = 7;
// Only the driver of wreck 3 is given this fixed energy and loss once he is out. The driver of
// wreck 1 keeps his own values.
constexpr std::int32_t kFreedDriverEnergy = 140000;
constexpr std::uint16_t kFreedDriverLoss = 15;

void DriverCutFree(std::int32_t slot) {
    if (MissionNummer != kMission) return;
    SonderObj* wreck = SonderObjAt(slot);
    if (wreck == nullptr || wreck->type == -1) return;
    const SonderObjTyp* t = SonderObjTypAt(wreck->type);
    if (t == nullptr) return;
    // The frame is set before the release, so HoveredOffer now offers the crane instead of the
    // cut.
    wreck->frame = kDriverFree;
    // The held person's index is read from user before the release.
    const std::int16_t held = wreck->user;
    // He is set down at the middle of the wreck's box with push mask 7.
    const float x = wreck->x + static_cast<float>((t->boxX1 - t->boxX0) / 2);
    const float y = wreck->y + static_cast<float>((t->boxY1 - t->boxY0) / 2);
    ReleaseHeldPerson(static_cast<std::int16_t>(slot), x, y, kPushMask);
    Person* driver = UsedPersonAt(held);
    // Applies only to wreck 3, and only when the driver exists and stands on the map.
    if (slot != kWreck3 || driver == nullptr || driver->offMap != 0) return;
    driver->energy = kFreedDriverEnergy;
    driver->energyLoss = kFreedDriverLoss;
}

// ---- the burning wreck -------------------------------------------------------------------

bool ExtinguishesWreck(const Person& p) {
    // True while the person's current order is the work-then-remove order on wreck 3.
    return p.type != -1 && p.orders && p.orders->opcode == kOpWorkThenRemove &&
           p.orders->aInt() == kWreck3;
}

void UpdateMissionM14() {
    SonderObj* wreck = SonderObjAt(kWreck3);
    // Runs only while wreck 3 exists and still has its burning type.
    if (wreck == nullptr || wreck->type != kBurningWreckTyp) return;
    std::int16_t working = 0;
    for (const Person& p : Personen)
        if (ExtinguishesWreck(p)) ++working;
    std::int16_t& progress = ExtinguishProgress();
    if (working == 0) {
        // With nobody working, progress falls by 1 a tick, never below 0.
        if (progress > 0) --progress;
        return;
    }
    // Each working person adds 1 a tick.
    progress = static_cast<std::int16_t>(progress + working);
    if (progress < kExtinguished) return;
    // At 800 the wreck becomes the cold kWreck3Typ at frame 0 and 4 px lower. Every person still
    // working on it is set standing, its draw position updated and its orders cleared, so nobody
    // goes on with the work order.
    wreck->type = kWreck3Typ;
    wreck->frame = 0;
    wreck->y += 4.0f;
    for (Person& p : Personen) {
        if (!ExtinguishesWreck(p)) continue;
        p.anim = kAnimStand;
        p.frame = 0;
        UpdatePersonDrawPos(p);
        ClearBefehle(p);
    }
}

// ---- part two ----------------------------------------------------------------------------

struct GridMove {
    std::int16_t slot;
    std::int16_t x;
    std::int16_t y;
};
// Three cars of the grid are gone; the others stand where the race left them.
constexpr std::array<std::int16_t, 3> kRetiredCars = {0, 1, 2};
// Slots 3 to 17 get new positions, while kRetiredCars frees 0 to 2.
constexpr auto kGridMoves = std::to_array<GridMove>({
    {3, 2840, 695},
    {4, 2740, 730},
    {5, 2880, 540},
    {6, 2400, 880},
    {7, 2990, 920},
    {8, 2790, 530},
    {9, 2670, 550},
    {10, 2400, 720},
    {11, 2500, 700},
    {12, 2610, 705},
    {13, 2570, 510},
    {14, 2760, 580},
    {15, 2900, 578},
    {16, 2700, 700},
    {17, 2880, 740},
});

struct CrashSite {
    // The view is the view origin after the video, and the site is the base point that PlaceWrecks
    // builds from.
    Point16 view;
    Point16 site;
};
// Draw 1's view depends on the map's height: its y is set from the last row.
constexpr std::array<CrashSite, 4> kCrashSites = {{
    {{4150, 600}, {4470, 840}},
    {{3750, 0}, {4030, 2180}},
    {{470, 1220}, {750, 1400}},
    {{520, 320}, {800, 540}},
}};
// The index of the draw whose view y is worked out from the map height.
constexpr int kBottomSite = 1;

// Whoever stood on the start line steps off it.
constexpr std::int32_t kStepOffY = 1150;
constexpr std::int32_t kFacingDown = 6;

void PlaceWrecks(Point16 site) {
    const std::int16_t sx = site.x;
    const std::int16_t sy = site.y;
    // The marshal beside the wrecks.
    CreateVerletzter(kCasualtyTyp, static_cast<std::int16_t>(sx + 15),
                     static_cast<std::int16_t>(sy + 70), 0, 3, kCasualtyEnergy, kCasualtyLoss,
                     kCasualtyHeal, 0);
    CreateSonderObj(kWreck2, kWreck2Typ, sx, static_cast<std::int16_t>(sy + 16), 0, 15, 0, 0, 0);
    CreateSonderObj(kWreck1, kWreck1Typ, static_cast<std::int16_t>(sx + 61), sy, 0, 15, 0, 0, 0);
    // Each held casualty is created after its wreck, since it is bound to that slot. Wreck 2 gets
    // no casualty.
    CreateHeldCasualty(kCasualtyTyp, kCasualtyEnergy, kCasualtyLoss, kCasualtyHeal, kWreck1);
    CreateSonderObj(kWreck3, kBurningWreckTyp, static_cast<std::int16_t>(sx + 73),
                    static_cast<std::int16_t>(sy + 84), 0, 15, 0, 0, 0);
    CreateHeldCasualty(kCasualtyTyp, kCasualtyEnergy, kCasualtyLoss, kCasualtyHeal, kWreck3);
}

void StepOffStartLine() {
    for (Person& p : Personen) {
        // Only a person standing exactly on the start point is moved. The first one found turns to
        // face down and walks 20 px down to y 1150, and the loop stops there.
        if (p.type == -1 || !PersonStandsAt(p, kStartX, kStartY)) continue;
        GiveOrder(p, PersonTypOf(p), kOpTurn, kPhraseCareful, kStartX, kStartY, kFacingDown);
        ThenOrder(p, kOpMove, kStartX, kStepOffY);
        return;
    }
}

// The onlookers go; one being led is let go by its leader first.
void RemoveOnlookers() {
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (p.type == -1 || (p.controlFlags & kPersonOnlooker) == 0) continue;
        const Person* leader = (p.controlFlags & kPersonController) != 0 ? LeaderOf(p) : nullptr;
        // A controlled onlooker whose leader has type 0 to 3 is let go first. The leader's index
        // is its offset in Personen.
        if (leader != nullptr && leader->type >= 0 && leader->type <= 3)
            ReleaseLedPerson(static_cast<std::int16_t>(i),
                             static_cast<std::int16_t>(leader - Personen.data()), 1);
        // Every onlooker is deleted, whether led or not.
        DeletePerson(static_cast<std::int32_t>(i));
    }
}

void StartPhase2M14() {
    for (const std::int16_t slot : kRetiredCars) FreeSonderObjSlot(slot);
    for (const GridMove& m : kGridMoves) {
        SonderObj* car = SonderObjAt(m.slot);
        if (car == nullptr || car->type == -1) continue;
        car->x = m.x;
        car->y = m.y;
    }
    // Rand() & 3 uses the low two bits to pick one of the four sites.
    const CrashSite& crash = kCrashSites[static_cast<std::size_t>(Rand() & 3)];
    ViewOrigin = {crash.view.x, crash.view.y};
    // Example: MapHeight 90 gives a view y of 28 * 90 - 480 = 2040.
    if (&crash == &kCrashSites[kBottomSite])
        ViewOrigin.y = static_cast<std::int16_t>(28 * MapHeight - 480);
    PlaceWrecks(crash.site);
    for (Person& p : Personen) p.selected = 0;
    StepOffStartLine();
    for (Fahrzeug& v : Fahrzeuge) v.selected = 0;
    RemoveOnlookers();
    // PartTwo must be 1 before InitGafferZiele, because InitGafferZieleM14 builds no target in
    // part one.
    PartTwo = 1;
    InitGafferZiele(kMission);
    SelectionMode = kNoSelection;
    SelectedIndex = kNoSelection;
    // The fire model's phase runs with the tick counter; a load takes it from the counter.
    TickCounter = 0;
    BrandPhase = 0;
    // Takes the clock out of kCountDown, so the part-one countdown stops.
    MissionClockMode = 0;
    // Called last, once all part-two state is in place.
    StartMissionPartTwo();
}

void RestorePhase2M14() {
    // After a load in part two, the onlooker target is rebuilt from the wrecks' positions.
    if (PartTwo != 0) InitGafferZiele(kMission);
}

// The driver of the burning wreck dies with it, counted while he lives.
void DriverDiesInFire(SonderObj& wreck) {
    const std::int16_t held = wreck.user;
    // user is cleared first, so the driver is handled once. Unlike mission 13, his offMap is not
    // tested.
    wreck.user = -1;
    Person* driver = UsedPersonAt(held);
    if (driver == nullptr) return;
    if (driver->energy >= 1) ++ToteCount;
    DeletePerson(held);
}

void CheckMissionM14() {
    if (PartTwo == 0) {
        // In part one only the start signal and the countdown matter.
        if (ClearBefehleSignal != 0) {
            PlayPhase2Video();
        } else if (TickCounter > kCountdown) {
            ShowMissionFailed(kFailNow, W("Einsatz nicht schnell genug durchgeführt!"));
        }
        return;
    }
    SonderObj* wreck = SonderObjAt(kWreck3);
    // After 2400 ticks with wreck 3 still burning: if an explosion is running, the destroyed-car
    // failure waits until it passes frame 8. Otherwise the explosion is started, the driver dies
    // and the death failure is shown.
    if (TickCounter > kBurnsUntil && wreck != nullptr && wreck->type == kBurningWreckTyp) {
        if (wreck->commands && wreck->commands->kind == kCmdExplosion) {
            if (!ExplosionPastFrame(kWreck3, kDestroyedFrame)) return;
            ClearSonderObjCommands(kWreck3);
            ShowMissionFailed(kFailNow, W("Formel1-Wagen zerstört!"));
            return;
        }
        ExplodeSonderObj(kWreck3);
        DriverDiesInFire(*wreck);
        ShowMissionFailed(kFailAfterExplosions, W("Verletzter gestorben!"));
        return;
    }
    // Any death fails the mission.
    if (ToteCount > 0) {
        ShowMissionFailed(kFailAfterExplosions, W("Verletzter gestorben!"));
        return;
    }
    // Success uses the track test that skips controller-flagged persons, so scripted onlookers
    // don't keep the mission from ending.
    if (!RescuePending() && IsAreaFreeForCheckM14()) ShowWellDone();
}

void EvaluateMissionM14() {
    const int zeit = WriteTimeLine(ResultLines[0], 9600, 36000);
    const int geld = WriteMoneyLine(ResultLines[1], 3000);
    // Example: a time score of 60 and a money score of 90 give 75.
    EvaluationEfficiency = (zeit + geld) / 2;
    FinishEvaluation(8000);
}

}  // namespace

// Entry for work callback 6, started by SendCutter. The second argument is unused.
void OnBefehlDone06M14(std::int32_t slot, std::int32_t) {
    DriverCutFree(slot);
}

// The mid-mission video is the shared PlayPhase2Video.
const MissionHooks kMissionHooksM14{
    .InitLevel = InitLevelM14,
    .InitHouses = InitHousesM14,
    .InitZFWege = InitZFWegeM14,
    .InitPassantenWege = InitPassantenWegeM14,
    .InitFahrzeuge = InitFahrzeugeM14,
    .UpdateMission = UpdateMissionM14,
    .CheckMission = CheckMissionM14,
    .StartPhase2 = StartPhase2M14,
    .RestorePhase2 = RestorePhase2M14,
    .InitBrand = InitBrandM14,
    .InitSonderObj = InitSonderObjM14,
    .InitPersonen = InitPersonenM14,
    .InitGafferZiele = InitGafferZieleM14,
    .CursorOnSonderObj = CursorOnSonderObjM14,
    .ClickOnSonderObj = ClickOnSonderObjM14,
    .EvaluateMission = EvaluateMissionM14,
    .CursorOnGround = CursorOnGroundM14,
    .ClickOnGround = ClickOnGroundM14,
};

}  // namespace kv
