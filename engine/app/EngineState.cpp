/*
 * Resets the engine's shared services in a fixed order: the scene tree, then network and bridge,
 * then pending releases, then caches and asset lookup, and last the installed backends and plain
 * settings.
 */
#include "engine/app/EngineState.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PicturePreloader.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/store/KeyValueStore.h"

namespace qh {

void resetEngineState() {
    // The tree goes first: nodes may reach the services below as they are freed.
    Director::getInstance().reset();
    HttpClient::shared().shutdown();
    Bridge::shared().reset();
    // Drained here so that objects awaiting release are gone before the caches below are emptied.
    AutoreleasePool::current().drain();
    ArmatureDataManager::shared().removeAll();
    SpriteFrameCache::shared().removeAllSpriteFrames();
    TextureCache::shared().reset();
    PicturePreloader::reset();
    FontCache::shared().clear();
    AssetCatalogue::shared().clear();
    FileUtils::shared().reset();
    // Installing null selects the default: silent audio here, then a memory store and the system
    // clock.
    AudioEngine::install(nullptr);
    KeyValueStore::install(nullptr);
    Clock::install(nullptr);
    Random::shared().seed(Random::kDefaultSeed);
    Application::setCurrentLanguage(Language::English);
    // The second drain catches anything the resets since the first one left in the pool.
    AutoreleasePool::current().drain();
}

} // namespace qh
