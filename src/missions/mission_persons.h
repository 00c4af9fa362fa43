#pragma once
// The onlookers and casualties a mission places at its start, as tables of rows.

#include <cstdint>
#include <span>

namespace kv {

// An onlooker standing at a point, facing the direction.
struct MissionGaffer {
    std::int8_t type;
    std::int16_t x;
    std::int16_t y;
    std::uint8_t direction;
};

// An onlooker at a point on a storey of its own (0 the ground, above it at a house's window).
struct MissionStoreyGaffer {
    std::int8_t type;
    std::int16_t x;
    std::int16_t y;
    std::int8_t storey;
    std::uint8_t direction;
};

// A casualty at a point on a storey, with its energy and what it loses a tick.
struct MissionCasualty {
    std::int8_t type;
    std::int16_t x;
    std::int16_t y;
    std::int8_t storey;
    std::uint8_t direction;
    std::int32_t energy;
    std::uint16_t loss;
};

// A pedestrian on a point of one of the mission's paths.
struct MissionPassant {
    std::uint8_t type;
    std::uint8_t path;
    std::uint8_t point;
};

// Creates each row's onlooker on the storey, in order, with the contamination (0 none).
void PlaceGaffers(std::span<const MissionGaffer> rows, std::int8_t storey = 0,
                  std::uint8_t contamination = 0);

// Creates each row's onlooker on its own storey, in order, uncontaminated.
void PlaceGaffers(std::span<const MissionStoreyGaffer> rows);

// Spawns each row's pedestrian, in order, uncontaminated.
void PlacePassanten(std::span<const MissionPassant> rows);

// Creates the row's casualty with the contamination (0 none), gaining heal while treated; its
// index or -1.
std::int16_t PlaceCasualty(const MissionCasualty& row, std::int16_t heal,
                           std::uint8_t contamination = 0);

}  // namespace kv
