/*
 * Fills the shared table of per-mission hook rows from the constant rows that each mission file
 * defines. It clears the table first, then writes each mission's row into its slot, so calling it
 * again rebuilds the same table.
 */
#include "missions/mission_rows.h"

namespace kv {

void InstallMissionHooks() {
    // The clearing comes before any row is written, so every slot these lines do not write is left
    // as the clearing sets it.
    ClearMissionHooks();
    // A slot's index is the mission number less one: kMissionHooksM01 goes to slot 0, and
    // kMissionHooksM30 to slot 29.
    MissionHookRows[0] = kMissionHooksM01;
    MissionHookRows[1] = kMissionHooksM02;
    MissionHookRows[2] = kMissionHooksM03;
    MissionHookRows[3] = kMissionHooksM04;
    MissionHookRows[4] = kMissionHooksM05;
    MissionHookRows[5] = kMissionHooksM06;
    MissionHookRows[6] = kMissionHooksM07;
    MissionHookRows[7] = kMissionHooksM08;
    MissionHookRows[8] = kMissionHooksM09;
    MissionHookRows[9] = kMissionHooksM10;
    MissionHookRows[10] = kMissionHooksM11;
    MissionHookRows[11] = kMissionHooksM12;
    MissionHookRows[12] = kMissionHooksM13;
    MissionHookRows[13] = kMissionHooksM14;
    MissionHookRows[14] = kMissionHooksM15;
    MissionHookRows[15] = kMissionHooksM16;
    MissionHookRows[16] = kMissionHooksM17;
    MissionHookRows[17] = kMissionHooksM18;
    MissionHookRows[18] = kMissionHooksM19;
    MissionHookRows[19] = kMissionHooksM20;
    MissionHookRows[20] = kMissionHooksM21;
    MissionHookRows[21] = kMissionHooksM22;
    MissionHookRows[22] = kMissionHooksM23;
    MissionHookRows[23] = kMissionHooksM24;
    MissionHookRows[24] = kMissionHooksM25;
    MissionHookRows[25] = kMissionHooksM26;
    MissionHookRows[26] = kMissionHooksM27;
    MissionHookRows[27] = kMissionHooksM28;
    MissionHookRows[28] = kMissionHooksM29;
    MissionHookRows[29] = kMissionHooksM30;
}

}  // namespace kv
