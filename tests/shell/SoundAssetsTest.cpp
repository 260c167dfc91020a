// The committed sound files decode on the real mixer, and MusicControl plays
// them through SdlAudio without a single error.
#include "Classes/shell/MusicControl.h"
#include "Classes/shell/GameState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qh {
namespace {

// The sound names come from MusicControl and are tried at two levels: three tests look at the
// files themselves, two of them decoding through SDL_mixer, and the last drives MusicControl with
// an SdlAudio installed in AudioEngine. Files are found below QH_ASSET_ROOT or, when that is
// unset, below "assets" in the working directory. Tests that decode build an SdlAudio first,
// because the mixer must be open before it can load a sound.
std::filesystem::path commonAssets() {
    const char* root = std::getenv("QH_ASSET_ROOT");
    return std::filesystem::path(root ? root : "assets") / "common";
}

// Three tests loop over this list, so a new track has to be added here to be covered by them.
std::vector<MusicType> musicTypes() { return {MusicControl::kMenuMusic, 0, 1, 2, 3, 4}; }

class SoundAssetsTest : public ::testing::Test {
protected:
    SoundAssetsTest() {
        resetGameState();
        // The last argument 0 keeps a driver already chosen in the environment. It must be set
        // before a test body builds its SdlAudio, which opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~SoundAssetsTest() override { resetGameState(); }

    /// Seconds of sound in a chunk decoded at the mixer's output format.
    static double chunkSeconds(const Mix_Chunk* chunk) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes per frame, so 17640 bytes at 44100 Hz are
        // 4410 frames, or 0.1 seconds.
        int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        return static_cast<double>(chunk->alen) / frameBytes / rate;
    }
};

TEST_F(SoundAssetsTest, EveryEffectDecodesAsAShortChunk) {
    SdlAudio mixer; // opens the device that Mix_LoadWAV converts to
    ASSERT_TRUE(mixer.isOpen());
    for (int id = 0; id < MusicControl::kEffectCount; ++id) {
        std::filesystem::path path = commonAssets() / MusicControl::effectFile(id);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunkSeconds(chunk), 0.03);
        EXPECT_LT(chunkSeconds(chunk), 1.0);
        Mix_FreeChunk(chunk);
    }
}

TEST_F(SoundAssetsTest, EveryMusicTrackDecodesAsSecondsOfMusic) {
    SdlAudio mixer;
    ASSERT_TRUE(mixer.isOpen());
    for (MusicType type : musicTypes()) {
        std::filesystem::path path = commonAssets() / MusicControl::musicFile(type);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        // SDL_mixer reports an unknown duration as -1, which the lower bound rejects too.
        double seconds = Mix_MusicDuration(music);
        EXPECT_GE(seconds, 2.0);
        EXPECT_LE(seconds, 10.0);
        Mix_FreeMusic(music);
    }
}

TEST_F(SoundAssetsTest, EverySoundIsADifferentFile) {
    std::set<std::string> files, contents;
    for (int id = 0; id < MusicControl::kEffectCount; ++id) files.insert(MusicControl::effectFile(id));
    for (MusicType type : musicTypes()) files.insert(MusicControl::musicFile(type));
    // The set drops repeated names, so two sounds sharing a file make it smaller than the number
    // of ids.
    EXPECT_EQ(files.size(), static_cast<size_t>(MusicControl::kEffectCount) + musicTypes().size());
    for (const std::string& file : files) {
        std::ifstream in(commonAssets() / file, std::ios::binary);
        contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(contents.size(), files.size());
}

TEST_F(SoundAssetsTest, MusicControlPlaysEverySoundOnTheMixerWithoutAnError) {
    auto sdl = std::make_unique<SdlAudio>();
    // Kept because the engine takes ownership below and leaves sdl null; the resolver is set
    // before that move for the same reason.
    SdlAudio* mixer = sdl.get();
    ASSERT_TRUE(mixer->isOpen());
    sdl->setPathResolver([](const std::string& file) {
        std::filesystem::path path = commonAssets() / file;
        return std::filesystem::is_regular_file(path) ? path.string() : std::string();
    });
    AudioEngine::install(std::move(sdl));
    // Capturing starts before MusicControl is built, so errors logged by its constructor count as
    // well.
    LogCapture log;
    MusicControl music(true, true);
    for (int id = 0; id < MusicControl::kEffectCount; ++id) music.playEffect(id);
    EXPECT_GE(Mix_Playing(-1), 1); // the pulling sound loops at least
    for (MusicType type : musicTypes()) {
        music.playGameBackGround(type);
        EXPECT_TRUE(mixer->isBackgroundMusicPlaying()) << type;
    }
    music.stopLoopEffect();
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

} // namespace
} // namespace qh
