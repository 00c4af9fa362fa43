/*
 * Builds vehicle sprites from simple 3D box models. A per-type table (kArt) gives each vehicle
 * type a shape, a size, a livery and an extra. BuildModel turns a type and a Look (animation stem
 * and frame) into a Model: first it calls one shape builder, then one extra builder. EntryLayout
 * decides how all frames of a sprite entry are placed. It uses LayoutModel so that every entry in
 * a facing puts the vehicle at the same spot. DrawVehiclePicture renders the frames, except the
 * ladder stems, which are drawn straight onto canvases, and separate functions draw cannon
 * pictures and helicopter shadow frames.
 */
#include "generate/vehicle_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "generate/box_scene.h"
#include "writers/sample_palette.h"

namespace kv::sampledata {

namespace {

// Palette indices for a body block: top faces, front/back faces and side faces. An optional stripe
// band and an optional lower-half colour are added by AddStripes.
struct Livery {
    std::uint8_t top;
    std::uint8_t ends;
    std::uint8_t sides;
    std::uint8_t stripe;  // 0: none
    std::uint8_t lower;   // the lower half of the sides; 0: as the rest
};

// White stripe on fire-brigade red. Since the stripe is nonzero, AddCar and AddVan also put blue
// lights on vehicles with this livery.
constexpr Livery kFire{pal::kFireBrigadeRamp[4], pal::kFireBrigadeRamp[3], pal::kFireBrigadeRamp[2],
                       pal::kWhite.first, 0};
constexpr Livery kMedic{pal::kMedicRamp[5], pal::kMedicRamp[4], pal::kMedicRamp[3],
                        pal::kFireBrigadeRed.first, 0};
// No stripe, but a lower colour, so police cars and vans get a two-tone body and blue lights
// through the `lower != 0` tests.
constexpr Livery kPolice{pal::kPoliceRamp[4], pal::kMedicRamp[4], pal::kMedicRamp[3], 0,
                         pal::kPoliceRamp[2]};
constexpr Livery kTechnical{pal::kTechnicalRamp[4], pal::kTechnicalRamp[3], pal::kTechnicalRamp[2],
                            pal::kWhite.first, 0};
// Takes shades 4, 3 and 2 of the ramp for top, ends and sides, with no stripe and no lower. Civil
// cars and vans therefore never get blue lights.
constexpr Livery Civil(PaletteRamp r) {
    return {r[4], r[3], r[2], 0, 0};
}

// Selects the builder in BuildModel's first switch. None adds nothing, so that table row gives an
// empty model.
enum class Shape : std::uint8_t { None, Truck, Van, Car, Boat, Carrier, Heli, Plane, Shark, Bike };
// SmallBoat, Trailer and EmptyBed are read only by AddCarrier, and Winch only by AddHeli. They
// fall to BuildModel's default case. The others are handled in BuildModel's second switch.
enum class Extra : std::uint8_t {
    None,
    Cannon,
    Ladder,
    Crane,
    CraneLoaded,
    Pontoons,
    SmallBoat,
    Trailer,
    EmptyBed,
    Tent,
    Winch,
    Awning
};

// Length runs along u (the vehicle's forward axis, centred on 0), width along v and height along z
// in model units. Builders put the front at +length/2.
struct VehicleArt {
    Shape shape = Shape::None;
    double length = 0;
    double width = 0;
    double height = 0;
    Livery livery{};
    Extra extra = Extra::None;
};

// clang-format off
constexpr std::array<VehicleArt, kFahrzeugTypCount> kArt = {{
    /* F101 */ {Shape::Truck, 100, 32, 20, kFire},
    /* F102 */ {Shape::Truck, 92, 32, 22, kFire},
    /* F103 */ {Shape::Truck, 88, 32, 22, kFire},
    /* F104 */ {Shape::Truck, 84, 30, 20, kFire, Extra::Cannon},
    /* F105 */ {Shape::Truck, 96, 32, 22, kFire, Extra::Cannon},
    /* F106 */ {Shape::Truck, 110, 32, 22, kFire, Extra::Ladder},
    /* F107 */ {Shape::Truck, 76, 32, 22, kFire, Extra::Cannon},
    /* F108 */ {Shape::Truck, 66, 28, 20, kFire},
    /* F109 */ {Shape::Truck, 84, 30, 22, kFire},
    /* F110 */ {Shape::Truck, 100, 32, 20, kTechnical, Extra::Crane},
    /* F111 */ {Shape::Plane, 190, 60, 24, kFire},
    /* F113 */ {Shape::Truck, 94, 32, 20, kTechnical, Extra::Pontoons},
    /* F114 */ {Shape::Boat, 96, 36, 14, kTechnical},
    /* F115 */ {Shape::Boat, 150, 46, 20, kFire, Extra::Cannon},
    /* F116 */ {Shape::Boat, 66, 26, 10, kTechnical},
    /* F117 */ {Shape::Carrier, 118, 34, 20, kTechnical, Extra::SmallBoat},
    /* F118 */ {Shape::Carrier, 118, 34, 20, kTechnical, Extra::Trailer},
    /* F201 */ {Shape::Van, 72, 30, 22, kMedic},
    /* F202 */ {Shape::Car, 62, 26, 16, kMedic},
    /* F203 */ {Shape::Heli, 120, 28, 24, kMedic},
    /* F204 */ {Shape::Truck, 90, 32, 22, kMedic, Extra::Tent},
    /* F301 */ {Shape::Car, 62, 26, 14, kPolice},
    /* F302 */ {Shape::Van, 72, 30, 22, kPolice},
    /* F303 */ {Shape::Truck, 76, 32, 24, kPolice, Extra::Cannon},
    /* none */ {},
    /* F110MD */ {Shape::Truck, 100, 32, 20, kTechnical, Extra::CraneLoaded},
    /* F119 */ {Shape::Carrier, 118, 34, 20, kTechnical, Extra::EmptyBed},
    /* ZF01 */ {Shape::Car, 62, 26, 14, Civil(pal::kViolet)},
    /* ZF02 */ {Shape::Car, 58, 26, 14, Civil(pal::kCyan)},
    /* ZF03 */ {Shape::Car, 58, 26, 14, Civil(pal::kYellow)},
    /* ZF04 */ {Shape::Van, 58, 26, 18, Civil(pal::kOrange)},
    /* ZF05 */ {Shape::Car, 58, 26, 14, Civil(pal::kGrey)},
    /* ZF06 */ {Shape::Car, 58, 26, 14, Civil(pal::kPink)},
    /* ZF07 */ {Shape::Van, 58, 26, 18, Civil(pal::kSand)},
    /* ZF08 */ {Shape::Car, 58, 26, 14, Civil(pal::kEarth)},
    /* SF02 */ {Shape::Van, 80, 28, 22, Civil(pal::kGold), Extra::Awning},
    /* PARK01 */ {Shape::Car, 58, 26, 14, Civil(pal::kPink)},
    /* PARK02 */ {Shape::Car, 58, 26, 14, Civil(pal::kSky)},
    /* PARK03 */ {Shape::Car, 58, 26, 14, Civil(pal::kGrey)},
    /* PARK04 */ {Shape::Car, 58, 26, 14, Civil(pal::kYellow)},
    /* PARK05 */ {Shape::Car, 58, 26, 14, Civil(pal::kViolet)},
    /* PARK06 */ {Shape::Car, 58, 26, 14, Civil(pal::kCyan)},
    /* PARK07 */ {Shape::Car, 58, 26, 14, Civil(pal::kOrange)},
    /* PARK08 */ {Shape::Car, 58, 26, 14, Civil(pal::kSand)},
    /* HONDA01 */ {Shape::Bike, 34, 10, 14, Civil(pal::kFireBrigadeRamp)},
    /* F203B */ {Shape::Heli, 120, 28, 24, kMedic, Extra::Winch},
    /* HAI */ {Shape::Shark, 56, 16, 8, Civil(pal::kGrey)},
}};
// clang-format on

// What the picture shows beyond the vehicle standing.
struct Look {
    // Name of the sprite entry's animation. The builders compare it with strings such as "go",
    // "open", "inst" and "install1". The default "stay" means standing still.
    std::string_view stem = "stay";
    int frame = 0;
    int frames = 1;
    // Set only by EntryLayout when it fits an entry to a given box, so the fit ignores wakes,
    // splashes and the tent.
    bool layoutOnly = false;  // leave out what the layout must not follow (water, wake, tent)

    // Exact string match, so a stem like "open2" is not treated as "open".
    bool is(std::string_view s) const { return stem == s; }
    // 0 at the first frame, 1 at the last.
    double progress() const { return frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1; }
};

// Glass shade used for windscreens and cabin windows of all shapes.
const std::uint8_t kGlassColour = pal::kGlass[2];
// Darkest shadow shade, painted as the inside of open doors and lockers.
const std::uint8_t kDark = pal::kShadow[0];

// The stripe is a 3-unit band placed 45% of the way from the block's base to h. For example, z0=3
// and h=20 give z=10.65, so the band runs 10.65–13.65. The lower colour covers the bottom half of
// the block's own z range (using b.z1, not h), on all four sides.
void AddStripes(Block& b, const Livery& lv, double h) {
    if (lv.stripe != 0) {
        const double z = b.z0 + (h - b.z0) * 0.45;
        for (Face f : {kRight, kLeft}) b.faces.push_back({f, b.u0, b.u1, z, z + 3, lv.stripe});
        for (Face f : {kFront, kBack}) b.faces.push_back({f, b.v0, b.v1, z, z + 3, lv.stripe});
    }
    if (lv.lower != 0) {
        const double z = b.z0 + (b.z1 - b.z0) * 0.5;
        for (Face f : {kRight, kLeft}) b.faces.push_back({f, b.u0, b.u1, b.z0, z, lv.lower});
        for (Face f : {kFront, kBack}) b.faces.push_back({f, b.v0, b.v1, b.z0, z, lv.lower});
    }
}

// Two 3-unit-long patches on the top, ending 2 units behind `front`, each set 3 to 8 units in from
// one side. With a width of 32, w=16, so the patches lie at v -13..-8 and 8..13.
void AddBlueLights(Block& b, double front) {
    const double w = (b.v1 - b.v0) / 2;
    b.tops.push_back({front - 5, front - 2, -w + 3, -w + 8, pal::kBlueLight1.first});
    b.tops.push_back({front - 5, front - 2, w - 8, w - 3, pal::kBlueLight2.first});
}

// A crew door: a dark opening with the door swung against the cab's rear part.
void AddOpenDoor(Block& b, double z0, double z1) {
    // The dark opening runs from 35% of the block's length to 3 short of its front. The swung door
    // fills the rear 35% in light grey, inset 1 unit top and bottom.
    const double len = b.u1 - b.u0;
    for (Face f : {kRight, kLeft}) {
        b.faces.push_back({f, b.u0 + len * 0.35, b.u1 - 3, z0, z1, kDark});
        b.faces.push_back({f, b.u0 + 1, b.u0 + len * 0.35, z0 + 1, z1 - 1, pal::kLightGrey.first});
    }
}

// bodyTop is separate from the height so carriers can use the same cab over a low bed (AddCarrier
// passes 8). The cab length is min(26, 0.27·L): L=100 gives 26, so cabBack=24, and L=66 gives
// 17.82. Tyres fill z 0–3 under everything, so the cab and body start at 3.
void AddTruck(Model& m, const VehicleArt& a, const Look& look, double bodyTop) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Livery& lv = a.livery;
    const double front = L / 2;
    const double back = -L / 2;
    const double cabBack = front - std::min(26.0, L * 0.27);
    m.box(back + 4, front - 3, -W / 2 + 2, W / 2 - 2, 0, 3, pal::kRubber[1], pal::kRubber[0],
          pal::kRubber[0]);
    // The cab stops 2 below full height. Only the lower colour is repeated here, not the stripe,
    // so fire trucks get their white band on the body only.
    Block& cab = m.box(cabBack, front, -W / 2, W / 2, 3, H - 2, lv.top, lv.ends, lv.sides);
    cab.faces.push_back({kFront, -W / 2 + 3, W / 2 - 3, H - 10, H - 5, kGlassColour});
    for (Face f : {kRight, kLeft})
        cab.faces.push_back({f, cabBack + 3, front - 3, H - 10, H - 5, kGlassColour});
    if (lv.lower != 0) AddStripes(cab, {0, 0, 0, 0, lv.lower}, H);
    if (look.is("open") || look.is("iopen")) AddOpenDoor(cab, 5, H - 4);
    AddBlueLights(cab, front);

    // The body ends 1 unit short of cabBack, leaving a visible seam between cab and body.
    Block& body = m.box(back, cabBack - 1, -W / 2, W / 2, 3, bodyTop, lv.top, lv.ends, lv.sides);
    AddStripes(body, lv, bodyTop);
    // The side lockers: the body length is split into three equal doors. Each has a dark opening
    // with orange gear set 3 units in on each side.
    if (look.is("sopen")) {
        const double len = cabBack - 1 - back;
        for (int k = 0; k < 3; ++k) {
            const double u0 = back + 3 + k * len / 3;
            for (Face f : {kRight, kLeft}) {
                body.faces.push_back({f, u0, u0 + len / 3 - 5, 5, bodyTop - 3, kDark});
                body.faces.push_back(
                    {f, u0 + 3, u0 + len / 3 - 8, 7, bodyTop - 8, pal::kRescueOrange.first});
            }
        }
    }
    // Rear shutter open: a dark back opening with a metal step plate low at z 7–12.
    if (look.is("hopen")) {
        body.faces.push_back({kBack, -W / 2 + 3, W / 2 - 3, 5, bodyTop - 2, kDark});
        body.faces.push_back({kBack, -W / 2 + 6, W / 2 - 6, 7, 12, pal::kMetal[5]});
    }
}

// waist is 55% of the height. Below it the painted lower body runs the full length. Above it the
// cabin spans -0.28L to 0.18L, with glass ends and sides.
void AddCar(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Livery& lv = a.livery;
    const double waist = H * 0.55;
    m.box(-L / 2 + 3, L / 2 - 3, -W / 2 + 1, W / 2 - 1, 0, 3, pal::kRubber[1], pal::kRubber[0],
          pal::kRubber[0]);
    Block& lower = m.box(-L / 2, L / 2, -W / 2, W / 2, 3, waist, lv.top, lv.ends, lv.sides);
    // Headlights: two 4-wide yellow patches just under the waist on the front face.
    lower.faces.push_back({kFront, -W / 2 + 2, -W / 2 + 6, waist - 4, waist - 1, pal::kYellow[5]});
    lower.faces.push_back({kFront, W / 2 - 6, W / 2 - 2, waist - 4, waist - 1, pal::kYellow[5]});
    if (lv.lower != 0) AddStripes(lower, {0, 0, 0, 0, lv.lower}, waist);
    // The livery stripe on a car is a 2-unit band just under the waist, not the 45% band that
    // AddStripes would place.
    if (lv.stripe != 0)
        for (Face f : {kRight, kLeft})
            lower.faces.push_back({f, -L / 2, L / 2, waist - 4, waist - 2, lv.stripe});
    Block& cabin = m.box(-L * 0.28, L * 0.18, -W / 2 + 2, W / 2 - 2, waist, H, lv.top, kGlassColour,
                         kGlassColour);
    // Blue lights only where the livery has a stripe or a lower colour, which means medic and
    // police, not Civil.
    if (lv.lower != 0 || lv.stripe != 0) AddBlueLights(cabin, L * 0.18);
    // The open door cuts the same u range through both the lower body and the cabin, so it reads
    // as one doorway.
    if (look.is("open")) {
        for (Face f : {kRight, kLeft}) {
            lower.faces.push_back({f, -L * 0.05, L * 0.15, 3, waist, kDark});
            cabin.faces.push_back({f, -L * 0.05, L * 0.15, waist, H - 1, kDark});
        }
    }
}

// bonnet = 0.34·L. For L=72 the nose block runs from 24.48 to 36 at half height, and the box body
// fills the rest at full height.
void AddVan(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Livery& lv = a.livery;
    const double bonnet = L / 2 - L * 0.16;
    m.box(-L / 2 + 3, L / 2 - 3, -W / 2 + 1, W / 2 - 1, 0, 3, pal::kRubber[1], pal::kRubber[0],
          pal::kRubber[0]);
    Block& nose = m.box(bonnet, L / 2, -W / 2, W / 2, 3, H * 0.5, lv.top, lv.ends, lv.sides);
    // The h argument only moves the stripe, and the stripe is zero in this livery, so the nose
    // gets just its lower colour.
    if (lv.lower != 0) AddStripes(nose, {0, 0, 0, 0, lv.lower}, H);
    Block& body = m.box(-L / 2, bonnet, -W / 2, W / 2, 3, H, lv.top, lv.ends, lv.sides);
    // Windscreen on the body's front face above the nose, with 10-unit side windows right behind
    // the bonnet line.
    body.faces.push_back({kFront, -W / 2 + 2, W / 2 - 2, H * 0.55, H - 3, kGlassColour});
    for (Face f : {kRight, kLeft})
        body.faces.push_back({f, bonnet - 12, bonnet - 2, H * 0.55, H - 3, kGlassColour});
    AddStripes(body, lv, H);
    if (lv.stripe != 0 || lv.lower != 0) AddBlueLights(body, bonnet);
    // Open: a side door over the rear 40% of the length and the whole back face.
    if (look.is("open")) {
        for (Face f : {kRight, kLeft})
            body.faces.push_back({f, -L / 2 + 6, -L / 2 + L * 0.4, 4, H - 3, kDark});
        body.faces.push_back({kBack, -W / 2 + 2, W / 2 - 2, 4, H - 3, kDark});
    }
}

// The deck sits at 55% of the height. The square hull ends at bow (0.28·L), and three narrowing
// steps form the prow.
void AddBoat(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Livery& lv = a.livery;
    const double deck = H * 0.55;
    const double bow = L / 2 - L * 0.22;
    // Wake for the moving boat. Four discs spaced 6 apart behind the stern grow with k, from 4.5×3
    // to 9×6. Two white lines spread outward 30 units back. Both are left out of a layoutOnly fit.
    if (look.is("go") && !look.layoutOnly) {
        for (int k = 1; k <= 4; ++k) {
            const double u = -L / 2 - k * 6;
            m.disc(u, 0, 0, 3 + k * 1.5, 2 + k, pal::kWater[7], true);
        }
        m.line(-L / 2, -W / 3, 0, -L / 2 - 30, -W / 2 - 8, 0, pal::kWhite.first);
        m.line(-L / 2, W / 3, 0, -L / 2 - 30, W / 2 + 8, 0, pal::kWhite.first);
    }
    Block& hull = m.box(-L / 2, bow, -W / 2, W / 2, 0, deck, pal::kWood[4], lv.ends, lv.sides);
    AddStripes(hull, lv, deck);
    // Each pair is {half-width as a fraction of W, end as a fraction of L past bow}. The pieces
    // are 0.8W, 0.54W and 0.26W wide, and the last one ends at bow+0.22L = L/2 exactly. The min
    // only guards against overshoot.
    const double steps[3][2] = {{0.4, 0.08}, {0.27, 0.15}, {0.13, 0.22}};
    double u = bow;
    for (const auto& s : steps) {
        const double next = bow + L * s[1];
        m.box(u, std::min(next, L / 2), -W * s[0], W * s[0], 0, deck, pal::kWood[4], lv.ends,
              lv.sides);
        u = next;
    }
    // The cabin ends and sides always use the medic ramp, whatever the livery.
    Block& cabin = m.box(-L * 0.15, L * 0.1, -W * 0.3, W * 0.3, deck, H, lv.top, pal::kMedicRamp[4],
                         pal::kMedicRamp[3]);
    cabin.faces.push_back({kFront, -W * 0.25, W * 0.25, deck + 2, H - 2, kGlassColour});
    for (Face f : {kRight, kLeft})
        cabin.faces.push_back({f, -L * 0.1, L * 0.05, deck + 2, H - 2, kGlassColour});
}

// The cabin sits 6 units up on skids. Stripe faces use lv.stripe directly, so a livery without a
// stripe paints them with palette index 0.
void AddHeli(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Livery& lv = a.livery;
    Block& cabin = m.box(-0.08 * L, 0.3 * L, -W / 2, W / 2, 6, H, lv.top, lv.ends, lv.sides);
    cabin.faces.push_back({kFront, -W / 2 + 3, W / 2 - 3, H - 12, H - 3, kGlassColour});
    for (Face f : {kRight, kLeft}) {
        cabin.faces.push_back({f, 0.18 * L, 0.3 * L - 2, H - 12, H - 3, kGlassColour});
        cabin.faces.push_back({f, -0.08 * L, 0.3 * L, 11, 14, lv.stripe});
        if (look.is("open")) cabin.faces.push_back({f, -0.02 * L, 0.12 * L, 8, H - 3, kDark});
    }
    m.box(0.3 * L, 0.36 * L, -W / 2 + 4, W / 2 - 4, 8, H - 6, lv.top, kGlassColour, kGlassColour);
    // Tail boom back to the tail, then a thin fin at the very end rising 9 above the boom's top.
    m.box(-0.5 * L, -0.08 * L, -3, 3, H - 10, H - 5, lv.top, lv.ends, lv.sides);
    m.box(-0.5 * L, -0.44 * L, -1, 1, H - 5, H + 4, lv.stripe, lv.stripe, lv.stripe);
    // Two skids at ±W/2, each with two struts leaning in to 80% of the half-width at z 6.
    for (double v : {-W / 2, W / 2}) {
        m.line(-0.05 * L, v, 0, 0.3 * L, v, 0, pal::kRubber[2], 2);
        m.line(0.0, v, 0, 0.0, v * 0.8, 6, pal::kMetal[3]);
        m.line(0.2 * L, v, 0, 0.2 * L, v * 0.8, 6, pal::kMetal[3]);
    }
    // The rotor: turning while flying, still on the ground.
    const bool still = look.is("land") || look.is("open");
    // Standing or open, the rotor sits at 45°. Otherwise it turns 0.7 rad per frame, and 0.8 per
    // frame in "stay".
    const double angle =
        still ? kPi / 4 : look.frame * 0.7 + (look.is("stay") ? look.frame * 0.1 : 0);
    const double r = 0.45 * L;
    const double hubU = 0.1 * L;
    // Two blades 90° apart, each a line of length 0.9·L through the hub at 0.1·L, drawn at H+3.
    for (int k = 0; k < 2; ++k) {
        const double ca = std::cos(angle + k * kPi / 2) * r;
        const double sa = std::sin(angle + k * kPi / 2) * r;
        m.line(hubU - ca, -sa, H + 3, hubU + ca, sa, H + 3, pal::kMetal[1], 2);
    }
    m.disc(hubU, 0, H + 3, 2, 2, pal::kMetal[0]);
    // The winch line hangs from the cabin floor to z=-30, below ground level. An orange stretcher
    // box hangs at -39..-30 with a skin-coloured disc just above it.
    if (a.extra == Extra::Winch) {
        const double drop = 30;
        m.line(hubU, 0, 6, hubU, 0, -drop, pal::kMetal[6]);
        m.box(hubU - 3, hubU + 3, -3, 3, -drop - 9, -drop, pal::kRescueOrange.first,
              pal::kRescueOrange.first, pal::kRescueOrange.first);
        m.disc(hubU, 0, -drop + 2, 2, 2, pal::kSkin[2]);
    }
}

void AddPlane(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const Livery& lv = a.livery;
    // n rises by one per frame and falls near the end. With frames=8: frame 0 gives 1 disc, frame
    // 5 gives min(6,6)=6, and frame 7 gives min(8,4)=4. Each disc lies 6 further back, 5 lower and
    // wider than the one before. The water shade index drops by one every three discs, to at least
    // 4.
    if (look.is("wasser") && !look.layoutOnly) {
        // The load falls behind and below the aircraft, thickest half way through the drop.
        const int n = std::min(look.frame + 1, look.frames - look.frame + 3);
        for (int k = 0; k < n; ++k)
            m.disc(-6.0 * k, 0, 8 - 5.0 * k, 5 + k * 0.8, 3 + k * 0.6,
                   pal::kWater[7 - std::min(k / 3, 3)]);
    }
    // Fuselage 14 wide from z 10 to 24 with a white band on both sides, stopping 12 short of the
    // nose, where the glass cockpit box takes over.
    Block& body = m.box(-L / 2, L / 2 - 12, -7, 7, 10, 24, lv.top, lv.ends, lv.sides);
    body.faces.push_back({kRight, -L / 2, L / 2 - 12, 15, 18, pal::kWhite.first});
    body.faces.push_back({kLeft, -L / 2, L / 2 - 12, 15, 18, pal::kWhite.first});
    m.box(L / 2 - 12, L / 2, -5, 5, 12, 22, lv.top, kGlassColour, kGlassColour);
    // For each side, a wing from the fuselage edge (±7) out to ±width/2 at z 20–23, and a
    // tailplane 7 wide at the very tail.
    for (double side : {-1.0, 1.0}) {
        const double v0 = side < 0 ? -a.width / 2 : 7;
        const double v1 = side < 0 ? -7 : a.width / 2;
        m.box(-0.02 * L, 0.12 * L, v0, v1, 20, 23, pal::kWhite.first, lv.ends, lv.ends);
        m.box(-L / 2, -0.44 * L, side < 0 ? -14 : 7, side < 0 ? -7 : 14, 22, 24, pal::kWhite.first,
              lv.ends, lv.ends);
    }
    m.box(-L / 2, -0.42 * L, -1, 1, 24, 40, lv.top, lv.ends, lv.sides);
    // Two engine discs at v ±16. The propeller line alternates between vertical and horizontal
    // with frame parity to suggest spinning.
    for (double v : {-16.0, 16.0}) {
        m.disc(0.1 * L, v, 20, 4, 4, pal::kMetal[2]);
        if (look.frame % 2 == 0)
            m.line(0.12 * L, v, 12, 0.12 * L, v, 28, pal::kMetal[6]);
        else
            m.line(0.12 * L, v - 8, 20, 0.12 * L, v + 8, 20, pal::kMetal[6]);
    }
}

// The shark is drawn low in a water disc. The sizes come from the footprint as seen in this
// facing.
void AddShark(Model& m, const VehicleArt& a, const Look& look, int facing) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const Projection p = FacingProjection(facing);
    // rx combines the length and width weighted by |sn| and |cs| from the facing's projection,
    // plus a 4-unit margin. ry does the same with the weights swapped, flattened by kSquash, plus
    // 3.
    const double rx = (L * std::abs(p.sn) + W * std::abs(p.cs)) / 2 + 4;
    const double ry = kSquash * (L * std::abs(p.cs) + W * std::abs(p.sn)) / 2 + 3;
    m.disc(0, 0, 0, rx, ry, pal::kWater[4], true);
    // The tail swings ±3 across one full sine cycle over the entry's frames. max(frames,1) keeps a
    // zero frame count from dividing by zero.
    const double wag = 3 * std::sin(2 * kPi * look.frame / std::max(look.frames, 1));
    const bool bite = look.is("friss");
    // The jaw opens and closes over a bite: sin(π·frame/(frames-1)). With 5 frames, frame 2 gives
    // 1 and frames 0 and 4 give 0. Outside "friss" it stays shut.
    const double open = bite ? std::sin(kPi * look.frame / std::max(look.frames - 1, 1)) : 0;
    m.box(-0.4 * L, 0.35 * L, -W / 2, W / 2, 0, 4, pal::kGrey[7], pal::kGrey[5], pal::kGrey[4]);
    // The head's height grows by 8·open, from 3 up to 11 at the widest bite.
    m.box(0.35 * L, 0.5 * L, -W / 3, W / 3, 0, 3 + 8 * open, pal::kGrey[8], pal::kGrey[6],
          pal::kGrey[5]);
    m.box(-0.5 * L, -0.4 * L, -2 + wag, 2 + wag, 0, 6, pal::kGrey[6], pal::kGrey[4], pal::kGrey[3]);
    m.box(-0.05 * L, 0.08 * L, -1, 1, 4, H, pal::kGrey[5], pal::kGrey[3], pal::kGrey[3]);
    if (bite) {
        // A blood disc at the snout grows with the bite. The four splash discs alternate sides
        // around it and are left out of a layoutOnly fit.
        m.disc(0.5 * L, 0, 3 + 4 * open, 1 + 4 * open, 1 + 3 * open, pal::kBlood[2]);
        if (!look.layoutOnly)
            for (int k = 0; k < 4; ++k)
                m.disc(0.45 * L + (k - 1.5) * 5, (k % 2 ? 1 : -1) * W * 0.4, 0, 2 + 3 * open,
                       1 + 2 * open, pal::kWater[7], true);
    }
}

// Two wheel discs at ±0.35L with a thin frame and tank. The rider's body and yellow helmet appear
// only in "go". LayoutModel keeps room for them through that stem.
void AddBike(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double H = a.height;
    const Livery& lv = a.livery;
    for (double u : {-0.35 * L, 0.35 * L}) m.disc(u, 0, 4, 4, 4, pal::kRubber[0]);
    m.box(-0.3 * L, 0.3 * L, -2, 2, 4, 8, lv.top, lv.ends, lv.sides);
    m.box(0.0, 0.2 * L, -3, 3, 7, 10, lv.top, lv.ends, lv.sides);
    m.line(0.3 * L, -4, 11, 0.3 * L, 4, 11, pal::kMetal[6]);
    if (look.is("go")) {
        m.box(-0.12 * L, 0.06 * L, -3, 3, 8, H - 2, pal::kEarth[3], pal::kEarth[2], pal::kEarth[1]);
        m.disc(0, 0, H, 2.5, 2.5, pal::kYellow[4]);
    }
}

// Reuses AddTruck with a bed top of 8 and then adds the load per extra. BuildModel's extra switch
// ignores these three extras.
void AddCarrier(Model& m, const VehicleArt& a, const Look& look) {
    const double L = a.length;
    const double W = a.width;
    // The cab of a truck with a low bed for its box; the load follows.
    AddTruck(m, a, look, 8);
    // Must stay the same formula as AddTruck's cabBack so the load lines up with the real cab.
    const double cabBack = L / 2 - std::min(26.0, L * 0.27);
    const Livery& lv = a.livery;
    switch (a.extra) {
        case Extra::SmallBoat: {
            // A small boat hull on the bed at z 8–15, stopping 14 short of the cab, with a
            // narrower bow block filling up to 6 short of the cab.
            Block& hull = m.box(-L / 2 + 6, cabBack - 14, -W * 0.32, W * 0.32, 8, 15, pal::kWood[4],
                                pal::kMedicRamp[4], pal::kMedicRamp[3]);
            hull.faces.push_back({kRight, -L / 2 + 6, cabBack - 14, 11, 12, lv.ends});
            m.box(cabBack - 14, cabBack - 6, -W * 0.15, W * 0.15, 8, 15, pal::kWood[4],
                  pal::kMedicRamp[4], pal::kMedicRamp[3]);
            break;
        }
        case Extra::Trailer: {
            // A trailer frame on the rear of the bed, the boat on it.
            const double gap = -L / 2 + L * 0.5;
            m.box(-L / 2 + 2, gap, -W * 0.4, W * 0.4, 8, 10, pal::kMetal[4], pal::kMetal[2],
                  pal::kMetal[3]);
            m.box(-L / 2 + 4, gap - 4, -W * 0.33, W * 0.33, 10, 17, pal::kWood[4],
                  pal::kMedicRamp[4], pal::kMedicRamp[3]);
            break;
        }
        case Extra::EmptyBed:
            // Two cross bearers on the bare bed, one near the rear and one just behind the cab.
            for (double u : {-L / 2 + 10, cabBack - 18})
                m.box(u, u + 5, -W * 0.3, W * 0.3, 8, 11, pal::kMetal[5], pal::kMetal[3],
                      pal::kMetal[3]);
            break;
        default:
            break;
    }
}

// The ladder lies on the roof while driving; set up, the outriggers stand out and the turntable
// lifts the ladder's foot.
void AddLadder(Model& m, const VehicleArt& a, const Look& look) {
    // The turntable sits 12 in from the rear, on the roof at H+1.
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const double back = -L / 2;
    const double turntable = back + 12;
    // Set up in "inst" and "iopen": four outrigger pads at two u positions stick 10 units out past
    // each side. The ladder's foot rises 22 over 14 units of length. Only the foot is modelled;
    // the rest comes from the separate ladder pictures.
    const bool up = look.is("inst") || look.is("iopen");
    m.disc(turntable, 0, H + 1, 5, 3, pal::kMetal[4]);
    if (up) {
        for (double u : {back + 8, L / 2 - 34})
            for (double v : {-W / 2 - 10, W / 2})
                m.box(u, u + 6, v, v + 10, 0, 3, pal::kMetal[5], pal::kMetal[3], pal::kMetal[3]);
        for (double v : {-4.0, 4.0})
            m.line(turntable, v, H + 2, turntable + 14, v, H + 24, pal::kMetal[6], 2);
        return;
    }
    // Stowed: two rails from the turntable to 4 short of the front, with rungs every 6 units.
    const double tip = L / 2 - 4;
    for (double v : {-4.0, 4.0}) m.line(turntable, v, H + 1, tip, v, H + 1, pal::kMetal[6]);
    for (double u = turntable + 4; u < tip; u += 6)
        m.line(u, -4, H + 1, u, 4, H + 1, pal::kMetal[5]);
}

// A crane base at the rear of the roof and a boom rising 4 units toward 30 short of the front. The
// loaded variant adds an ash-coloured load box on the roof behind the base.
void AddCrane(Model& m, const VehicleArt& a, bool loaded) {
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const double back = -L / 2;
    m.box(back + 4, back + 18, -8, 8, H, H + 5, pal::kYellow[4], pal::kYellow[3], pal::kYellow[2]);
    m.line(back + 10, 0, H + 6, L / 2 - 30, 0, H + 10, pal::kYellow[5], 3);
    if (loaded)
        m.box(back + 20, back + 50, -W / 2 + 3, W / 2 - 3, H, H + 8, pal::kAsh[4], pal::kAsh[3],
              pal::kAsh[2]);
}

// Two pontoons on the roof; setting up lifts them one after the other down beside the vehicle's
// left, taking down brings them back.
void AddPontoons(Model& m, const VehicleArt& a, const Look& look) {
    // Both pontoons span u from 4 in at the rear to 30 short of the front.
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    const double u0 = -L / 2 + 4;
    const double u1 = L / 2 - 30;
    // How far each pontoon has gone: 0 on the roof, 1 on the ground beside.
    double out[2] = {0, 0};
    // install1 moves pontoon 1 (the upper one) out, then install2 moves pontoon 0. deinst1 brings
    // pontoon 0 back first, and deinst2 brings pontoon 1. Any other stem leaves both on the roof.
    const double t = look.progress();
    if (look.is("install1")) out[1] = t;
    if (look.is("install2")) out[1] = 1, out[0] = t;
    if (look.is("inst")) out[0] = out[1] = 1;
    if (look.is("deinst1")) out[1] = 1, out[0] = 1 - t;
    if (look.is("deinst2")) out[1] = 1 - t;
    // Each pontoon travels toward negative v. Pontoon 0 lands W/2+22 out and pontoon 1 lands W/2+6
    // out. Height blends from the roof (H, or H+4 for the upper one) to 0 along an arc 10 high.
    // With H=20, k=1 and s=0.5, z=24·0.5+10=22.
    for (int k = 0; k < 2; ++k) {
        const double s = out[k];
        const double v = -s * (W / 2 + 6 + 16 * (1 - k));
        const double z = (H + 4 * k) * (1 - s) + 10 * std::sin(kPi * s);
        m.box(u0, u1, v - W / 2 + 3, v + W / 2 - 3, z, z + 4, pal::kConcrete[5], pal::kConcrete[3],
              pal::kConcrete[2]);
    }
}

void AddTent(Model& m, const VehicleArt& a, const Look& look) {
    // Never fitted into a given box. Layout ignores the tent.
    if (look.layoutOnly) return;
    double t = 0;
    if (look.is("install1")) t = look.progress();
    if (look.is("inst")) t = 1;
    if (look.is("deinst1")) t = 1 - look.progress();
    // Nothing to draw in "stay", "deinst1" at its last frame, or "install1" at its first frame
    // (progress 0).
    if (t <= 0) return;
    const double W = a.width;
    // A 44×40 tent on the ground at negative v, 10 to 50 units beside the vehicle. Its height is
    // 2+22·t, with a red cross on top.
    Block& tent = m.box(-22, 22, -W / 2 - 50, -W / 2 - 10, 0, 2 + 22 * t, pal::kMedicRamp[5],
                        pal::kMedicRamp[3], pal::kMedicRamp[2]);
    tent.tops.push_back({-3, 3, -W / 2 - 40, -W / 2 - 20, pal::kFireBrigadeRed.first});
    tent.tops.push_back({-10, 10, -W / 2 - 33, -W / 2 - 27, pal::kFireBrigadeRed.first});
}

void AddAwning(Model& m, const VehicleArt& a, const Look& look) {
    // Only the "open" entries show the awning: a canopy 16 wide along the positive-v side just
    // under the roof, with two posts to the ground.
    if (!look.is("open")) return;
    const double L = a.length;
    const double W = a.width;
    const double H = a.height;
    m.box(-L / 2 + 8, L / 2 - 22, W / 2, W / 2 + 16, H - 3, H - 1, pal::kRescueOrange.first,
          pal::kOrange[3], pal::kOrange[2]);
    m.line(-L / 2 + 8, W / 2 + 16, H - 3, -L / 2 + 8, W / 2 + 16, 0, pal::kMetal[5]);
    m.line(L / 2 - 22, W / 2 + 16, H - 3, L / 2 - 22, W / 2 + 16, 0, pal::kMetal[5]);
}

// Indexes kArt directly by type, so the table's row order is the type numbering. The shape is
// added first, then the extra. Carrier loads and the winch are added inside their shape builders
// instead.
Model BuildModel(int type, const Look& look, int facing) {
    const VehicleArt& a = kArt[type];
    Model m;
    switch (a.shape) {
        case Shape::Truck:
            AddTruck(m, a, look, a.height);
            break;
        case Shape::Van:
            AddVan(m, a, look);
            break;
        case Shape::Car:
            AddCar(m, a, look);
            break;
        case Shape::Boat:
            AddBoat(m, a, look);
            break;
        case Shape::Carrier:
            AddCarrier(m, a, look);
            break;
        case Shape::Heli:
            AddHeli(m, a, look);
            break;
        case Shape::Plane:
            AddPlane(m, a, look);
            break;
        case Shape::Shark:
            AddShark(m, a, look, facing);
            break;
        case Shape::Bike:
            AddBike(m, a, look);
            break;
        case Shape::None:
            break;
    }
    switch (a.extra) {
        // A cannon is just a metal disc on the roof at full height.
        case Extra::Cannon:
            m.disc(0, 0, a.height, 4, 3, pal::kMetal[5]);
            break;
        case Extra::Ladder:
            AddLadder(m, a, look);
            break;
        case Extra::Crane:
        case Extra::CraneLoaded:
            AddCrane(m, a, a.extra == Extra::CraneLoaded);
            break;
        case Extra::Pontoons:
            AddPontoons(m, a, look);
            break;
        case Extra::Tent:
            AddTent(m, a, look);
            break;
        case Extra::Awning:
            AddAwning(m, a, look);
            break;
        default:
            break;
    }
    return m;
}

// The model a type's pictures in a facing are laid out by, so that every entry of the facing
// shows the vehicle at the same place: the standing vehicle, or one holding what some entries add.
Model LayoutModel(int type, int facing) {
    // The turntable ladder in facing 3 is laid out by its set-up model. The other facings use the
    // standing one.
    if (type == kTypF106 && facing == 3) return BuildModel(type, Look{.stem = "inst"}, facing);
    // F203 keeps room for the person that F203B carries below, and both share its boxes.
    if (type == kTypF203 || type == kTypF203B) return BuildModel(kTypF203B, Look{}, facing);
    // Vehicles that drive with a wake or a rider keep room for it.
    for (const SpriteEntryRow& e : kFahrzeugTypRows[type].sprites)
        if (e.stem == "go") return BuildModel(type, Look{.stem = "go"}, facing);
    return BuildModel(type, Look{}, facing);
}

// Layout rules in order: a box given for this facing, then the parked-car limit for traffic cars,
// then the cannon mount, then the natural size. The first rule that applies wins.
Layout EntryLayout(int type, const SpriteEntryRow& e, int facing) {
    const FahrzeugTypRow& row = kFahrzeugTypRows[type];
    // Fits a model of this entry's own stem, built with layoutOnly, into the box the entry row
    // gives for this facing.
    if (e.box == VehicleBoxRule::Given && HasFacing(e.boxFacings, facing)) {
        const Model fit =
            BuildModel(type, Look{.stem = e.stem, .frames = e.frames, .layoutOnly = true}, facing);
        return FittedLayout(fit, facing, e.boxes[facing]);
    }
    const Model base = LayoutModel(type, facing);
    // Traffic cars also stand in car parks, as close together as the parked makes: in a parking
    // facing, one that would come out larger than a parked car is drawn to the parked car's box.
    if (type >= kTypZF01 && type < kTypSF02 && (facing == 1 || facing == 7)) {
        const SpriteBox park = sprites::kParkStay[facing];
        const Layout natural = NaturalLayout(base, facing, 0);
        if (natural.w - 2 * kMargin > park.right + 1 - park.left ||
            natural.h - 2 * kMargin > park.bottom + 1 - park.top)
            return FittedLayout(base, facing, park);
    }
    // Vehicles with a cannon row are placed by the mount point for this facing and the vehicle's
    // height.
    if (row.kanone != nullptr)
        return MountedLayout(base, facing, row.kanone->mount[facing], kArt[type].height);
    // The hot-spot x comes from the entry's hotXFromEntry0, or 0 when it is absent.
    return NaturalLayout(base, facing, e.hotXFromEntry0.value_or(0));
}

// ---------------------------------------------------------------------------------------------
// The ladder's own pictures, drawn in picture space

void DrawLadderRails(Canvas& c, int x0, int y0, int x1, int y1) {
    // (nx, ny) is the unit normal to the ladder direction scaled to 4. The two rails lie 4 pixels
    // to either side of the centre line.
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double nx = (y1 - y0) / len * 4;
    const double ny = -(x1 - x0) / len * 4;
    for (int s : {-1, 1})
        c.line(static_cast<int>(x0 + s * nx), static_cast<int>(y0 + s * ny),
               static_cast<int>(x1 + s * nx), static_cast<int>(y1 + s * ny), pal::kMetal[6]);
    // Rungs start 5% along and repeat every 7 pixels of length, since the step in t is 7/len.
    for (double t = 0.05; t < 1; t += 7 / len) {
        const double x = x0 + (x1 - x0) * t;
        const double y = y0 + (y1 - y0) * t;
        c.line(static_cast<int>(x - nx), static_cast<int>(y - ny), static_cast<int>(x + nx),
               static_cast<int>(y + ny), pal::kMetal[4]);
    }
}

void DrawBasket(Canvas& c, int x, int y) {
    // A 20×12 basket centred on (x, y), with a lighter 3-row rim and a metal outline.
    c.fillRect(x - 10, y - 6, 20, 12, pal::kFireBrigadeRamp[3]);
    c.fillRect(x - 10, y - 6, 20, 3, pal::kFireBrigadeRamp[5]);
    c.frameRect(x - 10, y - 6, 20, 12, pal::kMetal[6]);
}

// How far the basket stands above the vehicle at each position, and how far to the side a
// column leans.
int LadderRise(int k) {
    // k=0 gives 90 and k=2 gives 146 pixels below the basket.
    return 90 + 28 * k;
}
int LadderLean(int column) {
    // Only columns 10 and 11 lean, by 68 and 38 pixels.
    return column == 10 ? 68 : column == 11 ? 38 : 0;
}

// The basket sits at (49, 17) of every section picture; the ladder runs down to its foot.
std::vector<Canvas> DrawLadderSection(int k, int column, int frames) {
    // The column is the facing passed in by DrawVehiclePicture. Column 3 uses a fixed 22-pixel
    // rise instead of LadderRise. With k=1 and column 10, the foot is at (117, 135) and the canvas
    // is 133×143.
    const int footX = 49 + LadderLean(column);
    const int footY = 17 + (column == 3 ? 22 : LadderRise(k));
    std::vector<Canvas> out;
    for (int f = 0; f < frames; ++f) {
        Canvas c(std::max(footX, 49) + 16, footY + 8);
        DrawLadderRails(c, footX, footY, 49, 17 + 4);
        // The rails stay fixed at the top while the basket moves 4 pixels lower each frame.
        DrawBasket(c, 49, 17 + 4 * f);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Canvas> DrawLadderPiece(int k) {
    // One straight, upright ladder piece, 16 wide, growing by 6 pixels per k.
    Canvas c(16, 24 + 6 * k);
    DrawLadderRails(c, 8, c.height() - 2, 8, 1);
    return {std::move(c)};
}

// The basket climbing the ladder from the vehicle's roof.
std::vector<Canvas> DrawLadderStep(int frames) {
    std::vector<Canvas> out;
    for (int f = 0; f < frames; ++f) {
        Canvas c(110, 64);
        DrawLadderRails(c, 12, 56, 100, 10);
        // t runs from 0 to 1 over the frames, carrying the basket from (16, 50) to (96, 10) along
        // the rails. A single frame stays at t=0.
        const double t = static_cast<double>(f) / std::max(frames - 1, 1);
        DrawBasket(c, static_cast<int>(16 + 80 * t), static_cast<int>(50 - 40 * t));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

bool VehiclePictureWanted(int type, const SpriteEntryRow& entry, int facing) {
    // No picture for an entry with an empty stem or for facings it does not list. F111 is drawn
    // only in facing 3, and the shark's bite is skipped in its optional facings.
    if (entry.stem.empty() || !HasFacing(entry.facings, facing)) return false;
    if (type == kTypF111) return facing == 3;
    if (type == kTypHAI && entry.stem == "friss") return !HasFacing(entry.optionalFacings, facing);
    return true;
}

std::vector<Canvas> DrawVehiclePicture(int type, const SpriteEntryRow& e, int facing) {
    // Ladder stems bypass the models: "step" is the climb, and "ldr" stems carry the piece number
    // as the character after "ldr". An 'm' after the number picks the section with basket instead
    // of a plain piece.
    if (e.stem == "step") return DrawLadderStep(e.frames);
    if (e.stem.starts_with("ldr")) {
        const int k = e.stem[3] - '0';
        return e.stem[4] == 'm' ? DrawLadderSection(k, facing, e.frames) : DrawLadderPiece(k);
    }
    // One model per frame, all rendered with the single layout of this entry and facing, so the
    // frames do not shift against each other.
    std::vector<Model> models;
    for (int f = 0; f < e.frames; ++f)
        models.push_back(
            BuildModel(type, Look{.stem = e.stem, .frame = f, .frames = e.frames}, facing));
    return RenderFrames(models, EntryLayout(type, e, facing));
}

Canvas DrawKanonePicture(const KanoneRow& k, int direction) {
    const SpritePoint a = k.anchor[direction];
    const SpritePoint n = k.nozzle[direction];
    const int tipX = a.x + n.x;
    const int tipY = a.y + n.y;
    // The canvas is just large enough to hold the anchor and the nozzle tip plus 3 pixels. It
    // holds a radius-2 metal pivot, a two-pixel-wide barrel, and a bright tip pixel.
    Canvas c(std::max<int>(a.x, tipX) + 3, std::max<int>(a.y, tipY) + 3);
    c.fillCircle(a.x, a.y, 2, pal::kMetal[3]);
    c.line(a.x, a.y, tipX, tipY, pal::kMetal[6]);
    c.line(a.x + 1, a.y, tipX + 1, tipY, pal::kMetal[5]);
    c.set(tipX, tipY, pal::kMetal[7]);
    return c;
}

std::vector<AffFrame> DrawHeliShadow() {
    // 18 frames of a growing elliptical ground shadow, up to 50×16 radii.
    constexpr int kFrames = 18;
    constexpr double kRx = 50;
    constexpr double kRy = 16;
    std::vector<AffFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        // The scale rises from 0.3 at frame 0 to 1 at frame 16, and frame 17 repeats full size.
        // Frame 0 gives 15×4.8 radii on a 31×10 canvas.
        const double s = 0.3 + 0.7 * std::min(i, 16) / 16.0;
        const double rx = kRx * s;
        const double ry = kRy * s;
        const int w = static_cast<int>(2 * rx) + 1;
        const int h = static_cast<int>(2 * ry) + 1;
        Canvas c(w, h);
        FillEllipse(c, w / 2.0, h / 2.0, rx, ry, pal::kShadow[1]);
        // A darker inner core on every frame but the last.
        if (i < kFrames - 1) FillEllipse(c, w / 2.0, h / 2.0, rx * 0.35, ry * 0.5, pal::kShadow[2]);
        // The offset kR−r centres every smaller ellipse on the full-size one. Frame 0 is offset by
        // (35, 11).
        frames.push_back(AffFrame{static_cast<std::int16_t>(std::lround(kRx - rx)),
                                  static_cast<std::int16_t>(std::lround(kRy - ry)), std::move(c),
                                  0});
    }
    return frames;
}

}  // namespace kv::sampledata
