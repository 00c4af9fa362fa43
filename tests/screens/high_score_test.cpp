// The high-score table: where points enter, the file against bytes typed from its layout, the
// files that read as an empty table, a failed write, and typing a name.

#include "screens/high_score.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fatal_error.h"
#include "core/game_mode.h"
#include "core/mission_state.h"
#include "gfx/fonts.h"
#include "mission/campaign_tables.h"
#include "mission/evaluation.h"
#include "mission/mission_fixture.h"
#include "platform/data_folders.h"
#include "platform/text.h"
#include "support/golden_bytes.h"

namespace kv {
namespace {

using test::GoldenBytes;

// Version 100, "Anna" with 65535 points (the u16 read without sign), "Bert" with 777 and a stray
// byte after his name's end, the other eight rows empty, or row 8 named with 5 points.
GoldenBytes TypedFile(std::string_view row8 = "") {
    // The layout typed here is a u16 version at 0, then ten rows of 52 bytes from offset 2. Each
    // row is a 50-byte name and a little-endian u16 of points, so the file is 2 + 10 * 52 = 522
    // bytes. Each at() marks the offset the next bytes belong to.
    GoldenBytes g;
    g.at(0).bytes({100, 0});
    g.at(2).text("Anna").zeros(46);
    g.at(52).bytes({0xFF, 0xFF});
    g.at(54).text("Bert").bytes({0, 0, 0, 'x'}).zeros(42);
    // 0x09, 0x03 read low byte first is 0x0309, which is 777.
    g.at(104).bytes({0x09, 0x03});
    // Rows 2 to 7, 6 * 52 = 312 bytes, take the offset from 106 to 418.
    g.zeros(6 * 52);
    // Row 8's name is padded to its 50 bytes whatever its length, so row8 must stay shorter than
    // 50.
    g.at(418).text(row8).zeros(50 - row8.size());
    g.at(468).bytes({static_cast<std::uint8_t>(row8.empty() ? 0 : 5), 0});
    // Row 9 is all zeros, and at(522) ends the file at the table's full size.
    g.zeros(52);
    g.at(522);
    return g;
}

// Reads a row's name up to its first zero byte, so a stray byte after the end, such as Bert's 'x',
// is not seen here.
std::string Name(int row) {
    return HighScores.names[static_cast<std::size_t>(row)].data();
}

// The file's bytes as they lie on disk, so a write can be compared byte for byte.
std::vector<std::uint8_t> HighScoreFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the folders on the path first, so a file can be planted in the write folder before the
// game has made it.
void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(HighScoreFile, ReadsAndWritesTheTypedBytesFieldByField) {
    const GoldenBytes typed = TypedFile();
    ByteReader in(typed);
    const HighScoreFile f = ReadRecord<HighScoreFile>(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(f.version, 100);
    EXPECT_STREQ(f.rows[0].name.data(), "Anna");
    EXPECT_EQ(f.rows[0].points, 65535);
    EXPECT_STREQ(f.rows[1].name.data(), "Bert");
    // The byte after the name's end survives the read, and it must survive the write too for the
    // equality below to hold.
    EXPECT_EQ(f.rows[1].name[7], 'x');
    EXPECT_EQ(f.rows[1].points, 777);
    EXPECT_EQ(f.rows[9].points, 0);
    ByteWriter out;
    WriteRecord(out, f);
    EXPECT_EQ(out.data(), typed.data());

    // Through the table: widened without sign, and written back whole.
    ASSERT_TRUE(ReadHighScoreBytes(typed));
    EXPECT_EQ(HighScores.points[0], 65535);
    EXPECT_EQ(Name(1), "Bert");
    EXPECT_EQ(HighScoreBytes(), typed.data());
}

TEST(HighScoreFile, ForeignAndShortFilesReadAsEmptyRows) {
    std::vector<std::uint8_t> version99 = TypedFile().data();
    // Only the version changes, from 100 to 99, and the rows still hold Anna and Bert. The empty
    // row 0 below therefore shows that a rejected file also clears the table.
    version99[0] = 99;
    EXPECT_FALSE(ReadHighScoreBytes(version99));
    EXPECT_EQ(Name(0), "");
    EXPECT_EQ(HighScores.points[0], 0);
    // No bytes at all is rejected as well.
    EXPECT_FALSE(ReadHighScoreBytes({}));

    // Row 8 named, then the last 100 bytes cut off: rows 0..7 lie whole in the file, row 8 only
    // with the first bytes of its name.
    ASSERT_TRUE(ReadHighScoreBytes(TypedFile("Zoe")));
    EXPECT_EQ(Name(8), "Zoe");
    std::vector<std::uint8_t> shortFile = TypedFile("Zoe").data();
    shortFile.resize(shortFile.size() - 100);
    // A cut file still reads as a success.
    ASSERT_TRUE(ReadHighScoreBytes(shortFile));
    EXPECT_EQ(Name(0), "Anna");
    EXPECT_EQ(HighScores.points[1], 777);
    // A row not wholly in the file reads as empty, not as its partial name.
    EXPECT_EQ(Name(8), "");
    EXPECT_EQ(HighScores.points[8], 0);

    // A name without its end is cut at 49 characters.
    std::vector<std::uint8_t> unended = TypedFile().data();
    // Bytes 2 to 51, all 50 of row 0's name, become 'n', with no zero among them.
    std::fill_n(unended.begin() + 2, 50, 'n');
    ASSERT_TRUE(ReadHighScoreBytes(unended));
    EXPECT_EQ(Name(0), std::string(49, 'n'));
}

// A table of ten rows with the points 100, 90, .. 10 and the names r0 .. r9.
void FillTable() {
    // The reset leaves every name byte past its two characters at zero, which ends each name.
    HighScores = {};
    for (int i = 0; i < kHighScoreRows; ++i) {
        HighScores.points[static_cast<std::size_t>(i)] = 100 - 10 * i;
        HighScores.names[static_cast<std::size_t>(i)][0] = 'r';
        HighScores.names[static_cast<std::size_t>(i)][1] = static_cast<char>('0' + i);
    }
}

TEST(HighScoreEntry, PointsEnterBelowEqualScoresAndAboveLowerOnes) {
    struct Case {
        bool full;
        std::int32_t points;
        std::uint8_t row;
        std::int32_t kept;
    };
    // Full means FillTable's 100, 90 .. 10, otherwise the table is empty. 0 and negative points
    // never enter, and 70000 enters but is kept as 65535. Against the full table, 10 and 9 cannot
    // get past the last row's 10. 50 goes under the old 50 to row 6, 11 takes row 9 and 101 takes
    // row 0.
    const Case cases[] = {
        {false, 0, kNoEntryRow, 0}, {false, 1, 0, 1},           {false, -5, kNoEntryRow, 0},
        {false, 70000, 0, 65535},   {true, 10, kNoEntryRow, 0}, {true, 9, kNoEntryRow, 0},
        {true, 50, 6, 50},          {true, 11, 9, 11},          {true, 101, 0, 101},
        {true, -1, kNoEntryRow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.full) + " " + std::to_string(c.points));
        if (c.full)
            FillTable();
        else
            HighScores = {};
        // Copied before the entry, so the shift of the rows can be checked against it.
        const HighScoreTable before = HighScores;
        EXPECT_EQ(EnterHighScore(c.points), c.row);
        EXPECT_EQ(HighScores.entryRow, c.row);
        if (c.row == kNoEntryRow) {
            EXPECT_EQ(HighScores.points, before.points);
            continue;
        }
        EXPECT_EQ(HighScores.points[c.row], c.kept);
        // The entered row starts with an empty name, and the edit text shows only the caret.
        EXPECT_EQ(Name(c.row), "");
        EXPECT_EQ(HighScoreEditText(), "_");
        // Above the row nothing moves; below it every row moved down one, the old row 9 is gone.
        for (int i = 0; i < c.row; ++i)
            EXPECT_EQ(HighScores.names[static_cast<std::size_t>(i)],
                      before.names[static_cast<std::size_t>(i)]);
        for (int i = c.row + 1; i < kHighScoreRows; ++i)
            EXPECT_EQ(HighScores.points[static_cast<std::size_t>(i)],
                      before.points[static_cast<std::size_t>(i - 1)]);
    }
    // 50 enters at row 6, below r5's equal 50, so r6 is pushed to row 7.
    FillTable();
    EnterHighScore(50);
    EXPECT_EQ(Name(5), "r5") << "the equal old score stays above";
    EXPECT_EQ(Name(7), "r6");
}

// Opens a game without sample data and sends writes to dir/written, with mission 1 set. The
// table's file is therefore high1.dat under that folder's data.
class HighScoreScreen : public test::MissionTest {
  protected:
    void SetUp() override {
        MissionTest::SetUp();
        useSampleData(false);
        openGame();
        SetWriteFolder(dir / "written");
        MissionNummer = 1;
    }
    std::string filePath() const { return dir / "written/data/high1.dat"; }
    // The screen opened with the points, typing into the row they opened.
    void open(std::int32_t points) {
        EvaluationPoints = points;
        OpenHighScore();
        // 17 is the mode the high-score screen must be in, and FatalErrorMessage explains a failed
        // open.
        ASSERT_EQ(GameMode, 17u) << FatalErrorMessage();
    }
    void type(std::string_view text) {
        // Each character goes through unsigned char, so bytes above 127 arrive as positive codes.
        for (const char c : text) OnHighScoreChar(static_cast<unsigned char>(c));
    }
    // Measures text in the large font, the width the name limit is compared against.
    static int Width(std::string_view text) {
        TextContext measure;
        measure.selectFont(FontLarge);
        return measure.textExtent(text).cx;
    }
};

TEST_F(HighScoreScreen, MissingFileReadsAsAnEmptyTableAndAFailedWriteKeepsTheOldOne) {
    // No file has been written yet, so reading it fails.
    EXPECT_FALSE(ReadHighScoreFile());
    WriteBytes(filePath(), TypedFile());
    ASSERT_TRUE(ReadHighScoreFile());
    EXPECT_EQ(Name(1), "Bert");

    // A folder where the temporary file would go.
    std::filesystem::create_directory(filePath() + ".tmp" + std::to_string(::getpid()));
    // 800 lies between Anna's 65535 and Bert's 777, so it enters at row 1.
    EnterHighScore(800);
    EXPECT_EQ(HighScores.entryRow, 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteHighScoreFile());
    // The failure is reported on stderr with the file's name, and the file on disk keeps the bytes
    // written before.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("high1.dat"), std::string::npos);
    EXPECT_EQ(HighScoreFileBytes(filePath()), TypedFile().data());
}

TEST_F(HighScoreScreen, EveryMissionsTableIsKeptInTheWriteFolderAlone) {
    // Every mission writes its table before any is read, so a file shared between missions would
    // show the last mission's name.
    for (int m = 1; m <= kMissionCount; ++m) {
        MissionNummer = static_cast<std::uint8_t>(m);
        HighScores = {};
        EnterHighScore(1000 + m);
        type(std::to_string(m));
        ASSERT_TRUE(WriteHighScoreFile()) << m;
    }
    for (int m = 1; m <= kMissionCount; ++m) {
        SCOPED_TRACE(m);
        MissionNummer = static_cast<std::uint8_t>(m);
        ASSERT_TRUE(ReadHighScoreFile());
        EXPECT_EQ(Name(0), std::to_string(m));
        EXPECT_EQ(HighScores.points[0], 1000 + m);
        std::string name = "data/high";
        name += std::to_string(m);
        name += ".dat";
        // Each file lies under written/data at full size, and the same name under the folder's own
        // data is never made.
        EXPECT_EQ(HighScoreFileBytes(dir / ("written/" + name)).size(), kHighScoreFileBytes);
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << "nothing in the data";
    }
}

TEST_F(HighScoreScreen, AFailedWriteKeepsTheOldFileAndTheCampaignGoesOn) {
    WriteBytes(filePath(), TypedFile());
    // A directory at the temporary name makes the write fail when Enter stores the name.
    std::filesystem::create_directory(filePath() + ".tmp" + std::to_string(::getpid()));
    open(800);
    ASSERT_EQ(HighScores.entryRow, 1);
    testing::internal::CaptureStderr();
    // Enter ends the entry and writes the file, which fails here.
    type("Cleo\r");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("high1.dat"), std::string::npos);
    EXPECT_EQ(HighScoreFileBytes(filePath()), TypedFile().data());
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    // The failed write is not fatal, and the campaign still moves on one step.
    EXPECT_EQ(CampaignPosition, 1);
    EXPECT_EQ(MissionNummer, 5) << "the next mission was asked for";
}

TEST_F(HighScoreScreen, NamesStopAtFortyNineCharactersOrTheirWidth) {
    ASSERT_NE(FontLarge, nullptr);
    // Narrow letters: the count stops them first.
    ASSERT_LT(Width(std::string(48, 'i') + "_"), kHighScoreNameWidth);
    open(500);
    type(std::string(60, 'i'));
    EXPECT_EQ(HighScores.caret, 49);
    EXPECT_EQ(HighScoreEditText(), std::string(49, 'i') + "_");

    // Wide letters: the width stops them, once the text with its caret is 265 px or wider.
    HighScores.entryRow = kNoEntryRow;
    // 400 is below the 500 entered first, so it enters at row 1.
    EnterHighScore(400);
    type(std::string(40, 'W'));
    const std::string_view typed = HighScoreEditText();
    EXPECT_LT(HighScores.caret, 49);
    EXPECT_GE(Width(typed), kHighScoreNameWidth);
    // One W fewer with its caret is still narrower than the limit, so the last W accepted is the
    // one that reached it.
    EXPECT_LT(Width(std::string(HighScores.caret - 1u, 'W') + "_"), kHighScoreNameWidth);
}

TEST_F(HighScoreScreen, TypingBackspaceControlCodesAndClicks) {
    open(500);
    ASSERT_EQ(HighScores.entryRow, 0);
    type("\b");
    EXPECT_EQ(HighScoreEditText(), "_") << "backspace on an empty name";
    // The b is typed and then removed by the backspace, while the codes 0x01 and 0x1B are kept.
    type("Ab\b\x01\x1B");
    EXPECT_EQ(HighScoreEditText(), "A\x01\x1B_") << "control codes are appended as typed";
    OnHighScoreLButtonDown();
    EXPECT_EQ(GameMode, 17u) << "a click during entry does nothing";
    EXPECT_EQ(CampaignPosition, 0);
}

TEST_F(HighScoreScreen, EnterStoresAnEmptyNameAndTheCampaignMovesOn) {
    open(500);
    type("\r");
    const std::vector<std::uint8_t> file = HighScoreFileBytes(filePath());
    // 522 bytes is the whole table. Row 0 starts at 2 with its name and holds its points at 52.
    ASSERT_EQ(file.size(), 522u);
    EXPECT_EQ(file[2], 0) << "the empty name";
    // 500 is 0x01F4, so 0xF4 lies at 52 and 0x01 at 53, low byte first.
    EXPECT_EQ(file[52], 500 & 0xFF);
    EXPECT_EQ(file[53], 500 >> 8);
    EXPECT_EQ(CampaignPosition, 1);
    EXPECT_EQ(MissionNummer, 5) << "the next mission was asked for";
}

TEST_F(HighScoreScreen, WithoutANewRowAClickOrAnyCharacterLeavesWithoutWriting) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick);
        // Reset between the two runs, since the first run moves the campaign on.
        ResetFatalError();
        CampaignPosition = 0;
        // 0 points enters no row, so the screen only waits to be left.
        open(0);
        EXPECT_EQ(HighScores.entryRow, kNoEntryRow);
        if (byClick)
            OnHighScoreLButtonDown();
        else
            type("x");
        EXPECT_EQ(CampaignPosition, 1);
        EXPECT_FALSE(std::filesystem::exists(filePath()));
    }
}

}  // namespace
}  // namespace kv
