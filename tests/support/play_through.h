#pragma once
// The steps of a whole game played by clicks and keys, shared by the missions' play-through
// tests: frames checked one by one, a frame kept at each change of screen, the view scrolled to a
// point, units and command slots clicked, staff found at a station.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/campaign.h"
#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/hover.h"
#include "core/mission_state.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/view.h"
#include "mission/command_slots.h"
#include "mission/evaluation.h"
#include "mission/mission_keys.h"
#include "mission/panels/command_tables.h"
#include "mission/scroll_view.h"
#include "mission/view/draw_pictures.h"
#include "missions/mission_checks.h"
#include "movement/befehl.h"
#include "movement/befehl_opcodes.h"
#include "movement/befehl_queue.h"
#include "movement/unit_type.h"
#include "own_memory.h"
#include "persons/person_houses.h"
#include "persons/person_link.h"
#include "persons/person_types.h"
#include "persons/personen.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"
#include "screens/basis.h"
#include "screens/basis_kauf.h"
#include "screens/basis_points.h"
#include "screens/basis_screen.h"
#include "screens/basis_staff_table.h"
#include "screens/karte.h"
#include "screens/mission_jump.h"
#include "support/scripted_player.h"
#include "vehicles/fahrzeug.h"
#include "vehicles/fahrzeug_points.h"
#include "vehicles/fahrzeuge.h"
#include "world/brand_cells.h"
#include "world/house_types.h"
#include "world/houses.h"
#include "world/level_map.h"
#include "world/sonder_obj.h"

namespace kv::test {

// A station person of the type on the storey, idle and not yet assigned; -1 none.
inline std::int16_t StaffToAssign(std::int8_t type, std::int8_t storey) {
    for (std::size_t i = 0; i < Personen.size(); ++i) {
        const Person& p = Personen[i];
        if (p.type == type && p.storey == storey && p.orders == nullptr &&
            !IsPersonAssigned(static_cast<std::uint16_t>(i)))
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

// The command buttons under the view, by slot.
constexpr int kSlotX[3] = {400, 515, 628};
constexpr int kSlotY = 540;

// A station person to seat in a vehicle bought: from the hall, else from the staff room.
struct Crew {
    std::int8_t type;
    bool hall;
};

// Mixed into a test fixture that names its backend.
class PlayThroughSteps {
  protected:
    virtual ~PlayThroughSteps() = default;
    virtual HeadlessBackend& playBackend() = 0;

    static Person& P(std::int16_t i) { return Personen[static_cast<std::size_t>(i)]; }
    static Fahrzeug& F(std::int16_t i) { return Fahrzeuge[static_cast<std::size_t>(i)]; }
    // A bought vehicle come in and at rest: off the campaign map, on the map, its orders done.
    static bool atRest(std::int16_t v) {
        return F(v).KarteWeg == -1 && F(v).orders == nullptr && F(v).x > 0;
    }

    // Keeps a frame at each change of screen, as the new screen first draws itself. The memory the
    // game holds is read there and every 500 frames.
    void keepOnChange(test::ScriptedPlayer& player) {
        if (++framesPlayed % 500 == 0) memory.sample();
        if (pendingShot) {
            pendingShot = false;
            char number[16];
            std::snprintf(number, sizeof number, "-%02d", ++shots);
            EXPECT_TRUE(player.shot(shotPrefix + number));
        }
        if (GameMode == lastMode) return;
        lastMode = GameMode;
        pendingShot = true;
        memory.sample();
    }
    // The most memory the game held over the play, printed at its end.
    void printMemory() {
        memory.sample();
        std::printf("%s\n", memory.report().c_str());
    }
    // A step a caller wants played once in the middle of a mission (the campaign's save and
    // load): run between two steps of the moves, where a wait goes on, at the first such point at
    // or after the tick, the mission running, no input waiting and no button pressed that is
    // still to fire.
    std::function<void(test::ScriptedPlayer&)> midway;
    std::uint32_t midwayTick = 0;
    void atMidway(test::ScriptedPlayer& player) {
        if (!midway || GameMode != 2 || TickCounter < midwayTick || player.pending()) return;
        if (MapButton.pressed != 0 || OptionsButton.pressed != 0 ||
            std::any_of(CommandSlots.begin(), CommandSlots.end(),
                        [](const CommandSlot& s) { return s.pressed != 0; }))
            return;
        const auto step = std::move(midway);
        midway = nullptr;
        step(player);
    }
    // Frames, each checked: no fatal error, no message box. Only the newest frame is held.
    void play(test::ScriptedPlayer& player, int n) {
        for (int i = 0; i < n; ++i) {
            player.frames(1);
            ASSERT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
            ASSERT_TRUE(playBackend().boxes().empty()) << playBackend().boxes().front().text;
            keepOnChange(player);
            playBackend().keepLastFrame();
        }
    }
    bool playUntil(test::ScriptedPlayer& player, const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            atMidway(player);
            play(player, 1);
            if (FatalErrorRaised()) return false;
        }
        return done();
    }
    // The mouse over the middle of a person's picture, found there by a frame; where the middle
    // falls beside its body or between its legs, a little aside or higher up; where a vehicle
    // drawn in front hides all but its feet, lower down.
    void hoverPerson(test::ScriptedPlayer& player, std::int16_t i) {
        tryHoverPerson(player, i);
        ASSERT_EQ(HoverKind, kHoverPerson);
        ASSERT_EQ(HoverIds[0], static_cast<std::uint16_t>(i));
    }
    bool tryHoverPerson(test::ScriptedPlayer& player, std::int16_t i) {
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        if (image == nullptr) return false;
        centreView(player, p.x, p.y);
        const auto hit = [&] {
            return HoverKind == kHoverPerson && HoverIds[0] == static_cast<std::uint16_t>(i);
        };
        for (const int up : {0, 4, 8, -10}) {
            for (const int aside : {0, -3, 3, -6, 6}) {
                // The frames may end the mission and free its persons: the slot is read anew.
                player.mouseWorld(static_cast<float>(P(i).drawX + image->width / 2 + aside),
                                  static_cast<float>(P(i).drawY + image->height / 2 - up));
                play(player, 2);
                if (hit()) break;
            }
            if (hit()) break;
        }
        return hit();
    }
    void clickPerson(test::ScriptedPlayer& player, std::int16_t i) {
        hoverPerson(player, i);
        player.click(MouseX, MouseY);
        play(player, 1);
    }
    // The mouse on a part of the vehicle's picture that no other unit covers: a few points
    // around its position are tried, as a player's eye would pick one.
    void hoverFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        if (!lookForFahrzeug(player, v) && GameMode == 2)
            FAIL() << "vehicle " << v << " not found under the mouse";
    }
    // The mouse on the vehicle, the houses hiding it looked through; false where none shows it.
    bool lookForFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        std::vector<int> covering;
        if (tryHoverFahrzeug(player, v, &covering)) return true;
        // Hidden by the houses in front: each opened down to its ground floor to look through,
        // which lets go of the selection.
        for (const int house : covering) openStorey(player, house, 1);
        return !covering.empty() && tryHoverFahrzeug(player, v);
    }
    // The vehicle chosen afresh where the mouse finds it; false where it does not (yet).
    bool trySelectFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        deselect(player);
        if (!tryHoverFahrzeug(player, v)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return SelectedIndex == static_cast<std::uint16_t>(v);
    }
    // The same; false where none of the points shows it.
    bool tryHoverFahrzeug(test::ScriptedPlayer& player, std::int16_t v,
                          std::vector<int>* covering = nullptr) {
        centreView(player, F(v).x, F(v).y);
        // Tried last, the points further out, where others stand close around it.
        constexpr float kTries[][2] = {{0, -4},   {20, -4},   {-20, -4}, {0, -20}, {0, 12},
                                       {30, -10}, {-30, -10}, {40, 0},   {-40, 0}, {0, -30},
                                       {30, -30}, {-30, -30}, {20, 15},  {-20, 15}};
        for (const auto& d : kTries) {
            // The frames may end the mission and free its vehicles: the slot is read anew.
            if (GameMode != 2) break;
            // One driving on has left the view while it scrolled: it is followed.
            const float dx = F(v).x + d[0] - static_cast<float>(ViewOrigin.x);
            const float dy = F(v).y + d[1] - static_cast<float>(ViewOrigin.y);
            if (dx < 0 || dx >= 640 || dy < 0 || dy >= 480) centreView(player, F(v).x, F(v).y);
            player.mouseWorld(F(v).x + d[0], F(v).y + d[1]);
            play(player, 2);
            if (HoverKind == kHoverFahrzeug && HoverIds[0] == static_cast<std::uint16_t>(v))
                return true;
            noteCoveringHouse(covering, -1);
        }
        return false;
    }
    // The house under the mouse, other than `own`, added to the list once.
    static void noteCoveringHouse(std::vector<int>* covering, int own) {
        const int house = HoverIds[3];
        if (covering != nullptr && HoverKind >= kHoverHouseLower && HoverKind <= kHoverHouseUpper &&
            house != own && std::find(covering->begin(), covering->end(), house) == covering->end())
            covering->push_back(house);
    }
    void clickFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        hoverFahrzeug(player, v);
        player.click(MouseX, MouseY);
        play(player, 1);
    }
    void clickSlot(test::ScriptedPlayer& player, int slot) {
        player.click(kSlotX[slot], kSlotY);
        play(player, 3);
    }
    // Orders are given at speed 1, waits run at speed 3, as a player plays a tight mission.
    void slow(test::ScriptedPlayer& player) {
        player.key('1');
        play(player, 1);
    }
    void fast(test::ScriptedPlayer& player) {
        player.key('3');
        play(player, 1);
    }
    // A wait at speed 3 until done, back at speed 1 after it; whether done came within max frames.
    bool waitUntil(test::ScriptedPlayer& player, const std::function<bool()>& done, int max) {
        fast(player);
        const bool ok = playUntil(player, done, max);
        slow(player);
        return ok;
    }
    // Tab jumps the view from vehicle to vehicle, quicker than scrolling across the map: pressed
    // until a vehicle near the point is in the middle of the view.
    void tabNear(test::ScriptedPlayer& player, float x, float y) {
        mouseOffTheEdge(player);
        const auto inView = [&] {
            const float dx = x - static_cast<float>(ViewOrigin.x);
            const float dy = y - static_cast<float>(ViewOrigin.y);
            return dx > 0 && dx < 630 && dy > 0 && dy < 470;
        };
        for (int i = 0; i <= FahrzeugCount && !inView(); ++i) {
            player.key(VK_TAB);
            play(player, 1);
        }
    }
    // The mouse left at an edge of the view scrolls it on and works against the keys: it is
    // moved into the view first.
    void mouseOffTheEdge(test::ScriptedPlayer& player) {
        if (MouseX != kMouseEdgeLeft && MouseX != kMouseEdgeRight && MouseY != kMouseEdgeTop &&
            MouseY != kMouseEdgeBottom)
            return;
        player.mouse(320, 240);
        play(player, 1);
    }
    // The view scrolled by the arrow keys until the point is well inside it.
    void centreView(test::ScriptedPlayer& player, float x, float y) {
        mouseOffTheEdge(player);
        const auto scroll = [&](WParam key, const std::function<bool()>& far) {
            if (!far()) return;
            player.keyDown(key);
            for (int i = 0; i < 200 && far(); ++i) {
                const ViewPoint before = ViewOrigin;
                play(player, 1);
                if (ViewOrigin.x == before.x && ViewOrigin.y == before.y) break;
            }
            player.keyUp(key);
            play(player, 1);
        };
        scroll(VK_LEFT, [&] { return x - ViewOrigin.x < 150; });
        scroll(VK_RIGHT, [&] { return x - ViewOrigin.x > 500; });
        scroll(VK_UP, [&] { return y - ViewOrigin.y < 110; });
        scroll(VK_DOWN, [&] { return y - ViewOrigin.y > 370; });
        // The view glides on a little after the key is let go.
        for (int i = 0; i < 50; ++i) {
            const ViewPoint before = ViewOrigin;
            play(player, 1);
            if (ViewOrigin.x == before.x && ViewOrigin.y == before.y) break;
        }
    }
    // The mouse on a part of the vehicle no other unit covers; false if none of the tried points
    // shows it (another vehicle may still stand over it at the entry).
    bool findFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        tabNear(player, F(v).x, F(v).y);
        centreView(player, F(v).x, F(v).y);
        constexpr float kTries[][2] = {{0, -4},   {20, -4},   {-20, -4}, {0, -20}, {0, 12},
                                       {30, -10}, {-30, -10}, {40, 0},   {-40, 0}, {0, -30}};
        for (const auto& d : kTries) {
            player.mouseWorld(F(v).x + d[0], F(v).y + d[1]);
            play(player, 2);
            if (HoverKind == kHoverFahrzeug && HoverIds[0] == static_cast<std::uint16_t>(v))
                return true;
        }
        return false;
    }
    // The selection cleared by a right click, so that a click on a unit selects it rather than
    // giving the unit selected before an order towards it.
    void deselect(test::ScriptedPlayer& player) {
        player.rclick(MouseX, MouseY);
        play(player, 1);
    }
    // A person a house or a vehicle in front hides from the pointer: a small box dragged over the
    // middle of its figure picks it, a leader together with the one it leads.
    bool boxSelectPerson(test::ScriptedPlayer& player, std::int16_t i) {
        deselect(player);
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        if (image == nullptr) return false;
        centreView(player, p.x, p.y);
        const int x = p.drawX - ViewOrigin.x + image->width / 2;
        const int y = p.drawY - static_cast<int>(p.height) - ViewOrigin.y + image->height / 2;
        player.drag(x - 4, y - 4, x + 4, y + 4);
        play(player, 1);
        return SelectedIndex == static_cast<std::uint16_t>(i);
    }
    // A vehicle that something drawn in front hides from the pointer (a bridge over a boat): a
    // small box dragged over its middle picks it.
    bool boxSelectFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        deselect(player);
        centreView(player, F(v).x, F(v).y);
        const int x = static_cast<int>(F(v).x) - ViewOrigin.x;
        const int y = static_cast<int>(F(v).y) - ViewOrigin.y - 6;
        player.drag(x - 3, y - 3, x + 3, y + 3);
        play(player, 1);
        return SelectedIndex == static_cast<std::uint16_t>(v);
    }
    // A unit chosen afresh: the selection let go first. Where others stand all round it and no
    // point shows it, a small box over its middle picks it.
    void selectFahrzeug(test::ScriptedPlayer& player, std::int16_t v) {
        deselect(player);
        if (lookForFahrzeug(player, v)) {
            player.click(MouseX, MouseY);
            play(player, 1);
            return;
        }
        // The mission may have ended meanwhile: nothing is left to choose.
        if (GameMode != 2) return;
        ASSERT_TRUE(boxSelectFahrzeug(player, v))
            << "vehicle " << v << " not found under the mouse";
    }
    // Where the houses in front hide the person, they are looked through.
    void selectPerson(test::ScriptedPlayer& player, std::int16_t p) {
        deselect(player);
        if (!tryHoverPerson(player, p)) {
            ASSERT_TRUE(lookThroughHouses(player, p)) << "person " << p << " not under the mouse";
        }
        player.click(MouseX, MouseY);
        play(player, 1);
    }
    // The mouse on a point of the world, a frame for the cursor it shows there, and the click.
    void clickWorldAt(test::ScriptedPlayer& player, float x, float y) {
        centreView(player, x, y);
        player.mouseWorld(x, y);
        play(player, 2);
        player.clickWorld(x, y);
        play(player, 1);
    }
    // The same, with the cursor the selection shows there checked before the click.
    void clickWorldWith(test::ScriptedPlayer& player, float x, float y, std::uint16_t cursor) {
        centreView(player, x, y);
        player.mouseWorld(x, y);
        play(player, 2);
        EXPECT_EQ(CursorId, cursor) << "at " << x << " " << y << ", hover " << int{HoverKind} << " "
                                    << HoverIds[0] << " " << HoverIds[1];
        player.clickWorld(x, y);
        play(player, 1);
    }
    // A vehicle sent to a point of the ground. Over anything that can burn a fire engine's cursor
    // aims its cannon instead, so the point is bare ground or road.
    void driveTo(test::ScriptedPlayer& player, std::int16_t v, float x, float y) {
        clickFahrzeug(player, v);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(v));
        clickWorldWith(player, x, y, kCursorMove);
        ASSERT_NE(F(v).orders, nullptr) << "vehicle " << v << " got no order";
    }
    // A person sent walking to a point of the ground.
    void walkTo(test::ScriptedPlayer& player, std::int16_t p, float x, float y) {
        clickPerson(player, p);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(p));
        clickWorldWith(player, x, y, kCursorMove);
    }
    // The mouse on the middle of a map cell; where the selection shows the water cursor there,
    // the click. Whether it was clicked.
    bool waterOnCell(test::ScriptedPlayer& player, int column, int row) {
        const auto x = static_cast<float>(32 * column - 16 * row + 8);
        const auto y = static_cast<float>(28 * row + 14);
        centreView(player, x, y);
        player.mouseWorld(x, y);
        play(player, 2);
        if (CursorId != kCursorWater) return false;
        player.clickWorld(x, y);
        play(player, 1);
        return true;
    }
    // With a civilian chosen: a click on the house's walls where the cursor offers the rescue;
    // the civilian marks the house at its door, and its residents come out. Whether it was
    // clicked.
    bool markForEvacuation(test::ScriptedPlayer& player, int house) {
        const House* h = PlacedHouse(house);
        if (h == nullptr) return false;
        const HouseTyp& t = HouseTypOf(*h);
        const float ci = h->x + t.extentI / 2.0f;
        const float cj = h->y + t.extentJ / 2.0f;
        const float x0 = 32 * ci - 16 * cj;
        const float y0 = 28 * cj;
        centreView(player, x0, y0);
        for (const float dy : {0.0f, -20.0f, 20.0f, -40.0f, 40.0f, -60.0f}) {
            for (const float dx : {0.0f, -30.0f, 30.0f}) {
                player.mouseWorld(x0 + dx, y0 + dy);
                play(player, 2);
                if (HoverKind >= kHoverHouseLower && HoverKind <= kHoverHouseUpper &&
                    HoverIds[3] == house && CursorId == kCursorRescue) {
                    player.clickWorld(x0 + dx, y0 + dy);
                    play(player, 1);
                    return true;
                }
            }
        }
        return false;
    }
    // A tanker chosen, its cannon on a burning cell of the house's ground floor under the water
    // cursor; false when no cell of it burns or none shows the water cursor.
    bool quenchHouseFrom(test::ScriptedPlayer& player, std::int16_t tanker, int house) {
        House& h = Houses[static_cast<std::size_t>(house)];
        const HouseTyp& t = HouseTypOf(h);
        deselect(player);
        if (!tryHoverFahrzeug(player, tanker)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        for (int j = t.extentJ - 1; j >= 0; --j)
            for (int i = 0; i < t.extentI; ++i) {
                if (h.floors.empty() || brand::At(h.floors[0].brand, i, j).burning == 0) continue;
                if (waterOnCell(player, h.x + i, h.y + j)) return true;
            }
        return false;
    }
    // The middle of a special object's hit box, in the world.
    static std::pair<float, float> ObjectMiddle(std::size_t slot) {
        const SonderObj& o = SonderObjs[slot];
        const SonderObjTyp* typ = SonderObjTypAt(o.type);
        if (typ == nullptr) return {o.x, o.y};
        return {o.x + static_cast<float>((typ->boxX0 + typ->boxX1) / 2),
                o.y + static_cast<float>((typ->boxY0 + typ->boxY1) / 2)};
    }
    // The command slot showing the command; -1 none.
    // The mouse on a point of the object's picture that shows the object itself, tried row by row
    // from its foot up (its ground box may lie under what stands in front of it). An object hanging
    // above the ground is drawn lifted by its height.
    bool hoverObject(ScriptedPlayer& player, std::size_t slot) {
        const SonderObj& o = SonderObjs[slot];
        const SonderObjTyp* typ = nullptr;
        const FrameSet* f = SonderObjFrame(o, &typ);
        if (f == nullptr) return false;
        const float top = o.y - (o.storey > 1 ? 0.0f : static_cast<float>(static_cast<int>(o.z)));
        centreView(player, o.x + static_cast<float>(f->dx + f->width / 2),
                   top + static_cast<float>(f->dy + f->height / 2));
        for (int y = f->dy + f->height - 1; y >= f->dy; y -= 3) {
            for (int x = f->dx + 1; x < f->dx + f->width; x += 3) {
                player.mouseWorld(o.x + static_cast<float>(x), top + static_cast<float>(y));
                play(player, 1);
                if (HoverKind == kHoverSonderObj && HoverIds[0] == slot) {
                    play(player, 1);  // the cursor follows the frame drawn last
                    return true;
                }
            }
        }
        return false;
    }
    static int slotOf(std::uint16_t command) {
        for (int i = 0; i < kCommandSlotCount; ++i)
            if (CommandSlots[static_cast<std::size_t>(i)].command == command) return i;
        return -1;
    }
    void command(test::ScriptedPlayer& player, std::uint16_t command) {
        play(player, 1);
        const int slot = slotOf(command);
        ASSERT_GE(slot, 0) << "command " << command << " not offered";
        clickSlot(player, slot);
    }

    // The won mission's banner clicked away into its evaluation: the time line, from the tick the
    // mission was won, at the row given, and the money line below it.
    void expectEvaluation(test::ScriptedPlayer& player, std::size_t timeRow) {
        const std::uint32_t wonAt = TickCounter;
        // The banner stands a second before a click leaves it.
        play(player, 20);
        player.click(400, 300);
        play(player, 1);
        ASSERT_EQ(GameMode, 18u) << FatalErrorMessage();
        char time[32];
        std::snprintf(time, sizeof time, "Zeit: %02u:%02u", wonAt / 20 / 60, wonAt / 20 % 60);
        EXPECT_EQ(std::string(ResultLines[timeRow].text.data()), time);
        EXPECT_EQ(std::string(ResultLines[timeRow + 1].text.data()),
                  "Geld: " + std::to_string(Money));
        EXPECT_TRUE(playBackend().boxes().empty());
    }

    // From the start picture into mission 1: its video run out, and its campaign map left for
    // play (the briefing opened, Esc).
    void intoMissionOne(test::ScriptedPlayer& player) {
        player.click(400, 300);
        play(player, 1);
        ASSERT_TRUE(playBackend().videoDevice().finishVideo());
        play(player, 1);
        ASSERT_EQ(GameMode, 10u) << FatalErrorMessage();
        player.click(KarteMarker.x, KarteMarker.y);
        player.key(VK_ESCAPE);
        player.mouse(400, 300);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u) << FatalErrorMessage();
    }
    // The mission jump: the word typed over the options button, then a click on the campaign
    // position's box (1..30). Its mission starts from its beginning with its video.
    void jumpToPosition(test::ScriptedPlayer& player, int position) {
        player.mouse(700, 380);
        for (const char c : kMissionJumpWord) player.key(static_cast<WParam>(c));
        play(player, 1);
        ASSERT_EQ(GameMode, 11u);
        ASSERT_TRUE(JumpBoxes.has_value());
        const JumpBox& b = (*JumpBoxes)[static_cast<std::size_t>(position - 1)];
        player.click(b.x + kJumpBoxWidth / 2, b.y + kJumpBoxHeight / 2);
        play(player, 1);
    }
    // The jump to a campaign position whose box reads text, into its mission.
    void jumpToMission(test::ScriptedPlayer& player, int position, std::string_view text,
                       int mission) {
        EXPECT_EQ(JumpEntryText(position - 1), text);
        jumpToPosition(player, position);
        ASSERT_EQ(MissionNummer, mission);
    }
    // The mission's video run out, then its briefing read on the campaign map.
    void videoAndBriefing(test::ScriptedPlayer& player) {
        ASSERT_TRUE(playBackend().videoDevice().finishVideo());
        play(player, 1);
        ASSERT_EQ(GameMode, 10u) << FatalErrorMessage();
        player.click(KarteMarker.x, KarteMarker.y);
        ASSERT_TRUE(playUntil(
            player, [] { return BriefingState == kBriefingComplete; }, 2000));
    }
    // A base's station (base 0 unless named) opened from the campaign map.
    void openStation(test::ScriptedPlayer& player, std::size_t base = 0) {
        player.click(Basen[base].x + 4, Basen[base].y + 4);
        play(player, 1);
        ASSERT_EQ(GameMode, 8u) << FatalErrorMessage();
    }
    // From an open station to another, over the campaign map.
    void toStation(test::ScriptedPlayer& player, std::size_t base) {
        player.key(VK_ESCAPE);
        play(player, 1);
        ASSERT_EQ(GameMode, 10u);
        openStation(player, base);
    }
    // At an open station with a vehicle chosen: a free person of the type on the storey seated.
    void seatStaff(test::ScriptedPlayer& player, std::int8_t type, std::int8_t storey) {
        const std::int16_t who = StaffToAssign(type, storey);
        ASSERT_GE(who, 0) << "no free staff of type " << int{type};
        // A point of the figure itself: a team's picture has gaps between its two bearers.
        const test::ScreenPoint mid = test::PersonMiddle(who);
        test::ScreenPoint at = mid;
        for (const auto& d : {std::pair{0, 0}, {-8, 0}, {8, 0}, {0, -6}, {0, 6}, {-10, -4}}) {
            at = {mid.x + d.first, mid.y + d.second};
            player.mouse(at.x, at.y);
            play(player, 2);
            if (HoverKind == kHoverPerson && HoverIds[0] == static_cast<std::uint16_t>(who)) break;
        }
        ASSERT_EQ(HoverKind, kHoverPerson);
        ASSERT_EQ(HoverIds[0], static_cast<std::uint16_t>(who));
        player.click(at.x, at.y);
        play(player, 1);
        ASSERT_TRUE(IsPersonAssigned(static_cast<std::uint16_t>(who)));
    }
    // From the campaign map: the helicopter base's F203 with its crew from the staff room. It
    // lifts off at START and the map comes back. The helicopter's index, -1 when not bought.
    std::int16_t buyHelicopter(test::ScriptedPlayer& player, const std::vector<std::int8_t>& crew) {
        constexpr std::size_t kHeliBase = 3;
        player.click(Basen[kHeliBase].x + 4, Basen[kHeliBase].y + 4);
        play(player, 2);
        EXPECT_EQ(GameMode, 14u);
        const test::ScreenPoint m = test::PlaceMiddle(0, kHeliBase);
        player.mouse(m.x, m.y);
        play(player, 2);
        player.click(m.x, m.y);
        play(player, 2);
        EXPECT_EQ(BasisScreen.chosenPlace, 0);
        player.click(510, 540);  // PERSONAL
        play(player, 4);
        for (const std::int8_t type : crew) {
            seatStaff(player, type, kStoreyStaffRoom);
            if (::testing::Test::HasFatalFailure()) return -1;
        }
        player.click(400, 540);  // START
        play(player, 4);
        const std::int16_t heli = BasisScreen.vehicle;
        EXPECT_TRUE(playUntil(
            player, [] { return GameMode == 10u; }, 300));
        return heli;
    }
    // A helicopter landing beside a point, where the cursor offers the landing; false when it
    // offers none around the point.
    bool landBeside(test::ScriptedPlayer& player, std::int16_t heli, float x, float y) {
        selectFahrzeug(player, heli);
        centreView(player, x, y);
        for (const auto& [dx, dy] : {std::pair{70.0f, 10.0f},
                                     {-70.0f, 10.0f},
                                     {0.0f, 80.0f},
                                     {70.0f, 80.0f},
                                     {-70.0f, 80.0f},
                                     {0.0f, -80.0f},
                                     {100.0f, 40.0f},
                                     {-100.0f, 40.0f}}) {
            player.mouseWorld(x + dx, y + dy);
            play(player, 2);
            if (CursorId != kCursorLand) continue;
            player.clickWorld(x + dx, y + dy);
            play(player, 1);
            return true;
        }
        return false;
    }
    // A helicopter that has landed beside a casualty flies it home: the crew gets out, the medic
    // treats the casualty until it has the energy for the flight, the stretcher team takes it up,
    // everyone boards again, and the helicopter leaves for its base.
    void flyPatientHome(test::ScriptedPlayer& player, std::int16_t heli, std::int16_t c,
                        std::int32_t energy) {
        constexpr std::int8_t kTeam = 5;  // P06
        ASSERT_TRUE(playUntil(
            player,
            [&] { return F(heli).anim == kHelicopterAnimLanded && F(heli).orders == nullptr; },
            3000))
            << "helicopter " << heli << " at " << F(heli).x << " " << F(heli).y;
        std::vector<std::int16_t> crew;
        for (const std::uint16_t seat : F(heli).seats)
            if (seat != kNoPerson) crew.push_back(static_cast<std::int16_t>(seat));
        const auto team = std::find_if(crew.begin(), crew.end(),
                                       [](std::int16_t p) { return P(p).type == kTeam; });
        const auto medic = std::find_if(
            crew.begin(), crew.end(), [](std::int16_t p) { return P(p).type == kPersonTypMedic; });
        ASSERT_NE(team, crew.end());
        ASSERT_NE(medic, crew.end());
        selectFahrzeug(player, heli);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(playUntil(
            player,
            [&] {
                return std::all_of(crew.begin(), crew.end(),
                                   [](std::int16_t p) { return P(p).offMap == 0; });
            },
            300));
        selectPerson(player, *medic);
        clickPerson(player, c);
        ASSERT_TRUE(playUntil(
            player, [&] { return P(c).treated != 0 && P(c).energy >= energy; }, 3000))
            << "casualty " << c << " energy " << P(c).energy << " treated " << int{P(c).treated}
            << " medic at " << P(*medic).x << " " << P(*medic).y << " order "
            << HeadBefehlOpcode(P(*medic)) << ", casualty at " << P(c).x << " " << P(c).y
            << ", helicopter at " << F(heli).x << " " << F(heli).y;
        selectPerson(player, *team);
        clickPerson(player, c);
        ASSERT_TRUE(playUntil(
            player, [&] { return P(*team).link == c && P(*team).orders == nullptr; }, 1500))
            << "team " << *team << " link " << P(*team).link;
        for (const std::int16_t p : crew) {
            selectPerson(player, p);
            clickFahrzeug(player, heli);
            ASSERT_TRUE(playUntil(
                player, [&] { return P(p).offMap != 0; }, 1500))
                << "person " << p << " not aboard";
        }
        selectFahrzeug(player, heli);
        command(player, kCmdBackToBase);
        ASSERT_NE(F(heli).orders, nullptr) << "energy " << P(c).energy;
    }
    // At the open station: the vehicle at the place chosen, the crew seated one by one, and START.
    void buy(test::ScriptedPlayer& player, std::size_t place, const std::vector<Crew>& crew) {
        ASSERT_EQ(BasisScreen.view, kBasisViewUnten);
        const test::ScreenPoint m =
            test::PlaceMiddle(place, static_cast<std::size_t>(BasisScreen.base));
        player.mouse(m.x, m.y);
        play(player, 2);
        ASSERT_EQ(HoverKind, kHoverFahrzeug) << "place " << place;
        ASSERT_EQ(HoverIds[0], place);
        player.click(m.x, m.y);
        play(player, 1);
        ASSERT_EQ(BasisScreen.chosenPlace, static_cast<std::int16_t>(place));
        for (const Crew& c : crew) {
            const std::int8_t storey = c.hall ? kStoreyHall : kStoreyStaffRoom;
            if (!c.hall && BasisScreen.view != kBasisViewOben) {
                player.click(510, 540);  // PERSONAL
                play(player, 3);
                ASSERT_EQ(BasisScreen.view, kBasisViewOben);
            }
            ASSERT_NO_FATAL_FAILURE(seatStaff(player, c.type, storey));
        }
        player.click(400, 540);  // START
        ASSERT_TRUE(playUntil(
            player,
            [] {
                return BasisScreen.view == kBasisViewUnten && BasisScreen.chosenPlace == -1 &&
                       BasisScreen.vehicle == -1;
            },
            300));
    }
    // From the station back to the campaign map, and through its camera box into the mission.
    void leaveStationForTheMission(test::ScriptedPlayer& player) {
        player.key(VK_ESCAPE);
        play(player, 1);
        enterFromTheMap(player);
    }
    // From the campaign map through its camera box into the mission.
    void enterFromTheMap(test::ScriptedPlayer& player) {
        ASSERT_EQ(GameMode, 10u);
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
    }
    // Nothing bought: from the briefing on the map through its camera box straight into play at
    // speed 3.
    void enterEmptyHanded(test::ScriptedPlayer& player) {
        player.click(kMapCamX + 5, kMapCamY + 5);
        play(player, 1);
        ASSERT_EQ(GameMode, 2u);
        fast(player);
        ASSERT_EQ(GameSpeed, 3);
    }
    // The vehicles bought, in the order bought, each with its crew as seated.
    struct Bought {
        std::int16_t vehicle;
        std::vector<std::int16_t> crew;
    };
    static std::vector<Bought> BoughtVehicles() {
        std::vector<Bought> out;
        for (std::int16_t v = 0; v < static_cast<std::int16_t>(Fahrzeuge.size()); ++v) {
            if (F(v).type < 0 || F(v).controlFlags != kOwnerBought) continue;
            out.push_back({v, {}});
            for (const std::uint16_t seat : F(v).seats)
                if (seat != kNoPerson) out.back().crew.push_back(static_cast<std::int16_t>(seat));
        }
        return out;
    }

    // An ambulance fetching one casualty: it drives to its place, its staff get out, its
    // stretcher team fetches the casualty, team and medic board again, and it goes home as soon
    // as its patient, cared for on board, is strong enough for the drive. A casualty below 0 is
    // not there yet; one that has died is left lying.
    struct CasualtyRun {
        std::int16_t ambulance;
        std::int16_t team;
        std::int16_t medic;
        std::int16_t casualty;
        PixelPos park;
        int step = 0;
        // Aboard, the patient is cared for until it is this strong before the drive home.
        std::int32_t leaveAbove = 0;
    };
    static constexpr int kCasualtyRunHome = 5;
    static constexpr int kCasualtyRunLeft = 6;
    // Each run moves on by a step where it can; false once the mission has ended.
    bool stepCasualtyRuns(ScriptedPlayer& player, std::vector<CasualtyRun>& runs) {
        const auto idle = [](std::int16_t p) { return P(p).offMap == 0 && P(p).orders == nullptr; };
        const auto settled = [&](std::int16_t p) { return P(p).offMap != 0 || idle(p); };
        const auto board = [&](std::int16_t person, std::int16_t ambulance) {
            if (P(person).offMap != 0) return;
            selectPerson(player, person);
            hoverFahrzeug(player, ambulance);
            if (CursorId != kCursorRescue)
                std::printf("tick %u: %d not let into %d, cursor %d\n", TickCounter, person,
                            ambulance, CursorId);
            player.click(MouseX, MouseY);
            play(player, 1);
        };
        for (CasualtyRun& r : runs) {
            if (GameMode != 2) return false;
            switch (r.step) {
                case 0:  // at the entry: off to its place
                    if (!atRest(r.ambulance)) break;
                    // To a point of the ground; sent again while it takes no order.
                    selectFahrzeug(player, r.ambulance);
                    clickWorldWith(player, static_cast<float>(r.park.x),
                                   static_cast<float>(r.park.y), kCursorMove);
                    r.step = F(r.ambulance).orders != nullptr ? 1 : 0;
                    break;
                case 1:  // parked: the staff out, once the way out beside it is free
                    if (!atRest(r.ambulance)) break;
                    selectFahrzeug(player, r.ambulance);
                    play(player, 1);
                    if (slotOf(kCmdStaffOut) < 0) break;
                    clickSlot(player, slotOf(kCmdStaffOut));
                    r.step = F(r.ambulance).orders != nullptr ? 2 : 1;
                    break;
                case 2:  // out: the team to its casualty
                    if (P(r.team).offMap != 0 && atRest(r.ambulance)) {
                        r.step = 1;
                        break;
                    }
                    if (r.casualty < 0) break;
                    if (P(r.casualty).type == -1 || P(r.casualty).energy <= 0) {
                        r.step = kCasualtyRunLeft;
                        break;
                    }
                    if (!idle(r.team) || !settled(r.medic)) break;
                    // The houses in front of the casualty looked through before the team is
                    // chosen.
                    deselect(player);
                    if (!lookThroughHouses(player, r.casualty)) break;
                    selectPerson(player, r.team);
                    // Hidden for the moment (a unit passing in front): looked for again later.
                    if (!tryHoverPerson(player, r.casualty)) break;
                    player.click(MouseX, MouseY);
                    play(player, 1);
                    r.step = P(r.team).orders != nullptr ? 3 : 2;
                    break;
                case 3:  // loaded: both aboard
                    if (P(r.team).orders != nullptr) break;
                    if (P(r.team).link != static_cast<std::uint16_t>(r.casualty)) {
                        r.step = 2;
                        break;
                    }
                    board(r.team, r.ambulance);
                    board(r.medic, r.ambulance);
                    r.step = 4;
                    break;
                case 4:  // aboard: home once the patient may travel
                    if (P(r.team).offMap == 0 || P(r.medic).offMap == 0) {
                        // The one turned away boards again, the other already aboard.
                        if (settled(r.team) && settled(r.medic)) r.step = 3;
                        break;
                    }
                    if (r.leaveAbove > 0 && P(r.casualty).energy < r.leaveAbove) break;
                    selectFahrzeug(player, r.ambulance);
                    play(player, 1);
                    if (slotOf(kCmdBackToBase) < 0) break;
                    command(player, kCmdBackToBase);
                    r.step = F(r.ambulance).orders != nullptr ? kCasualtyRunHome : 4;
                    break;
                case kCasualtyRunHome: {
                    // Its way home barred for good on the way (by others going out the same
                    // road), it stands with its patient aboard: sent home again.
                    const Fahrzeug& a = F(r.ambulance);
                    if (!atRest(r.ambulance) || P(r.casualty).type == -1 ||
                        P(r.team).link != static_cast<std::uint16_t>(r.casualty) ||
                        std::find(a.seats.begin(), a.seats.end(),
                                  static_cast<std::uint16_t>(r.team)) == a.seats.end())
                        break;
                    selectFahrzeug(player, r.ambulance);
                    play(player, 1);
                    if (slotOf(kCmdBackToBase) < 0) break;
                    command(player, kCmdBackToBase);
                    std::printf("ambulance %d sent home again at tick %u\n", r.ambulance,
                                TickCounter);
                    break;
                }
                default:
                    break;
            }
        }
        return GameMode == 2;
    }
    // The idle person sent into the decontamination truck, with whom it carries, once the truck
    // is free and offers itself under the mouse; sent again after the truck turned it away.
    void throughTheTruck(ScriptedPlayer& player, std::int16_t person, std::int16_t decon) {
        if (truckTaken(decon) || P(person).orders != nullptr || P(person).offMap != 0) return;
        slowDown(player);
        selectPerson(player, person);
        hoverFahrzeug(player, decon);
        if (::testing::Test::HasFatalFailure() || CursorId != kCursorRescue) return;
        player.click(MouseX, MouseY);
        play(player, 1);
        if (P(person).orders != nullptr) truckWalker = person;
        std::printf("to the truck at tick %u%s\n", TickCounter, who(person).c_str());
    }
    // The one person on its way into the decontamination truck; the others wait their turn, so
    // that nobody stands on the truck's side point when it comes.
    std::int16_t truckWalker = -1;
    bool truckTaken(std::int16_t decon) const {
        return F(decon).link != kNoLink ||
               (truckWalker >= 0 && P(truckWalker).type != -1 && P(truckWalker).orders != nullptr);
    }
    // Staff the contamination reached on their way, each sent into the truck while it is free.
    void sendStaffThroughTheTruck(ScriptedPlayer& player, const std::vector<Bought>& bought) {
        for (const Bought& b : bought)
            for (const std::int16_t c : b.crew) {
                if (winning() || GameMode != 2 || P(c).contamination == 0 || P(c).link != kNoLink)
                    continue;
                throughTheTruck(player, c, deconTruck);
            }
    }
    static bool allHome(const std::vector<CasualtyRun>& runs) {
        return std::all_of(runs.begin(), runs.end(),
                           [](const CasualtyRun& r) { return r.step >= kCasualtyRunHome; });
    }
    // Where each run stands, for a stuck play's report.
    static void printCasualtyRuns(const std::vector<CasualtyRun>& runs) {
        for (const CasualtyRun& r : runs)
            std::printf(
                "ambulance %d step %d at %.0f %.0f order %d; team %d at %.0f %.0f order %d link %d;"
                " casualty %d energy %d\n",
                r.ambulance, r.step, static_cast<double>(F(r.ambulance).x),
                static_cast<double>(F(r.ambulance).y),
                F(r.ambulance).orders != nullptr ? F(r.ambulance).orders->opcode : -1, r.team,
                static_cast<double>(P(r.team).x), static_cast<double>(P(r.team).y),
                P(r.team).orders != nullptr ? P(r.team).orders->opcode : -1, P(r.team).link,
                r.casualty, r.casualty >= 0 ? P(r.casualty).energy : 0);
    }

    // Pointing is done at speed 1, waiting at speed 3.
    void slowDown(ScriptedPlayer& player) {
        if (GameSpeed == 1) return;
        slow(player);
    }

    // A point near (x, y), tried upward from below, where the cursor over the house is the one
    // wanted; false when there is none.
    bool hoverHouseCursor(ScriptedPlayer& player, float x, float y, std::uint16_t cursor,
                          int house) {
        for (float dy = 40; dy > -120; dy -= 4) {
            for (const float dx : {0.0f, -8.0f, 8.0f, -16.0f, 16.0f, -24.0f, 24.0f}) {
                player.mouseWorld(x + dx, y + dy);
                play(player, 1);
                if (CursorId == cursor && HoverIds[3] == static_cast<std::uint16_t>(house))
                    return true;
            }
        }
        return false;
    }
    // The fire fighter sent into the house by its door.
    void toTheDoor(ScriptedPlayer& player, std::int16_t who, int house) {
        const std::optional<PixelPos> door = HouseDoorSpot(house);
        ASSERT_TRUE(door.has_value());
        selectPerson(player, who);
        centreView(player, static_cast<float>(door->x), static_cast<float>(door->y));
        ASSERT_TRUE(hoverHouseCursor(player, static_cast<float>(door->x),
                                     static_cast<float>(door->y), kCursorRescue, house));
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_NE(P(who).orders, nullptr) << "person " << who << " not sent to house " << house;
    }
    static bool inside(std::int16_t who, int house) {
        return P(who).house == static_cast<std::uint16_t>(house) && P(who).orders == nullptr;
    }
    // The selected fire fighter goes in by the house's door and waits inside on the ground floor.
    void inByTheDoor(ScriptedPlayer& player, std::int16_t who, int house) {
        toTheDoor(player, who, house);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(playUntil(
            player, [&] { return inside(who, house); }, 1500));
        EXPECT_EQ(P(who).storey, 1);
    }
    // The mouse on any point of a person's picture that shows the person, tried row by row from
    // the head down: inside a house only what its walls leave free. The other houses found over
    // it on the way are listed in `covering`.
    static constexpr int kStoreyLift = 31;
    bool hoverPersonAnywhere(ScriptedPlayer& player, std::int16_t i,
                             std::vector<int>* covering = nullptr) {
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        if (image == nullptr) return false;
        // Upstairs the figure is drawn lifted by the storeys below it.
        const int lift = p.storey > 1 ? kStoreyLift * (p.storey - 1) : 0;
        centreView(player, p.x, p.y - static_cast<float>(lift));
        const auto hit = [&] {
            return HoverKind == kHoverPerson && HoverIds[0] == static_cast<std::uint16_t>(i);
        };
        for (int y = 1; y < image->height; y += 2) {
            for (int x = 1; x < image->width; x += 2) {
                // The frames may end the mission and free its persons: the slot is read anew.
                player.mouseWorld(static_cast<float>(P(i).drawX + x),
                                  static_cast<float>(P(i).drawY + y - lift));
                play(player, 1);
                if (hit()) {
                    play(player, 1);  // the cursor follows the frame drawn last
                    return hit();
                }
                noteCoveringHouse(covering, P(i).house);
            }
        }
        return false;
    }
    static constexpr std::uint16_t kAnyCursor = 0xFFFF;
    // A person in a moving crowd clicked where the mouse finds it: the points of its figure, as
    // offsets from its middle, tried in turn, each after `settle` frames. False when another unit
    // covers it there, it shows another cursor than the one wanted, or it moved away meanwhile.
    bool tryClickPersonAt(test::ScriptedPlayer& player, std::int16_t i,
                          std::initializer_list<std::pair<int, int>> offsets, int settle,
                          std::uint16_t cursor = kAnyCursor) {
        centreView(player, P(i).x, P(i).y);
        for (const auto& d : offsets) {
            // The frames played may have taken the person away or ended the mission.
            if (GameMode != 2 || P(i).type == -1 || P(i).offMap != 0) return false;
            const Person& p = P(i);
            const VffImage* image =
                UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
            if (image == nullptr) return false;
            player.mouseWorld(static_cast<float>(p.drawX + image->width / 2 + d.first),
                              static_cast<float>(p.drawY + image->height / 2 + d.second));
            play(player, settle);
            if (HoverKind != kHoverPerson || HoverIds[0] != static_cast<std::uint16_t>(i) ||
                (cursor != kAnyCursor && CursorId != cursor))
                continue;
            player.click(MouseX, MouseY);
            play(player, 1);
            return true;
        }
        return false;
    }
    // The house cut open at a storey (1 the ground floor), nothing selected, so that those on it
    // show. The mouse goes over the house's side wall, between the storey's floor and its ceiling;
    // where a lower storey is shown, the whole house is shown first, as only the storeys shown
    // can be opened. The top storey never opens this way: it shows only while someone who went up
    // the stairs keeps it shown. Whether it is shown.
    bool openStorey(ScriptedPlayer& player, int house, int storey,
                    std::vector<int>* inFront = nullptr) {
        const House* h = PlacedHouse(static_cast<std::uint16_t>(house));
        if (h == nullptr || storey < 1 || static_cast<std::size_t>(storey) > h->floors.size())
            return false;
        if (h->interiorView != 0 && h->shownStorey == storey) return true;
        deselect(player);
        // Over the side wall of the storey given (1..), until the cursor is the one wanted.
        const auto overWall = [&](int onStorey, std::uint16_t cursor) {
            const auto& c = h->floors[static_cast<std::size_t>(onStorey - 1)].corners;
            const float frontX = static_cast<float>(c[4]);
            const float frontY = static_cast<float>(c[5]);
            const float rearX = static_cast<float>(c[10]);
            const float rearY = static_cast<float>(c[11]);
            centreView(player, (frontX + rearX) / 2, (frontY + rearY) / 2);
            for (const float along : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                for (const float up : {12.0f, 6.0f, 20.0f, 26.0f}) {
                    player.mouseWorld(frontX + along * (rearX - frontX),
                                      frontY + along * (rearY - frontY) - up);
                    play(player, 1);
                    if (CursorId == cursor && HoverIds[3] == house) return true;
                    noteCoveringHouse(inFront, house);
                }
            }
            return false;
        };
        if (h->interiorView != 0 && h->shownStorey < storey) {
            if (!overWall(h->shownStorey, kCursorWholeHouse)) return false;
            player.click(MouseX, MouseY);
            play(player, 1);
        }
        if (!overWall(storey, static_cast<std::uint16_t>(kCursorOpenStorey + storey - 1)))
            return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return h->interiorView != 0 && h->shownStorey == storey;
    }
    void openGroundFloor(ScriptedPlayer& player, int house) {
        if (!openStorey(player, house, 1)) FAIL() << "house " << house << " offers no opening";
    }
    // A person drawn lifted above its ground point (behind a house front at its storey, or
    // standing in a basket): the mouse is moved over its picture where it shows until it finds
    // the person, and clicks.
    void clickLiftedPerson(ScriptedPlayer& player, std::int16_t i, int lift) {
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        ASSERT_NE(image, nullptr);
        centreView(player, p.x, p.y - static_cast<float>(lift));
        for (int y = p.drawY - lift; y < p.drawY - lift + image->height; y += 2)
            for (int x = p.drawX; x < p.drawX + image->width; x += 2) {
                player.mouseWorld(static_cast<float>(x), static_cast<float>(y));
                play(player, 1);
                if (HoverKind != kHoverPerson || HoverIds[0] != static_cast<std::uint16_t>(i))
                    continue;
                player.click(MouseX, MouseY);
                play(player, 1);
                return;
            }
        FAIL() << "person " << i << " nowhere under the mouse";
    }
    // The mouse on a person wherever it shows; where the houses in front hide it, each of them
    // is opened down to its ground floor to look through, which leaves nothing chosen. A house
    // whose wall another house hides has that one opened first, and is itself cut open as low
    // as its wall then shows.
    bool lookThroughHouses(ScriptedPlayer& player, std::int16_t i) {
        std::vector<int> covering;
        if (hoverPersonAnywhere(player, i, &covering)) return true;
        if (covering.empty()) return false;
        for (const int house : covering) {
            std::vector<int> inFront;
            if (openStorey(player, house, 1, &inFront)) continue;
            for (const int front : inFront) openStorey(player, front, 1);
            if (openStorey(player, house, 1)) continue;
            // Its ground floor's wall still hidden: it is cut open as low as its wall shows.
            const House* h = PlacedHouse(static_cast<std::uint16_t>(house));
            for (int storey = 2; h != nullptr && storey < static_cast<int>(h->floors.size());
                 ++storey)
                if (openStorey(player, house, storey)) break;
        }
        return hoverPersonAnywhere(player, i);
    }
    // A person chosen afresh wherever it stands, inside a house on its storey too.
    void choosePerson(ScriptedPlayer& player, std::int16_t i) {
        if (P(i).storey > 0) openStorey(player, P(i).house, P(i).storey);
        deselect(player);
        ASSERT_TRUE(lookThroughHouses(player, i)) << "person " << i << " not under the mouse";
        player.click(MouseX, MouseY);
        play(player, 1);
        ASSERT_EQ(SelectedIndex, static_cast<std::uint16_t>(i));
    }
    // The person inside sent by the stairs to another storey (1 the ground floor), which the house
    // then shows: chosen, the mouse over the house's stair cell at the height that offers that
    // storey, and the click. Whether it set off.
    bool toStorey(ScriptedPlayer& player, std::int16_t who, int house, int storey) {
        const House* h = PlacedHouse(static_cast<std::uint16_t>(house));
        if (h == nullptr) return false;
        const HouseTyp& t = HouseTypOf(*h);
        choosePerson(player, who);
        if (::testing::Test::HasFatalFailure()) return false;
        const int column = h->x + t.entranceI;
        const int row = h->y + t.entranceJ;
        const auto cursor = static_cast<std::uint16_t>(kCursorChangeStorey + storey - 1);
        if (!hoverHouseCursor(player, static_cast<float>(32 * column - 16 * row + 8),
                              static_cast<float>(28 * row + 14), cursor, house))
            return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return P(who).orders != nullptr;
    }

    // A fire fighter carrying a casualty out of a house: in by the door, the casualty taken up
    // where it lies inside, out again and laid down on the ground at the spot given, moved on a
    // little where there is no room or no way to it.
    struct CarryOut {
        std::int16_t carrier;
        std::int16_t casualty;
        int house;
        PixelPos layDown;
        int step = 0;
    };
    static constexpr int kCarriedOut = 5;
    // The carry moves on by a step where it can.
    void stepCarryOut(ScriptedPlayer& player, CarryOut& f) {
        const std::int16_t carrier = f.carrier;
        const std::int16_t c = f.casualty;
        const auto layDownAt = [&] {
            clickWorldAt(player, static_cast<float>(f.layDown.x), static_cast<float>(f.layDown.y));
        };
        switch (f.step) {
            case 0:
                if (P(carrier).offMap != 0 || P(carrier).orders != nullptr) return;
                slowDown(player);
                toTheDoor(player, carrier, f.house);
                f.step = 1;
                return;
            case 1:
                if (!inside(carrier, f.house)) {
                    // Stopped short of the door by others passing in and out: back to where the
                    // casualty will lie, and from there to the door again.
                    if (P(carrier).orders == nullptr &&
                        P(carrier).house != static_cast<std::uint16_t>(f.house)) {
                        slowDown(player);
                        walkTo(player, carrier, static_cast<float>(f.layDown.x),
                               static_cast<float>(f.layDown.y));
                        f.step = 0;
                    }
                    return;
                }
                // The casualty on another storey: up the stairs to it first, where it shows.
                if (P(c).house == static_cast<std::uint16_t>(f.house) &&
                    P(c).storey != P(carrier).storey) {
                    slowDown(player);
                    if (!toStorey(player, carrier, f.house, P(c).storey))
                        std::printf("tick %u: %d not sent to storey %d\n", TickCounter, carrier,
                                    P(c).storey);
                    return;
                }
                slowDown(player);
                choosePerson(player, carrier);
                if (::testing::Test::HasFatalFailure()) return;
                // Hidden behind someone passing: pointed at once it shows again.
                if (!hoverPersonAnywhere(player, c)) return;
                EXPECT_TRUE(player.shot(shotPrefix + "-carry-" + std::to_string(c)));
                player.click(MouseX, MouseY);
                play(player, 1);
                f.step = 2;
                return;
            case 2:
                if (P(carrier).orders != nullptr) return;
                if (P(carrier).link != static_cast<std::uint16_t>(c)) {
                    f.step = 1;
                    return;
                }
                choosePerson(player, carrier);
                if (::testing::Test::HasFatalFailure()) return;
                layDownAt();
                f.step = 3;
                return;
            case 3:
                if (P(carrier).orders != nullptr) return;
                if (P(carrier).house != 0xFFFF) {
                    // Stopped inside, the way to that spot refused: a spot a little further on.
                    f.layDown.y += 30;
                    choosePerson(player, carrier);
                    if (::testing::Test::HasFatalFailure()) return;
                    layDownAt();
                    return;
                }
                selectPerson(player, carrier);
                command(player, kCmdPutDown);
                f.step = 4;
                return;
            case 4:
                if (P(carrier).orders != nullptr) return;
                if (P(c).offMap == 0) {
                    f.step = kCarriedOut;
                    return;
                }
                // No room to lay it down here: a few steps on.
                f.layDown.y += 30;
                selectPerson(player, carrier);
                layDownAt();
                f.step = 3;
                return;
            default:
                return;
        }
    }

    // A vehicle as a stuck play reports it.
    static std::string where(std::int16_t v) {
        char s[96];
        std::snprintf(s, sizeof s, " [vehicle %d type %d at %.1f %.1f order %d anim %d]", v,
                      F(v).type, static_cast<double>(F(v).x), static_cast<double>(F(v).y),
                      HeadBefehlOpcode(F(v)), F(v).anim);
        return s;
    }
    // A person as a stuck play reports it.
    static std::string who(std::int16_t i) {
        const Person& p = P(i);
        char s[176];
        std::snprintf(s, sizeof s,
                      " [person %d type %d at %.1f %.1f storey %d house %d order %d link %d "
                      "energy %d contamination %d tick %u]",
                      i, p.type, static_cast<double>(p.x), static_cast<double>(p.y), p.storey,
                      static_cast<int>(static_cast<std::int16_t>(p.house)),
                      p.orders == nullptr ? -1 : p.orders->opcode, p.link, p.energy,
                      p.contamination, TickCounter);
        return s;
    }
    // Staff out of a vehicle at rest, standing on the map.
    void staffOut(ScriptedPlayer& player, std::int16_t v, const std::vector<std::int16_t>& crew) {
        ASSERT_TRUE(waitUntil(
            player, [&] { return atRest(v); }, 3000))
            << "vehicle " << v << " at " << F(v).x << " " << F(v).y;
        selectFahrzeug(player, v);
        command(player, kCmdStaffOut);
        ASSERT_TRUE(waitUntil(
            player,
            [&] {
                return std::all_of(crew.begin(), crew.end(),
                                   [](std::int16_t c) { return P(c).offMap == 0; });
            },
            300))
            << where(v) << who(crew.front());
    }
    static bool holds(std::int16_t who, std::int16_t on) {
        return P(who).link == static_cast<std::uint16_t>(on) && P(who).orders == nullptr;
    }
    // The casualty lying nearest the point; -1 none left.
    static std::int16_t casualtyNear(float x, float y) {
        std::int16_t best = -1;
        float bestD = 1e9F;
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            if (p.type == -1 || p.casualty == 0) continue;
            const float d = std::abs(p.x - x) + std::abs(p.y - y);
            if (d < bestD) {
                bestD = d;
                best = static_cast<std::int16_t>(i);
            }
        }
        return best;
    }

    // Carriers, each taking up a contaminated casualty and carrying it through the
    // decontamination truck; a carrier with its clean load waits at its spot aside, out of the
    // truck's side point for the others.
    template <std::size_t N>
    void carryThroughTheTruck(ScriptedPlayer& player, std::int16_t decon,
                              const std::vector<std::int16_t>& carriers,
                              const std::array<std::int16_t, N>& casualties,
                              const std::array<PixelPos, N>& aside) {
        ASSERT_GE(carriers.size(), N);
        for (std::size_t k = 0; k < N; ++k) {
            selectPerson(player, carriers[k]);
            clickPerson(player, casualties[k]);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        // Each carrier with its load through the truck, sent again while the truck is busy with
        // the other.
        const auto clean = [&](std::size_t k) {
            const std::int16_t c = carriers[k];
            return P(c).orders == nullptr && P(c).offMap == 0 &&
                   P(casualties[k]).contamination == 0;
        };
        const auto allClean = [&] {
            for (std::size_t k = 0; k < N; ++k)
                if (!clean(k)) return false;
            return true;
        };
        for (int tries = 0; tries < 8 && !allClean() && GameMode == 2; ++tries) {
            for (std::size_t k = 0; k < N; ++k) {
                const std::int16_t c = carriers[k];
                ASSERT_TRUE(waitUntil(
                    player, [&] { return holds(c, casualties[k]) || GameMode != 2; }, 1500))
                    << who(c) << who(casualties[k]);
                if (P(casualties[k]).contamination == 0) {
                    // Out of the truck's side point, for the other carriers.
                    const PixelPos to = aside[k];
                    if (std::abs(P(c).x - static_cast<float>(to.x)) +
                            std::abs(P(c).y - static_cast<float>(to.y)) >
                        8)
                        walkTo(player, c, static_cast<float>(to.x), static_cast<float>(to.y));
                    continue;
                }
                selectPerson(player, c);
                hoverFahrzeug(player, decon);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                if (CursorId != kCursorRescue) continue;
                player.click(MouseX, MouseY);
                play(player, 1);
                std::printf("carrier to the truck at tick %u%s\n", TickCounter, who(c).c_str());
            }
            waitUntil(
                player,
                [&] {
                    return GameMode != 2 ||
                           std::all_of(carriers.begin(), carriers.begin() + N,
                                       [](std::int16_t c) { return P(c).orders == nullptr; });
                },
                1500);
        }
        ASSERT_TRUE(allClean()) << who(carriers[0]) << who(casualties[0]) << who(carriers[1])
                                << who(casualties[1]);
    }
    // The carriers lay their clean casualties down where they wait; each joins those laid out.
    void putDownLoads(ScriptedPlayer& player, const std::vector<std::int16_t>& carriers) {
        for (const std::int16_t c : carriers) {
            const std::int16_t load = static_cast<std::int16_t>(P(c).link);
            selectPerson(player, c);
            command(player, kCmdPutDown);
            ASSERT_TRUE(waitUntil(
                player,
                [&] { return (P(load).offMap == 0 && P(c).orders == nullptr) || GameMode != 2; },
                400))
                << who(c) << who(load);
            casualtiesOut.push_back(load);
        }
    }
    std::vector<std::int16_t> casualtiesOut;
    // What the moves keep of a mission (the casualties laid out, who walks to the truck, where
    // leads wait and the clean let go) names the persons of that mission only: a mission's moves
    // begin without it, however many missions the same player played before.
    void forgetEarlierMissions() {
        casualtiesOut.clear();
        truckWalker = -1;
        truckWaits.clear();
        deconTruck = -1;
        gatherings.clear();
        gathered = 0;
        holdLast = false;
    }

    // The mouse over the person's picture where it shows; false where none of the tried points
    // finds it (a house front may hide it).
    bool overPerson(ScriptedPlayer& player, std::int16_t i) {
        const Person& p = P(i);
        const VffImage* image =
            UnitFrameImage(PersonAnimSlot(p.type, p.direction, p.anim), p.frame);
        if (image == nullptr) return false;
        centreView(player, p.x, p.y);
        for (const int up : {0, 4, 8, -10})
            for (const int aside : {0, -3, 3, -6, 6}) {
                player.mouseWorld(static_cast<float>(p.drawX + image->width / 2 + aside),
                                  static_cast<float>(p.drawY + image->height / 2 - up));
                play(player, 2);
                if (HoverKind == kHoverPerson && HoverIds[0] == static_cast<std::uint16_t>(i))
                    return true;
            }
        return false;
    }

    // A suit taking a contaminated onlooker along into the decontamination truck: the onlooker
    // taken, led to the truck once it is free, and out again clean.
    struct LeadRun {
        std::int16_t suit;
        std::int16_t led = -1;
        int step = 0;
        // Where the led person stepped out of the truck clean: the truck's side point.
        float cleanX = 0.0F;
        float cleanY = 0.0F;
        // The turn at the truck, drawn once the onlooker is taken along; 0 none yet.
        std::uint32_t turn = 0;
    };
    std::uint32_t leadTurns = 0;
    // A clean person let go closer than this to the truck's side point walks back into the
    // contamination there and stands in the way of the next one out.
    static constexpr float kClearOfTheTruck = 90.0F;
    static bool nearWhereClean(const LeadRun& l) {
        const Person& p = P(l.led);
        return std::abs(p.x - l.cleanX) < kClearOfTheTruck &&
               std::abs(p.y - l.cleanY) < kClearOfTheTruck;
    }
    static bool waitsForUs(const Person& p) {
        return p.type != -1 && p.casualty == 0 && p.contamination != 0 && p.offMap == 0 &&
               p.present != 0 && p.house == 0xFFFF && (p.controlFlags & kPersonOnlooker) != 0;
    }
    // The contaminated onlooker nearest the truck that no suit has taken yet; -1 none.
    std::int16_t nextToLead(const std::vector<LeadRun>& leads) const {
        if (holdLast && contaminatedOnlookers() <= 1) return -1;
        const Fahrzeug& truck = F(deconTruck);
        std::int16_t best = -1;
        float bestD = 1e9F;
        for (std::size_t i = 0; i < Personen.size(); ++i) {
            const Person& p = Personen[i];
            const auto index = static_cast<std::int16_t>(i);
            if (!waitsForUs(p) || std::any_of(leads.begin(), leads.end(),
                                              [&](const LeadRun& l) { return l.led == index; }))
                continue;
            const float d = std::abs(p.x - truck.x) + std::abs(p.y - truck.y);
            if (d < bestD) {
                bestD = d;
                best = index;
            }
        }
        return best;
    }
    static constexpr int kLeadTaking = 1;
    static constexpr int kLeadToTheTruck = 2;
    static constexpr int kLeadAway = 3;
    static constexpr int kLeadAwayTaking = 4;
    static constexpr int kLeadAwayWalking = 5;
    // Each lead moves on by a step where it can; false once the mission has ended.
    bool stepLeads(ScriptedPlayer& player, std::vector<LeadRun>& leads) {
        // Nothing left to do: the mission is won on its next check, and a click then would go to
        // the banner.
        if (winning()) return GameMode == 2;
        const std::int16_t decon = deconTruck;
        const auto truckBusy = [&] {
            return truckTaken(decon) ||
                   std::any_of(leads.begin(), leads.end(), [](const LeadRun& l) {
                       return l.step == kLeadToTheTruck ||
                              (l.step >= kLeadAway && l.step <= kLeadAwayWalking &&
                               nearWhereClean(l));
                   });
        };
        for (LeadRun& l : leads) {
            if (GameMode != 2) return false;
            const Person& suit = P(l.suit);
            switch (l.step) {
                case 0:
                    if (suit.offMap != 0 || suit.orders != nullptr || suit.link != kNoLink) break;
                    l.led = nextToLead(leads);
                    if (l.led < 0) break;
                    slowDown(player);
                    // Either hidden behind a house or a vehicle: tried again later.
                    if (!trySelect(player, l.suit) || !overPerson(player, l.led)) {
                        l.led = -1;
                        break;
                    }
                    player.click(MouseX, MouseY);
                    play(player, 1);
                    l.step = kLeadTaking;
                    break;
                case kLeadTaking:
                    if (suit.orders != nullptr && suit.orders->opcode != kOpFollowTrail) break;
                    if (suit.link != kLeadsLinkBase + static_cast<std::uint16_t>(l.led)) {
                        l.step = 0;  // stepped away before it was reached: taken again
                        l.led = -1;
                        l.turn = 0;
                        break;
                    }
                    // The truck goes to the lead that has waited longest, or the first suits
                    // would take it every time it comes free.
                    if (l.turn == 0) l.turn = ++leadTurns;
                    if (truckBusy() || (holdLast && contaminatedOnlookers() <= 1) ||
                        std::any_of(leads.begin(), leads.end(), [&](const LeadRun& o) {
                            return o.step == kLeadTaking && o.turn != 0 && o.turn < l.turn;
                        })) {
                        waitNearTheTruck(player, l, static_cast<std::size_t>(&l - leads.data()));
                        break;
                    }
                    slowDown(player);
                    if (!trySelect(player, l.suit)) break;
                    hoverFahrzeug(player, decon);
                    if (CursorId != kCursorRescue) break;
                    player.click(MouseX, MouseY);
                    play(player, 1);
                    if (P(l.led).orders != nullptr) {
                        l.step = kLeadToTheTruck;
                        truckWalker = l.led;
                    }
                    break;
                case kLeadToTheTruck: {
                    const Person& led = P(l.led);
                    if (led.present == 0 || led.orders != nullptr) break;
                    if (led.type == -1) {
                        l.step = 0;
                        l.led = -1;
                        l.turn = 0;
                    } else if (led.contamination == 0) {
                        std::printf("onlooker %d clean at tick %u\n", l.led, TickCounter);
                        l.turn = 0;
                        l.cleanX = led.x;
                        l.cleanY = led.y;
                        l.step = kLeadAway;
                    } else {
                        l.step = kLeadTaking;  // turned away at the truck: led there again
                    }
                    break;
                }
                case kLeadAway:  // the clean onlooker taken along again, out of the others' way
                    if (suit.orders != nullptr && suit.orders->opcode != kOpFollowTrail) break;
                    slowDown(player);
                    if (!trySelect(player, l.suit) || !overPerson(player, l.led)) break;
                    player.click(MouseX, MouseY);
                    play(player, 1);
                    l.step = kLeadAwayTaking;
                    break;
                case kLeadAwayTaking: {
                    if (suit.orders != nullptr && suit.orders->opcode != kOpFollowTrail) break;
                    if (suit.link != kLeadsLinkBase + static_cast<std::uint16_t>(l.led)) {
                        l.step = kLeadAway;
                        break;
                    }
                    slowDown(player);
                    if (!trySelect(player, l.suit)) break;
                    const PixelPos to = gatherings[gathered % gatherings.size()];
                    clickWorldAt(player, static_cast<float>(to.x), static_cast<float>(to.y));
                    ++gathered;
                    l.step = kLeadAwayWalking;
                    break;
                }
                case kLeadAwayWalking:
                    if (P(l.led).orders != nullptr) break;
                    if (nearWhereClean(l)) {
                        // The walk ended short (the place taken): the next place instead.
                        l.step = kLeadAwayTaking;
                        break;
                    }
                    slowDown(player);
                    if (!trySelect(player, l.suit)) break;
                    command(player, kCmdLetGo);
                    if (P(l.suit).link == kNoLink) {
                        l.step = 0;
                        l.led = -1;
                    }
                    break;
                default:
                    break;
            }
        }
        return GameMode == 2;
    }
    // A lead far from the truck waits its turn at its own spot near it, so that the truck, once
    // free, is not kept waiting through the whole walk there.
    void waitNearTheTruck(ScriptedPlayer& player, const LeadRun& l, std::size_t k) {
        if (truckWaits.empty()) return;
        const PixelPos spot = truckWaits[k % truckWaits.size()];
        const Fahrzeug& truck = F(deconTruck);
        const auto fromTruck = [&](float x, float y) {
            return std::abs(x - truck.x) + std::abs(y - truck.y);
        };
        // One turned away at the truck stays by its side point and bars the way in to the next:
        // it is led off to its spot all the same.
        const FahrzeugPunkt side = GetFahrzeugSidePoint(deconTruck, l.led);
        const bool inTheWay = std::abs(P(l.led).x - static_cast<float>(side.x)) < kSideClear &&
                              std::abs(P(l.led).y - static_cast<float>(side.y)) < kSideClear;
        if (!inTheWay &&
            fromTruck(P(l.suit).x, P(l.suit).y) <
                fromTruck(static_cast<float>(spot.x), static_cast<float>(spot.y)) + kWaitCloser)
            return;
        slowDown(player);
        if (!trySelect(player, l.suit)) return;
        clickWorldAt(player, static_cast<float>(spot.x), static_cast<float>(spot.y));
    }
    static constexpr float kWaitCloser = 120.0F;
    static constexpr float kSideClear = 30.0F;
    // Where leads wait for the truck, one a suit; none, they wait where they took the onlooker.
    std::vector<PixelPos> truckWaits;
    // The decontamination truck the suits lead to, and where the clean onlookers are let go,
    // away from the truck and from those still contaminated.
    std::int16_t deconTruck = -1;
    std::vector<PixelPos> gatherings;
    std::size_t gathered = 0;
    static bool winning() { return !ContaminationPending() && !RescuePending(); }
    // The person chosen afresh where the mouse finds it; false where it does not.
    bool trySelect(ScriptedPlayer& player, std::int16_t i) {
        deselect(player);
        if (!overPerson(player, i)) return false;
        player.click(MouseX, MouseY);
        play(player, 1);
        return SelectedIndex == static_cast<std::uint16_t>(i);
    }
    static std::ptrdiff_t contaminatedOnlookers() {
        return std::count_if(Personen.begin(), Personen.end(), [](const Person& p) {
            return p.type != -1 && p.contamination != 0 && (p.controlFlags & kPersonOnlooker) != 0;
        });
    }
    // The last contaminated onlooker kept back, where its cleaning would win the mission too soon.
    bool holdLast = false;

    // The kept frames' names begin with it; a test playing more than one game names each.
    std::string shotPrefix = "play";
    std::uint32_t lastMode = 0;
    play::OwnMemoryPeak memory;
    long framesPlayed = 0;
    bool pendingShot = false;
    int shots = 0;
};

}  // namespace kv::test
