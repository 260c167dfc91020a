/*
 * Resets the engine's shared state, then fills it from the config and hooks message delivery into
 * the director's frame loop. The object has no fields: what it sets up lives in the engine's
 * singletons, so two hosts alive at once would overwrite each other.
 */
#include "hosts/common/HostServices.h"

#include "engine/app/EngineState.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace qh {

HostServices::HostServices(const HostConfig& config, std::unique_ptr<AudioEngine> audio, BridgeEndpoint* endpoint) {
    // Must come first, or it would undo the settings made below.
    resetEngineState();
    Application::setCurrentLanguage(config.language);
    if (!config.assetRoot.empty()) FileUtils::shared().setAssetRoot(config.assetRoot);
    Random::shared().seed(config.seed);
    if (config.storePath.empty()) KeyValueStore::install(std::make_unique<MemoryStore>());
    else KeyValueStore::install(std::make_unique<SqliteStore>(config.storePath));
    // Set before the move on the next line, which leaves audio null.
    audio->setPathResolver([](const std::string& file) { return FileUtils::shared().fullPathForFilename(file); });
    AudioEngine::install(std::move(audio));
    Bridge::shared().setEndpoint(endpoint);
    Director& director = Director::getInstance();
    director.addDeliveryPump([] { Bridge::shared().dispatch(); });
    director.addDeliveryPump([] { HttpClient::shared().dispatchResponses(); });
}

HostServices::~HostServices() { resetEngineState(); }

} // namespace qh
