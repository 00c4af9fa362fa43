// The helicopter base on mission 1's sample data: the lift-off at two game speeds, the ways out
// before and during it, the crew chosen in the staff room only, the purchase, and the shadow.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/hover.h"
#include "core/message_line.h"
#include "core/mission_points.h"
#include "core/options.h"
#include "movement/befehl.h"
#include "persons/person.h"
#include "persons/personen.h"
#include "screens/basis_screen.h"
#include "screens/basis_staff.h"
#include "vehicles/fahrzeuge.h"
#include "world/sonder_obj.h"

#include "screens/basen_twins_fixture.h"

namespace kv {
namespace {

// TearDown puts GameSpeed back to 1 before the fixture's own teardown, because the lift-off test
// leaves it at 3.
class HeliBasis : public test::TwinBaseTest {
  protected:
    void TearDown() override {
        GameSpeed = 1;
        TwinBaseTest::TearDown();
    }
    // Mission 1 on the map, the helicopter base open in its hall.
    void open(test::ScriptedPlayer& player) {
        openMissionOneMap(player);
        enterBase(test::kHeliBase);
        // GameMode 14 is the value every test here expects while the base screen is open. Leaving
        // the screen returns it to 10.
        ASSERT_EQ(GameMode, 14u) << FatalErrorMessage();
    }
};

// This is the helicopter base's first place. Its y is the pad height the lift-off climbs from, and
// its x and y are where a click chooses it.
const BasisPlace& Place() {
    return Basen[static_cast<std::size_t>(test::kHeliBase)].places[0];
}

std::int32_t HeliPrice() {
    return static_cast<std::int32_t>(FahrzeugTypen[kTypF203].price);
}

// The staff figure of a type, -1 when there is none.
std::int16_t HeliStaffOfType(std::int8_t type) {
    // Only figures in the staff room count, so a hall figure of the same type is passed over. The
    // first match by index wins.
    for (std::size_t i = 0; i < Personen.size(); ++i)
        if (Personen[i].type == type && Personen[i].storey == kStoreyStaffRoom)
            return static_cast<std::int16_t>(i);
    return -1;
}

int StaffCount() {
    // Counts figures with a type of 0 or above on any storey from kStoreyHall through
    // kStoreyStaffRoom. The tests use this count to tell whether the base's staff exist.
    return static_cast<int>(std::count_if(Personen.begin(), Personen.end(), [](const Person& p) {
        return p.type >= 0 && p.storey >= kStoreyHall && p.storey <= kStoreyStaffRoom;
    }));
}

std::string HeliMessage() {
    return MessageLine.data();
}

TEST_F(HeliBasis, TheShadowShrinksTheHelicopterRisesTurnsAndFliesOffAtEitherSpeed) {
    for (const std::uint8_t speed : {std::uint8_t{1}, std::uint8_t{3}}) {
        SCOPED_TRACE(testing::Message() << "speed " << int{speed});
        test::ScriptedPlayer player(backend);
        if (speed == 1) open(player);
        if (speed == 3) {
            enterBase(test::kHeliBase);
            ASSERT_EQ(GameMode, 14u) << FatalErrorMessage();
        }
        GameSpeed = speed;
        // Money is set to exactly the price, so the purchase leaves 0.
        Money = HeliPrice();
        BasisScreen.chosenPlace = 0;
        StartHeliTakeOff();
        ASSERT_EQ(BasisScreen.view, 3);
        const std::int16_t heli = BasisScreen.vehicle;
        const Fahrzeug& v = Fahrzeuge[static_cast<std::size_t>(heli)];
        const SonderObj& shadow = SonderObjs[static_cast<std::size_t>(HeliBasisShadow)];
        ASSERT_EQ(shadow.frame, 17);
        // steps counts lift-off ticks, GameSpeed of them per update. The helicopter climbs 5 per
        // tick for 34 ticks, ending 170 above the pad, then turns from direction 3 to 9 one step
        // per tick. At speed 3, steps 36 gives direction 5 and steps 42 gives 9. The shadow frame
        // is 17 - steps/2, so it is 11 at steps 12 and 0 at steps 34.
        for (int steps = speed; steps <= 42; steps += speed) {
            UpdateHeliBasis();
            const int rising = std::min(steps, 34);
            EXPECT_FLOAT_EQ(v.y, static_cast<float>(Place().y - 5 * rising)) << steps;
            EXPECT_EQ(v.direction, 3 + std::clamp(steps - 34, 0, 6)) << steps;
            if (steps <= 34) {
                EXPECT_EQ(shadow.frame, 17 - steps / 2) << steps;
            } else {
                EXPECT_EQ(HeliBasisShadow, -1) << "gone once the helicopter turns";
            }
        }
        ASSERT_EQ(v.direction, 9);
        const float hotX = static_cast<float>(FahrzeugAnim(v).hotX);
        const float step = FahrzeugTypOf(v).speed * static_cast<float>(speed);
        float lastX = v.x;
        // Updates until the screen leaves mode 14, for at most 400 updates. lastX holds the x from
        // before the update that left.
        for (int calls = 0; GameMode == 14u && calls < 400; ++calls) {
            lastX = v.x;
            UpdateHeliBasis();
        }
        ASSERT_EQ(GameMode, 10u);
        // The exit comes on the update whose step of speed times GameSpeed first brings x to -hotX
        // or below, and lastX still lies above -hotX - step.
        EXPECT_LE(lastX - step, -hotX) << "off the view's left edge";
        EXPECT_GT(lastX, -hotX - step);
        EXPECT_EQ(Money, 0);
        EXPECT_EQ(v.height, 0.0F);
        RemoveFahrzeug(heli, kRemoveDrivenOff);
    }
}

TEST_F(HeliBasis, LeavingBeforeStartBuysNothingAndAnyWayOutOfTheLiftOffBuysAtOnce) {
    test::ScriptedPlayer player(backend);
    open(player);
    const std::int32_t money = Money;
    // The open base has two staff figures. Leaving before StartHeliTakeOff removes them, the
    // shadow and BasisPaths, and takes no money.
    EXPECT_EQ(StaffCount(), 2);
    player.key(VK_ESCAPE);
    player.frames(1);
    EXPECT_EQ(GameMode, 10u);
    EXPECT_EQ(Money, money);
    EXPECT_EQ(StaffCount(), 0);
    EXPECT_EQ(HeliBasisShadow, -1);
    EXPECT_EQ(BasisPaths, nullptr);

    // These are the three inputs that end a running lift-off. Each must buy the helicopter at once
    // and give it KarteWeg 3.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Esc", [] { OnHeliKeyDown(VK_ESCAPE); }},
        {"right button", [] { OnHeliRButtonDown(); }},
        {"left button", [] { OnHeliLButtonDown(300, 300); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        LeaveKarte(1);
        OpenHeliBasis(test::kHeliBase);
        ASSERT_EQ(GameMode, 14u);
        // Money is 10 over the price, so 10 left afterwards shows the price was taken exactly
        // once.
        Money = HeliPrice() + 10;
        BasisScreen.chosenPlace = 0;
        StartHeliTakeOff();
        const std::int16_t heli = BasisScreen.vehicle;
        ASSERT_GE(heli, 0);
        player.frames(3);
        leave();
        EXPECT_EQ(GameMode, 10u);
        EXPECT_EQ(Money, 10);
        EXPECT_EQ(Fahrzeuge[static_cast<std::size_t>(heli)].KarteWeg, 3);
        RemoveFahrzeug(heli, kRemoveDrivenOff);
    }
}

TEST_F(HeliBasis, TheCrewIsChosenInTheStaffRoomOnlyAndTheHelicopterFliesWithItSeated) {
    test::ScriptedPlayer player(backend);
    open(player);
    const std::int32_t money = Money;
    const std::int16_t medic = HeliStaffOfType(4);
    const std::int16_t team = HeliStaffOfType(5);
    ASSERT_GE(medic, 0);
    ASSERT_GE(team, 0);

    // In the hall the staff show their info but take no clicks; there is no call to choose a
    // vehicle first.
    HoverKind = kHoverPerson;
    // The first hover id is the person index that the click acts on.
    HoverIds = {static_cast<std::uint16_t>(team), 0, 0, 0};
    OnHeliLButtonDown(300, 300);
    EXPECT_EQ(BasisScreen.assignedCount, 0);
    EXPECT_EQ(HeliMessage(), "");
    LoadHeliOben();
    OnHeliLButtonDown(300, 300);
    EXPECT_EQ(BasisScreen.assignedCount, 0) << "no helicopter chosen";
    EXPECT_EQ(HeliMessage(), "");
    LoadHeliUnten();

    HoverKind = kHoverFahrzeug;
    HoverIds = {0, 0, 0, 0};
    // Clicking a vehicle hover at the place's own position chooses place 0 and lowers previewMoney
    // by the helicopter's price.
    OnHeliLButtonDown(Place().x, Place().y);
    ASSERT_EQ(BasisScreen.chosenPlace, 0);
    EXPECT_EQ(BasisScreen.previewMoney, money - HeliPrice());

    LoadHeliOben();
    // The staff checks run in the staff room: too little money left for the medic.
    const std::int32_t preview = BasisScreen.previewMoney;
    // With previewMoney one below the medic's price, the click fails with the message and assigns
    // no one. The real preview is restored before the crew is chosen.
    BasisScreen.previewMoney = static_cast<std::int32_t>(PersonTypen[4].price) - 1;
    HoverKind = kHoverPerson;
    HoverIds = {static_cast<std::uint16_t>(medic), 0, 0, 0};
    OnHeliLButtonDown(300, 300);
    EXPECT_EQ(BasisScreen.assignedCount, 0);
    EXPECT_EQ(HeliMessage(), "Zu wenig Geld!");
    BasisScreen.previewMoney = preview;
    for (const std::int16_t person : {medic, team}) {
        HoverKind = kHoverPerson;
        HoverIds = {static_cast<std::uint16_t>(person), 0, 0, 0};
        OnHeliLButtonDown(300, 300);
    }
    ASSERT_EQ(BasisScreen.assignedCount, 2);
    OnHeliLButtonDown(300, 300);  // the team again, walking now: nothing
    EXPECT_EQ(BasisScreen.assignedCount, 2);
    const std::int32_t crew =
        static_cast<std::int32_t>(PersonTypen[4].price + PersonTypen[5].price);
    EXPECT_EQ(BasisScreen.previewMoney, money - HeliPrice() - crew);
    // The standing team walks its path to the pad's gathering point; the medic stands up first.
    const Person& walker = Personen[static_cast<std::size_t>(team)];
    ASSERT_NE(walker.orders, nullptr);
    // Follows the order chain to its end. The last order's a and b floats are the gathering point.
    const Befehl* last = walker.orders;
    while (last->next != nullptr) last = last->next;
    EXPECT_FLOAT_EQ(last->aFloat(), kHeliGatheringPoint.x);
    EXPECT_FLOAT_EQ(last->bFloat(), kHeliGatheringPoint.y);
    // The seated medic gets orders only after some frames, up to 100 here, and two frames later it
    // is still in the staff room.
    ASSERT_TRUE(player.runUntil(
        [&] { return Personen[static_cast<std::size_t>(medic)].orders != nullptr; }, 100));
    player.frames(2);
    EXPECT_EQ(Personen[static_cast<std::size_t>(medic)].storey, kStoreyStaffRoom);

    StartHeliTakeOff();
    const std::int16_t heli = BasisScreen.vehicle;
    ASSERT_GE(heli, 0);
    // Esc right after the start buys at once. Money drops by the helicopter and crew, the vehicle
    // stands at RoadEntry with KarteWeg 3, and its seats hold the medic then the team in the order
    // they were chosen.
    OnHeliKeyDown(VK_ESCAPE);
    ASSERT_EQ(GameMode, 10u);
    const Fahrzeug& v = Fahrzeuge[static_cast<std::size_t>(heli)];
    EXPECT_EQ(Money, money - HeliPrice() - crew);
    EXPECT_EQ(v.KarteWeg, 3);
    EXPECT_FLOAT_EQ(v.x, RoadEntry.x);
    EXPECT_FLOAT_EQ(v.y, RoadEntry.y);
    ASSERT_GE(v.seats.size(), 2u);
    EXPECT_EQ(v.seats[0], medic);
    EXPECT_EQ(v.seats[1], team);
    EXPECT_EQ(Personen[static_cast<std::size_t>(medic)].offMap, 1);
}

TEST_F(HeliBasis, TheShadowStaysOutOfTheWorldAndAShortSetCountsDownFromItsLast) {
    test::ScriptedPlayer player(backend);
    open(player);
    EXPECT_TRUE(FahrzeugTypLoaded(kTypF203)) << "the base loads what it sells";
    // The zero blockMask, visible and fuel are what this test reads as the shadow staying out of
    // the world. Frame 17 is where the lift-off count starts.
    const SonderObj& shadow = SonderObjs[static_cast<std::size_t>(HeliBasisShadow)];
    EXPECT_EQ(shadow.type, kSobjHeliSchatten);
    EXPECT_EQ(shadow.blockMask, 0);
    EXPECT_EQ(shadow.visible, 0);
    EXPECT_EQ(shadow.fuel, 0);
    EXPECT_EQ(shadow.frame, 17);
    CloseHeliBasis();

    // A set of five frames: the lift-off starts at its fifth.
    SonderObjTyp& typ = SonderObjTypen[static_cast<std::size_t>(kSobjHeliSchatten)];
    FrameSet* const loaded = typ.frames;
    // Five frames are copied from the loaded set, plus an empty FrameSet to end it, so the start
    // frame is that set's last index, 4.
    std::vector<FrameSet> shortSet(loaded, loaded + 5);
    shortSet.push_back({});
    typ.frames = shortSet.data();
    LeaveKarte(1);
    OpenHeliBasis(test::kHeliBase);
    const std::int16_t slot = HeliBasisShadow;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(SonderObjs[static_cast<std::size_t>(slot)].frame, 4);
    // Freeing clears HeliBasisShadow, sets the slot's type to -1 and removes the staff. typ.frames
    // is put back before shortSet goes out of scope.
    FreeHeliBasisScreen();
    typ.frames = loaded;
    EXPECT_EQ(HeliBasisShadow, -1);
    EXPECT_EQ(SonderObjs[static_cast<std::size_t>(slot)].type, -1);
    EXPECT_EQ(StaffCount(), 0);
    FreeHeliBasisScreen();  // a second time frees nothing more

    // Without a free object slot the screen does not open, and leaves nothing behind.
    std::vector<std::size_t> taken;
    // Takes every free special-object slot from FixedSonderObjCount on by giving it type 0, and
    // gives each one back afterwards.
    for (std::size_t i = static_cast<std::size_t>(FixedSonderObjCount); i < SonderObjs.size();
         ++i) {
        if (SonderObjs[i].type != -1) continue;
        SonderObjs[i].type = 0;
        taken.push_back(i);
    }
    GameMode = 10;
    OpenHeliBasis(test::kHeliBase);
    EXPECT_EQ(GameMode, 10u);
    EXPECT_EQ(StaffCount(), 0);
    EXPECT_EQ(BasisPaths, nullptr);
    for (const std::size_t i : taken) SonderObjs[i].type = -1;
}

TEST_F(HeliBasis, WithoutAVehicleSlotStartDoesNothingAndWithoutSpeedItStillFliesOff) {
    test::ScriptedPlayer player(backend);
    open(player);
    BasisScreen.chosenPlace = 0;
    std::vector<std::size_t> filled;
    // Fills every free vehicle slot the same way, so StartHeliTakeOff finds none. The view stays 1
    // and no vehicle is taken.
    for (std::size_t i = 0; i < Fahrzeuge.size(); ++i) {
        if (Fahrzeuge[i].type != -1) continue;
        Fahrzeuge[i].type = 0;
        filled.push_back(i);
    }
    StartHeliTakeOff();
    EXPECT_EQ(BasisScreen.view, 1);
    EXPECT_EQ(BasisScreen.vehicle, -1);
    for (const std::size_t i : filled) Fahrzeuge[i].type = -1;

    // With the helicopter type's speed at 0, the lift-off still ends on the map within 800 frames.
    // The speed is restored afterwards.
    const float speed = FahrzeugTypen[kTypF203].speed;
    FahrzeugTypen[kTypF203].speed = 0;
    Money = HeliPrice();
    StartHeliTakeOff();
    ASSERT_EQ(BasisScreen.view, 3);
    EXPECT_TRUE(player.runUntil([] { return GameMode == 10u; }, 800));
    FahrzeugTypen[kTypF203].speed = speed;
}

}  // namespace
}  // namespace kv
