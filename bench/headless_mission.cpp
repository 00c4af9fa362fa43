/*
 * Starts a mission for benchmarks with no window. The constructor moves into the sample data,
 * installs its own headless backend, starts the game, seeds the random source with 7, runs prepare
 * and starts the mission. The destructor ends the game, resets the windows, removes the backend
 * and returns to the earlier folder. MakeRoomForCrowd wraps mission 1's vehicle and person hooks.
 */
#include "headless_mission.h"

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/mission_hooks.h"
#include "core/random.h"
#include "mission_run.h"
#include "persons/personen.h"
#include "platform/backend.h"
#include "platform/window.h"
#include "vehicles/fahrzeuge.h"

namespace kv::bench {

HeadlessMission::HeadlessMission(void (*prepare)(), int mission)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(KV_SAMPLEDATA_DIR);
    backend_.videoDevice().setEndAtOnce(true);
    SetBackend(&backend_);
    // If the game fails to start, none of the later steps run: no seeding, no prepare and no
    // mission start.
    if (!run::StartGame().empty()) return;
    SeedRandom(7);
    if (prepare != nullptr) prepare();
    run::StartMissionRun(mission);
}

HeadlessMission::~HeadlessMission() {
    run::EndGame();
    ResetWindows();
    SetBackend(nullptr);
    std::filesystem::current_path(previous_);
}

bool HeadlessMission::started() const {
    return !FatalErrorRaised() && GameMode == 2;
}

namespace {

void (*g_missionVehicles)() = nullptr;
void (*g_missionPersons)() = nullptr;
// The mission's own setup runs first, and only then is the vehicle count raised to 80 and the
// array allocated again; persons get the same treatment with 120.
void RoomyVehicles() {
    g_missionVehicles();
    FahrzeugCount = 80;
    AllocFahrzeuge();
}
void RoomyPersons() {
    g_missionPersons();
    PersonCount = 120;
    AllocPersonen();
}

}  // namespace

void MakeRoomForCrowd() {
    g_missionVehicles = MissionHookRows[0].InitFahrzeuge;
    g_missionPersons = MissionHookRows[0].InitPersonen;
    MissionHookRows[0].InitFahrzeuge = RoomyVehicles;
    MissionHookRows[0].InitPersonen = RoomyPersons;
}

}  // namespace kv::bench
