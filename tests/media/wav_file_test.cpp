/*
 * Tests WAV parsing and the loading of the sound tables into sound slots. ParseWav gets files from
 * WriteWav, some patched afterwards at known header offsets, to check which headers load, and a
 * hand-built file pins the byte layout. LoadSoundsTest writes a tree in which every sound file
 * holds the bytes of its own path as PCM. Each slot's buffer therefore shows which file filled it.
 */
#include "media/wav_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/startup.h"
#include "core/fatal_error.h"
#include "core/mission_state.h"
#include "media/sound_fixture.h"
#include "media/sound_slots.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "support/golden_bytes.h"
#include "support/test_paths.h"
#include "writers/output_tree.h"
#include "writers/wav_writer.h"

namespace kv {
namespace {

using sampledata::MakePcmFormat;
using sampledata::WriteWav;

// Deterministic bytes, seed + 7 * i truncated to 8 bits: seed 1 gives 1, 8, 15, and so on, and
// index 37 gives 260, which becomes 4.
std::vector<std::uint8_t> Pcm(std::size_t n, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7);
    return v;
}

// Little-endian write; the caller keeps at + 1 inside the vector.
void Patch16(std::vector<std::uint8_t>& f, std::size_t at, std::uint16_t v) {
    f[at] = static_cast<std::uint8_t>(v);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Little-endian write of four bytes; at + 3 must lie inside the vector.
void Patch32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One parse case: WriteWav output for format with pcmBytes bytes of sound, patched or not, and
// whether ParseWav should accept it.
struct HeaderCase {
    const char* name;
    PcmFormat format;
    std::size_t pcmBytes;
    // Applied to the written file.
    void (*patch)(std::vector<std::uint8_t>&);
    bool loads;
};

TEST(WavFile, TheHeaderDecidesWhetherASoundLoads) {
    // These load: 1 or 2 channels, 8 or 16 bits, and the rates 100 and 200000. These do not: rates
    // 0 and 200001, a block size that does not match the format, no data, a data size past the
    // end, or a header cut to 43 bytes. A data size short of the file loads, and the RIFF, WAVE
    // and data tags are not checked.
    const HeaderCase cases[] = {
        {"8-bit mono", MakePcmFormat(1, 11025, 8), 100, nullptr, true},
        {"16-bit stereo", MakePcmFormat(2, 44100, 16), 400, nullptr, true},
        {"slowest rate", MakePcmFormat(1, 100, 8), 4, nullptr, true},
        {"fastest rate", MakePcmFormat(1, 200000, 16), 8, nullptr, true},
        {"three channels", PcmFormat{3, 22050, 8, 3}, 30, nullptr, false},
        {"no channels", PcmFormat{0, 22050, 8, 0}, 30, nullptr, false},
        {"24 bits", PcmFormat{1, 22050, 24, 3}, 30, nullptr, false},
        {"rate 0", PcmFormat{1, 0, 8, 1}, 30, nullptr, false},
        {"rate too high", PcmFormat{1, 200001, 8, 1}, 30, nullptr, false},
        {"block size beside the format", PcmFormat{2, 22050, 16, 2}, 30, nullptr, false},
        {"no data", MakePcmFormat(1, 22050, 8), 0, nullptr, false},
        {"data size past the end", MakePcmFormat(1, 22050, 8), 50,
         [](std::vector<std::uint8_t>& f) { Patch32(f, kWavDataSizeAt, 51); }, false},
        {"data size near 4 GB", MakePcmFormat(1, 22050, 8), 50,
         [](std::vector<std::uint8_t>& f) { Patch32(f, kWavDataSizeAt, 0xFFFFFFF0u); }, false},
        {"data size short of the file", MakePcmFormat(1, 22050, 8), 50,
         [](std::vector<std::uint8_t>& f) { Patch32(f, kWavDataSizeAt, 20); }, true},
        {"short header", MakePcmFormat(1, 22050, 8), 50,
         [](std::vector<std::uint8_t>& f) { f.resize(43); }, false},
        {"tags are not read", MakePcmFormat(1, 22050, 8), 50,
         [](std::vector<std::uint8_t>& f) { f[0] = 'X', f[8] = 'Y', f[36] = 'Z'; }, true},
        {"bits patched to 12", MakePcmFormat(1, 22050, 16), 50,
         [](std::vector<std::uint8_t>& f) { Patch16(f, kWavBitsAt, 12); }, false},
    };
    for (const HeaderCase& c : cases) {
        const auto pcm = Pcm(c.pcmBytes);
        std::vector<std::uint8_t> file = WriteWav(c.format, pcm);
        // The patch works on the bytes already written, so the header no longer matches c.format.
        if (c.patch != nullptr) c.patch(file);
        const auto s = ParseWav(file);
        EXPECT_EQ(s.has_value(), c.loads) << c.name;
        // Patched files are only checked for acceptance; a data size of 20 out of 50, for example,
        // would give a 20-byte pcm.
        if (s && c.patch == nullptr) {
            EXPECT_EQ(s->format, c.format) << c.name;
            EXPECT_TRUE(std::equal(s->pcm.begin(), s->pcm.end(), pcm.begin(), pcm.end())) << c.name;
        }
    }
}

TEST(WavFile, TheHeaderTypedByHand) {
    test::GoldenBytes wav;
    wav.at(0).text("RIFF");
    wav.at(4).bytes({0x2C, 0x00, 0x00, 0x00});  // 44 bytes follow
    wav.at(8).text("WAVE");
    wav.at(12).text("fmt ");
    wav.at(16).bytes({0x10, 0x00, 0x00, 0x00});  // 16 bytes of format
    wav.at(20).bytes({0x01, 0x00});              // PCM
    wav.at(22).bytes({0x02, 0x00});              // two channels
    wav.at(24).bytes({0x22, 0x56, 0x00, 0x00});  // 22050 samples a second
    wav.at(28).bytes({0x88, 0x58, 0x01, 0x00});  // 88200 bytes a second
    wav.at(32).bytes({0x04, 0x00});              // 4 bytes a sample frame
    wav.at(34).bytes({0x10, 0x00});              // 16 bits
    wav.at(36).text("data");
    wav.at(40).bytes({0x08, 0x00, 0x00, 0x00});  // 8 bytes of sound
    wav.at(44).bytes({1, 2, 3, 4, 5, 6, 7, 8});
    wav.bytes({9, 9});  // what follows the data is not sound
    // pcm must hold exactly the data chunk's 8 bytes, not the two that follow.
    const auto s = ParseWav(wav);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->format.channels, 2);
    EXPECT_EQ(s->format.rate, 22050u);
    EXPECT_EQ(s->format.blockAlign, 4);
    EXPECT_EQ(s->format.bits, 16);
    EXPECT_EQ(std::vector<std::uint8_t>(s->pcm.begin(), s->pcm.end()),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Sound fixture with a scratch directory of its own for each test.
class LoadSoundsTest : public test::SoundTest {
  protected:
    // Every file of the tables, each holding the bytes of its own path as its sound.
    void writeTree() {
        const sampledata::OutputTree out(dir.path().string());
        // A set, so a path used by several tables or missions is written once.
        std::set<std::string_view> paths;
        for (const SoundFile& f : kSoundFiles) paths.insert(f.path.view());
        for (const MissionSoundFiles& m : kMissionSoundFiles)
            for (std::string_view p : m.files)
                if (!p.empty()) paths.insert(p);
        for (std::string_view p : paths) {
            // The path's characters become the PCM, at 11025 Hz, 8-bit mono.
            const std::vector<std::uint8_t> pcm(p.begin(), p.end());
            ASSERT_TRUE(out.write(p, WriteWav(MakePcmFormat(1, 11025, 8), pcm)));
        }
    }
    // The path whose bytes slot id holds, or "" when it is empty.
    std::string loadedFrom(int id) {
        const auto* b = device().buffer(SoundSlots[id].buffer);
        // A slot without a buffer gives "", which matches an empty own-sound entry.
        return b == nullptr ? "" : std::string(b->data.begin(), b->data.end());
    }
    std::string fileOf(int id) { return std::string(kSoundFiles[id].path.view()); }

    test::ScratchDir dir;
};

TEST_F(LoadSoundsTest, EveryMissionLoadsTheCommonSoundsAndItsOwn) {
    writeTree();
    test::WorkingDirectory wd(dir.path());
    struct Case {
        int mission;
        std::array<const char*, 3> own;
    };
    const Case cases[] = {
        {1, {"", "", ""}},
        {9, {"sound\\sbahngo.wav", "sound\\kampffb.wav", ""}},
        {18, {"sound\\ringwas.wav", "sound\\waldbrnd.wav", "sound\\tor.wav"}},
        {31, {"", "", ""}},
    };
    for (const Case& c : cases) {
        // Set before LoadSounds, which picks the mission's own files by it.
        MissionNummer = static_cast<std::uint8_t>(c.mission);
        LoadSounds();
        ASSERT_FALSE(FatalErrorRaised());
        // Every slot below kFirstMissionSound holds the kSoundFiles entry of the same index.
        for (int id = 0; id < kFirstMissionSound; ++id)
            EXPECT_EQ(loadedFrom(id), fileOf(id)) << "mission " << c.mission << " id " << id;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(loadedFrom(kFirstMissionSound + k), c.own[k])
                << "mission " << c.mission << " id " << kFirstMissionSound + k;
        // Released every round so the next mission starts with empty slots; afterwards slot 0
        // reads empty.
        ReleaseSounds();
    }
    EXPECT_EQ(loadedFrom(0), "");
    // Slots 0 and 37 come from sound\d, and 38 and 57 from sound\schreie.
    EXPECT_EQ(fileOf(0), "sound\\d\\01a1.wav");
    EXPECT_EQ(fileOf(37), "sound\\d\\03b2.wav");
    EXPECT_EQ(fileOf(38), "sound\\schreie\\1_k_1.wav");
    EXPECT_EQ(fileOf(57), "sound\\schreie\\4_m_2.wav");
}

TEST_F(LoadSoundsTest, WithoutADeviceNothingLoads) {
    SoundAvailable = 0;
    LoadSounds();  // no files either: nothing is even looked for
    EXPECT_FALSE(FatalErrorRaised());
    EXPECT_EQ(device().bufferCount(), 0u);
}

TEST_F(LoadSoundsTest, AMissingFileStopsTheLoadingAndABadOneIsLeftOut) {
    writeTree();
    // The fight sound's file is removed so that loading stops there.
    std::filesystem::remove(dir.path() / "sound" / "kampf.wav");
    std::vector<std::uint8_t> bad = WriteWav(MakePcmFormat(1, 11025, 8), Pcm(10));
    // Three channels make ParseWav refuse the file at offset 22, as the captured message states.
    Patch16(bad, kWavChannelsAt, 3);
    const sampledata::OutputTree out(dir.path().string());
    ASSERT_TRUE(out.write("sound\\click_h.wav", bad));
    test::WorkingDirectory wd(dir.path());
    testing::internal::CaptureStderr();
    LoadSounds();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("sound\\click_h.wav: refused at offset 22 (0x16): no sound "
                                   "buffer takes 3 channels, 11025 Hz, 8 bits, block align 1"));
    EXPECT_EQ(FatalErrorMessage(), "file not found: 'sound\\kampf.wav'");
    // The refused click sound is left out and loading goes on to the next slot.
    EXPECT_EQ(loadedFrom(kSoundClickHigh), "");
    EXPECT_EQ(loadedFrom(kSoundClickLow), fileOf(kSoundClickLow));
    EXPECT_EQ(loadedFrom(kSoundFight - 1), fileOf(kSoundFight - 1));
    // Loading stops at the missing file, so neither it nor the crowd sound after it gets a buffer.
    EXPECT_EQ(loadedFrom(kSoundFight), "");
    EXPECT_EQ(loadedFrom(kSoundCrowd), "") << "loading stopped";
}

TEST_F(LoadSoundsTest, LoadWavReportsItsOutcome) {
    writeTree();
    test::WorkingDirectory wd(dir.path());
    // Slot 82 takes the file and returns 1, while slot 85 returns 0.
    EXPECT_EQ(LoadWav("sound\\katze.wav", 82), 1);
    EXPECT_EQ(LoadWav("sound\\katze.wav", 85), 0);
    // With buffer creation refused, the slot's old buffer is released and the slot cleared,
    // without a fatal error.
    device().failCreate(true);
    EXPECT_EQ(LoadWav("sound\\katze.wav", 82), 0);
    EXPECT_EQ(SoundSlots[82].buffer, kNoSoundBuffer) << "a refused buffer leaves the slot empty";
    EXPECT_EQ(device().bufferCount(), 0u) << "and the old one released";
    EXPECT_FALSE(FatalErrorRaised());
    // A missing file returns 0 and also raises the fatal error.
    EXPECT_EQ(LoadWav("sound\\nichts.wav", 82), 0);
    EXPECT_EQ(FatalErrorMessage(), "file not found: 'sound\\nichts.wav'");
}

TEST_F(LoadSoundsTest, TheSampleDataLoadsWhole) {
    // Runs on the shipped sample data instead of the scratch tree.
    test::WorkingDirectory wd(kv::test::sampleDataDir());
    // Every mission's own file must read and parse before LoadSounds is tried.
    for (const MissionSoundFiles& m : kMissionSoundFiles)
        for (std::string_view p : m.files)
            if (!p.empty()) {
                const auto bytes = ReadFileBytes(p);
                ASSERT_TRUE(bytes.has_value()) << p;
                EXPECT_TRUE(ParseWav(*bytes).has_value()) << p;
            }
    // Mission 18 uses all three own-sound slots, so every slot is expected to hold a buffer.
    MissionNummer = 18;
    LoadSounds();
    EXPECT_FALSE(FatalErrorRaised()) << FatalErrorMessage();
    for (int id = 0; id < kSoundSlotCount; ++id)
        EXPECT_NE(SoundSlots[id].buffer, kNoSoundBuffer) << "id " << id;
}

}  // namespace
}  // namespace kv
