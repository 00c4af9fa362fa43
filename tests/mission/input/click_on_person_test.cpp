// Clicks on a person: the helicopter's pick-up, pursuits, carrying, treating, reviving, loading
// onto the stretcher, and choosing the person. Clicks on special objects: hydrants, the woodpile,
// the pontoon, the tent, the bed and the ring holders.

#include "mission/input/click_on_person.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/message_line.h"
#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/view.h"
#include "media/speech.h"
#include "mission/input/click_things_fixture.h"
#include "movement/befehl_queue.h"
#include "movement/stepping.h"
#include "persons/person_link.h"
#include "persons/personen.h"
#include "vehicles/carry_befehle.h"
#include "vehicles/fahrzeug_typ_table.h"
#include "vehicles/fahrzeuge.h"
#include "world/ponton_punkte.h"
#include "world/sonder_obj.h"

namespace kv {
namespace {

using Strings = std::vector<std::string>;

constexpr std::int8_t kCasualtyTyp = 34;

// Formats an index or coordinate as decimal text, so that expected order strings can carry indices
// that are only known at run time, such as the casualty's slot.
std::string PersonN(int v) {
    return std::to_string(v);
}

class PersonClick : public test::ThingClickTest {
  protected:
    // A casualty lying at (x, y) in the direction; it lies as the mission's casualties do.
    std::int16_t Casualty(int x, int y, int direction) {
        // The person type is loaded before the casualty is created from it. A negative return from
        // CreateVerletzter marks a failed creation, which the EXPECT_GE reports.
        LoadPersonTyp(kCasualtyTyp);
        const std::int16_t c = CreateVerletzter(
            kCasualtyTyp, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0,
            static_cast<std::uint8_t>(direction), 500000, 0, 0, 0);
        EXPECT_GE(c, 0);
        // Makes the casualty clickable. The helicopter test clears it again to show that the
        // pick-up ignores it.
        P(c).targetable = 1;
        return c;
    }
    // The walker stands at (700, 250) by default, 100 px left of the casualties placed at (800,
    // 250). It is selected, so the click under test acts as its order.
    std::int16_t Selected(int type, float x = 700, float y = 250) {
        const std::int16_t p = Walker(type, x, y);
        SelectPerson(p);
        return p;
    }
    // What choosing the casualty by a click leaves: its mode and its scream.
    void ExpectCasualtyChosen(std::int16_t c) {
        // Choosing leaves the casualty mode with the casualty's index as the selection, and marks
        // the casualty itself as selected.
        EXPECT_EQ(SelectionMode, kCasualtySelected);
        EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(c));
        EXPECT_EQ(P(c).selected, 1);
        const int group = PersonTypOf(P(c)).soundGroup;
        // The scream is checked only for a type with a sound group. It is sound 41 + 4 × group, so
        // group 2 expects sound 49.
        if (group >= 0) {
            EXPECT_EQ(Played(), std::vector<int>{41 + 4 * group});
        }
    }
    static bool MessageIs(const char* text) { return std::strcmp(MessageLine.data(), text) == 0; }
};

// --- The helicopter ----------------------------------------------------------------------------

TEST_F(PersonClick, TheHelicopterFetchesACasualtyLandingBesideIt) {
    // The helicopter starts 200 px to the right of the casualty at (800, 250).
    const std::int16_t heli = Bought(kTypF203, 1000, 250);
    const std::int16_t c = Casualty(800, 250, 3);
    // Even one the player cannot choose.
    P(c).targetable = 0;
    SelectFahrzeug(heli);
    ClickPerson(c);
    // The landing orders are shared by both expectations. Only the last of them carries the
    // casualty's index.
    const Strings landing = {"7(1,0,0,0)1", "1(800,250,3,0)1", "78(800,250," + PersonN(c) + ",0)1"};
    Strings flying = {"0(800,250,0,0)0"};
    flying.insert(flying.end(), landing.begin(), landing.end());
    // A flying helicopter gets one order with flag 0 towards (800, 250) ahead of the landing
    // orders.
    EXPECT_EQ(Orders(V(heli)), flying);
    EXPECT_EQ(Played(), Said(FahrzeugTypOf(V(heli)), 3));

    // A landed one takes off first.
    V(heli).link2 = 0;
    // There is no ClearBefehle before this second click, yet the expected list holds none of the
    // first click's orders. The click therefore replaces the helicopter's orders rather than
    // appending to them.
    ClickPerson(c);
    // Being landed adds order 52 in front. The move to (800, 250) then carries flag 1 instead of
    // 0.
    Strings landed = {"52(0,0,0,0)0", "0(800,250,0,0)1"};
    landed.insert(landed.end(), landing.begin(), landing.end());
    EXPECT_EQ(Orders(V(heli)), landed);
}

TEST_F(PersonClick, MissionsSevenAndTwentyThreeFetchNoCasualtyInsideTheirBlock) {
    // 1600 − 480 = 1120, so x 1130 lies 10 px into column 50, and y 845 lies 5 px into row 30.
    const std::int16_t heli = Bought(kTypF203, 1000, 250);
    // Cell (50, 30): row 30 starts at y 840, and its column 50 at x 1600 - 480.
    const std::int16_t inside = Walker(kCasualtyTyp, 1130, 845, 3);
    // The flag is set by hand, so this walker counts as a casualty without being made by
    // CreateVerletzter.
    P(inside).casualty = 1;
    // Mission 1 is the control: there the same click does give the pick-up order 78.
    for (const std::uint8_t mission : {7, 23, 1}) {
        MissionNummer = mission;
        // The orders are cleared on every round, so a null list reflects only this click.
        ClearBefehle(V(heli));
        SelectFahrzeug(heli);
        ClickPerson(inside);
        if (mission == 1) {
            EXPECT_EQ(LastOrder(V(heli)), "78(1130,845," + PersonN(inside) + ",0)1");
        } else {
            // In missions 7 and 23 the click falls through to choosing the casualty.
            EXPECT_EQ(V(heli).orders, nullptr) << int{mission};
            ExpectCasualtyChosen(inside);
        }
    }
}

// --- Civilians go after rivals and take onlookers along ----------------------------------------

TEST_F(PersonClick, ACivilianGoesAfterARivalOnItsStoreyWithTheMessageEvenWhenSilent) {
    const std::int16_t s = Selected(0);
    const std::int16_t rival = Walker(32, 760, 250);
    // The rival carries both the controller bit and the rival bit. It is made targetable so the
    // click reaches it.
    P(rival).controlFlags = kPersonController | kPersonRival;
    P(rival).targetable = 1;
    // The same pursuit runs with unit speech on and off. Only the played phrase may differ between
    // the two rounds.
    for (const std::uint8_t speech : {1, 0}) {
        ClearBefehle(P(s));
        // The message line is cleared each round, so the check below sees only this click's
        // message.
        ClearMessageLine();
        UnitSpeech = speech;
        ClickPerson(rival);
        // The approach with its callback, then the struggle (order 167).
        const Strings orders = Orders(P(s));
        ASSERT_EQ(orders.size(), 2u);
        // Only the prefix of the approach order is compared.
        EXPECT_EQ(orders[0].substr(0, 2), "5[");
        EXPECT_EQ(orders[1], "167(" + PersonN(rival) + ",0,0,0)1");
        EXPECT_TRUE(MessageIs(kPursuitText));
        EXPECT_EQ(MessageLineCountdown, kPursuitFrames);
        EXPECT_EQ(Played(), speech == 1 ? Said(PersonTypOf(P(s)), 10) : std::vector<int>{});
        // The selection stays on the pursuer.
        EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(s));
    }

    // On another storey the rival is chosen instead, and nobody goes after it.
    ClearBefehle(P(s));
    ClearMessageLine();
    // Storey 2 puts the rival on another storey than the pursuer.
    P(rival).storey = 2;
    ClickPerson(rival);
    EXPECT_EQ(P(s).orders, nullptr);
    // The mode is kPersonSelected plus the chosen person's type, here the rival's type 32. The
    // same pattern gives + 1, + 2, + 10 and + 26 in the tests below.
    EXPECT_EQ(SelectionMode, kPersonSelected + 32);
    EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(rival));
    // No pursuit message is shown when the rival is only chosen.
    EXPECT_TRUE(MessageIs(""));
}

TEST_F(PersonClick, CiviliansAndStaffTakeAnOnlookerAlong) {
    for (const int type : {0, 2}) {
        ClearUnits();
        const std::int16_t s = Selected(type);
        const std::int16_t onlooker = Walker(0, 760, 250);
        P(onlooker).controlFlags = kPersonController | kPersonOnlooker;
        ClickPerson(onlooker);
        const Strings orders = Orders(P(s));
        ASSERT_EQ(orders.size(), 2u) << type;
        // Taking an onlooker along is order 161 with flag 0, unlike the rival's order 167 with
        // flag 1.
        EXPECT_EQ(orders[1], "161(" + PersonN(onlooker) + ",0,0,0)0");
        EXPECT_TRUE(MessageIs(kPursuitText));

        // Staff standing in a basket do not.
        if (type == 0) continue;
        ClearBefehle(P(s));
        const std::int16_t ladder = Bought(kTypF106, 900, 400);
        // The ladder's index in basketVehicle puts the staff member in that ladder's basket.
        P(s).basketVehicle = static_cast<std::uint16_t>(ladder);
        ClickPerson(onlooker);
        EXPECT_EQ(P(s).orders, nullptr);
        // Instead of ordering the staff member, the click chooses the onlooker.
        EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(onlooker));
    }
}

// --- Staff, medics and stretcher teams at a casualty -------------------------------------------

TEST_F(PersonClick, StaffKneelAtTheHeadOrTheFeetAsTheCasualtyLies) {
    for (const int direction : {1, 7, 3, 9}) {
        ClearUnits();
        const std::int16_t s = Selected(2);
        const std::int16_t c = Casualty(800, 250, direction);
        const Person& p = P(c);
        // The expected points come from the casualty's current animation frame box, so they follow
        // whatever frame data is loaded.
        const AnimSlot& a = PersonAnimSlot(p.type, p.direction, p.anim);
        ASSERT_NE(a.frames, 0);
        std::string goals;
        // For directions 1 and 7 the staff kneel at x 792 and 808, 8 px either side of 800. They
        // sit 7 px below the box's bottom and 7 px above its top, facing 1 and 7. For directions 3
        // and 9 they kneel at y 253, 7 px outside the box's left and right, facing 3 and 9.
        if (direction == 1 || direction == 7)
            goals = "2[792," + PersonN(p.drawY + a.box[3] + 7) + ",1;808," +
                    PersonN(p.drawY + a.box[1] - 7) + ",7]0";
        else
            goals = "2[" + PersonN(p.drawX + a.box[0] - 7) + ",253,3;" +
                    PersonN(p.drawX + a.box[2] + 7) + ",253,9]0";
        ClickPerson(c);
        // Order 164 names the casualty and its whole-pixel position (800, 250), and a phrase 15 is
        // played.
        EXPECT_EQ(Orders(P(s)), (Strings{goals, "164(" + PersonN(c) + ",800,250,0)1"}))
            << direction;
        EXPECT_EQ(Played(), Said(PersonTypOf(P(s)), 15));
    }
}

TEST_F(PersonClick, WhereNoRowActsTheCasualtyIsChosen) {
    const struct {
        int staff;
        int direction;
        bool linked;
        bool otherStorey;
        bool noSlot;
    } cases[] = {
        {4, 0, false, false, false},  // the medic at a casualty lying in direction 0
        {1, 5, false, false, false},  // staff at one lying in direction 5
        {3, 1, true, false, false},   // staff who lead someone
        {4, 3, false, true, false},   // a casualty on another storey
        {2, 1, false, false, true},   // the casualty's animation missing
        {5, 2, false, false, false},  // the stretcher team at one lying in direction 2
    };
    for (const auto& k : cases) {
        ClearUnits();
        const std::int16_t s = Selected(k.staff);
        // A walker is made in every case but led only when linked. The link of 1000 plus its index
        // is the same encoding the leader test uses.
        const std::int16_t led = Walker(0, 600, 250);
        if (k.linked) P(s).link = static_cast<std::uint16_t>(1000 + led);
        const std::int16_t c = Casualty(800, 250, k.direction);
        if (k.otherStorey) P(s).storey = 1;
        // Animation 60 is the case the table marks as the casualty's animation missing.
        if (k.noSlot) P(c).anim = 60;
        ClickPerson(c);
        EXPECT_EQ(P(s).orders, nullptr) << k.staff << " " << k.direction;
        ExpectCasualtyChosen(c);
    }
}

TEST_F(PersonClick, TheMedicTreatsFromEitherSideAndRevivesOneOnAnObject) {
    const struct {
        int direction;
        std::string goals;
    } cases[] = {
        {1, "2[817.5,250.25,9;783.5,250.25,3]0"},
        {7, "2[817.5,250.25,9;783.5,250.25,3]0"},
        {3, "2[800.5,265.25,1;800.5,235.25,7]0"},
        {9, "2[800.5,265.25,1;800.5,235.25,7]0"},
    };
    for (const auto& k : cases) {
        ClearUnits();
        const std::int16_t medic = Selected(4);
        const std::int16_t c = Casualty(800, 250, k.direction);
        // The fractional position shows how the points are built. For directions 1 and 7 they are
        // 800.5 ± 17 = 817.5 and 783.5 at y 250.25. For 3 and 9 they are 250.25 ± 15 = 265.25 and
        // 235.25 at x 800.5. Order 150 itself carries the whole pixels 800, 250.
        P(c).x = 800.5f;
        P(c).y = 250.25f;
        ClickPerson(c);
        EXPECT_EQ(Orders(P(medic)), (Strings{k.goals, "150(" + PersonN(c) + ",800,250,0)1"}));
        EXPECT_EQ(Played(), Said(PersonTypOf(P(medic)), 15));

        // Lying on an object, or being revived: revived from its right.
        for (const std::uint16_t link : {std::uint16_t{0x2003}, std::uint16_t{0x3000}}) {
            // The orders are not cleared in between, and the lists match exactly. Each click
            // therefore replaces the medic's earlier orders.
            P(c).link = link;
            ClickPerson(c);
            // The medic walks to (817, 252) and faces 9 there. The revive order 202 carries that
            // point, not the casualty's own.
            EXPECT_EQ(Orders(P(medic)), (Strings{"0(817,252,0,0)0", "1(817,252,9,0)1",
                                                 "202(" + PersonN(c) + ",817,252,0)1"}));
        }
    }
}

TEST_F(PersonClick, TheStretcherTeamSetsDownLengthwiseBesideTheCasualty) {
    for (const int direction : {1, 7, 3, 9}) {
        ClearUnits();
        const std::int16_t team = Selected(5);
        const std::int16_t c = Casualty(800, 250, direction);
        // The stretcher points use animation slot 2 of the casualty type in that direction,
        // whatever animation the casualty shows.
        const AnimSlot& b = PersonAnimSlot(kCasualtyTyp, direction, 2);
        ASSERT_NE(b.frames, 0);
        std::string goals;
        // For directions 1 and 7 the team stands 15 px beyond the frame's right and left edges,
        // measured from its hot spot at y 250, facing the casualty's direction. For 3 and 9 it
        // stands 15 px above and below, facing 9 for 3 and 3 for 9.
        if (direction == 1 || direction == 7) {
            const std::string f = PersonN(direction);
            goals = "2[" + PersonN(800 + b.box[2] - b.hotX + 15) + ",250," + f + ";" +
                    PersonN(800 + b.box[0] - b.hotX - 15) + ",250," + f + "]0";
        } else {
            const std::string f = direction == 3 ? "9" : "3";
            goals = "2[800," + PersonN(250 + b.box[1] - b.hotY - 15) + "," + f + ";800," +
                    PersonN(250 + b.box[3] - b.hotY + 15) + "," + f + "]0";
        }
        ClickPerson(c);
        EXPECT_EQ(Orders(P(team)), (Strings{goals, "152(" + PersonN(c) + ",800,250,0)1"}))
            << direction;
        EXPECT_EQ(Played(), Said(PersonTypOf(P(team)), 16));
    }
}

// --- Choosing ----------------------------------------------------------------------------------

TEST_F(PersonClick, ALedPersonBringsItsLeaderAndAPersonNotTargetableIsNoClick) {
    const std::int16_t leader = Walker(1, 700, 250);
    const std::int16_t led = Walker(0, 711, 250);
    // The pair is linked both ways: the leader holds 1000 plus the led index, and the led person
    // holds the leader's index and the led flag.
    P(leader).link = static_cast<std::uint16_t>(1000 + led);
    P(led).link = static_cast<std::uint16_t>(leader);
    P(led).moverFlags |= kMoverLed;
    SelectMode(kNoSelection);
    ClickPerson(led);
    // Clicking the led person chooses its leader, type 1. Both are marked selected, and the leader
    // speaks phrase 9.
    EXPECT_EQ(SelectionMode, kPersonSelected + 1);
    EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(leader));
    EXPECT_EQ(P(leader).selected, 1);
    EXPECT_EQ(P(led).selected, 1);
    EXPECT_EQ(Played(), Said(PersonTypOf(P(leader)), 9));

    const std::int16_t other = Walker(2, 800, 250);
    ClickPerson(other);
    EXPECT_EQ(SelectionMode, kPersonSelected + 2);
    // Choosing another person clears the selected mark of both the leader and the led person.
    EXPECT_EQ(P(leader).selected + P(led).selected, 0);
    EXPECT_EQ(Played(), Said(PersonTypOf(P(other)), 9));

    P(leader).targetable = 0;
    // A click on a person who is not targetable changes nothing: the selection stays on the other
    // person and no sound plays.
    ClickPerson(leader);
    EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(other));
    EXPECT_EQ(Played(), std::vector<int>{});
}

// Answering 1 tells the click handling that the mission's hook has consumed the click.
std::uint8_t ClickOnPersonConsumes() {
    return 1;
}

TEST_F(PersonClick, TheMissionsHookDecidesFirst) {
    const std::int16_t s = Selected(1);
    MissionHookRows[0].ClickOnPerson = ClickOnPersonConsumes;
    ClickPerson(Walker(2, 800, 250));
    // The walker that was clicked is not chosen; the earlier selection remains.
    EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(s));
}

// --- Special objects ---------------------------------------------------------------------------

class SonderObjClick : public PersonClick {
  protected:
    static std::int16_t Object(int type, int x, int y) {
        // Each object takes the first free slot, and the slot index is returned as the object's
        // id.
        const std::int16_t slot = FindFreeSonderObj();
        CreateSonderObj(slot, type, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0,
                        15, 0, 0.0f, 0);
        return slot;
    }
};

TEST_F(SonderObjClick, TheHoseIsConnectedAtAHydrantAndLetGoAtItsOwn) {
    const std::int16_t hydrant = Object(kSobjHydrant, 800, 250);
    const std::int16_t other = Object(kSobjHydrant, 900, 250);
    const std::int16_t s = Selected(10);
    ClickSonderObj(hydrant);
    const Strings walk = Orders(P(s));
    // The fire fighter of type 10 gets three orders. The last one, 174, names the hydrant.
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[2], "174(" + PersonN(hydrant) + ",0,0,0)0");

    // Holding a hose connected there: let go (type 10 again); at another hydrant: let go and
    // walk there.
    ClearBefehle(P(s));
    // The type is loaded before the person switches to it. With link2 pointing at the hydrant, the
    // person holds a hose connected there.
    LoadPersonTyp(11);
    P(s).type = 11;
    P(s).link2 = static_cast<std::uint16_t>(hydrant);
    P(s).selected = 1;
    SelectPerson(s);
    ClickSonderObj(hydrant);
    // Letting go turns the person back into type 10 without orders. The selection mode follows the
    // new type.
    EXPECT_EQ(P(s).type, 10);
    EXPECT_EQ(P(s).orders, nullptr);
    EXPECT_EQ(SelectionMode, kPersonSelected + 10);

    P(s).type = 11;
    P(s).link2 = static_cast<std::uint16_t>(hydrant);
    SelectPerson(s);
    ClickSonderObj(other);
    EXPECT_EQ(P(s).type, 10);
    EXPECT_EQ(LastOrder(P(s)), "174(" + PersonN(other) + ",0,0,0)0");

    // Type 10 at the hydrant it is tied to: nothing.
    ClearBefehle(P(s));
    // After the walk the person is type 10 tied to the other hydrant, so a click there gives
    // nothing.
    P(s).link2 = static_cast<std::uint16_t>(other);
    ClickSonderObj(other);
    EXPECT_EQ(P(s).orders, nullptr);
}

TEST_F(SonderObjClick, TheCraneLiftsTheWoodpileAndAFireFighterPicksItUp) {
    const std::int16_t pile = Object(kSobjHolzstapel, 800, 250);
    const std::int16_t crane = Bought(kTypF110, 1000, 250);
    SelectFahrzeug(crane);
    ClickSonderObj(pile);
    const Strings orders = Orders(V(crane));
    ASSERT_EQ(orders.size(), 2u);
    // The crane's second order, 45, carries the pile's slot and the object type.
    EXPECT_EQ(orders[1], "45(" + PersonN(pile) + "," + PersonN(kSobjHolzstapel) + ",0,0)1");
    // PointsTakenUp gets the runner of order 45 and a lambda that makes the pile visible with
    // block mask 15. The count expected is 4.
    EXPECT_EQ(PointsTakenUp(crane, RunFahrzeugBefehl45,
                            [&] {
                                SonderObjs[static_cast<std::size_t>(pile)].visible = 1;
                                SonderObjs[static_cast<std::size_t>(pile)].blockMask = 15;
                            }),
              4);

    const std::int16_t s = Selected(1);
    ClickSonderObj(pile);
    // A fire fighter gets four approach points around the pile, then order 179 with the pile's
    // position, and speaks phrase 17.
    EXPECT_EQ(Orders(P(s)), (Strings{"2[793,280,1;793,268,3;824,250,7;823,256,9]0",
                                     "179(" + PersonN(pile) + ",800,250,0)1"}));
    EXPECT_EQ(Played(), Said(PersonTypOf(P(s)), 17));
}

TEST_F(SonderObjClick, TentBedAndRingHolders) {
    // One mouse point at world (850, 200) serves every case in the table.
    MouseAtWorld(850, 200);
    const struct {
        std::int16_t type;
        int person;
        Strings orders;
        int phrase;
    } cases[] = {
        {kSobjZelt, 2, {"0(850,223,0,0)0"}, 14},
        {kSobjBett, 26, {"0(844,268,0,0)0", "1(844,268,7,0)1", "201(7,$,0,0)1"}, 16},
        {kSobjRingHalter, 46, {"2[809,275,0;809,245,6]0", "207($,0,0,0)1"}, 15},
        {kSobjRingHalterMitRing, 1, {"2[809,275,0;809,245,6]0", "200($,0,0,0)1"}, 15},
    };
    for (const auto& k : cases) {
        ClearUnits();
        const std::int16_t o = Object(k.type, 800, 250);
        const std::int16_t s = Selected(k.person);
        ClickSonderObj(o);
        Strings want = k.orders;
        // The first '$' in an expected order is replaced by the object's slot index.
        for (std::string& w : want)
            if (const auto at = w.find('$'); at != std::string::npos) w.replace(at, 1, PersonN(o));
        EXPECT_EQ(Orders(P(s)), want) << k.type;
        EXPECT_EQ(Played(), Said(PersonTypOf(P(s)), k.phrase));
        // Freeing the slot leaves no earlier object beside the next case's.
        FreeSonderObjSlot(o);
    }
}

TEST_F(SonderObjClick, WithoutARowNothingChangesNotEvenTheSelection) {
    const std::int16_t bed = Object(kSobjBett, 800, 250);
    // With user 3 the bed is taken, so it offers no row.
    SonderObjs[static_cast<std::size_t>(bed)].user = 3;  // taken
    const std::int16_t blood = Object(kSobjBlutLache, 900, 250);
    const std::int16_t ring = Object(kSobjRingHalterMitRing, 700, 300);
    const std::int16_t s = Selected(26);
    // None of the three objects changes the orders, the mode or the selected index of the type 26
    // person.
    for (const std::int16_t o : {bed, blood, ring}) {
        ClickSonderObj(o);
        EXPECT_EQ(P(s).orders, nullptr) << o;
        EXPECT_EQ(SelectionMode, kPersonSelected + 26);
        EXPECT_EQ(SelectedIndex, static_cast<std::uint16_t>(s));
    }
    // A fire fighter who leads someone takes no ring.
    LoadPersonTyp(1);
    P(s).type = 1;
    P(s).link = static_cast<std::uint16_t>(1000 + Walker(0, 600, 250));
    SelectPerson(s);
    // A ring holder with a ring gives a type 1 person order 200 in the table above. Here the link
    // to a led walker stops it, and no sound plays.
    ClickSonderObj(ring);
    EXPECT_EQ(P(s).orders, nullptr);
    EXPECT_EQ(Played(), std::vector<int>{});
}

}  // namespace
}  // namespace kv
