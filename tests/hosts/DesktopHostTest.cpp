#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "hosts/common/InputScript.h"
#include "hosts/desktop/DesktopHost.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/GameState.h"

namespace qh {
namespace {

void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// The window host on SDL's dummy video driver: what the player does is recorded
// as an input script, at design coordinates.
TEST(DesktopHostTest, RecordsThePlayersInputAsAScript) {
    resetGameState();
    auto record = std::filesystem::temp_directory_path() / ("qh-record-" + std::to_string(::getpid()) + ".txt");
    DesktopOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    options.frames = 5;
    options.recordPath = record.string();
    {
        DesktopHost host(options);
        ASSERT_TRUE(host.open());
        push(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
        push(mouse(SDL_MOUSEBUTTONUP, 640, 360));
        push(key(SDLK_ESCAPE));
        EXPECT_EQ(host.run(std::make_unique<QuarryhookApplication>()), 0);
    }
    auto script = InputScript::load(record.string());
    ASSERT_TRUE(script);
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_NEAR(events[0].point.x, 400, 0.5);
    EXPECT_NEAR(events[0].point.y, 240, 0.5);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Back);
    std::filesystem::remove(record);
    resetGameState();
}

// In a window wider than the game's aspect the picture stands between two bars; a touch lands where
// the picture shows it, not where a stretched picture would.
TEST(DesktopHostTest, ATouchInALetterboxedWindowLandsOnThePictureUnderIt) {
    resetGameState();
    auto record = std::filesystem::temp_directory_path() / ("qh-letterbox-" + std::to_string(::getpid()) + ".txt");
    DesktopOptions options;
    options.windowWidth = 1000; // the 800 x 480 picture with a bar of 100 on each side
    options.windowHeight = 480;
    options.frames = 3;
    options.recordPath = record.string();
    {
        DesktopHost host(options);
        ASSERT_TRUE(host.open());
        for (auto [x, y] : {std::pair{100, 0}, {500, 240}, {899, 479}}) {
            push(mouse(SDL_MOUSEBUTTONDOWN, x, y));
            push(mouse(SDL_MOUSEBUTTONUP, x, y));
        }
        EXPECT_EQ(host.run(std::make_unique<QuarryhookApplication>()), 0);
    }
    auto script = InputScript::load(record.string());
    ASSERT_TRUE(script);
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 6u);
    const Vec2 expected[] = {{0, 480}, {400, 240}, {799, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(events[2 * i].point.x, expected[i].x, 0.5) << i;
        EXPECT_NEAR(events[2 * i].point.y, expected[i].y, 0.5) << i;
    }
    std::filesystem::remove(record);
    resetGameState();
}

// What a player bot hangs on the window host: one call once the game has launched, then one
// before every frame with the frames run so far.
TEST(DesktopHostTest, CallsTheLaunchedHookOnceAndTheFrameStarterBeforeEachFrame) {
    resetGameState();
    std::vector<int> calls; // -1 for the launch
    DesktopOptions options;
    options.frames = 4;
    options.launched = [&] { calls.push_back(-1); };
    options.frameStarter = [&](int frame) { calls.push_back(frame); };
    {
        DesktopHost host(options);
        ASSERT_TRUE(host.open());
        EXPECT_EQ(host.run(std::make_unique<QuarryhookApplication>()), 0);
    }
    EXPECT_EQ(calls, (std::vector<int>{-1, 0, 1, 2, 3}));
    resetGameState();
}

} // namespace
} // namespace qh
