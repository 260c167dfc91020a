/*
 * Copies the test gate and its pictures into a temporary folder and lists that folder ahead of the
 * game's assets in the search paths, so install() must come before start(). The object must
 * outlive the game's use of those files, since its destructor deletes them.
 */
#include "bench/support/BusyGame.h"

#include <unistd.h>

#include <string>

#include "Classes/game/GameControl.h"
#include "Classes/game/Gate.h"
#include "Classes/hook/Role.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Player.h"
#include "bench/support/BenchAssets.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/HeadlessHost.h"

namespace qh {

// The process id keeps benchmark programs running at once out of each other's folder.
BusyGame::BusyGame()
    : folder_(std::filesystem::temp_directory_path() / ("qh-game-bench-" + std::to_string(::getpid()))) {}

BusyGame::~BusyGame() {
    std::error_code ec;
    // With an error code passed, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(folder_, ec);
}

bool BusyGame::install() {
    const std::filesystem::path source = std::filesystem::path(QH_TEST_DATA_DIR) / kGate;
    const std::string common = BenchAssets::root() + "/common";
    if (!std::filesystem::exists(source) || !std::filesystem::is_directory(common)) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_ / "tmx", ec);
    std::filesystem::copy_file(source, folder_ / "tmx/1.tmx", std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy(source.parent_path() / "pictures", folder_ / "tmx/pictures",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    FileUtils::shared().setSearchPaths({folder_.string(), common});
    return !ec;
}

GameControl* BusyGame::start(HeadlessHost& host) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Player* player = Player::getInstance();
    // Passes only the shortfall from 99: with 5 held, 94 is appended.
    for (int prop : {3, 4}) player->appendPropNum(prop, 99 - player->getPropNum(prop));
    GameControl* game = QuarryhookScene::getInstance()->getGameLayer(1, Role::kTangseng, nullptr);
    if (!game || !game->getGate() || !game->getRole()) return nullptr;
    scene->addChild(game);
    // Steps three times even if the background flag is already clear, then until it clears, giving
    // up after 300 steps.
    for (int i = 0; i < 300 && (game->isBackGround() || i < 3); ++i) host.step(1);
    return game->isBackGround() ? nullptr : game;
}

} // namespace qh
