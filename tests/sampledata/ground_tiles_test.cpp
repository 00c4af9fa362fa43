// The ground tile set the generator writes: a plain map cell draws the picture numbered as its
// tile, so a tile that neither burns nor flows must name its own number as its picture.

#include <gtest/gtest.h>

#include <cstdint>

#include "generate/tile_art.h"
#include "world/tile_set.h"

namespace kv::sampledata {
namespace {

TEST(GroundTiles, EachStillTileIsThePictureOfItsNumber) {
    const TileSetFile set = BuildGroundTileSet();
    ASSERT_EQ(set.tiles.size(), tile::kCount);
    ASSERT_GE(set.images.size(), tile::kCount);
    for (std::uint16_t t = 0; t < tile::kCount; ++t) {
        const TileTyp& typ = set.tiles[t];
        if (typ.animA.flag == kAnimFire) continue;  // shows its doused look once put out
        EXPECT_EQ(typ.fireImage, t) << "tile " << t;
        EXPECT_EQ(typ.burntImage, t) << "tile " << t;
    }
}

}  // namespace
}  // namespace kv::sampledata
