// quarryhook-run: starts the game in a desktop window, or headless when asked
// to or when there is no display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/bridge/LoggingEndpoint.h"
#include "engine/scene/Scene.h"
#include "engine/store/StorePaths.h"
#include "hosts/AssetList.h"
#include "hosts/common/RunOptions.h"
#include "hosts/common/TreeDump.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"
#include "Classes/bot/GateStart.h"
#include "Classes/bot/PlayerBot.h"
#include "Classes/screens/QuarryhookApplication.h"

using namespace qh;

namespace {

// The first of the three that is set and not empty decides, so with LC_ALL empty and LC_MESSAGES
// unset, LANG is used. Any language but Chinese becomes English.
Language systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return Application::languageFromCode(v) == Language::Chinese ? Language::Chinese : Language::English;
    }
    return Language::English;
}

// An empty QH_ASSET_ROOT counts as unset. The "assets" directory is looked up from the working
// directory, so the answer depends on where the program is started; the path fixed at build time
// comes last.
std::string defaultAssetRoot() {
    if (const char* env = std::getenv("QH_ASSET_ROOT"); env && *env) return env;
    if (std::filesystem::is_directory("assets")) return "assets";
    return QH_SOURCE_ASSETS;
}

LoggingEndpoint::AnswerRule purchaseRule(const std::string& mode) {
    LoggingEndpoint::AnswerRule rule;
    rule.message = "purchase";
    rule.replyName = "purchaseResultSelector";
    rule.idKey = "inAppType";
    rule.replyIdKey = "ID";
    // Any mode but these two approves, an empty one included.
    rule.mode = mode == "decline"  ? LoggingEndpoint::AnswerRule::Decline
                : mode == "ignore" ? LoggingEndpoint::AnswerRule::Ignore
                                   : LoggingEndpoint::AnswerRule::Approve;
    return rule;
}

// Returns the process exit code: 2 for an input script that does not load, 1 when the application
// or the gate does not start, else 0. The endpoint is borrowed and must outlive the call.
int runHeadless(const RunOptions& o, HostConfig config, BridgeEndpoint* endpoint) {
    HeadlessOptions options;
    options.config = std::move(config);
    options.endpoint = endpoint;
    options.draw = false; // frames are drawn for snapshots only
    options.frameTimesPath = o.frameTimesPath;
    HeadlessHost host(options);
    if (!o.inputPath.empty()) {
        auto script = InputScript::load(o.inputPath);
        if (!script) return 2;
        host.play(*script);
    }
    // 0 is a real count here: the game launches, frame 0 is written and step() gets 0. Only a
    // negative count gives the default of 600.
    int frames = o.frames >= 0 ? o.frames : 600;
    // A snapshot draws, and so decodes, every picture on the screen: one is taken only when asked.
    auto writeFor = [&](int frame) {
        for (const FrameFile& s : o.snapshots) {
            if (s.frame == frame) host.snapshot(s.file);
        }
        for (const FrameFile& d : o.dumps) {
            if (d.frame == frame) TreeDump::write(host.runningScene(), d.file);
        }
    };
    if (!host.launch(std::make_unique<QuarryhookApplication>())) {
        Log::error("quarryhook-run: the application did not start");
        return 1;
    }
    if (o.gate > 0 && !GateStart::start(o.gate)) return 1;
    std::unique_ptr<PlayerBot> bot = o.autoplay ? std::make_unique<PlayerBot>(o.seed) : nullptr;
    if (bot) host.setFrameStarter([&bot](int) { bot->beforeFrame(); });
    // The observer is not set yet, so files asked for at frame 0 are written by hand, after the
    // gate's start and before the first step.
    writeFor(0);
    host.setFrameObserver(writeFor);
    host.step(frames);
    Log::debug("quarryhook-run: %d frames, tree hash %016llx", frames,
               static_cast<unsigned long long>(host.treeHash()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = RunOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "quarryhook-run: %s\n%s", error.c_str(), RunOptions::usage());
        return 2;
    }
    RunOptions o = *parsed;
    if (o.help) {
        std::fputs(RunOptions::usage(), stdout);
        return 0;
    }
    if (o.listAssets) {
        std::fputs(AssetList::json().c_str(), stdout);
        return 0;
    }
    if (!o.logPath.empty()) Log::setFile(o.logPath);

    HostConfig config;
    config.seed = o.seed;
    config.language = o.language.value_or(systemLanguage());
    config.assetRoot = o.assetRoot.empty() ? defaultAssetRoot() : o.assetRoot;
    config.storePath = o.storePath.empty() ? StorePaths::profilePath() : o.storePath;
    // Declared before the desktop host, which is given a pointer to it, so it is destroyed after
    // that host.
    LoggingEndpoint endpoint(purchaseRule(o.purchases));

    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // The input script, snapshots and dumps are used by the headless run alone, the window size
    // and record path by the desktop one.
    if (o.headless || !display) return runHeadless(o, config, &endpoint);

    DesktopOptions options;
    // Copied, not moved: the headless fallback below still needs config.
    options.config = config;
    options.frames = o.frames > 0 ? o.frames : 0;
    options.windowWidth = o.windowWidth;
    options.windowHeight = o.windowHeight;
    options.recordPath = o.recordPath;
    options.frameTimesPath = o.frameTimesPath;
    options.endpoint = &endpoint;
    // The callbacks capture bot and o by reference, so both have to be declared before the host
    // that calls them.
    std::unique_ptr<PlayerBot> bot = o.autoplay ? std::make_unique<PlayerBot>(o.seed) : nullptr;
    if (bot) options.frameStarter = [&bot](int) { bot->beforeFrame(); };
    // The gate needs a launched application, and here the application is handed over only in
    // run(), so the start is passed on as a callback.
    if (o.gate > 0) options.launched = [&o] { GateStart::start(o.gate); };
    DesktopHost host(options);
    if (!host.open()) {
        Log::error("quarryhook-run: no window; running headless");
        return runHeadless(o, config, &endpoint);
    }
    return host.run(std::make_unique<QuarryhookApplication>());
}
