// The game's texts in the generated data set: every text drawn in a bitmap font against its font,
// every briefing and hint text against the box it stands in, every info text against its box
// and the crew its vehicle takes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/mission_hooks.h"
#include "core/mission_state.h"
#include "gfx/bitmap_text.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/image_files.h"
#include "mission/campaign_tables.h"
#include "mission/panels/command_tables.h"
#include "missions/mission_rows.h"
#include "persons/person_sprite_table.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/text.h"
#include "screens/auswertung.h"
#include "screens/hints.h"
#include "screens/info_template.h"
#include "screens/karte.h"
#include "screens/yes_no_box.h"
#include "support/headless_test.h"
#include "support/test_paths.h"
#include "vehicles/fahrzeug_typ_table.h"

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

// The briefing in its box on the campaign map and the hints in their column: no line of either
// falls off the bottom, where the player would never read it.
TEST_F(SampleTexts, EveryBriefingAndHintTextFitsItsBox) {
    InstallMissionHooks();
    CreateGameFonts();
    VffImage* little = LoadBitmapFont("graphs\\anzfontl.vff");
    ASSERT_NE(little, nullptr);
    std::vector<std::uint8_t> screen(kScreenWidth * kScreenHeight);
    DrawTarget = screen.data();
    DrawPitch = kScreenWidth;
    // The hints frame's dark page ends 12 pixels above the frame's bottom at y 460.
    constexpr int kHintsPageBottom = 448;
    for (int m = 1; m <= kMissionCount; ++m) {
        SCOPED_TRACE(m);
        const auto briefing =
            ReadFileBytes(std::string(kBriefingFolder) + MissionCodes[m] + ".dat");
        ASSERT_TRUE(briefing.has_value());
        // The box the mission's level sets, its text 10 pixels inside it.
        BriefingBox.width = 400;
        BriefingBox.height = 230;
        MissionNummer = static_cast<std::uint8_t>(m);
        const auto level = MissionHook(m, &MissionHooks::InitLevel, "InitLevel");
        ASSERT_NE(level, nullptr);
        level();
        TextContext measure;
        measure.selectFont(FontBold);
        Rect box{0, 0, BriefingBox.width - 20, BriefingBox.height - 20};
        const int room = box.bottom;
        measure.drawText(std::string(briefing->begin(), briefing->end()), box,
                         DT_WORDBREAK | DT_CALCRECT);
        EXPECT_LE(box.bottom, room) << "briefing";

        for (const std::uint8_t part : {0, 1}) {
            MissionNummer = static_cast<std::uint8_t>(m);
            PartTwo = part;
            LoadHintText();
            std::fill(screen.begin(), screen.end(), 0xEE);
            DrawWrappedText(kHintsTextX, kHintsTextY, HintText, little);
            int bottom = 0;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                    if (screen[static_cast<std::size_t>(y) * kScreenWidth + x] != 0xEE) bottom = y;
            EXPECT_LT(bottom, kHintsPageBottom) << "hints part " << +part;
        }
    }
    DrawTarget = nullptr;
    DrawPitch = 0;
    FreeVff(little);
    DeleteGameFonts();
}

// A mission won only once nobody is contaminated: its hints name the one way out, the
// decontamination wagon by its name in the station, and the suit whose wearer alone may lead
// another person into it. A medic does nothing for contamination.
TEST_F(SampleTexts, HintsOfMissionsThatWaitForDecontaminationNameTheWagonAndTheSuit) {
    for (const int m : {18, 22, 28}) {
        MissionNummer = static_cast<std::uint8_t>(m);
        PartTwo = 0;
        LoadHintText();
        EXPECT_NE(HintText.find("DEKONTAMINATIONSWAGEN"), std::string::npos) << "mission " << m;
        EXPECT_NE(HintText.find("SCHUTZANZUG"), std::string::npos) << "mission " << m;
    }
}

// Each vehicle's info box says whom it carries, counts seats only where somebody may sit, and
// fits its box on the station screen (150 x 110, a person's 140 x 60) with the price filled in.
TEST_F(SampleTexts, EveryInfoTextNamesItsCrewAndFitsItsBox) {
    CreateGameFonts();
    TextContext measure;
    measure.selectFont(FontSmall);
    const std::uint32_t values[] = {12345, 6};
    for (int type = 0; type < kPlayerFahrzeugTypCount; ++type) {
        const std::string_view code = kFahrzeugTypNames[static_cast<std::size_t>(type)].code;
        const auto file = ReadFileBytes(std::string(kInfoFolder) + std::string(code) + ".dat");
        if (!file) continue;
        SCOPED_TRACE(std::string(code));
        const std::string text(file->begin(), file->end());
        bool ridden = false;
        for (std::size_t staff = 0; staff < 7; ++staff)
            ridden = ridden || (kPersonTypRows[staff].mayBoard >> type & 1) != 0;
        EXPECT_EQ(text.find(W("Sitzplätze")) != std::string::npos, ridden);
        EXPECT_EQ(text.find("Besatzung:") != std::string::npos, ridden);
        EXPECT_EQ(text.find("Ohne Besatzung") != std::string::npos, !ridden);
        Rect box{0, 0, 150, 110};
        measure.drawText(FormatInfoTemplate(text, values), box, DT_WORDBREAK | DT_CALCRECT);
        EXPECT_LE(box.bottom, 110);
    }
    for (const char* code : {"P01", "P02", "P03", "P04", "P05", "P06", "P202"}) {
        const auto file = ReadFileBytes(std::string(kInfoFolder) + code + ".dat");
        ASSERT_TRUE(file.has_value()) << code;
        Rect box{0, 0, 140, 60};
        measure.drawText(FormatInfoTemplate(std::string(file->begin(), file->end()), values), box,
                         DT_WORDBREAK | DT_CALCRECT);
        EXPECT_LE(box.bottom, 60) << code;
    }
    DeleteGameFonts();
}

}  // namespace
}  // namespace kv
