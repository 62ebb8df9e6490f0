/*
 * Checks the sound generator from both ends: the WAV bytes it writes and the clips it renders. A
 * small parser reads files back independently of the writer, and the kSounds table states the
 * format, length and loudness wanted of each sound. The parameterised tests run over that table
 * and take their clips from rendered(), which caches them for the whole process. Tests that touch
 * the disk work inside a ScratchDir.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "synth_sounds/synth.h"
#include "synth_sounds/wav.h"

namespace wingle::synth {
namespace {

namespace fs = std::filesystem;

// --- reading WAV files back ------------------------------------------------------------------

struct ParsedWav {
    // The four chunk tags are kept as text, so a mismatch prints readably.
    std::string riff, wave, fmt, data;
    std::uint32_t riff_size = 0, fmt_size = 0, sample_rate = 0, byte_rate = 0, data_size = 0;
    std::uint16_t format = 0, channels = 0, block_align = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number by starting at its highest byte and shifting down to the lowest: 44
// AC 00 00 becomes 0x0000AC44, which is 44100. at() throws if the bytes run out.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8U) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// Iterators are not range-checked, so the caller must make sure that four bytes exist at `at`.
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return {b.begin() + static_cast<std::ptrdiff_t>(at),
            b.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

// Expects the plain 44-byte layout, with the data chunk straight after a 16-byte format chunk; an
// extra chunk between them would shift every later field. Callers check the size of files before
// parsing them.
ParsedWav parse(const std::vector<std::uint8_t>& b) {
    ParsedWav w;
    w.riff = tag(b, 0);
    w.riff_size = le(b, 4, 4);
    w.wave = tag(b, 8);
    w.fmt = tag(b, 12);
    w.fmt_size = le(b, 16, 4);
    w.format = static_cast<std::uint16_t>(le(b, 20, 2));
    w.channels = static_cast<std::uint16_t>(le(b, 22, 2));
    w.sample_rate = le(b, 24, 4);
    w.byte_rate = le(b, 28, 4);
    w.block_align = static_cast<std::uint16_t>(le(b, 32, 2));
    w.bits = static_cast<std::uint16_t>(le(b, 34, 2));
    w.data = tag(b, 36);
    w.data_size = le(b, 40, 4);
    // Reads to the end of the buffer and not to data_size, so the tests can compare the two. A
    // lone last byte is left out.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
        // The cast restores the sign: 0x8001 becomes -32767.
        w.samples.push_back(static_cast<std::int16_t>(le(b, at, 2)));
    }
    return w;
}

// A missing file gives an empty vector, which the callers' size checks then report.
std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder per test, removed afterwards.
class ScratchDir {
  public:
    // Must be built inside a running test, since current_test_info() is null outside one. Test
    // name and process id together keep tests that run in parallel apart.
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("wingle_synth_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / name;
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// --- the WAV writer --------------------------------------------------------------------------

class SynthWavWriter : public ::testing::TestWithParam<int> {};

TEST_P(SynthWavWriter, HeaderAndSamplesReadBack) {
    const int channels = GetParam();
    // Full scale, half scale, silence, and values past full scale, which must clamp.
    const std::vector<float> values = {0.0F, 0.5F, -1.0F, 1.0F, 1.5F, -2.0F};
    // The scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767, so
    // -32768 does not occur. 1.5 and -2 land on the same limits as 1 and -1.
    const std::vector<std::int16_t> expected = {0, 16384, -32767, 32767, 32767, -32767};
    const Clip clip{channels, values};
    ScratchDir dir;
    const fs::path path = dir.path() / "tone.wav";
    write_wav(path, clip);

    const std::vector<std::uint8_t> bytes = read_file(path);
    // The six values make 6 mono frames or 3 stereo ones, and 12 data bytes either way.
    const auto frames =
        static_cast<std::uint32_t>(values.size()) / static_cast<std::uint32_t>(channels);
    const std::uint32_t data_bytes = frames * static_cast<std::uint32_t>(channels) * 2;
    ASSERT_EQ(bytes.size(), 44 + data_bytes);
    // The file must hold exactly the bytes of the in-memory encoder, which lets other tests check
    // encode_wav without the disk.
    EXPECT_EQ(bytes, encode_wav(clip));

    const ParsedWav w = parse(bytes);
    EXPECT_EQ(w.riff, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
    // data.
    EXPECT_EQ(w.riff_size, 36 + data_bytes);
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.fmt_size, 16U);
    EXPECT_EQ(w.format, 1U);
    EXPECT_EQ(w.channels, channels);
    EXPECT_EQ(w.sample_rate, 44100U);
    // Sample rate times bytes per frame: 88200 for mono, 176400 for stereo.
    EXPECT_EQ(w.byte_rate, 44100U * static_cast<std::uint32_t>(channels) * 2);
    EXPECT_EQ(w.block_align, channels * 2);
    EXPECT_EQ(w.bits, 16U);
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.data_size, data_bytes);
    EXPECT_EQ(w.samples, expected);
}

// Gives the cases readable names in place of the default index.
std::string layout_name(const ::testing::TestParamInfo<int>& info) {
    return info.param == 1 ? "Mono" : "Stereo";
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, SynthWavWriter, ::testing::Values(1, 2), layout_name);

// A path below a regular file can never be created, even for root.
TEST(SynthWriteErrors, UnwritableFileFailsNamingIt) {
    ScratchDir dir;
    const fs::path blocker = dir.path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    const fs::path path = blocker / "jump.wav";
    try {
        write_wav(path, Clip{1, {0.0F, 0.1F}});
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "writing below a regular file succeeded";
    } catch (const WriteError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

// Here the output folder itself cannot be made, so the error has to name the folder and not a
// sound file.
TEST(SynthWriteErrors, UncreatableFolderFailsNamingIt) {
    ScratchDir dir;
    const fs::path blocker = dir.path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    const fs::path out = blocker / "sounds";
    try {
        write_all_sounds(out);
        FAIL() << "writing the sounds below a regular file succeeded";
    } catch (const WriteError& e) {
        EXPECT_NE(std::string(e.what()).find(out.string()), std::string::npos) << e.what();
    }
}

// --- the sounds ------------------------------------------------------------------------------

struct SoundCase {
    std::string_view file_name;
    int channels;
    // Both ranges are inclusive. Peaks are in decibels relative to a full-scale sample of 1.0, so
    // they are negative.
    double min_seconds, max_seconds;
    double min_peak_dbfs, max_peak_dbfs;
    bool one_shot;  // effects fade in and out; the music is a loop instead
};

// A level of -4.5 to -1.5 dB is a peak of about 0.60 to 0.84; the music's -13 to -7 dB is about
// 0.22 to 0.45. A new sound needs a row here as well as a recipe, or CoverEveryFileTheGameLoads
// fails.
constexpr SoundCase kSounds[] = {
    {"button_click.wav", 1, 0.04, 0.10, -4.5, -1.5, true},
    {"jump.wav", 1, 0.12, 0.30, -4.5, -1.5, true},
    {"point.wav", 1, 0.25, 0.50, -4.5, -1.5, true},
    {"game_over.wav", 1, 0.90, 1.60, -4.5, -1.5, true},
    {"level_complete.wav", 1, 1.50, 2.60, -4.5, -1.5, true},
    {"clap.wav", 1, 2.00, 3.20, -4.5, -1.5, true},
    {"bg_music.wav", 2, 20.0, 45.0, -13.0, -7.0, false},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.file_name;
}

// Renders a clip on first use and returns the same one afterwards, as several tests ask for each
// sound. References stay valid because map nodes do not move when others are added.
const Clip& rendered(std::string_view file_name) {
    // std::less<> allows a lookup by string_view without building a string.
    static std::map<std::string, Clip, std::less<>> cache;
    if (auto found = cache.find(file_name); found != cache.end()) return found->second;
    for (const SoundRecipe& recipe : sound_recipes()) {
        if (recipe.file_name == file_name) {
            return cache.emplace(std::string(file_name), recipe.render()).first->second;
        }
    }
    // An unknown name fails the test but still returns a valid reference, to an empty clip.
    ADD_FAILURE() << "no recipe for " << file_name;
    static const Clip empty;
    return empty;
}

// Samples are interleaved, so the sum starts at the channel's own index and steps by the channel
// count: 1, 3, 5 and so on for the right side of a stereo clip. A clip without frames gives 0/0,
// and the NaN fails the caller's comparison.
double channel_mean(const Clip& clip, int channel) {
    double sum = 0.0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size();
         i += static_cast<std::size_t>(clip.channels)) {
        sum += clip.samples[i];
    }
    return sum / static_cast<double>(clip.frames());
}

class SynthSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthSound, HasTheRightFormatAndLength) {
    const SoundCase& c = GetParam();
    const Clip& clip = rendered(c.file_name);
    EXPECT_EQ(clip.channels, c.channels);
    EXPECT_EQ(clip.samples.size() % static_cast<std::size_t>(c.channels), 0U);
    EXPECT_GE(clip.seconds(), c.min_seconds);
    EXPECT_LE(clip.seconds(), c.max_seconds);
}

TEST_P(SynthSound, IsAudibleAndNeverClips) {
    const SoundCase& c = GetParam();
    const Clip& clip = rendered(c.file_name);
    ASSERT_FALSE(clip.samples.empty());
    double peak = 0.0;
    for (const float s : clip.samples) {
        // Checked for each sample because std::max(peak, NaN) returns peak, so a NaN would slip
        // through the peak test unseen.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    // A peak of 0.7 gives about -3.1 dB. A silent clip gives minus infinity and fails the lower
    // bound.
    const double peak_dbfs = 20.0 * std::log10(peak);
    EXPECT_GE(peak_dbfs, c.min_peak_dbfs);
    EXPECT_LE(peak_dbfs, c.max_peak_dbfs);
    // Nothing may reach the 16-bit rails once written.
    const ParsedWav w = parse(encode_wav(clip));
    // The writer clamps, so an overdriven sample would come out as exactly 32767 or -32767; the
    // strict comparison catches both.
    for (const std::int16_t q : w.samples) ASSERT_LT(std::abs(static_cast<int>(q)), 32767);
}

TEST_P(SynthSound, HasNoDcOffset) {
    const SoundCase& c = GetParam();
    const Clip& clip = rendered(c.file_name);
    // Each channel is measured alone, since opposite offsets left and right would cancel in a
    // common mean.
    for (int channel = 0; channel < clip.channels; ++channel) {
        EXPECT_LT(std::abs(channel_mean(clip, channel)), 0.001) << "channel " << channel;
    }
}

TEST_P(SynthSound, RendersTheSameEveryBuild) {
    const SoundCase& c = GetParam();
    const Clip& first = rendered(c.file_name);
    for (const SoundRecipe& recipe : sound_recipes()) {
        if (recipe.file_name == c.file_name) {
            // Compares a fresh render with the cached one, sample for sample and without
            // tolerance, so a recipe that keeps state or uses unseeded randomness fails.
            EXPECT_EQ(recipe.render().samples, first.samples);
        }
    }
}

// Cuts the name at the dot, which is not allowed in a test name: "jump.wav" becomes "jump".
std::string clip_name(const ::testing::TestParamInfo<SoundCase>& info) {
    return std::string(info.param.file_name.substr(0, info.param.file_name.find('.')));
}

// Leaves out the music, which loops and so need not begin or end in silence.
std::vector<SoundCase> one_shots() {
    std::vector<SoundCase> out;
    for (const SoundCase& c : kSounds) {
        if (c.one_shot) out.push_back(c);
    }
    return out;
}

class SynthOneShot : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthOneShot, StartsAndEndsInSilence) {
    const Clip& clip = rendered(GetParam().file_name);
    ASSERT_GE(clip.samples.size(), 2U);
    // The limit of 0.001 is about 33 steps of the 16-bit scale; a larger jump at either end could
    // be heard as a click.
    EXPECT_LT(std::abs(clip.samples.front()), 1e-3);
    EXPECT_LT(std::abs(clip.samples.back()), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SynthSound, ::testing::ValuesIn(kSounds), clip_name);
INSTANTIATE_TEST_SUITE_P(EveryEffect, SynthOneShot, ::testing::ValuesIn(one_shots()), clip_name);

TEST(SynthRecipes, CoverEveryFileTheGameLoads) {
    // A multiset and not a set, so that two recipes for the same file name also count as a
    // mismatch.
    std::multiset<std::string_view> recipes;
    for (const SoundRecipe& recipe : sound_recipes()) recipes.insert(recipe.file_name);
    std::multiset<std::string_view> expected;
    for (const SoundCase& c : kSounds) expected.insert(c.file_name);
    EXPECT_EQ(recipes, expected);
}

// A typical step between neighbouring samples of one channel: 90% of the steps are no larger.
// A loop whose tails are cut off at the end instead of wrapping jumps by several times this.
double typical_step(const Clip& clip, int channel) {
    std::vector<double> steps;
    const auto stride = static_cast<std::size_t>(clip.channels);
    // Starts one frame in, so that each sample has an earlier one of the same channel to compare
    // with.
    for (std::size_t i = static_cast<std::size_t>(channel) + stride; i < clip.samples.size();
         i += stride) {
        steps.push_back(std::abs(clip.samples[i] - clip.samples[i - stride]));
    }
    // For 1000 steps this is index 900, which leaves 900 steps no larger than the result. There
    // must be at least one step, so the clip needs two frames or more.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
    // Puts only the wanted element in its sorted place, which is cheaper than sorting every step
    // of a long clip.
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

TEST(SynthMusic, LoopPointIsSeamless) {
    const Clip& music = rendered("bg_music.wav");
    ASSERT_EQ(music.channels, 2);
    // Guarantees the steps that typical_step needs.
    ASSERT_GT(music.frames(), 2U);
    const std::size_t last = music.frames() - 1;
    for (int channel = 0; channel < 2; ++channel) {
        const float end = music.samples[last * 2 + static_cast<std::size_t>(channel)];
        const float start = music.samples[static_cast<std::size_t>(channel)];
        // Playback goes from the last frame straight to the first, so that jump is held to the
        // size of an ordinary step within the music.
        EXPECT_LE(std::abs(start - end), typical_step(music, channel))
            << "channel " << channel << " jumps from " << end << " to " << start;
    }
}

TEST(SynthMusic, IsStereoNotTwoCopiesOfMono) {
    const Clip& music = rendered("bg_music.wav");
    ASSERT_EQ(music.channels, 2);
    double difference = 0.0;
    for (std::size_t f = 0; f < music.frames(); ++f) {
        // Takes the largest gap between left and right in any one frame; two equal channels would
        // give 0.
        difference = std::max(difference, static_cast<double>(std::abs(music.samples[2 * f] -
                                                                       music.samples[2 * f + 1])));
    }
    EXPECT_GT(difference, 0.01);
}

TEST(SynthWriteAll, WritesEveryRecipeAsAReadableWav) {
    ScratchDir dir;
    // Neither folder exists yet, so write_all_sounds has to create both levels.
    const fs::path out = dir.path() / "assets" / "sounds";
    const std::vector<fs::path> written = write_all_sounds(out);
    ASSERT_EQ(written.size(), sound_recipes().size());
    for (const SoundCase& c : kSounds) {
        const fs::path path = out / c.file_name;
        const std::vector<std::uint8_t> bytes = read_file(path);
        // Stops before parse, which needs the whole header to be there.
        ASSERT_GT(bytes.size(), 44U) << path;
        const ParsedWav w = parse(bytes);
        EXPECT_EQ(w.riff, "RIFF") << path;
        EXPECT_EQ(w.channels, c.channels) << path;
        EXPECT_EQ(w.sample_rate, 44100U) << path;
        EXPECT_EQ(w.data_size + 44, bytes.size()) << path;
        // Compares the number of samples only; their values are covered by the writer's own test.
        EXPECT_EQ(w.samples.size(), rendered(c.file_name).samples.size()) << path;
    }
}

}  // namespace
}  // namespace wingle::synth
