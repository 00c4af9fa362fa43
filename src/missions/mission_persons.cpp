/*
 * Turns mission table rows into persons: onlookers, passers-by on traffic paths and casualties,
 * each row handed field by field to the matching create call.
 */
#include "missions/mission_persons.h"

#include "movement/traffic_paths.h"
#include "persons/gaffer.h"
#include "persons/personen.h"

namespace kv {

// Every row gets the same storey and contamination; the other overload takes the storey from each
// row and uses no contamination.
void PlaceGaffers(std::span<const MissionGaffer> rows, std::int8_t storey,
                  std::uint8_t contamination) {
    for (const MissionGaffer& g : rows)
        CreateGaffer(g.type, g.x, g.y, storey, g.direction, contamination);
}

void PlaceGaffers(std::span<const MissionStoreyGaffer> rows) {
    for (const MissionStoreyGaffer& g : rows)
        CreateGaffer(g.type, g.x, g.y, g.storey, g.direction, 0);
}

void PlacePassanten(std::span<const MissionPassant> rows) {
    for (const MissionPassant& p : rows) SpawnPassant(p.type, p.path, p.point, 0);
}

// The caller's heal and contamination apply to every row; CreateVerletzter's result is returned
// unchanged.
std::int16_t PlaceCasualty(const MissionCasualty& row, std::int16_t heal,
                           std::uint8_t contamination) {
    return CreateVerletzter(row.type, row.x, row.y, row.storey, row.direction, row.energy, row.loss,
                            heal, contamination);
}

}  // namespace kv
