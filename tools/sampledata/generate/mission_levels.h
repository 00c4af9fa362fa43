#pragma once
// Each mission's level, built in a file of its own; mission_levels.cpp writes them all.

#include "generate/level_builder.h"
#include "missions/mission_houses.h"

namespace kv::sampledata {

LevelBuilder Mission02Level();
LevelBuilder Mission03Level();

// The prison quarter (missions 4, 25 and 26): 147 x 88 cells, the last four rows out of view.
LevelBuilder PrisonQuarter();

LevelBuilder Mission05Level();
LevelBuilder Mission06Level();
LevelBuilder Mission08Level();

// The square over an underground station (missions 7 and 23): a street from the left edge past
// the hydrants in the north, a road down to the station's front, and paving round the station,
// whose three buildings the missions place at columns 50, 58 and 66 of row 26.
LevelBuilder StationSquare();

LevelBuilder Mission09Level();
// The railway line with the fenced yard at its west end.
LevelBuilder Mission10Level();
LevelBuilder Mission11Level();
// The flooded valley of the second part.
LevelBuilder Mission11LevelB();
LevelBuilder Mission12Level();
LevelBuilder Mission13Level();
// The race track: terrain::kTrack round the infield and across it, the paddock at the drive-in.
LevelBuilder Mission14Level();
// A long town street with a row of houses on each side, the march's way.
LevelBuilder Mission15Level();
LevelBuilder Mission16Level();
LevelBuilder Mission17Level();
LevelBuilder Mission18Level();
// The mountains of the lost mountaineer: rock, with a meadow patch round each of his nine places.
LevelBuilder Mission19Level();
// A mountain valley: the crevices are terrain::kCrevice cells in rows of four.
LevelBuilder Mission20Level();
LevelBuilder Mission21Level();
LevelBuilder Mission22Level();
LevelBuilder Mission24Level();
// The prison quarter after mission 26's earthquake.
LevelBuilder Mission26LevelB();
// The government square of mission 27, and the same after the bomb.
LevelBuilder Mission27Level();
LevelBuilder Mission27LevelB();
LevelBuilder Mission28Level();
LevelBuilder Mission29Level();
LevelBuilder Mission30Level();

// The ground under every house the mission's set-up places in that part: closed to persons and
// vehicles.
void StandHouses(LevelBuilder& b, int mission, bool partTwo);

// A house of a mission's table fallen: rubble over its whole grid.
void PaintFallenHouse(LevelBuilder& b, const MissionHouse& house);

}  // namespace kv::sampledata
