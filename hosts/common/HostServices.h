// What both hosts set up around the game: language, asset root, random seed,
// the store, the audio backend, the bridge endpoint and the delivery pumps of the
// frame loop. It starts from, and its destructor leaves, the engine's fresh
// process state (resetEngineState), so one process can run many hosts (tests do).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Application.h"

namespace qh {

class AudioEngine;
class BridgeEndpoint;

struct HostConfig {
    uint32_t seed = 1;
    Language language = Language::English;
    /// Folder holding "CH", "EN" and "common"; empty keeps $QH_ASSET_ROOT or "assets".
    std::string assetRoot;
    /// SQLite file of the profile; empty keeps the store in memory.
    std::string storePath;
};

class HostServices {
public:
    HostServices(const HostConfig& config, std::unique_ptr<AudioEngine> audio, BridgeEndpoint* endpoint);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;
};

} // namespace qh
