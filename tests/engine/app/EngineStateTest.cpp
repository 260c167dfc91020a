// Every process-wide engine object, changed as a run would leave it, reads as
// fresh after one resetEngineState.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/LoggingEndpoint.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/store/KeyValueStore.h"

namespace qh {
namespace {

// Names the picture, sheet and skeleton files by the test data folder, because the rows run in
// order and the file lookup row has turned the asset root to /nowhere by the time they load.
std::string testData(const std::string& name) { return std::string(QH_TEST_DATA_DIR) + "/" + name; }

std::string defaultAssetRoot() {
    // The fresh asset root depends on the environment, so it is worked out here; a variable that
    // is set but empty counts as unset.
    const char* env = std::getenv("QH_ASSET_ROOT");
    return env && *env ? env : "assets";
}

TEST(EngineStateTest, EveryProcessWideObjectReadsAsFreshAfterTheReset) {
    // Clears what earlier tests in the same process may have left, so each change below starts
    // from the fresh state.
    resetEngineState();
    // Declared before the table and alive past the second reset, since the bridge is given its
    // bare address.
    LoggingEndpoint endpoint;
    struct Case {
        const char* what;
        std::function<void()> change;
        // Runs twice for each row, before and after the reset, so it must only look and not alter
        // what it reads.
        std::function<bool()> isFresh;
    } cases[] = {
        {"director",
         [] {
             Director::getInstance().runWithScene(Scene::create());
             Director::getInstance().mainLoop(1 / 60.0f);
         },
         [] { return !Director::getInstance().getRunningScene() && Director::getInstance().getTotalFrames() == 0; }},
        {"release pool", [] { Scene::create(); }, [] { return AutoreleasePool::current().size() == 0; }},
        {"random", [] { Random::shared().seed(99); },
         [] {
             // Draws from a copy, because drawing from the shared generator would move it on.
             // Fresh means that its next number equals the first of a default Random.
             Random drawn = Random::shared();
             return drawn.next() == Random().next();
         }},
        {"clock", [] { Clock::install(std::make_unique<FixedClock>(5)); },
         [] { return dynamic_cast<SystemClock*>(&Clock::shared()) != nullptr; }},
        {"file lookup",
         [] {
             FileUtils::shared().setAssetRoot("/nowhere");
             FileUtils::shared().setSearchPaths({"EN", "common"});
         },
         [] {
             return FileUtils::shared().getSearchPaths().empty() &&
                    FileUtils::shared().getAssetRoot() == defaultAssetRoot();
         }},
        {"catalogue", [] { AssetCatalogue::shared().parse(R"({"pictures": {"x.png": [3, 4]}})", "test"); },
         [] { return !AssetCatalogue::shared().pictureSize("x.png"); }},
        {"texture cache", [] { TextureCache::shared().addImage(testData("skeleton/skeleton.png")); },
         [] { return TextureCache::shared().size() == 0; }},
        {"sprite-frame cache",
         [] { SpriteFrameCache::shared().addSpriteFramesWithFile(testData("skeleton/skeleton.plist")); },
         [] { return SpriteFrameCache::shared().size() == 0; }},
        {"font cache", [] { FontCache::shared().getFont(FontCache::kFallbackFont, 12); },
         [] { return FontCache::shared().size() == 0; }},
        {"audio",
         [] {
             // Installing a SilentAudio alone would still read as fresh, because the fresh engine
             // is of that type too. The effect played next leaves an entry in its calls, and that
             // is what the check sees.
             AudioEngine::install(std::make_unique<SilentAudio>());
             AudioEngine::shared().playEffect("a.wav");
         },
         [] {
             // Gives null for another kind of engine, which then counts as not fresh.
             auto* silent = dynamic_cast<SilentAudio*>(&AudioEngine::shared());
             return silent && silent->calls().empty();
         }},
        {"store", [] { KeyValueStore::shared().setInt("played", 1); },
         [] { return KeyValueStore::shared().getInt("played", 0) == 0; }},
        {"HTTP",
         [] {
             HttpRequest request;
             request.url = "http://127.0.0.1:9/";
             // The check follows directly, with no frame run in between, so the request still
             // counts as pending then.
             HttpClient::shared().send(request, [](const HttpResponse&) {});
         },
         [] { return HttpClient::shared().pendingCount() == 0; }},
        {"bridge",
         [&endpoint] {
             Bridge::shared().setEndpoint(&endpoint);
             Bridge::shared().registerCallback(
                 "reply", "shop", [](Ref*, const Value&) {}, nullptr);
             // Queues a reply, so the row leaves three things behind: an endpoint, a callback and
             // a pending reply. The reset has to remove all three.
             Bridge::shared().postReply("reply", 1);
         },
         [] {
             const Bridge& b = Bridge::shared();
             return !b.endpoint() && b.callbackCount() == 0 && b.pendingReplies() == 0;
         }},
        {"skeleton data", [] { ArmatureDataManager::shared().addArmatureFile(testData("skeleton/skeleton.xml")); },
         [] { return !ArmatureDataManager::shared().hasArmatureFile(testData("skeleton/skeleton.xml")); }},
        {"language", [] { Application::setCurrentLanguage(Language::Chinese); },
         [] { return Application::getCurrentLanguage() == Language::English; }},
    };
    // Each change is confirmed right after it is made, and none is undone, so the one reset below
    // has to clear them all together.
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(c.isFresh()) << c.what << " was not changed, so the reset is not tested";
    }
    resetEngineState();
    for (const Case& c : cases) EXPECT_TRUE(c.isFresh()) << c.what;
}

} // namespace
} // namespace qh
