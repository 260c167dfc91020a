// Options of quarryhook-run, parsed from the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"

namespace qh {

struct FrameFile {
    int frame = 0;
    std::string file;
};

struct RunOptions {
    bool headless = false;
    int frames = -1; ///< -1: the mode's default
    uint32_t seed = 1;
    std::optional<Language> language;
    std::string storePath;
    std::vector<FrameFile> snapshots;
    std::vector<FrameFile> dumps;
    std::string inputPath;
    std::string logPath;
    std::string recordPath;
    std::string frameTimesPath;
    std::string purchases = "approve";
    std::string assetRoot;
    bool autoplay = false;
    int gate = 0;                          ///< 0: start at the main screen
    int windowWidth = 0, windowHeight = 0; ///< 0 × 0: the largest window that fits the display
    bool help = false;
    bool listAssets = false; ///< print what the game names as JSON, and start nothing

    /// Parses argv; nothing (with the reason in `error`) when an option is wrong.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace qh
