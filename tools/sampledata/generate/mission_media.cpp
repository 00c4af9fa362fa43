// Each mission's briefing, hints, opening video and campaign-map roads, one row per mission: the
// texts in German, Windows-1252 with CR LF line ends, as the game's own files come.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "generate/map_roads.h"
#include "generate/topics.h"
#include "mission/campaign_tables.h"
#include "mission/panel_pictures.h"
#include "platform/cp1252.h"
#include "screens/hints.h"
#include "screens/karte.h"
#include "writers/avi_writer.h"
#include "writers/image_writers.h"

namespace kv::sampledata {

namespace {

// One colour of a short clip's pixel, r, g, b.
using ClipPixel = std::array<std::uint8_t, 3> (*)(int frame, int x, int y);

// A second of 64 x 32 pictures, each pixel drawn by the mission's own picture.
AviClip ShortClip(ClipPixel pixel) {
    // Only the size, the frame count and the drawing function are set here. Frame rate, sample
    // rate and sound stay as the AviClip type leaves them, and EventClip reads the first two back
    // from the clip this returns.
    AviClip clip;
    clip.width = 64;
    clip.height = 32;
    // Fifteen frames, so every picture function handed to ShortClip sees frame values 0 to 14. The
    // movements in the pictures below are sized so that they stay in view over that range.
    clip.frameCount = 15;
    // The picture function is captured by value, so the clip keeps working after ShortClip
    // returns. Each call fills one whole frame of 64 × 32 pixels at three bytes each, 6144 bytes,
    // in rows from the top. The span handed in must hold at least that many bytes, because nothing
    // here checks its size.
    clip.drawFrame = [pixel](int frame, std::span<std::uint8_t> rgb) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Pixel (x, y) starts at byte (y·64 + x)·3. For (10, 2) that is (128 + 10)·3 =
                // 414, so bytes 414, 415 and 416 take r, g and b in that order.
                const std::array<std::uint8_t, 3> c = pixel(frame, x, y);
                std::copy(c.begin(), c.end(),
                          rgb.begin() + static_cast<std::ptrdiff_t>((y * 64 + x) * 3));
            }
    };
    return clip;
}

// What happened between a mission's two parts: its picture's second of events played out over
// three seconds and then held for one more, with a rumble under it, so that it is seen even by
// a player who was busy on the map when it came.
AviClip EventClip(ClipPixel pixel) {
    // ShortClip is used only for its 64 × 32 size and the AviClip defaults. The frame count and
    // the drawing function are both replaced below, and the sound is filled in afterwards.
    AviClip clip = ShortClip(pixel);
    // The picture functions passed to EventClip draw events 0 to 14, the same range a short clip's
    // frames take. Each event is drawn as its own still.
    constexpr int kEventFrames = 15;
    // Each event picture stands for three frames, so the fifteen events take 45 frames in all.
    constexpr int kSlow = 3;
    // The clip lasts four seconds at the clip's own frame rate, and the sound below is sized to
    // the same four seconds.
    clip.frameCount = 4 * clip.framesPerSecond;
    // Like ShortClip's drawing function, this captures only the picture pointer and writes the
    // same 64 × 32 × 3 byte layout. The difference is that it maps the frame number to an event
    // number before drawing.
    clip.drawFrame = [pixel](int frame, std::span<std::uint8_t> rgb) {
        // Frames 0 to 2 show event 0 and frames 42 to 44 show event 14. From frame 45 on, frame /
        // 3 reaches 15, and the min holds it at 14, so the last picture stands still until the
        // clip ends.
        const int event = std::min(frame / kSlow, kEventFrames - 1);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::array<std::uint8_t, 3> c = pixel(event, x, y);
                std::copy(c.begin(), c.end(),
                          rgb.begin() + static_cast<std::ptrdiff_t>((y * 64 + x) * 3));
            }
    };
    // Low noise swelling in and dying away over the clip.
    const int samples = 4 * clip.sampleRate;
    // One int16 sample for each tick of the sample rate, across the same four seconds as the
    // frames.
    clip.sound.resize(static_cast<std::size_t>(samples));
    // A fixed seed makes every run write exactly the same samples, so the generated clip never
    // differs between runs.
    std::uint32_t seed = 2026;
    // The low-pass filter's state. It starts at zero, so the sound begins from silence.
    double low = 0.0;
    for (int i = 0; i < samples; ++i) {
        // One linear congruential step. The multiply and add wrap modulo 2^32 in uint32_t, and the
        // sequence depends on that wrap.
        seed = seed * 1664525u + 1013904223u;
        // The top 16 bits, 0 to 65535, are scaled to white noise from −1 to just under 1. A value
        // of 0 gives −1, 32768 gives 0 and 65535 gives about 0.99997.
        const double white = static_cast<double>(seed >> 16) / 32768.0 - 1.0;
        // A one-pole low-pass filter. Each sample moves the filtered value 2 per cent of the way
        // toward the new noise, which keeps only the slow swings, the rumble, at a small
        // amplitude.
        low += (white - low) * 0.02;
        const double t = static_cast<double>(i) / samples;
        // The envelope rises over the first eighth of the clip and then falls to zero at its end.
        // At t = 0.0625 it is 0.5 × 0.9375 ≈ 0.47, at t = 0.125 it peaks at 0.875, and at t = 0.5
        // it is 0.5.
        const double envelope = std::min(1.0, t * 8.0) * (1.0 - t);
        // The gain of 6 lifts the quiet filtered noise. The clamp keeps the product within ±1, so
        // the stored sample never goes past ±20000, well inside int16's range.
        clip.sound[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::clamp(low * envelope * 6.0, -1.0, 1.0) * 20000.0);
    }
    return clip;
}

// A road with a wrecked tractor, for mission 1's opening.
AviClip MissionVideo01() {
    // The lambda captures nothing, so it converts to the ClipPixel function pointer that ShortClip
    // takes, as every picture below does. The tests run in order and the first that matches gives
    // the colour, so whatever is tested earlier is drawn on top.
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool road = y >= 18 && y < 26;
        // The wreck moves one pixel right each frame, from x 20..29 at frame 0 to x 34..43 at
        // frame 14. Its rows 14..19 overlap the road's first two rows, 18 and 19, and there the
        // wreck shows because it is tested before the road.
        const bool wreck = x >= 20 + frame && x < 30 + frame && y >= 14 && y < 20;
        if (wreck) return {200, 40, 20};
        if (road) return {60, 60, 64};
        return {40, 110, 30};
    });
}

// A wood with flames climbing its edge, for mission 2's opening.
AviClip MissionVideo02() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool wood = y >= 12;
        // The burning edge spreads two pixels a frame, from x < 16 at frame 0 to x < 44 at frame
        // 14. Three of every five diagonals are lit, and adding the frame moves the lit diagonals
        // each frame, so the flames flicker.
        const bool flame = wood && x < 16 + 2 * frame && (x + y + frame) % 5 < 3;
        if (flame) return {230, 120, 20};
        if (wood) return {30, 80, 30};
        return {90, 90, 110};
    });
}

// A tree with a cat running along a branch, for mission 3's opening.
AviClip MissionVideo03() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool trunk = x >= 28 && x < 34 && y >= 14;
        // An ellipse centred on (31, 10), half as tall as it is wide. It covers x 19..43 on row 10
        // and rows 2..18 at column 31. The trunk is tested first, so from row 14 down the trunk
        // shows through the crown's lower part.
        const bool crown = (x - 31) * (x - 31) + (y - 10) * (y - 10) * 2 < 160;
        // frame % 8 makes the cat run eight steps to the right, from x 36..39 to x 43..46, and
        // then jump back. Over fifteen frames it runs the branch almost twice.
        const bool cat = x >= 36 + frame % 8 && x < 40 + frame % 8 && y >= 9 && y < 12;
        if (cat) return {20, 20, 20};
        if (trunk) return {110, 70, 40};
        if (crown) return {40, 120, 40};
        return {110, 150, 200};
    });
}

// A prison wall with its gate and a crowd waving in front of it, for mission 4's opening.
AviClip MissionVideo04() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool wall = y >= 4 && y < 18 && x < 40;
        const bool gate = wall && x >= 28 && x < 38 && y >= 8;
        // The crowd is drawn as two-pixel stripes. On odd frames the +2 swaps which columns are
        // lit and which are gaps, so the crowd seems to wave.
        const bool crowd = y >= 20 && y < 26 && x >= 24 && (x + (frame % 2) * 2) % 4 < 2;
        if (gate) return {60, 50, 40};
        if (crowd) return {200, 60, 40};
        if (wall) return {140, 130, 120};
        return {100, 100, 110};
    });
}

// A house front with a window on fire, for mission 5's opening.
AviClip MissionVideo05() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool house = x >= 16 && x < 48 && y >= 4;
        // The flame's top steps through rows 8, 7 and 6, one each frame in turn, while its bottom
        // stays at row 13 inside the house front.
        const bool flame = x >= 28 && x < 36 && y >= 8 - frame % 3 && y < 14;
        if (flame) return {240, 120, 20};
        if (house) return {150, 110, 90};
        return {70, 90, 140};
    });
}

// A funnel cloud passing over a street of roofs, a tree bending in its wind, for mission 6's
// opening.
AviClip MissionVideo06() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The funnel's centre moves three pixels right each frame, from x 10 at frame 0 to x 52 at
        // frame 14.
        const int cx = 10 + frame * 3;
        // The funnel's half-width is 9 on row 0 and shrinks as it nears the ground: 3 on row 18, 2
        // on rows 19 to 21, and 1 on rows 22 and 23. This narrows the funnel toward the roofs.
        const int half = 1 + (24 - std::min(y, 24)) / 3;
        // Every fourth diagonal inside the funnel is left out, and adding the frame moves those
        // gaps along each frame. The funnel is tested first, so it passes over the tree and the
        // roofs.
        const bool funnel = y < 24 && x >= cx - half && x <= cx + half && (x + y + frame) % 4 != 0;
        const bool roofs = y >= 20 && y < 24 && x % 12 < 9;
        // The tree is two pixels wide and shifts one column left every eight rows. It covers x
        // 49..50 on rows 14..15, x 48..49 on rows 16..23 and x 47..48 on rows 24..27, so it stands
        // slanted.
        const bool tree = x >= 50 - y / 8 && x < 52 - y / 8 && y >= 14 && y < 28;
        if (funnel) return {90, 90, 100};
        if (tree) return {60, 120, 40};
        if (roofs) return {150, 60, 40};
        if (y >= 24) return {70, 70, 74};
        return {120, 130, 150};
    });
}

// Smoke rising from a station entrance in a paved square, for mission 7's opening.
AviClip MissionVideo07() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool entrance = x >= 24 && x < 40 && y >= 20 && y < 28;
        // The smoke's top climbs one row a frame, from row 16 at frame 0 to row 2 at frame 14. (x
        // + y) % 3 leaves a diagonal gap at every third pixel.
        const bool smoke = x >= 26 && x < 38 && y < 20 && y >= 16 - frame && (x + y) % 3 != 0;
        if (entrance) return {20, 20, 24};
        if (smoke) return {120, 120, 120};
        if (y >= 20) return {150, 140, 120};
        return {80, 100, 150};
    });
}

// A small plane nose-down in a restaurant's front, smoke rising, for mission 8's opening.
AviClip MissionVideo08() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool restaurant = x >= 20 && x < 52 && y >= 10 && y < 26;
        const bool sign = x >= 54 && x < 58 && y >= 6 && y < 14;
        // The plane is a three-row band that rises one row for every three columns: rows 20..22 at
        // x 12 and rows 15..17 at x 27..29. It is tested before the restaurant, so its nose shows
        // over the restaurant's front at x 20..29.
        const bool plane = x >= 12 && x < 30 && y >= 20 - (x - 12) / 3 && y < 23 - (x - 12) / 3;
        // The smoke is tested first, so it covers everything it touches. It fills one pixel in
        // four along diagonals that move with the frame, and only on rows above 18.
        const bool smoke = x >= 14 && x < 24 && y < 18 && (x + y + frame) % 4 == 0;
        if (smoke) return {120, 120, 120};
        if (plane) return {220, 220, 230};
        if (sign) return {230, 200, 30};
        if (restaurant) return {190, 60, 40};
        if (y >= 26) return {90, 90, 95};
        return {110, 150, 200};
    });
}

// Two crowds in club colours streaming out of a stadium gate, for mission 9's opening.
AviClip MissionVideo09() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool stadium = y < 10;
        const bool gate = stadium && ((x >= 18 && x < 24) || (x >= 40 && x < 46));
        // Both crowds step down one row a frame and jump back every four frames: rows 10..13 at
        // frame 0, 13..16 at frame 3, then 10..13 again. Their columns include the gates at x
        // 18..23 and x 40..45, so they seem to pour out of the gates.
        const bool fanA = y >= 10 + frame % 4 && y < 14 + frame % 4 && x >= 16 && x < 26;
        const bool fanB = y >= 10 + frame % 4 && y < 14 + frame % 4 && x >= 38 && x < 48;
        if (fanA) return {220, 40, 40};
        if (fanB) return {40, 60, 220};
        if (gate) return {30, 30, 30};
        if (stadium) return {150, 150, 150};
        return {50, 120, 40};
    });
}

// A train with its container rolling along the line past a crowd with banners, for mission 10's
// opening.
AviClip MissionVideo10() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The train moves one pixel right a frame, its left end going from x 4 at frame 0 to x 18
        // at frame 14. The container rides on its roof at columns trainX + 5 to trainX + 12, rows
        // 11..14.
        const int trainX = 4 + frame;
        const bool rails = y == 22 || y == 25;
        const bool train = x >= trainX && x < trainX + 20 && y >= 15 && y < 23;
        const bool container = x >= trainX + 5 && x < trainX + 13 && y >= 11 && y < 15;
        // (x + frame) % 3 leaves every third column of the crowd empty. Because the frame is
        // added, the gaps move one column left each frame.
        const bool crowd = y >= 28 && y < 32 && x >= 36 && x < 58 && (x + frame) % 3 != 0;
        const bool banner = y >= 26 && y < 28 && x >= 40 && x < 52;
        if (container) return {230, 200, 40};
        if (train) return {60, 90, 60};
        if (banner) return {240, 240, 240};
        if (crowd) return {200, 60, 40};
        if (rails) return {110, 110, 120};
        if (y >= 20) return {80, 130, 50};
        return {120, 170, 220};
    });
}

// A dam across a valley with rain falling, for mission 11's opening.
AviClip MissionVideo11() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool dam = y >= 8 && y < 16;
        // Drops sit where 7x + 5(y − 3·frame) is a multiple of 23, so from frame to frame each
        // drop falls three rows. y − 3·frame can be negative, but the test only asks whether the
        // remainder is zero, and the sign C++ gives a remainder cannot change that.
        const bool rain = (x * 7 + (y - 3 * frame) * 5) % 23 == 0;
        if (rain) return {170, 180, 200};
        if (dam) return {120, 120, 110};
        if (y < 8) return {40, 70, 130};
        return {60, 110, 50};
    });
}

// The same dam breaking, the water running into the valley, between mission 11's two parts.
AviClip MissionVideo11Break() {
    return EventClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The dam has a gap at x 28..35 from event 0 on. On either side the dam keeps its rows
        // 8..15.
        const bool dam = y >= 8 && y < 16 && (x < 28 || x >= 36);
        // The flood widens by one column on each side and reaches two rows further down with each
        // event. It covers x 28..35 and rows 8..15 at event 0, reaches the bottom row at event 8,
        // and spans x 14..49 at event 14. It is tested first, so it covers the dam's broken ends.
        const bool flood = y >= 8 && x >= 28 - frame && x < 36 + frame && y < 16 + 2 * frame;
        if (flood) return {40, 80, 170};
        if (dam) return {120, 120, 110};
        if (y < 8) return {40, 70, 130};
        return {60, 110, 50};
    });
}

// A roller-coaster track broken off in mid-air with its car hanging below, for mission 12's
// opening.
AviClip MissionVideo12() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool track = (y == 8 || y == 9) && (x < 26 || x >= 40);
        const bool post = (x == 10 || x == 50) && y > 9;
        // The car swings one pixel right and back on alternate frames. It hangs under the gap in
        // the track, which is missing at x 26..39.
        const bool car = x >= 28 + frame % 2 && x < 36 + frame % 2 && y >= 14 && y < 19;
        if (car) return {220, 40, 40};
        if (track || post) return {140, 140, 150};
        if (y >= 26) return {60, 130, 50};
        return {110, 150, 200};
    });
}

// A tanker on its side on a town street, flames at its tank, for mission 13's opening.
AviClip MissionVideo13() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool cab = x >= 10 && x < 18 && y >= 16 && y < 24;
        const bool tank = x >= 20 && x < 46 && y >= 17 && y < 24;
        // The flame stands above the tank's middle, its top flickering through rows 12, 11 and 10.
        // Because it is tested first, it shows over the sky.
        const bool flame = x >= 30 && x < 38 && y >= 12 - frame % 3 && y < 17;
        if (flame) return {240, 150, 30};
        if (cab) return {200, 200, 210};
        if (tank) return {170, 170, 60};
        if (y >= 24) return {90, 90, 95};
        return {110, 150, 200};
    });
}

// Race cars streaking along a grey track past the grandstand, for mission 14's opening.
AviClip MissionVideo14() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool track = y >= 14 && y < 24;
        // The car runs four pixels a frame and wraps at the right edge. cx is 10 at frame 0 and 62
        // at frame 13, where only columns 62 and 63 show. At frame 14 it is 2, since 66 % 64 is 2.
        const int cx = (4 * frame + 10) % 64;
        const bool car = y >= 17 && y < 21 && x >= cx && x < cx + 7;
        const bool stand = y >= 4 && y < 12 && x % 6 != 0;
        if (car) return {220, 30, 30};
        if (track) return {70, 70, 75};
        if (stand) return {150, 140, 130};
        return {80, 140, 60};
    });
}

// The crash between the parts: a car spins off the track and bursts into flames.
AviClip MissionVideo14Crash() {
    return EventClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool track = y >= 14 && y < 24;
        const int cx = 20 + frame;
        // Over the events the car slides one pixel right and climbs one row every two events. It
        // covers rows 17..20 at event 0 and rows 10..13 at event 14, which lifts it clear of the
        // track's rows 14..23.
        const bool car = y >= 17 - frame / 2 && y < 21 - frame / 2 && x >= cx && x < cx + 7;
        // The flames appear only from event 5 on, once the car has begun to lift. They are tested
        // first, so they hide the car wherever the two overlap.
        const bool flame = frame > 4 && x >= 26 && x < 36 && y >= 10 - frame % 3 && y < 18;
        if (flame) return {240, 150, 30};
        if (car) return {220, 30, 30};
        if (track) return {70, 70, 75};
        return {80, 140, 60};
    });
}

// A march with its banners moving along a street between two rows of houses, a flame at a
// window, for mission 15's opening.
AviClip MissionVideo15() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool houses = y < 10 || y >= 24;
        const bool window = houses && x % 8 == 3 && y % 6 == 2;
        // The crowd's front moves one column a frame, from x < 20 at frame 0 to x < 34 at frame
        // 14. Every third diagonal inside the crowd is left empty.
        const bool crowd = y >= 13 && y < 21 && x < 20 + frame && (x + y) % 3 != 0;
        // The banner is eight pixels wide and travels with the front, from five columns behind it
        // to two columns ahead. It sits on rows 11 and 12, just above the crowd's rows 13..20.
        const bool banner = y >= 11 && y < 13 && x >= 14 + frame && x < 22 + frame;
        // The window flame's top flickers through rows 6, 5 and 4 in the upper row of houses. It
        // is tested first, so it covers the house and its window.
        const bool flame = x >= 40 && x < 44 && y >= 6 - frame % 3 && y < 10;
        if (flame) return {250, 150, 30};
        if (banner) return {220, 30, 30};
        if (crowd) return {60, 60, 140};
        if (window) return {230, 220, 120};
        if (houses) return {150, 120, 100};
        return {100, 100, 105};
    });
}

// A coach burning at the side of a motorway while cars pass, for mission 16's opening.
AviClip MissionVideo16() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool lane = y >= 8 && y < 18;
        // Cars are six pixels long and repeat every 24 columns. Adding 4·frame moves each car four
        // pixels left from one frame to the next.
        const bool car = lane && y >= 11 && y < 15 && (x + 4 * frame) % 24 < 6;
        const bool coach = x >= 22 && x < 48 && y >= 21 && y < 28;
        // The flame stands on top of the coach, whose rows start at 21. Its top flickers through
        // rows 17, 16 and 15.
        const bool flame = x >= 26 && x < 44 && y >= 17 - frame % 3 && y < 21;
        if (flame) return {240, 140, 30};
        if (coach) return {220, 210, 190};
        if (car) return {180, 30, 30};
        if (lane) return {70, 70, 74};
        return {50, 120, 40};
    });
}

// A store front with a gas cloud puffing from the side, for mission 17's opening.
AviClip MissionVideo17() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool store = x >= 8 && x < 40 && y >= 3;
        // (x / 4) % 2 alternates four-pixel blocks of glass and wall along rows 6..9 of the store.
        const bool window = store && y >= 6 && y < 10 && (x / 4) % 2 == 0;
        // % and * group from the left, so the extra width is (frame % 4)·4. The cloud is 4, 8, 12
        // and then 16 pixels wide on successive frames, and then starts again.
        const bool cloud = x >= 40 && x < 44 + frame % 4 * 4 && y >= 6 && y < 12;
        if (cloud) return {200, 200, 120};
        if (window) return {60, 60, 90};
        if (store) return {170, 160, 150};
        return {90, 90, 100};
    });
}

// A field with a grounded airliner and a burning engine, for mission 21's opening.
AviClip MissionVideo21() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The ground begins at row 14, but the body and wing are tested before it, so the aircraft
        // shows on top of the field.
        const bool body = x >= 12 && x < 52 && y >= 12 && y < 18;
        const bool wing = x >= 26 && x < 36 && y >= 18 && y < 26;
        // The flame lies inside the wing's area and is tested first, so it shows over the wing.
        // Its top flickers through rows 22, 21 and 20.
        const bool flame = x >= 30 && x < 34 && y >= 22 - frame % 3 && y < 26;
        if (flame) return {240, 110, 20};
        if (body || wing) return {210, 210, 215};
        if (y >= 14) return {50, 120, 40};
        return {110, 140, 190};
    });
}

// A yellow-green cloud drifting over a station entrance in a paved square, for mission 23's
// opening.
AviClip MissionVideo23() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool entrance = x >= 24 && x < 40 && y >= 20 && y < 28;
        const int cx = x - 20 - frame;
        // The cloud is an ellipse 27 columns wide and covering rows 9..23. Its centre moves from x
        // 20 at frame 0 to x 34 at frame 14. One diagonal in three is left out, and adding the
        // frame moves those gaps. It is tested before the entrance, so it drifts over it.
        const bool cloud = cx * cx + (y - 16) * (y - 16) * 3 < 180 && (x + y + frame) % 3 != 0;
        if (cloud) return {170, 190, 60};
        if (entrance) return {20, 20, 24};
        if (y >= 20) return {150, 140, 120};
        return {80, 100, 150};
    });
}

// A power plant's cooling tower with smoke, a fire glowing beside the reactor block and a
// warning light blinking, for mission 22's opening.
AviClip MissionVideo22() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool ground = y >= 24;
        // The tower's half-width is 6 at row 16 and grows by one every three rows away from it,
        // reaching 9 at row 6 and 8 at row 23. This gives the tower its narrow waist.
        const int half = 6 + std::abs(y - 16) / 3;
        const bool tower = y >= 6 && y < 24 && std::abs(x - 16) < half;
        // (6 − y)·frame/8 shifts the smoke right, more on higher rows and more as the clip goes
        // on. At frame 0 there is no shift; at frame 14 the shift on row 0 is 84/8 = 10 pixels.
        const bool smoke = y < 6 && std::abs(x - 16 - (6 - y) * frame / 8) < 5;
        const bool block = x >= 34 && x < 52 && y >= 14 && y < 24;
        const bool flame = x >= 52 && x < 60 && y >= 18 && y < 24 && (x + y + frame) % 3 == 0;
        // The warning light shows on frames where frame % 4 is 0 or 1, so it is two frames on and
        // two frames off.
        const bool light = x >= 42 && x < 44 && y >= 12 && y < 14 && frame % 4 < 2;
        if (light) return {250, 220, 40};
        if (flame) return {250, 140, 30};
        if (block) return {150, 150, 160};
        if (tower) return {190, 190, 180};
        if (smoke) return {220, 220, 225};
        if (ground) return {90, 90, 85};
        return {110, 150, 200};
    });
}

// A river with a capsized dinghy and heads drifting down it, for mission 24's opening.
AviClip MissionVideo24() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool river = y >= 10 && y < 24;
        const bool dinghy = x >= 6 && x < 16 && y >= 12 && y < 15;
        // The + 64 keeps the left operand positive, at least 36 when frame is 14, so % gives
        // 0..12. Heads are two pixels wide, repeat every 13 columns and drift two pixels right
        // each frame.
        const bool head = river && y >= 16 && y < 18 && (x + 64 - 2 * frame) % 13 < 2;
        if (dinghy) return {230, 90, 30};
        if (head) return {230, 190, 150};
        if (river) return {40, 80, 160};
        return {60, 120, 40};
    });
}

// A row of houses at night, one window after another catching fire, and a dark figure walking
// along the street, for mission 25's opening.
AviClip MissionVideo25() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool street = y >= 24;
        const bool house = y >= 8 && y < 24 && x % 16 < 12;
        const bool window = house && y >= 12 && y < 16 && x % 4 == 1;
        // Houses repeat every 16 columns, and x / 16 numbers them 0 to 3. frame / 4 lets house k's
        // windows burn from frame 4k on: house 0 at once, house 1 from frame 4 and house 3 from
        // frame 12.
        const bool burning = window && x / 16 <= frame / 4 && (x + y + frame) % 3 != 0;
        const int figureX = 4 + frame * 4;
        // The figure walks four pixels a frame, from x 4..5 at frame 0 to x 60..61 at frame 14. It
        // is tested first, so it passes in front of the windows and houses.
        const bool figure = x >= figureX && x < figureX + 2 && y >= 20 && y < 26;
        if (figure) return {20, 20, 30};
        if (burning) return {250, 140, 30};
        if (window) return {200, 190, 90};
        if (house) return {110, 90, 80};
        if (street) return {70, 70, 75};
        return {20, 30, 60};
    });
}

// A street of blocks of flats under a grey sky, a seismograph's trace running wilder along the
// bottom, for mission 26's opening.
AviClip MissionVideo26() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool house = y >= 6 && y < 22 && x % 14 < 10;
        const bool window = house && y % 5 == 2 && x % 3 == 1;
        const int swing = (x * (frame + 1)) % 7 - 3;
        // swing runs from −3 to 3. The trace's offset from row 27 is swing scaled by min(frame,
        // 12)/12, so the line is flat at frame 0 and swings across all of rows 24..30 from frame
        // 12 on. The division truncates toward zero: at frame 6 and x 5, swing is 35 % 7 − 3 = −3,
        // and the offset −18/12 is −1, which puts the trace on row 26.
        const bool trace = y == 27 + swing * std::min(frame, 12) / 12;
        if (trace) return {220, 40, 40};
        if (y >= 24) return {235, 235, 225};
        if (window) return {190, 190, 150};
        if (house) return {130, 120, 110};
        return {120, 125, 135};
    });
}

// The same street shaking: the blocks lean and fall into dust, between mission 26's two parts.
AviClip MissionVideo26Quake() {
    return EventClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The shake changes direction with each event. Its size is min(event / 3, 3): none for
        // events 0..2, one pixel for events 3..5, two for 6..8, and three from event 9 on.
        const int shake = (frame % 2 == 0 ? 1 : -1) * std::min(frame / 3, 3);
        const int sx = x + shake;
        const int fallen = frame / 2;
        // Every other block, where (sx / 14) % 2 is 1, loses one row from its top every two
        // events, so its top moves from row 6 to row 13 by event 14. The blocks in between keep
        // their full height.
        const bool house = y >= 6 + fallen * (sx / 14 % 2) && y < 22 && sx % 14 < 10;
        // The dust is one pixel in four on rows 16..23 and is tested first, so it covers the bases
        // of the blocks.
        const bool dust = y >= 16 && y < 24 && (sx * 5 + y * 3 + frame) % 4 == 0;
        if (dust) return {170, 160, 140};
        if (house) return {130, 120, 110};
        if (y >= 22) return {90, 85, 80};
        return {120, 125, 135};
    });
}

// A government building behind a row of parked cars under a blue sky, one car's roof blinking
// red, for mission 27's opening.
AviClip MissionVideo27() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool building = y >= 4 && y < 20 && x >= 6 && x < 58;
        const bool window = building && y % 4 == 2 && x % 4 == 1;
        const bool car = y >= 22 && y < 26 && x % 8 < 6;
        // Cars are six pixels long with two-pixel gaps, so x 32..37 is exactly one car. Only its
        // top row blinks red, on frames where frame % 4 is 0 or 1.
        const bool blink = car && x >= 32 && x < 38 && y == 22 && frame % 4 < 2;
        if (blink) return {230, 30, 30};
        if (car) return {90, 100, 130};
        if (window) return {60, 80, 110};
        if (building) return {200, 195, 180};
        if (y >= 20) return {120, 120, 125};
        return {120, 170, 220};
    });
}

// The bomb going off in the car park: a ball of fire grows, the building's front falls into
// smoke, between mission 27's two parts.
AviClip MissionVideo27Blast() {
    return EventClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const int dx = x - 35;
        const int dy = y - 23;
        const int r = 2 + frame * 2;
        // The fire is an ellipse round (35, 23), half as tall as it is wide, whose radius grows
        // two pixels with each event. The radius is 2 at event 0 and 30 at event 14, when the fire
        // spans x 6 to the right edge and rows 9 to the bottom.
        const bool fire = dx * dx + dy * dy * 4 < r * r;
        // The smoke appears only from event 5 on, once the fireball has grown. The building's top
        // row sinks one row every two events, from row 4 to row 11.
        const bool smoke = y < 20 && (x * 3 + y * 5 + frame) % 5 < 2 && frame > 4;
        const bool building = y >= 4 + frame / 2 && y < 20 && x >= 6 && x < 58;
        // The green channel falls six with each event, from 150 at event 0 to 66 at event 14, so
        // the fire reddens as it grows. The min would stop the fall at 100, but 14 events never
        // reach it.
        if (fire) return {250, static_cast<std::uint8_t>(150 - std::min(frame * 6, 100)), 30};
        if (smoke) return {110, 105, 100};
        if (building) return {170, 160, 150};
        if (y >= 20) return {100, 100, 105};
        return {120, 150, 190};
    });
}

// Containers burning in a factory yard under a dark cloud, for mission 28's opening.
AviClip MissionVideo28() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool yard = y >= 22;
        const bool container =
            (x >= 8 && x < 22 && y >= 16 && y < 22) || (x >= 40 && x < 54 && y >= 16 && y < 22);
        // The remainder (x + frame) % 2 serves as a bool. Flames fill alternate columns, which
        // swap each frame, and their top flickers through rows 12, 11 and 10.
        const bool flame = x >= 26 && x < 36 && y >= 12 - frame % 3 && y < 22 && (x + frame) % 2;
        // The cloud band shifts one pixel left every two frames, and each 16-column stretch of it
        // is ten pixels of cloud and six of gap.
        const bool cloud = y < 10 && (x + frame / 2) % 16 < 10;
        if (flame) return {245, 140, 30};
        if (container) return {60, 120, 170};
        if (cloud) return {70, 90, 60};
        if (yard) return {140, 140, 135};
        return {120, 160, 200};
    });
}

// A display aircraft's wreck burning on an air-show field, a parachute drifting over it, for
// mission 29's opening.
AviClip MissionVideo29() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool field = y >= 20;
        const bool wreck = x >= 22 && x < 36 && y >= 21 && y < 25;
        const bool flame = x >= 24 && x < 34 && y >= 16 && y < 21 && (x + y + frame) % 3 == 0;
        const int chuteX = 46 + frame / 3;
        const bool canopy =
            x >= chuteX && x < chuteX + 8 && y >= 4 + frame / 2 && y < 7 + frame / 2;
        // The chute moves one column right every three frames and sinks one row every two. The
        // canopy covers x 46..53, rows 4..6 at frame 0 and x 50..57, rows 11..13 at frame 14. The
        // pilot hangs under its fifth column, three rows below it, with two empty rows between.
        const bool pilot = x == chuteX + 4 && y >= 9 + frame / 2 && y < 12 + frame / 2;
        if (canopy) return {230, 60, 40};
        if (pilot) return {40, 40, 40};
        if (flame) return {250, 160, 30};
        if (wreck) return {150, 150, 160};
        if (field) return {170, 160, 120};
        return {120, 170, 220};
    });
}

// A wood with flames along its edge and a lake below, for mission 18's opening.
AviClip MissionVideo18() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool lake = y >= 22;
        const bool wood = !lake && y >= 8 && (x + y) % 5 != 0;
        // (x + y) % 5 leaves diagonal gaps in the wood. The flames cover x 20..43 from row 8 down
        // to row 11, 12 or 13, depending on frame % 3.
        const bool flame = wood && y < 12 + frame % 3 && x >= 20 && x < 44;
        if (lake) return {40, 80, 150};
        if (flame) return {240, 110, 20};
        if (wood) return {30, 90, 40};
        return {150, 150, 160};
    });
}

// A rescue helicopter sweeping over bare rock peaks, its rotor turning, for mission 19's opening.
AviClip MissionVideo19() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        // The ridge line reaches row 12 at x 10, 30 and 50, the peaks, and drops to row 17 at
        // multiples of 20. Rock fills the twelve rows below the ridge line and grass fills what
        // lies under that.
        const int ridge = 12 + std::abs((x % 20) - 10) / 2;
        // The helicopter moves three pixels a frame, its body going from x 6..13 at frame 0 to x
        // 48..55 at frame 14. Its tail trails six pixels behind on row 9.
        const int hx = 6 + 3 * frame;
        const bool body = x >= hx && x < hx + 8 && y >= 8 && y < 12;
        const bool tail = x >= hx - 6 && x < hx && y == 9;
        // The rotor's half-width changes between frames: |x − hx − 4| < 7 on even frames and < 3
        // on odd ones, so the blade seems to turn. It lies on row 6 over the body's middle, with
        // one empty row above the body.
        const bool rotor = y == 6 && std::abs(x - hx - 4) < (frame % 2 == 0 ? 7 : 3);
        if (body) return {220, 40, 40};
        if (tail || rotor) return {40, 40, 40};
        if (y >= ridge + 12) return {90, 130, 60};
        if (y >= ridge) return {125, 115, 105};
        return {140, 180, 230};
    });
}

// A light aircraft broken on a mountain slope, fuel running from it, snow on the peaks behind,
// for mission 20's opening.
AviClip MissionVideo20() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const int ridge = 14 - std::abs((x % 24) - 12) / 2;
        const bool peak = y < ridge + 4;
        const bool snow = y < ridge + 1;
        const bool slope = y >= 20;
        const bool fuselage = x >= 24 && x < 40 && y >= 21 && y < 24;
        // The wing crosses the fuselage at x 29..32 and reaches rows 18..26, past the fuselage
        // above and below.
        const bool wing = x >= 29 && x < 33 && y >= 18 && y < 27;
        // The fuel line starts at the fuselage's right end and grows one pixel a frame. It is
        // empty at frame 0, reaches ten pixels at frame 10 and stays that long.
        const bool fuel = x >= 40 && x < 40 + std::min(frame, 10) && y == 25;
        if (fuel) return {110, 60, 140};
        if (fuselage || wing) return {230, 230, 235};
        if (slope) return {90, 130, 60};
        if (snow) return {245, 245, 250};
        if (peak) return {120, 110, 100};
        return {140, 180, 230};
    });
}

// A white ship burning at a quay, smoke rising, a fin cutting the water before it, for mission
// 30's opening.
AviClip MissionVideo30() {
    return ShortClip([](int frame, int x, int y) -> std::array<std::uint8_t, 3> {
        const bool quay = y >= 26;
        const bool hull = x >= 14 && x < 50 && y >= 17 && y < 24;
        const bool decks = x >= 20 && x < 44 && y >= 12 && y < 17;
        const bool flame = x >= 30 && x < 40 && y >= 7 && y < 13 && (x + y + frame) % 3 == 0;
        // The smoke drifts one column right every four frames, above the flames.
        const bool smoke = x >= 32 + frame / 4 && x < 40 + frame / 4 && y < 8;
        // The fin moves three pixels left each frame, from x 60 at frame 0 to x 18 at frame 14.
        const int finX = 60 - frame * 3;
        // Each row of the fin is one pixel narrower going down: four wide on row 22 and one wide
        // on row 25. It is tested first, so it passes in front of the hull on rows 22 and 23.
        const bool fin = y >= 22 && y < 26 && x >= finX && x < finX + 26 - y;
        if (fin) return {70, 80, 90};
        if (flame) return {250, 150, 30};
        if (smoke) return {90, 90, 90};
        if (hull || decks) return {235, 235, 240};
        if (quay) return {150, 140, 120};
        // Water fills rows 17..25 wherever the hull does not. The quay is tested first, so the
        // water never reaches row 26.
        if (y >= 17) return {40, 80, 140};
        return {130, 170, 220};
    });
}

// One row of kMissionMedia per mission. The mission number picks the file names and the map roads,
// the texts are written exactly as they stand, and each video is built only when its file is
// written.
struct MissionMedia {
    // Used both as the index into MissionCodes for the text and map-road file names and as the
    // two-digit number in the video names.
    int mission;
    std::string_view briefing;
    // Lower case, umlauts and CR LF lines, as a hint file comes.
    std::string_view hints;
    // A function rather than a clip, so a mission's frames and sound are only made when
    // WriteMissionMedia reaches that row.
    AviClip (*video)();
    // A two-part mission's hints for its second part and the video between its parts.
    std::string_view hintsPartTwo = {};
    // nullptr marks a one-part mission. WriteMissionMedia tests only this member, so a two-part
    // row must set it, and its hintsPartTwo is then written whether or not it holds text.
    AviClip (*videoPartTwo)() = nullptr;
};

// Missions 1 to 30 in order, one row each. std::array deduces the element type and the count from
// the rows. Missions 11, 14, 26 and 27 add second-part hints and a video for between their parts.
const std::array kMissionMedia = {
    MissionMedia{
        1,
        W("Einsatzmeldung: Verkehrsunfall auf der Bundesstraße.\r\n"
          "\r\n"
          "Ein Traktor und ein Motorrad sind zusammengestoßen, zwei Menschen verletzt. "
          "Kraftstoff ist ausgelaufen, und der Verkehr rollt weiter.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn Kraftstoff und Wracks beseitigt, die Verletzten "
          "fortgebracht und Ihre Fahrzeuge wieder von der Fahrbahn sind. Er scheitert, wenn "
          "jemand stirbt, ein Einsatzfahrzeug zerstört wird, der Kraftstoff explodiert oder "
          "sich der Verkehr staut.\r\n"),
        W("Sperren Sie die Straße nicht, der Verkehr muss weiterfließen. Stellen Sie Ihre "
          "Fahrzeuge neben die Fahrbahn.\r\n"
          "\r\n"
          "Ausgelaufener Kraftstoff wird zuerst mit Bindemittel abgestreut. Das erledigt ein "
          "Feuerwehrmann aus dem Löschfahrzeug.\r\n"
          "\r\n"
          "Erst danach versorgt der Notarzt den Schwerverletzten neben der Lache, und die "
          "Sanitäter tragen ihn zum Rettungswagen.\r\n"
          "\r\n"
          "Zwei Kranwagen heben den Traktor und das Motorrad von der Straße.\r\n"
          "\r\n"
          "Die Kühe auf der Weide stören nicht. Gewonnen ist erst, wenn keines Ihrer Fahrzeuge "
          "mehr auf der Fahrbahn steht.\r\n"),
        MissionVideo01,
    },
    MissionMedia{
        2,
        W("Einsatzmeldung: Flächenbrand in einem Waldstück.\r\n"
          "\r\n"
          "Nördlich eines Zeltlagers brennt der Wald. Im Lager stehen Camper, die den Brand "
          "beobachten, und der Rauch zieht über die Lichtung. Südöstlich des Lagers liegt eine "
          "kleine Siedlung, in deren Fenstern Neugierige stehen.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn kein Feuer mehr brennt und alle Verletzten "
          "fortgebracht sind. Er scheitert bei vier Toten oder wenn mehr als drei Häuser "
          "brennen.\r\n"),
        W("Fahren Sie die Löschfahrzeuge auf der Straße oder auf Sand nahe an das Feuer heran. "
          "Über brennbarem Boden richtet ein Löschfahrzeug seinen Wasserwerfer auf den "
          "Brand.\r\n"
          "\r\n"
          "Zwei Löschfahrzeuge schaffen den Waldbrand, wenn sie früh am Feuer stehen.\r\n"
          "\r\n"
          "Brennen drei Stellen am Lager, leiden die Camper unter dem Rauch. Der Notarzt "
          "versorgt Verletzte, die Sanitäter tragen sie zum Rettungswagen.\r\n"
          "\r\n"
          "Brennen mehr als drei Häuser, ist der Brand außer Kontrolle.\r\n"),
        MissionVideo02,
    },
    MissionMedia{
        3,
        W("Einsatzmeldung: Menschenauflauf im Villenviertel.\r\n"
          "\r\n"
          "Im Garten einer Villa sitzt eine Katze hoch oben im Baum und traut sich nicht mehr "
          "herunter. Unter dem Baum hat sich eine Menschenmenge versammelt, und auf den Straßen "
          "des Viertels rollt der Verkehr.\r\n"
          "\r\n"
          "Holen Sie die Katze vom Baum. Niemand darf dabei zu Schaden kommen.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, sobald die Katze unten ist. Er scheitert, sobald jemand "
          "verletzt wird, auch durch den Verkehr.\r\n"),
        W("Die Katze läuft vor dem Korb der Drehleiter davon. Stellen Sie die Drehleiter neben "
          "dem Baum auf und schwenken Sie den Korb an das eine Ende des Astes, dann flüchtet die "
          "Katze an das andere.\r\n"
          "\r\n"
          "Die Besitzerin fährt einen Wagen durch das Viertel. Halten Sie ihn mit einem "
          "Streifenwagen auf, dann kann ein Polizist mit ihr sprechen.\r\n"
          "\r\n"
          "Wer mit der Besitzerin gesprochen hat, kann die Katze unter dem Baum rufen. Solange "
          "die Leiter den Korb am Ast hat, kommt sie nicht.\r\n"),
        MissionVideo03,
    },
    MissionMedia{
        4,
        W("Einsatzmeldung: Rassenunruhen vor dem Gefängnis!\r\n"
          "\r\n"
          "Vor dem Gefängnistor hetzt ein Rädelsführer eine aufgebrachte Menge auf. Randalierer "
          "werfen Brandflaschen, Barrikaden versperren die Straßen, und weitere Randalierer "
          "sind unterwegs.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Randalierer fort sind, kein Verletzter mehr "
          "wartet und weder Boden noch Häuser brennen; brennende Barrikaden zählen nicht. Er "
          "scheitert bei vier Toten oder wenn der Rädelsführer zu lange am Tor hetzen kann.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden und fahren nach "
          "Norden bis östlich des Platzes.\r\n"
          "\r\n"
          "Solange der Rädelsführer am Tor hetzt, wächst die Gefahr. Ein Polizist nimmt ihn "
          "mit, bevor die Menge das Tor stürmt. Kehrt er zurück, hetzt er weiter.\r\n"
          "\r\n"
          "Polizisten führen die Randalierer in einen Streifenwagen, der sie wegbringt. Bald "
          "kommen sechs weitere von den Rändern der Stadt.\r\n"
          "\r\n"
          "Brennende Barrikaden löscht ein Löschfahrzeug mit dem Wasserwerfer. Ein Kranwagen "
          "räumt eine Barrikade weg, die nicht brennt.\r\n"),
        MissionVideo04,
    },
    MissionMedia{
        5,
        W("Einsatzmeldung: Wohnhaus brennt.\r\n"
          "\r\n"
          "In einem Mehrfamilienhaus der Innenstadt brennt eine Wohnung im zweiten Stock. Zwei "
          "verletzte Bewohner sind in den oberen Stockwerken eingeschlossen. Vor dem Haus "
          "sammeln sich Schaulustige.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn das Feuer aus ist und beide Verletzten fortgebracht "
          "sind. Er scheitert, wenn jemand stirbt oder ein zweites Haus brennt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von rechts über die Straße vor dem Haus. Stellen Sie "
          "zuerst die Drehleiter auf und parken Sie das Löschfahrzeug rechts vom Haus. Richten "
          "Sie die Wasserwerfer der Löschfahrzeuge auf das Feuer.\r\n"
          "\r\n"
          "Die Verletzten im zweiten und dritten Stock können nicht gehen. Ein Feuerwehrmann "
          "geht mit einem Klick auf das Haus hinein. Die Treppe liegt hinten links in jedem "
          "Stockwerk: Über ihr zeigt der Mauszeiger das Stockwerk, in das er steigt. Oben nimmt "
          "er einen Verletzten auf.\r\n"
          "\r\n"
          "Die Drehleiter stellt sich mit einem Klick auf das Haus auf, ein Klick auf das "
          "Fenster des Verletzten schickt ihren Korb dorthin. Klickt der Feuerwehrmann mit dem "
          "Verletzten auf die Drehleiter, steigt er ein, und KANZEL RUNTER fährt beide hinab. "
          "Danach ist noch die Drehleiter gewählt: Ein Klick auf die Straße fährt sie fort. "
          "Die Treppe hinab trägt niemand einen Verletzten.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum Rettungswagen. "
          "Greift das Feuer auf ein zweites Haus über, ist der Einsatz gescheitert.\r\n"),
        MissionVideo05,
    },
    MissionMedia{
        6,
        W("Einsatzmeldung: Tornado!\r\n"
          "\r\n"
          "Ein Tornado ist durch die Stadt gezogen. Bäume, Karren und Wracks liegen auf den "
          "Straßen, in einem Wrack ist ein Mensch eingeklemmt. Ein umgestürzter Strommast steht "
          "noch unter Strom. Zehn Menschen sind verletzt, einige in den oberen Stockwerken.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Verletzten fortgebracht sind und nichts mehr "
          "auf der Durchgangsstraße im Norden steht, auch keines Ihrer Fahrzeuge. Er scheitert "
          "beim zweiten Toten.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße, auf der die Wracks liegen, "
          "und fahren im Süden nach links wieder ab.\r\n"
          "\r\n"
          "Schalten Sie zuerst den Strom ab: Ein Feuerwehrmann geht dazu zum Transformator im "
          "Nordosten. Wer am Mast arbeitet, solange er unter Strom steht, wird verletzt.\r\n"
          "\r\n"
          "Ist der Strom abgeschaltet, nimmt ein Feuerwehrmann mit der Rettungsschere das Kabel "
          "vom Mast. Danach hebt der Kranwagen den Mast, die Bäume und die Wracks weg.\r\n"
          "\r\n"
          "Den Eingeklemmten schneidet ein Feuerwehrmann mit der Rettungsschere aus dem Wrack. "
          "Den Tank schiebt ein Radlader zur Seite; der Radlader kommt auf dem Tieflader.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum Rettungswagen. "
          "Sterben zwei Menschen, ist der Einsatz gescheitert.\r\n"),
        MissionVideo06,
    },
    MissionMedia{
        7,
        W("Einsatzmeldung: Brand in einer U-Bahnstation.\r\n"
          "\r\n"
          "In der U-Bahnstation am Marktplatz ist ein Feuer ausgebrochen. In der Station liegen "
          "vier verletzte Fahrgäste, zwei weitere vor den Eingängen. Auf dem Platz stehen "
          "Schaulustige, und ein Zeitungsstand und ein Kiosk können Feuer fangen.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn kein Feuer mehr brennt, alle Verletzten fortgebracht "
          "sind und kein Fahrgast oder Schaulustiger mehr im Bereich der Station steht. Er "
          "scheitert, sobald jemand stirbt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Norden.\r\n"
          "\r\n"
          "Die Eingänge der Station sind verschlossen. Ein Feuerwehrmann mit Rettungsschere "
          "öffnet jeden Eingang, erst dann holen Feuerwehrleute die Verletzten heraus.\r\n"
          "\r\n"
          "Löschen Sie die Station mit Wasserwerfern oder Schläuchen. Nach einiger Zeit bricht "
          "das Feuer erneut aus: Seien Sie vorher fertig.\r\n"
          "\r\n"
          "Die Polizei führt die Schaulustigen vom Platz vor der Station.\r\n"),
        MissionVideo07,
    },
    MissionMedia{
        8,
        W("Einsatzmeldung: Flugzeugabsturz auf Schnellrestaurant!\r\n"
          "\r\n"
          "Ein Kleinflugzeug ist in der Stadt auf ein Schnellrestaurant gestürzt. Das Wrack "
          "brennt vor dem Restaurant, daneben steht die Reklametafel. Im ersten Stock liegen "
          "drei Verletzte, aus den Häusern ringsum sehen Schaulustige zu.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn kein Feuer mehr brennt und alle Verletzten "
          "fortgebracht sind. Er scheitert beim zweiten Toten oder wenn mehr als drei Häuser "
          "brennen.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße vor dem Restaurant.\r\n"
          "\r\n"
          "Das brennende Wrack explodiert, wenn es nicht rechtzeitig gelöscht ist. Schicken Sie "
          "sofort ein Löschfahrzeug und richten Sie den Wasserwerfer auf das Wrack.\r\n"
          "\r\n"
          "Feuerwehrleute holen die Verletzten aus dem Restaurant. Der Notarzt versorgt sie, die "
          "Sanitäter tragen sie zum Rettungswagen.\r\n"
          "\r\n"
          "Brennen mehr als drei Häuser, ist der Brand außer Kontrolle.\r\n"),
        MissionVideo08,
    },
    MissionMedia{
        9,
        W("Einsatzmeldung: Sichern Sie das Fußballendspiel.\r\n"
          "\r\n"
          "Heute steigt im Stadion das Endspiel. Durch zwei Tore strömen die Anhänger beider "
          "Vereine auf den Vorplatz, erst Schaulustige, dann je 26 Fans, die aufeinander "
          "losgehen. Unten am Bahnsteig hält regelmäßig die S-Bahn.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn beide Vereine alle 26 Fans eingelassen haben, keiner "
          "mehr prügelt und alle Verletzten fortgebracht sind. Er scheitert beim ersten Toten "
          "oder beim fünfzehnten Verletzten.\r\n"),
        W("Die Einsatzfahrzeuge kommen von rechts über die Straße auf den Vorplatz.\r\n"
          "\r\n"
          "Polizisten nehmen einen Fan mit, sobald er durch sein Tor gekommen ist, und führen "
          "ihn auf den Bahnsteig. Steht die S-Bahn dort, steigt er ein.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten der Schlägereien, die Sanitäter tragen sie zum "
          "Rettungswagen.\r\n"
          "\r\n"
          "Ab fünfzehn Verletzten ist die Lage eskaliert.\r\n"),
        MissionVideo09,
    },
    MissionMedia{
        10,
        W("Einsatzmeldung: Sichern Sie den Castortransport!\r\n"
          "\r\n"
          "Ein Zug mit einem Atommüll-Behälter wartet hinter drei Toren. Sechzehn Demonstranten "
          "wollen die Strecke blockieren: mit Hindernissen, brennendem Reisig und Ketten an den "
          "Gleisen.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn der Behälter am rechten Kartenrand ist und kein "
          "Verletzter mehr wartet. Er scheitert, wenn der Zug einen Demonstranten überfährt "
          "oder vor einer Blockade halten muss, der Behälter zerstört wird, ein Fahrzeug "
          "verloren geht oder drei Menschen sterben.\r\n"),
        W("Die Einsatzfahrzeuge kommen von oben über die Straße und verlassen die Karte unten "
          "rechts.\r\n"
          "\r\n"
          "Ein Polizist öffnet die Tore; sobald das Tor am Gleis offen ist, fährt der Zug los "
          "und die Demonstranten machen sich auf den Weg.\r\n"
          "\r\n"
          "Polizisten nehmen Demonstranten mit, bevor sie die Strecke erreichen. Ein "
          "Feuerwehrmann mit der Rettungsschere schneidet angekettete Demonstranten los, ein "
          "Polizist führt sie danach fort.\r\n"
          "\r\n"
          "Ein Hindernis auf den Schienen räumt niemand fort: nehmen Sie jeden Demonstranten "
          "mit, bevor er es hinlegt. Haufen trägt ein Feuerwehrmann oder der Kranwagen fort. "
          "Hält ein Mensch oder ein Fahrzeug den Zug auf, hebt der Kranwagen den Behälter und "
          "bringt ihn selbst ans Ziel.\r\n"),
        MissionVideo10,
    },
    MissionMedia{
        11,
        W("Einsatzmeldung: Schwere Regenfälle bedrohen Staudamm!\r\n"
          "\r\n"
          "Der Staudamm über dem Dorf hat Risse und wird brechen. In den acht Häusern unterhalb "
          "wohnen noch Menschen, einige stehen draußen im Tal.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn nach dem Dammbruch alle Bewohner zu Fuß auf dem "
          "Ostufer stehen und kein Verletzter mehr wartet. Er scheitert bei drei Toten oder "
          "drei verlorenen Fahrzeugen.\r\n"),
        W("Die Polizisten holen die Bewohner aus den Häusern und führen sie über den Fluss auf "
          "das Ostufer.\r\n"
          "\r\n"
          "Stellen Sie den Bootsanhänger früh auf das Ostufer. Fahrzeuge, die beim Dammbruch "
          "im Tal stehen, gehen verloren.\r\n"
          "\r\n"
          "Bricht der Damm, steht das Tal unter Wasser.\r\n"),
        MissionVideo11,
        W("Das Tal ist überflutet. Setzen Sie das Boot in der Bucht am Ostufer ins Wasser.\r\n"
          "\r\n"
          "Schicken Sie das Boot zu den Dächern: Klicken Sie mit dem Boot auf ein Dach. "
          "Menschen im Wasser und auf den Inseln holt das Boot, wenn Sie sie anklicken.\r\n"
          "\r\n"
          "Bringen Sie alle an Land aufs Ostufer; wer noch im Boot sitzt, zählt nicht. Verletzte "
          "versorgt der Notarzt aus dem Rettungshubschrauber.\r\n"),
        MissionVideo11Break,
    },
    MissionMedia{
        12,
        W("Einsatzmeldung: Unfall auf der Achterbahn!\r\n"
          "\r\n"
          "Im Vergnügungspark ist ein Teil der Achterbahn eingestürzt. Ein Wagen hängt in den "
          "Trümmern über dem Boden, darin ist ein Fahrgast eingeklemmt. Unter dem Gerüst liegen "
          "drei verletzte Besucher, ringsum stehen Schaulustige.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Verletzten fortgebracht sind. Er scheitert, "
          "sobald jemand stirbt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von rechts am Parkplatz vorbei zum Platz unter der "
          "Achterbahn.\r\n"
          "\r\n"
          "Ein Feuerwehrmann ohne Gerät nimmt erst den waagerechten Balken und das Gitter ab. "
          "Wer den senkrechten Balken zuerst löst, wird von den Trümmern erschlagen.\r\n"
          "\r\n"
          "Erst wenn alle drei Teile entfernt sind, schneidet ein Feuerwehrmann mit "
          "Rettungsschere den Fahrgast aus dem Wagen.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum Rettungswagen.\r\n"),
        MissionVideo12,
    },
    MissionMedia{
        13,
        W("Einsatzmeldung: Benzintransporter verunglückt!\r\n"
          "\r\n"
          "Ein Benzintransporter ist verunglückt, sein Fahrer in der Kabine eingeklemmt. Benzin "
          "ist in eine Lache und in die Gullys der Straße oberhalb gelaufen. Nach etwa vier "
          "Minuten explodiert der Tank, was Sie auch tun, danach die Gullys, und Häuser fangen "
          "Feuer.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn danach nichts mehr brennt und alle Verletzten "
          "fortgebracht sind. Er scheitert, sobald jemand stirbt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die nördliche Straße und fahren zwischen "
          "den Häusern nach Süden zur Unfallstelle.\r\n"
          "\r\n"
          "Ein Feuerwehrmann mit Rettungsschere schneidet den Fahrer aus der Kabine, bevor der "
          "Lastwagen Feuer fängt.\r\n"
          "\r\n"
          "Nach etwa vier Minuten explodiert der Tank, ob gekühlt oder nicht, kurz darauf die "
          "Gullys der Straße oberhalb: Bringen Sie alle rechtzeitig aus der Nähe. Die Gullys "
          "setzen die Häuser daneben in Brand.\r\n"
          "\r\n"
          "Die Wasserwerfer löschen die brennenden Häuser. Ein Feuerwehrmann mit Feuerlöscher "
          "erstickt die Benzinlache.\r\n"),
        MissionVideo13,
    },
    MissionMedia{
        14,
        W("Einsatzmeldung: Formel-1-Rennen auf dem Hockenburgring!\r\n"
          "\r\n"
          "Gleich beginnt das Rennen, doch auf der Strecke liegen noch lose Reifen. Räumen Sie "
          "sie fort. Dann darf niemand mehr auf der Strecke stehen, auch kein Fahrzeug. "
          "Schicken Sie dann einen Ihrer Leute an den Startpunkt unterhalb der Startlinie: Das "
          "Rennen startet.\r\n"
          "\r\n"
          "Bei einem Unfall müssen Verletzte gerettet, Brände gelöscht und Wracks geborgen "
          "werden.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn danach alle Verletzten fortgebracht sind und die "
          "Strecke frei ist. Er scheitert, wenn das Rennen nach fünfzehn Minuten noch nicht "
          "starten konnte, jemand stirbt oder ein Wrack explodiert.\r\n"),
        W("Die Einsatzfahrzeuge kommen oben rechts am Fahrerlager an. Die Straße führt außen "
          "um die Strecke herum.\r\n"
          "\r\n"
          "Nur ein Feuerwehrmann ohne Zusatzausrüstung kann einen Reifen aufnehmen. Tragen Sie "
          "die Reifen neben die Strecke und legen Sie sie dort ab.\r\n"
          "\r\n"
          "Der Startpunkt liegt unterhalb der Startlinie auf der Geraden durch den Innenraum. "
          "Der Mauszeiger zeigt, wann die Strecke frei ist.\r\n"),
        MissionVideo14,
        W("Ein Unfall! Drei Wagen liegen als Wracks auf der Strecke, einer davon brennt. Zwei "
          "Fahrer sind eingeklemmt, ein Streckenposten liegt verletzt daneben.\r\n"
          "\r\n"
          "Löschen Sie das brennende Wrack mit Feuerlöschern, bevor es explodiert. "
          "Feuerwehrmänner mit der Rettungsschere befreien die Fahrer.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter bringen sie zum Rettungswagen. "
          "Der Kranwagen hebt die Wracks von der Strecke. Zum Schluss muss die Strecke wieder "
          "frei sein. Stirbt jemand oder explodiert das Wrack, ist der Einsatz gescheitert.\r\n"),
        MissionVideo14Crash,
    },
    MissionMedia{
        15,
        W("Einsatzmeldung: Ausschreitungen bei Großdemonstration!\r\n"
          "\r\n"
          "Ein Demonstrationszug mit zwei Anführern an der Spitze zieht die Hauptstraße "
          "entlang. Gewalttäter im Zug, in Häusern und Seitenstraßen werfen Brandflaschen.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn ein Anführer das rechte Ende der Hauptstraße "
          "erreicht, nichts mehr brennt und kein Verletzter mehr wartet. Er scheitert, wenn ein "
          "Anführer verletzt wird, bei zwanzig Verletzten, vier Toten oder mehr als vier "
          "brennenden Häusern.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die nördliche Straße und fahren durch die "
          "Seitenstraßen zur Hauptstraße.\r\n"
          "\r\n"
          "Polizisten nehmen die Gewalttäter fest, sobald sie auftauchen. Stellen Sie keine "
          "Fahrzeuge vor die Spitze des Zuges, sonst bleibt er stehen.\r\n"
          "\r\n"
          "Mehr als vier brennende Häuser, zwanzig Verletzte, vier Tote oder ein verletzter "
          "Anführer beenden den Einsatz. Die Löschfahrzeuge löschen die Brände.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum "
          "Rettungswagen.\r\n"),
        MissionVideo15,
    },
    MissionMedia{
        16,
        W("Einsatzmeldung: Busunfall auf der Autobahn!\r\n"
          "\r\n"
          "Auf der Autobahn ist ein Reisebus verunglückt und steht am Rand in Flammen. Ein "
          "Fahrgast ist im Bus eingeklemmt, neben dem Bus liegen verletzte Fahrgäste. Auf dem "
          "Mittelstreifen liegt ein Autowrack, sein Fahrer ist darin eingeklemmt. Der Verkehr "
          "rollt auf allen drei Spuren weiter.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Verletzten fortgebracht sind, nichts mehr "
          "brennt, das Wrack fort und das Stauschild abgebaut ist. Er scheitert bei fünf Toten "
          "oder drei verlorenen Fahrzeugen.\r\n"),
        W("Die Einsatzfahrzeuge kommen von rechts über den Wirtschaftsweg unterhalb der "
          "Autobahn.\r\n"
          "\r\n"
          "Die Autos bremsen nicht. Ein Polizist stellt links am Standstreifen das Stauschild "
          "auf, dann fahren die Autos auf der Spur zur Unfallstelle langsam und halten an. Am "
          "Ende muss das Schild wieder abgebaut werden.\r\n"
          "\r\n"
          "Löschen Sie den Bus rechtzeitig mit dem Wasserwerfer, sonst verbrennt der "
          "Fahrgast. Ein Feuerwehrmann mit Rettungsschere schneidet ihn heraus, sobald der "
          "Bus nicht mehr brennt, und ebenso den Fahrer aus dem Wrack.\r\n"
          "\r\n"
          "Erst danach hebt der Kranwagen das Wrack weg. Der Notarzt versorgt die Verletzten, "
          "die Sanitäter tragen sie zum Rettungswagen.\r\n"),
        MissionVideo16,
    },
    MissionMedia{
        17,
        W("Einsatzmeldung: Gasexplosion in einem Kaufhaus.\r\n"
          "\r\n"
          "In einem Kaufhaus ist Gas explodiert, aus dem Gashaus daneben strömt weiter Gas. Neun "
          "Verletzte liegen auf der Straße, unter Trümmern und in einem Haus. Zwei "
          "abgerissene Kabel stehen unter Strom, ein Wohnwagen brennt.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn der Wohnwagen nicht mehr brennt und alle Verletzten "
          "fortgebracht sind. Er scheitert, wenn das Gashaus nach fünf Minuten noch offen ist, "
          "ein Zivilist in ein Kabel tritt oder zwei Menschen sterben. Nach vier Minuten laufen "
          "die ersten Schaulustigen auf die Kabel zu.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die nördliche Straße. Schicken Sie sie bis "
          "zur Kreuzung im Osten und dort die Straße nach Süden hinunter.\r\n"
          "\r\n"
          "Zuerst der Strom: Der Sicherungskasten hängt im Erdgeschoss des dritten Hauses an der "
          "Südseite der nördlichen Straße, von Westen gezählt. Ein Feuerwehrmann geht durch die "
          "Tür hinein und schaltet ihn ab (bleibt er ausgewählt, öffnet sich das Haus; sonst "
          "ein Klick auf die Seitenwand). Ab der vierten Minute laufen Schaulustige in die "
          "Kabel: Fließt dann noch Strom, ist der Einsatz verloren.\r\n"
          "\r\n"
          "Dann das Gas: Das Gashaus mit der grünen Wolke steht östlich der Trümmer, westlich der "
          "Straße nach Süden. Ein Feuerwehrmann schließt es vor der fünften Minute, sonst folgen "
          "weitere Explosionen.\r\n"
          "\r\n"
          "Feuerwehrleute räumen die Trümmer über den Verschütteten weg und tragen die zwei "
          "Verletzten aus dem Haus nördlich der Kabel ins Freie. Das Löschfahrzeug löscht den "
          "Wohnwagen zwischen den zwei Autowracks mit dem Wasserwerfer. Der Notarzt versorgt "
          "die Verletzten, die Sanitäter tragen sie zum Rettungswagen.\r\n"),
        MissionVideo17,
    },
    MissionMedia{
        18,
        W("Einsatzmeldung: Waldbrand!\r\n"
          "\r\n"
          "Der Wald südlich der Kreuzung brennt. Erreicht das Feuer den Wald am Graben, fliegen "
          "die Gullydeckel in die Luft und setzen die vier Häuser am Weg nach Westen und die "
          "Container am Seeufer in Brand: Stellen Sie dort zuerst Löschfahrzeuge auf. Im See "
          "treiben erschöpfte Schwimmer.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn nichts mehr brennt und niemand mehr verletzt ist "
          "oder Rauch eingeatmet hat. Er scheitert bei acht Toten oder acht brennenden "
          "Häusern.\r\n"),
        W("Die Einsatzfahrzeuge kommen einzeln von links über die Straße am Campingplatz: "
          "Schicken Sie jedes gleich weiter. Der erste Weg rechts führt zwischen den Häusern "
          "nach Süden zum Weg am Waldrand.\r\n"
          "\r\n"
          "Den Waldbrand hält kein Löschzug auf. Schicken Sie je ein Löschfahrzeug zu den vier "
          "Häusern am Weg am Waldrand, eines an die Container am Seeufer und eines ans Ende der "
          "Straße unter der Hecke zum Wald im Nordosten: Es richtet den Wasserwerfer auf den "
          "ersten Busch, der nicht brennt.\r\n"
          "\r\n"
          "Von Busch zu Busch läuft das Feuer in den Wald im Nordosten. Sind die Häuser im "
          "Westen gelöscht, schicken Sie die Löschfahrzeuge dorthin.\r\n"
          "\r\n"
          "Verletzte versorgt der Notarzt, die Sanitäter tragen sie zum Rettungswagen. Das Tor "
          "zum Hof schneidet ein Feuerwehrmann mit Metallschneider auf. Brennende Container "
          "geben giftigen Rauch ab: Der Wasserwerfer löscht sie, der Kran hebt kalte weg. Wer "
          "Rauch einatmet (Zeichen über dem Kopf), muss in den Dekontaminationswagen; andere "
          "führt ein Feuerwehrmann im Schutzanzug hin. Am Ufer hängen Rettungsringe für die "
          "Schwimmer.\r\n"),
        MissionVideo18,
    },
    MissionMedia{
        19,
        W("Einsatzmeldung: Bergsteiger wird vermisst!\r\n"
          "\r\n"
          "Ein Bergsteiger ist von seiner Tour nicht zurückgekehrt. Er liegt vermutlich "
          "verletzt irgendwo im Gebirge, an einer von mehreren Stellen, die für Wanderer "
          "erreichbar sind. Lange hält er nicht mehr durch.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn der Bergsteiger ausgeflogen ist und kein Stauschild "
          "mehr steht. Er scheitert, wenn jemand stirbt oder ein Fahrzeug verloren geht.\r\n"),
        W("Der Rettungshubschrauber hat einen Suchscanner an Bord. Ist der Hubschrauber "
          "ausgewählt, zeigt der Scanner in der Steuerleiste einen Punkt, sobald der "
          "Vermisste in der Nähe ist.\r\n"
          "\r\n"
          "Schweben Sie eine Weile dicht über ihm, dann ist er gefunden. Landen Sie auf der "
          "Wiese daneben: Der Notarzt versorgt ihn, die Sanitäter tragen ihn in den "
          "Hubschrauber.\r\n"
          "\r\n"
          "Auf der Straße am Fuß der Berge bremst der Verkehr nicht. Ein Polizist kann am "
          "Rand das Stauschild aufstellen; vor dem Ende des Einsatzes muss es wieder "
          "abgebaut sein.\r\n"),
        MissionVideo19,
    },
    MissionMedia{
        20,
        W("Einsatzmeldung: Sportflugzeug im Gebirge abgestürzt!\r\n"
          "\r\n"
          "Im Gebirge ist ein Sportflugzeug abgestürzt. Der Pilot sitzt im Wrack fest, neben "
          "dem Wrack läuft Treibstoff aus. Ein Verletzter irrt in der Nähe umher, ein weiterer "
          "Insasse wird vermisst: Er könnte in eine der Felsspalten gestürzt sein.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Verletzten fortgebracht sind, auch der "
          "Vermisste. Er scheitert, wenn der Treibstoff explodiert oder jemand stirbt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden. Sie führt am See "
          "vorbei und hinauf zur Absturzstelle.\r\n"
          "\r\n"
          "Zuerst muss der Treibstoff gebunden werden: Ein Feuerwehrmann nimmt am Löschfahrzeug "
          "den Feuerlöscher und deckt ihn ab. Wer vorher am Wrack arbeitet, bringt den Treibstoff "
          "zur "
          "Explosion.\r\n"
          "\r\n"
          "Dann öffnet ein Feuerwehrmann mit der Rettungsschere vom Rüstwagen das Wrack.\r\n"
          "\r\n"
          "Ein Feuerwehrmann ohne Gerät durchsucht eine Felsspalte. Liegt dort der Vermisste, "
          "holt ihn ein Feuerwehrmann mit dem Seil heraus.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum "
          "Rettungswagen.\r\n"),
        MissionVideo20,
    },
    MissionMedia{
        21,
        W("Einsatzmeldung: Verkehrsflugzeug notgelandet.\r\n"
          "\r\n"
          "Ein Verkehrsflugzeug hat auf einem Feld notlanden müssen. Ein Triebwerk brennt, neun "
          "Passagiere liegen verletzt um das Flugzeug, andere irren umher.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle Verletzten fortgebracht sind und weder Boden "
          "noch Flugzeug brennen. Er scheitert bei vier Toten oder wenn der Rumpf vier Minuten "
          "am Stück brennt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden und fahren auf dem "
          "Weg hinauf zum Feld.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum Rettungswagen. Ein "
          "Rettungswagen nimmt einen Verletzten mit.\r\n"
          "\r\n"
          "Ungekühlt explodiert das brennende Triebwerk nach einiger Zeit. Zwei Wasserwerfer "
          "kühlen es.\r\n"
          "\r\n"
          "Brennt der Rumpf zu lange, ist der Brand außer Kontrolle.\r\n"),
        MissionVideo21,
    },
    MissionMedia{
        22,
        W("Einsatzmeldung: Unfall in Atomkraftwerk!\r\n"
          "\r\n"
          "Im Atomkraftwerk hat es einen Unfall gegeben. Mehrere Personen auf dem Gelände sind "
          "verseucht, zwei davon verletzt. Ein Brand droht auf den Reaktorbereich "
          "überzugreifen. Eine Person sitzt hoch oben fest, vier Mitarbeiter räumen die "
          "Gebäude.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn niemand mehr verletzt oder verseucht ist, die Person "
          "oben herunter ist und nichts mehr brennt. Er scheitert, sobald jemand stirbt, ein "
          "Auto durch das verseuchte Gebiet fährt oder der Reaktor brennt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden. Eine Straße führt "
          "östlich des Reaktors hinauf zur Straße im Norden.\r\n"
          "\r\n"
          "Stellen Sie je ein Fahrzeug auf die Straßen: im Süden östlich des Werks, im Norden "
          "östlich und westlich davon. Zivile Autos halten dahinter an.\r\n"
          "\r\n"
          "Das Sprungpolster kommt mit dem Rüstwagen. Steht es unter der Person, springt sie; "
          "nach acht Minuten springt sie ohne.\r\n"
          "\r\n"
          "Feuerwehrleute im Schutzanzug führen Verseuchte in den Dekontaminationswagen und holen "
          "die Mitarbeiter aus den Gebäuden.\r\n"),
        MissionVideo22,
    },
    MissionMedia{
        23,
        W("Einsatzmeldung: Giftgasanschlag in UBahnstation!\r\n"
          "\r\n"
          "Auf dem Platz vor der U-Bahnstation am Marktplatz ist Giftgas freigesetzt worden. "
          "Wer sich ungeschützt auf dem Platz aufhält, wird verseucht. Vor der Station liegen "
          "Verletzte, in einem Eingang ein weiterer, und Passanten stehen noch im Gas. Der "
          "Täter hält sich in einem Haus am Platz versteckt.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn niemand mehr verletzt oder verseucht ist und nichts "
          "brennt. Er scheitert bei zwei Toten oder drei verlorenen Fahrzeugen.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Norden. Halten Sie sie "
          "außerhalb des Platzes.\r\n"
          "\r\n"
          "Nur Feuerwehrleute im Schutzanzug arbeiten im Gas, ohne selbst verseucht zu werden. "
          "Mit der Rettungsschere versiegeln sie die beiden Eingänge.\r\n"
          "\r\n"
          "Verseuchte Personen gehen durch den Dekontaminationswagen. Der Notarzt versorgt die "
          "Verletzten, die Sanitäter bringen sie fort.\r\n"
          "\r\n"
          "Stehen zu viele Einsatzkräfte auf dem Platz, kommt der Täter aus seinem Versteck und "
          "wirft mit Steinen. Die Polizei nimmt ihn fest.\r\n"),
        MissionVideo23,
    },
    MissionMedia{
        24,
        W("Einsatzmeldung: Schlauchboot auf dem Fluß gekentert!\r\n"
          "\r\n"
          "Oberhalb der Straßenbrücke ist ein Schlauchboot gekentert. Fünf Personen treiben im "
          "Fluß und werden von der Strömung flussabwärts getragen. Lange halten sie sich nicht "
          "mehr über Wasser.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn alle fünf aus dem Wasser sind. Er scheitert, sobald "
          "einer ertrinkt oder jemand stirbt.\r\n"),
        W("Am Nordufer, weit im Osten, liegt eine Slipstelle. Dort setzt der Bootstransporter "
          "sein Rettungsboot ins Wasser.\r\n"
          "\r\n"
          "Das Boot nimmt Personen im Wasser auf, solange es freie Plätze hat. Ein Boot, das "
          "quer im Fluß steht, fängt die Treibenden von selbst auf.\r\n"
          "\r\n"
          "Am Südufer hängen Rettungsringe. Ein Feuerwehrmann nimmt einen Ring und wirft ihn "
          "einer Person im Wasser zu; sie geht dann nicht mehr unter.\r\n"
          "\r\n"
          "Zurück an der Slipstelle steigen die Geretteten aus. Der Notarzt versorgt sie, die "
          "Sanitäter bringen sie fort.\r\n"),
        MissionVideo24,
    },
    MissionMedia{
        25,
        W("Einsatzmeldung: Wohnhausbrand durch Brandstifter!\r\n"
          "\r\n"
          "Im Wohnviertel am Gefängnis brennt ein Wohnhaus. Zeugen haben einen Mann gesehen, "
          "der von Haus zu Haus geht und Feuer legt. Er wird es wieder tun.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn der Brandstifter gefasst ist und nichts mehr brennt. "
          "Er scheitert, sobald jemand stirbt, mehr als zehn Häuser brennen oder der "
          "Brandstifter entkommt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden.\r\n"
          "\r\n"
          "Der Brandstifter geht in das nächste Haus, wartet dort eine Minute, kommt heraus "
          "und zündet es an. Dann sucht er sich das nächste Haus.\r\n"
          "\r\n"
          "Steht ein Polizist bei ihm, bleibt er stehen. Der Polizist nimmt ihn mit und führt "
          "ihn in den Streifenwagen.\r\n"
          "\r\n"
          "Brennende Häuser löschen die Löschfahrzeuge mit dem Wasserwerfer. Die Bewohner "
          "kommen heraus, wenn Feuerwehrleute hineingehen.\r\n"),
        MissionVideo25,
    },
    MissionMedia{
        26,
        W("Einsatzmeldung: Erdbebenwarnung für das Wohnviertel am Gefängnis!\r\n"
          "\r\n"
          "In wenigen Minuten trifft ein schweres Beben das Viertel. Bringen Sie Bewohner und "
          "Passanten fort und drehen Sie an beiden Gashäusern das Gas ab.\r\n"
          "\r\n"
          "Sind alle Menschen vor dem Beben fort, ist der Einsatz geschafft. Sonst ist er es, "
          "wenn danach kein Verletzter und kein Verstörter mehr da ist und höchstens sieben "
          "Menschen bleiben, Ihre Leute mitgezählt. Er scheitert bei sechs Toten oder nach 45 "
          "Minuten.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden.\r\n"
          "\r\n"
          "Markieren Sie ein Haus, kommen seine Bewohner heraus. Ihre Leute nehmen sie mit "
          "und führen sie in ein Fahrzeug, das sie fortbringt.\r\n"
          "\r\n"
          "Am Gashaus stellt ein Feuerwehrmann das Gas ab. Wo das Gas abgestellt ist, "
          "brennt es nach dem Beben weniger.\r\n"),
        MissionVideo26,
        W("Nach dem Beben liegen Trümmer, wo Häuser eingestürzt sind. Fahrzeuge kommen nicht "
          "hinüber, zu Fuß geht es langsam.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter bringen sie fort. Die Löschfahrzeuge "
          "löschen die brennenden Häuser.\r\n"
          "\r\n"
          "Drei Menschen irren verstört durch die Straßen. Ihre Leute holen sie ein und "
          "bringen sie fort. Auch alle übrigen Bewohner müssen vor dem Nachbeben fort.\r\n"
          "\r\n"
          "Am Ende dürfen höchstens sieben Menschen im Viertel bleiben, und Ihre eigenen Leute "
          "zählen mit, auch die in den Fahrzeugen: Schicken Sie, wen Sie nicht mehr brauchen, "
          "zur Basis zurück.\r\n"),
        MissionVideo26Quake,
    },
    MissionMedia{
        27,
        W("Einsatzmeldung: Bombenattentat auf Regierungsgebäude!\r\n"
          "\r\n"
          "Vor dem Regierungsgebäude steht eine Autobombe zwischen den geparkten Wagen. Welcher "
          "Wagen es ist, hat der Anrufer verraten: der siebte von links. Im Gebäude sind noch "
          "viele Menschen.\r\n"
          "\r\n"
          "Versenkt der Kranwagen den Bombenwagen, ist der Einsatz geschafft; versenkt er einen "
          "anderen Wagen, ist er gescheitert. Geht die Bombe hoch, ist er geschafft, wenn "
          "danach alle Verletzten fortgebracht sind, und gescheitert bei drei Toten.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße am Parkplatz.\r\n"
          "\r\n"
          "Der Kranwagen hebt einen Wagen auf, wenn Sie ihn anklicken. Mit dem Wagen am Haken "
          "zeigt er über dem See das Rettungszeichen: ein Klick, und er fährt ans Ufer und "
          "versenkt ihn dort.\r\n"
          "\r\n"
          "Versenken Sie keinen anderen Wagen. Kommt der Bombenwagen dem Kartenrand zu nahe, "
          "geht die Bombe hoch.\r\n"
          "\r\n"
          "Markieren Sie die Flügel des Gebäudes, kommen die Menschen heraus. Im Gedränge an "
          "den Treppen verletzen sich manche.\r\n"),
        MissionVideo27,
        W("Die Bombe hat das Gebäude zerstört. Wo der Wagen stand, ist ein Krater.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter bringen sie fort. Sind alle "
          "fort, ist der Einsatz geschafft; sterben drei, ist er gescheitert.\r\n"),
        MissionVideo27Blast,
    },
    MissionMedia{
        28,
        W("Einsatzmeldung: Brand in Biowaffenfabrik!\r\n"
          "\r\n"
          "Auf dem Hof einer Biowaffenfabrik brennt es zwischen den Containern. Drei Arbeiter "
          "liegen verseucht auf dem Gelände, um die Fabrik stehen verseuchte Passanten. Im "
          "Westen liegt ein Wohngebiet, im Osten das Verwaltungsgebäude der Fabrik.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn nichts mehr brennt und niemand mehr verletzt oder "
          "verseucht ist. Er scheitert bei vier Toten oder wenn ein Haus im Wohngebiet oder "
          "das Verwaltungsgebäude Feuer fängt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von oben über die Straße an der Westseite der Fabrik; "
          "ein Weg führt nach Osten auf den Hof.\r\n"
          "\r\n"
          "Wer ohne Schutzanzug auf das Fabrikgelände geht, wird verseucht. Die Leute im "
          "Schutzanzug sind sicher, die übrigen Einsatzkräfte nur für eine Weile.\r\n"
          "\r\n"
          "Die Löschfahrzeuge kühlen die Container mit dem Wasserwerfer, der Kranwagen hebt "
          "Container, die nicht brennen, aus dem Weg.\r\n"
          "\r\n"
          "Ein Feuerwehrmann im Schutzanzug führt verseuchte Passanten zum "
          "Dekontaminationswagen. Der Notarzt "
          "versorgt die Arbeiter, die Sanitäter bringen sie fort.\r\n"),
        MissionVideo28,
    },
    MissionMedia{
        29,
        W("Einsatzmeldung: Flugzeugabsturz bei Flugschau!\r\n"
          "\r\n"
          "Ein Kunstflugzeug ist abgestürzt. Trümmer liegen verstreut, zwei Wrackteile brennen, "
          "Verletzte liegen am Boden, Zuschauer stehen auf den Rängen. Der Pilot hängt mit dem "
          "Fallschirm im Südosten fest.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn der Pilot gerettet ist, kein Verletzter mehr wartet "
          "und nichts mehr brennt. Er scheitert, wenn ein Zuschauer verletzt wird, es an den "
          "Rängen brennt oder der Pilot nach zwölf Minuten noch hängt.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Norden. Ein Weg führt an "
          "der Westseite hinunter auf das Gelände, ein zweiter an der Ostseite zum "
          "Fallschirm.\r\n"
          "\r\n"
          "Ein Feuerwehrmann nimmt am Rüstwagen die Rettungsschere und schneidet den Piloten "
          "los. Je länger er hängt, desto schwächer ist er; nach zwölf Minuten ist es zu "
          "spät.\r\n"
          "\r\n"
          "Die Löschfahrzeuge löschen das brennende Gras und die Wracks mit dem "
          "Wasserwerfer.\r\n"
          "\r\n"
          "Der Notarzt versorgt die Verletzten, die Sanitäter tragen sie zum "
          "Rettungswagen.\r\n"),
        MissionVideo29,
    },
    MissionMedia{
        30,
        W("Einsatzmeldung: Kreuzfahrtschiff brennt!\r\n"
          "\r\n"
          "Im Hafen brennt ein Kreuzfahrtschiff am Kai. Passagiere sind ins Wasser gestürzt und "
          "treiben im Hafenbecken, weitere stehen in Panik an Deck, fünf Verletzte liegen an "
          "Bord. Neben dem Kai liegt ein Containerlager; über Holz und Paletten am Kai kann das "
          "Feuer die Öltanks im Südosten erreichen. Ein Hai ist im Hafenbecken gesichtet "
          "worden.\r\n"
          "\r\n"
          "Geschafft ist der Einsatz, wenn niemand mehr im Wasser treibt, alle Verletzten "
          "fortgebracht sind und nichts mehr brennt. Er scheitert bei fünf Toten oder wenn die "
          "Öltanks Feuer fangen.\r\n"),
        W("Die Einsatzfahrzeuge kommen von links über die Straße im Süden; ein Weg führt nach "
          "Norden zur Bootsstelle im Westen des Kais. Das Feuerlöschboot vom Hafen kommt von "
          "links über das Wasser.\r\n"
          "\r\n"
          "Das Feuer am Ostende des Schiffs greift bald auf Holz und Container am Kai über und "
          "läuft über die Paletten nach Südosten; nach etwa fünf Minuten erreicht es die "
          "Öltanks. Schicken Sie gleich zwei Löschfahrzeuge über das Pflaster an die Paletten. "
          "Das Feuerlöschboot löscht das Schiff von den Ecken des Kais aus.\r\n"
          "\r\n"
          "Der Bootstransporter der Wache West setzt sein Boot an der Bootsstelle ins Wasser. Es "
          "nimmt bis zu vier Menschen aus dem Wasser auf; mit ihm auf den Bootstransporter "
          "geklickt, bringt es sie an Land, und ABLADEN setzt es wieder ins Wasser. Es verjagt "
          "auch den Hai.\r\n"
          "\r\n"
          "Am Leiterabstieg neben der Bootsstelle wirft ein Feuerwehrmann einem Menschen im "
          "Wasser einen Rettungsring zu. "
          "Bedrängte Passagiere springen über Bord. Der Notarzt versorgt die Verletzten, die "
          "Sanitäter tragen sie zum Rettungswagen.\r\n"),
        MissionVideo30,
    },
};

// Builds a file name from a folder, the mission's code and a suffix. For example,
// MissionFile(kHintsFolder, 14, "b.dat") gives kHintsFolder, then MissionCodes' entry 14, then
// "b.dat".
std::string MissionFile(std::string_view folder, int mission, std::string_view suffix) {
    // MissionCodes is indexed by the mission number itself, so every mission in kMissionMedia
    // needs an entry at its own number. Nothing is inserted between the three parts, so any
    // separator has to be part of folder.
    return std::string(folder) + MissionCodes[static_cast<std::size_t>(mission)] +
           std::string(suffix);
}

}  // namespace

// For each row, in table order, this writes the briefing, the hints, the opening video and the
// map-roads file. For a two-part mission it then writes the second hints and the between-parts
// video. It returns false at the first write that fails, leaving the files already written in
// place; true means every file of every row was written.
bool WriteMissionMedia(const OutputTree& out) {
    for (const MissionMedia& m : kMissionMedia) {
        // Big enough for the longest name, CDvideos\mi30_2.avi, which is 19 characters plus the
        // terminator.
        char video[32];
        // %02d pads the number to two digits, so mission 7 gives CDvideos\mi07.avi. The doubled
        // backslash in the literal stands for a single character.
        std::snprintf(video, sizeof video, "CDvideos\\mi%02d.avi", m.mission);
        // || stops at the first write that fails, so the row's later files are not attempted. The
        // opening clip is only built once the briefing and hints have been written. The map-roads
        // file holds MapWege's roads for this mission, converted by MakeVff.
        if (!out.writeText(MissionFile(kBriefingFolder, m.mission, ".dat"), m.briefing) ||
            !out.writeText(MissionFile(kHintsFolder, m.mission, ".dat"), m.hints) ||
            !WriteAviFile(out.prepare(video), m.video()) ||
            !out.write(MissionFile(kMapWegeFolder, m.mission, ".vff"), MakeVff(MapWege(m.mission))))
            return false;
        // One-part missions are finished at this point.
        if (m.videoPartTwo == nullptr) continue;
        // The same buffer is reused for the second video: mission 26 gives CDvideos\mi26_2.avi.
        std::snprintf(video, sizeof video, "CDvideos\\mi%02d_2.avi", m.mission);
        // The second part's hints go in the same folder as the first part's, with the mission code
        // followed by b.dat instead of .dat.
        if (!out.writeText(MissionFile(kHintsFolder, m.mission, "b.dat"), m.hintsPartTwo) ||
            !WriteAviFile(out.prepare(video), m.videoPartTwo()))
            return false;
    }
    // Reached only when every row's files have all been written.
    return true;
}

}  // namespace kv::sampledata
