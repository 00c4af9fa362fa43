#pragma once
// The missions' hook rows, one per mission file mNN.cpp.

#include <cstdint>

#include "core/mission_hooks.h"

namespace kv {

struct Person;

extern const MissionHooks kMissionHooksM01;
extern const MissionHooks kMissionHooksM02;
extern const MissionHooks kMissionHooksM03;
extern const MissionHooks kMissionHooksM04;
extern const MissionHooks kMissionHooksM05;
extern const MissionHooks kMissionHooksM06;
extern const MissionHooks kMissionHooksM07;
extern const MissionHooks kMissionHooksM08;
extern const MissionHooks kMissionHooksM09;
extern const MissionHooks kMissionHooksM10;
extern const MissionHooks kMissionHooksM11;
extern const MissionHooks kMissionHooksM12;
extern const MissionHooks kMissionHooksM13;
extern const MissionHooks kMissionHooksM14;
extern const MissionHooks kMissionHooksM15;
extern const MissionHooks kMissionHooksM16;
extern const MissionHooks kMissionHooksM17;
extern const MissionHooks kMissionHooksM18;
extern const MissionHooks kMissionHooksM19;
extern const MissionHooks kMissionHooksM20;
extern const MissionHooks kMissionHooksM21;
extern const MissionHooks kMissionHooksM22;
extern const MissionHooks kMissionHooksM23;
extern const MissionHooks kMissionHooksM24;
extern const MissionHooks kMissionHooksM25;
extern const MissionHooks kMissionHooksM26;
extern const MissionHooks kMissionHooksM27;
extern const MissionHooks kMissionHooksM28;
extern const MissionHooks kMissionHooksM29;
extern const MissionHooks kMissionHooksM30;

// Mission 3's person order 186, which the persons reach through their hook table: the caller
// below the tree calls the cat down.
void RunPersonBefehl186M03(std::int16_t person);

// Person order 203, mission 6's own: switching the current off at the transformer.
void RunPersonBefehl203M06(std::int16_t person);
// Order callbacks 2, 3 and 4, mission 6's: the wreck (object) cut open, the cable taken off the
// switched-off mast (object), a worker (person) struck at the live mast.
void OnBefehlDone02M06(std::int32_t object, std::int32_t person);
void OnBefehlDone03M06(std::int32_t object, std::int32_t person);
void OnBefehlDone04M06(std::int32_t object, std::int32_t person);

// Mission 10's own: the train sets off and the demonstrators start their waits (193, also run
// by the script with no person); a demonstrator goes to his blockade; obstacles laid (212, 213),
// a fire lit (214), a demonstrator chained to the rails (215) and cut free (216).
void RunPersonBefehl193M10(std::int16_t person);
void StartBlockadeM10(std::int16_t person);
void RunPersonBefehl212M10(std::int16_t person);
void RunPersonBefehl214M10(std::int16_t person);
void RunPersonBefehl215M10(std::int16_t person);
void RunPersonBefehl216M10(std::int16_t person);

// Person order 197, mission 12's own: taking the vertical beam out of the wreckage.
void RunPersonBefehl197M12(std::int16_t person);
// Order callback 9, mission 12's: the passenger has been cut out of the car.
void OnBefehlDone09M12(std::int32_t slot, std::int32_t person);
// Order callbacks 5 and 10, mission 13's: the driver has been cut out of the truck; the sand heap
// has been pushed over the puddle.
void OnBefehlDone05M13(std::int32_t slot, std::int32_t person);
void OnBefehlDone10M13(std::int32_t slot, std::int32_t vehicle);
// Order callback 6, mission 14's: a driver has been cut out of his wreck.
void OnBefehlDone06M14(std::int32_t slot, std::int32_t person);

// Mission 15's steps of its script: a rioter's turn and throw at a point near the target, behind
// its queue; a marcher sent back into the crowd behind the leaders.
void SendPersonNearM15(Person& rioter, std::int16_t x, std::int16_t y);
void SendPersonRandomM15(Person& marcher);

// Order callbacks 7 and 8, mission 16's: the driver has been cut out of the car wreck, the
// passenger out of the coach.
void OnBefehlDone07M16(std::int32_t slot, std::int32_t person);
void OnBefehlDone08M16(std::int32_t slot, std::int32_t person);

// Person order 218, mission 4's own: the ringleader agitating at the prison gate.
void RunPersonBefehl218M04(std::int16_t person);

// Person order 222, mission 17's own: closing the gas house.
void RunPersonBefehl222M17(std::int16_t person);

// Person order 217, mission 26's own: shutting the gas off at a gas house.
void RunPersonBefehl217M26(std::int16_t person);

// Mission 18's order callback 12: the cut gate (object, worker) starts to slide open.
void OnBefehlDone12M18(std::int32_t object, std::int32_t worker);
// Order callback 11, mission 20's: the wreck (object) worked open, the pilot it holds comes out.
void OnBefehlDone11M20(std::int32_t object, std::int32_t person);
// Mission 21's own person orders: into the water at a point (224), down a height (225), into the
// ladder's basket at the door (226), and seizing a person in the water (227); its callback 14 opens
// the worked door (object).
void RunPersonBefehl224M21(std::int16_t person);
void RunPersonBefehl225M21(std::int16_t person);
void RunPersonBefehl226M21(std::int16_t person);
void RunPersonBefehl227M21(std::int16_t person);
void OnBefehlDone14M21(std::int32_t object, std::int32_t person);
// Order-done callback 13, mission 29's own: the pilot taken down from his parachute (object) by
// the rescuer (person) comes down as a casualty.
void OnBefehlDone13M29(std::int32_t object, std::int32_t person);

// Writes every mission's row into MissionHookRows; a mission without a file keeps an empty row.
void InstallMissionHooks();

}  // namespace kv
