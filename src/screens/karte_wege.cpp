#include "screens/karte_wege.h"

#include <vector>

#include "core/mission_points.h"
#include "core/selection.h"
#include "gfx/image_files.h"
#include "media/speech.h"
#include "media/unit_sounds.h"
#include "mission/panel_pictures.h"
#include "movement/befehl_queue.h"
#include "screens/lflug_basis.h"
#include "vehicles/aircraft_befehle.h"
#include "vehicles/drive_in.h"
#include "vehicles/fahrzeuge.h"

namespace kv {

std::array<KarteStartPoint, 6> KarteStartPoints{};

namespace {

// How many ticks an arrival waits off the map behind the queue at the entry before it goes back
// to its road's end: far longer than a queue that moves on takes to let it in.
constexpr std::uint16_t kStrandedPatience = 4000;
constexpr std::int8_t kStoreyOnKarte = -5;

// Per vehicle: the ticks it has waited off the map, and whether it was taken back to its road.
std::vector<std::uint16_t> g_waitedOffMap;
std::vector<std::uint8_t> g_takenBack;

// The vehicle's entry, grown to hold it.
template <class T>
T& SlotOf(std::vector<T>& slots, std::int16_t index) {
    if (slots.size() <= static_cast<std::size_t>(index))
        slots.resize(static_cast<std::size_t>(index) + 1, T{});
    return slots[static_cast<std::size_t>(index)];
}

std::uint8_t& TakenBack(std::int16_t index) {
    return SlotOf(g_takenBack, index);
}

// What a vehicle says as it arrives: the helicopter its phrase 4, the others their phrase 8.
constexpr int kHeliArrivalPhrase = 4;
constexpr int kArrivalPhrase = 8;
constexpr int kHeliSoundLoops = 1;

// The pixel of the road picture's first frame; -1 outside it, or without a picture, where no
// road lies.
int RoadPixel(int x, int y) {
    if (FrameCount(MapWegeImages) == 0) return -1;
    const VffImage& roads = MapWegeImages[0];
    if (x < 0 || y < 0 || x >= roads.width || y >= roads.height) return -1;
    return roads.pixels[static_cast<std::size_t>(y) * roads.width + static_cast<std::size_t>(x)];
}

// The vehicle leaves the map road for the mission world: at its entry point, on its layer, as it
// drives or flies in. While its way onto the map is taken it stays at the road's end, and tries
// again at its next step there.
void ArriveFromKarte(std::int16_t index, Fahrzeug& v) {
    const MapEntryPoint& entry = v.type == kTypF115 ? WaterEntry : RoadEntry;
    const auto facing = static_cast<std::int8_t>(entry.facing);
    const std::int8_t layer = v.type == kTypF203 ? kLayerHelicopter : std::int8_t{0};
    // One taken back waits at the road's end until it finds room on the map; the others come in
    // at once, as they always did.
    if (v.type != kTypF111 && TakenBack(index) != 0 && !ArrivalFitsOnMap(index, entry, layer))
        return;
    TakenBack(index) = 0;
    v.KarteWeg = -1;
    if (v.type == kTypF111) {
        v.storey = kLayerAircraft;
        v.direction = 3;
    } else {
        v.storey = layer;
        v.direction = facing;
    }
    UpdateFahrzeugDrawPos(v);
    v.present = 1;
    if (v.type == kTypF111) {
        SendFahrzeugIn(index, LflugDropX, LflugDropY);
        return;
    }
    DriveFahrzeugIn(index, entry);
    const std::int8_t speaker = FahrzeugTypOf(v).speaker;
    if (v.type == kTypF203) {
        PlaySpeech(kHeliArrivalPhrase, speaker);
        PlayHeliSound(index, kHeliSoundLoops);
    } else {
        PlaySpeech(kArrivalPhrase, speaker);
    }
    BackFahrzeugOff(index);
}

// One pixel along the road: to the neighbour of the road's colour in the rightmost column that
// has one, topmost within it, never back to where it came from. False where the road ends.
bool StepAlongRoad(Fahrzeug& v, int colour) {
    const int x = v.KarteX;
    const int y = v.KarteY;
    bool found = false;
    int stepX = 0;
    int stepY = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (x + dx == v.KartePrevX && y + dy == v.KartePrevY) continue;
            if (RoadPixel(x + dx, y + dy) != colour) continue;
            found = true;
            stepX = dx;
            stepY = dy;
            break;  // the next column
        }
    if (!found) return false;
    v.KartePrevX = v.KarteX;
    v.KartePrevY = v.KarteY;
    v.KarteX = static_cast<std::uint16_t>(x + stepX);
    v.KarteY = static_cast<std::uint16_t>(y + stepY);
    return true;
}

}  // namespace

void FindKarteStartPoints() {
    KarteStartPoints = {};
    g_waitedOffMap.clear();
    g_takenBack.clear();
    if (FrameCount(MapWegeImages) == 0) return;
    const VffImage& roads = MapWegeImages[0];
    // Column by column, each top to bottom: the last pixel of a start colour wins.
    for (int x = 0; x < roads.width; ++x)
        for (int y = 0; y < roads.height; ++y) {
            const int c = RoadPixel(x, y);
            for (std::size_t n = 0; n < KarteStartPoints.size(); ++n)
                if (c == kKarteStartColour + kKarteRoadColourStep * static_cast<int>(n))
                    KarteStartPoints[n] = {static_cast<std::uint16_t>(x),
                                           static_cast<std::uint16_t>(y)};
        }
}

void PlaceFahrzeugOnKarte(std::int16_t index, std::int16_t road) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr || road < 0 || road >= static_cast<std::int16_t>(KarteStartPoints.size()))
        return;
    const KarteStartPoint& start = KarteStartPoints[static_cast<std::size_t>(road)];
    v->KarteWeg = static_cast<std::int8_t>(road);
    v->KarteX = start.x;
    v->KarteY = start.y;
    v->KartePrevX = 0;
    v->KartePrevY = 0;
    v->KarteStepCountdown = static_cast<std::int8_t>(-FahrzeugTypOf(*v).karteStep);
    TakenBack(index) = 0;
}

void MoveFahrzeugOnKarte(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr || v->KarteWeg == -1) return;
    const std::int8_t rate = FahrzeugTypOf(*v).karteStep;
    int steps = rate;
    if (rate < 0) {
        v->KarteStepCountdown = static_cast<std::int8_t>(v->KarteStepCountdown - 1);
        if (v->KarteStepCountdown != 0) return;
        v->KarteStepCountdown = static_cast<std::int8_t>(-rate);
        steps = 1;
    }
    const auto colour =
        static_cast<std::uint8_t>(kKarteRoadColourStep * v->KarteWeg + kKarteRoadColour);
    for (int s = 0; s < steps; ++s) {
        const bool atMarker = v->KarteX == KarteMarker.x && v->KarteY == KarteMarker.y;
        if (atMarker || !StepAlongRoad(*v, colour)) {
            ArriveFromKarte(index, *v);
            return;
        }
    }
}

void WatchArrival(std::int16_t index) {
    Fahrzeug* v = UsedFahrzeugAt(index);
    if (v == nullptr || v->type == kTypF111) return;
    std::uint16_t& waited = SlotOf(g_waitedOffMap, index);
    const MapEntryPoint& entry = v->type == kTypF115 ? WaterEntry : RoadEntry;
    if (!StrandedAtEntry(index, entry)) {
        waited = 0;
        return;
    }
    if (++waited < kStrandedPatience) return;
    waited = 0;
    // Its road is the one whose colour lies under where it left the campaign map.
    const int pixel = RoadPixel(v->KarteX, v->KarteY) - kKarteRoadColour;
    if (pixel < 0 || pixel % kKarteRoadColourStep != 0) return;
    const int road = pixel / kKarteRoadColourStep;
    if (road >= static_cast<int>(KarteStartPoints.size())) return;
    ClearBefehle(*v);
    v->moverFlags = 0;
    const bool wasSelected = v->selected != 0;
    v->selected = 0;
    v->KarteWeg = static_cast<std::int8_t>(road);
    v->storey = kStoreyOnKarte;
    v->x = static_cast<float>(entry.x);
    v->y = static_cast<float>(entry.y);
    UpdateFahrzeugDrawPos(*v);
    TakenBack(index) = 1;
    if (wasSelected) UpdateSelectionMode();
}

}  // namespace kv
