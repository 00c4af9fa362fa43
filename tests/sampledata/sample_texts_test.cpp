// Every text the game draws in a bitmap font, read against the font it is drawn in: no character
// of it may fall back to the blank glyph.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/mission_state.h"
#include "gfx/bitmap_text.h"
#include "gfx/image_files.h"
#include "mission/campaign_tables.h"
#include "mission/panels/command_tables.h"
#include "platform/cp1252.h"
#include "screens/auswertung.h"
#include "screens/hints.h"
#include "screens/yes_no_box.h"
#include "support/headless_test.h"
#include "support/test_paths.h"

namespace kv {
namespace {

class SampleTexts : public test::HeadlessTest {
  protected:
    void TearDown() override {
        MissionNummer = 0;
        PartTwo = 0;
        HintText.clear();
        HeadlessTest::TearDown();
    }
    // The characters of the text the font shows as the blank glyph, though they are not blanks.
    static std::string lacking(std::string_view text, const VffImage* font) {
        const std::size_t glyphs = FrameCount(font);
        std::string missing;
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 32 || c == ' ' || c == '|') continue;
            if (FontGlyphOf(c, glyphs) == 0 && missing.find(ch) == std::string::npos)
                missing.push_back(ch);
        }
        return Cp1252ToUtf8(missing);
    }
    test::WorkingDirectory data{kv::test::sampleDataDir()};
};

TEST_F(SampleTexts, EveryBitmapFontHasEveryCharacterOfItsTexts) {
    VffImage* large = LoadBitmapFont("graphs\\anzfont.vff");
    VffImage* little = LoadBitmapFont("graphs\\anzfontl.vff");
    ASSERT_NE(large, nullptr);
    ASSERT_NE(little, nullptr);
    EXPECT_EQ(FrameCount(large), static_cast<std::size_t>(kBitmapFontAllGlyphs));
    EXPECT_EQ(FrameCount(little), static_cast<std::size_t>(kBitmapFontAllGlyphs));

    // The command buttons' and the bases' labels, in the small font.
    for (const CommandRow& row : kCommands) EXPECT_EQ(lacking(row.label, little), "") << row.label;
    for (const std::string_view label :
         {kBaseStartLabel, kBaseStaffLabel, kBaseVehiclesLabel, kBaseHelicopterLabel})
        EXPECT_EQ(lacking(label, little), "") << label;
    // Titles, questions and answers in the large one.
    for (const std::string_view text :
         {kHintsTitle, kYesText, kNoText, kQuitQuestion, kRestartQuestion, std::string_view("GELD"),
          std::string_view("SPIEL LADEN"), std::string_view("SPIEL SPEICHERN")})
        EXPECT_EQ(lacking(text, large), "") << text;
    // Every mission's hints, both parts, upper-cased as the hints screen shows them.
    for (int m = 1; m <= kMissionCount; ++m) {
        for (const std::uint8_t part : {0, 1}) {
            MissionNummer = static_cast<std::uint8_t>(m);
            PartTwo = part;
            LoadHintText();
            if (part == 0) {
                EXPECT_FALSE(HintText.empty()) << "mission " << m;
            }
            EXPECT_EQ(lacking(HintText, little), "") << "mission " << m << " part " << +part;
        }
    }
    FreeVff(large);
    FreeVff(little);

    // The evaluation's lines in its own font, whose table maps lower case too.
    VffImage* evaluation = LoadVff(kAuswertungFontPath);
    ASSERT_NE(evaluation, nullptr);
    const std::size_t frames = FrameCount(evaluation);
    for (const std::string_view line : {"Tote: 12", "Zeit: 03:45", "Geld: 67890"}) {
        for (const char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == ' ') continue;
            const int glyph = kAuswertungGlyphs[c];
            EXPECT_TRUE(glyph != 0 && static_cast<std::size_t>(glyph) < frames) << line << ch;
        }
    }
    FreeVff(evaluation);
}

}  // namespace
}  // namespace kv
