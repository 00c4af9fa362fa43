/*
 * Click tests run with sound open and every slot filled with tones, so each answer a click gives
 * shows up in the backend's sound log; quiet clears that log between checks.
 */
#include "mission/input/click_fixture.h"

#include <gtest/gtest.h>

#include "core/view.h"
#include "media/sound_slots.h"
#include "media/sound_table.h"
#include "media/speech.h"
#include "mission/input/mission_click.h"
#include "mission/selection.h"
#include "platform/sound.h"
#include "support/sound_log.h"

namespace kv::test {

void ClickTest::SetUp() {
    CursorTest::SetUp();
    ASSERT_TRUE(SoundOpen());
    SoundAvailable = 1;
    FillSoundSlotsWithTones();
    UnitSpeech = 1;
}

void ClickTest::TearDown() {
    ReleaseSounds();
    CursorTest::TearDown();
}

void ClickTest::Drag(int pressX, int pressY, int releaseX, int releaseY) {
    // The press is kept in world coordinates and, less the view origin, in screen coordinates; the
    // release reaches the handler in screen coordinates.
    MouseDownPoint = {pressX, pressY};
    MouseDownScreenPoint = {pressX - ViewOrigin.x, pressY - ViewOrigin.y};
    DragScrolled = 0;
    DragActive = 1;
    HandleMissionClick(0, releaseX - ViewOrigin.x, releaseY - ViewOrigin.y);
}

std::vector<int> ClickTest::played() const {
    return PlayedSoundIds(backend.sound);
}

void ClickTest::quiet() {
    StopAllSounds();
    backend.sound.clearCalls();
}

int ClickTest::Phrase(const UnitTypHead& type, int phrase) {
    // Each speaker owns kPhraseCount consecutive slots, so phrase 7 of speaker 2 is slot 2 *
    // kPhraseCount + 7.
    return type.speaker * kPhraseCount + phrase;
}

}  // namespace kv::test
