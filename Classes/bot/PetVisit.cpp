#include "Classes/bot/PetVisit.h"

#include <algorithm>
#include <string_view>

#include "Classes/bot/SceneReader.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/pets/Pet.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "Classes/shell/PropId.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"

namespace qh {

namespace {

bool visited = false;

bool holdsFood() {
    const Player& player = *Player::getInstance();
    return player.getPropNum(PropId::kRice) > 0 || player.getPropNum(PropId::kMeat) > 0;
}

bool wantsCare(int element) {
    const Player& player = *Player::getInstance();
    if (!player.getPetHaving(element)) return player.getPetBorn(element);
    return player.getPetHeart(element) < Global::getPetHeartFull(element);
}

std::optional<Vec2> tapButton(ScreenLayer& screen, std::string_view name) {
    MenuItem* button = SceneReader::findButton(&screen, name);
    if (!button) return std::nullopt;
    return SceneReader::tapPointOf(button);
}

// On the way from the results to the main screen, each screen's way back.
struct WayBack {
    std::string_view screen;
    std::string_view button;
};
constexpr WayBack kWayBack[] = {
    {"GameOverLayer", "OnMenu"},
    {"SimleLevelMenu", "OnBack"},
    {"BigLevelMenu", "OnBack"},
    {"MainAttachLayer", "OnMonster"},
};

// In the park: a born egg is waited on, a young pet hungry is selected, its care row opened and
// the food it can take given; with nothing left to do the park is left.
std::optional<Vec2> careTap(PetParkLayer& park) {
    visited = true;
    if (park.isBlocked()) return std::nullopt;
    const auto& pets = park.getPets();
    const Player& player = *Player::getInstance();
    for (int i = 0; i < static_cast<int>(pets.size()); ++i) {
        const Pet& pet = *pets[i];
        if (pet.getLifeStatus() == Pet::kEgg && player.getPetBorn(pet.getElementId())) return std::nullopt;
        if (pet.getLifeStatus() != Pet::kYoung || !holdsFood()) continue;
        if (park.getSelectedIndex() != i) return pet.getWorldPosition();
        if (std::optional<Vec2> develop = tapButton(park, "OnDevelop");
            develop && !park.getChildByTag(PetParkLayer::kMenuTag)->getChildByTag(PetParkLayer::kRiceItem)->isVisible())
            return develop;
        return tapButton(park, player.getPropNum(PropId::kRice) > 0 ? "OnCommon" : "OnSpecial");
    }
    return tapButton(park, "OnBack");
}

bool onScreen(Vec2 at) {
    const Size screen = Director::getInstance().getWinSize();
    return at.x > 0 && at.x < screen.width && at.y > 0 && at.y < screen.height;
}

bool openNotWon(int gate) {
    const Player& player = *Player::getInstance();
    return player.getGateOpenStatusByGateId(gate) && player.getGateLeverStatusByGateId(gate) == 0;
}

// The place on a gate list where the road stands: the first open gate not won yet (an open hidden
// gate among them), else the last open one; -1 none.
int placeOnTheRoad(const std::vector<int>& gates) {
    const Player& player = *Player::getInstance();
    int lastOpen = -1;
    for (int place = 0; place < static_cast<int>(gates.size()); ++place) {
        if (openNotWon(gates[place])) return place;
        if (player.getGateOpenStatusByGateId(gates[place])) lastOpen = place;
    }
    return lastOpen;
}

// The story's gate where the road stands across the maps: the first open gate not won, an open
// hidden gate on a map left behind first; 0 none.
int roadGate() {
    for (int map = 0; map < Global::kGateMapCount; ++map) {
        for (int small = 1; small <= Global::kShownGatesPerMap; ++small) {
            const int gate = Global::getGateId(map, small);
            if (openNotWon(gate)) return gate;
        }
    }
    return 0;
}

// After a game won, when the next gate is won already and the road stands elsewhere (a hidden gate
// opened on a map left behind, say), the way back to the world map is taken.
std::optional<Vec2> resultsTap(GameOverLayer& results) {
    const int next = Global::getInstance()->getSelectGateNextGateId();
    if (results.getResult() != 1 || roadGate() == 0 || next <= 0) return std::nullopt;
    if (Player::getInstance()->getGateLeverStatusByGateId(next) == 0) return std::nullopt;
    return tapButton(results, "OnMenu");
}

// On the world map, the turn towards the map the road stands on: 1 the next, -1 the one before.
int mapTurn(const BigLevelMenu& world) {
    const int gate = roadGate();
    if (gate == 0) return 0;
    const int map = Global::getMapIdByGateId(gate);
    if (map == world.getCurrentMap()) return 0;
    return map > world.getCurrentMap() ? 1 : -1;
}

// On a gate list, the gate where the road stands: its item when on the page in view, else the page
// button towards it.
std::optional<Vec2> roadGateTap(SimleLevelMenu& list) {
    const std::vector<int>& gates = list.getGateIds();
    if (const int gate = roadGate(); gate != 0 && std::find(gates.begin(), gates.end(), gate) == gates.end())
        return tapButton(list, "OnBack");
    const int place = placeOnTheRoad(gates);
    if (place < 0) return std::nullopt;
    const int page = place / SimleLevelMenu::kPageSize + 1;
    if (page > list.getCurrentPage()) return tapButton(list, "OnNext");
    if (page < list.getCurrentPage()) return tapButton(list, "OnForward");
    // A page turn slides the second row of items into the slots of the first.
    const int slot = place % SimleLevelMenu::kPageSize;
    for (int tag : {slot + 1, slot + 1 + SimleLevelMenu::kPageSize}) {
        Node* item = list.getChildByTag(tag);
        if (item && onScreen(item->getWorldPosition())) return item->getWorldPosition();
    }
    return std::nullopt;
}

} // namespace

void PetVisit::startOver() { visited = false; }

void PetVisit::gameStarted() { visited = false; }

bool PetVisit::due() {
    if (visited || !holdsFood()) return false;
    for (int element : PetParkLayer::kPetElements) {
        if (wantsCare(element)) return true;
    }
    return false;
}

std::optional<Vec2> PetVisit::nextTap(ScreenLayer& screen) {
    if (auto* park = dynamic_cast<PetParkLayer*>(&screen)) return careTap(*park);
    if (due()) {
        for (const WayBack& way : kWayBack) {
            if (way.screen == screen.className()) return tapButton(screen, way.button);
        }
    }
    if (auto* list = dynamic_cast<SimleLevelMenu*>(&screen)) return roadGateTap(*list);
    if (auto* results = dynamic_cast<GameOverLayer*>(&screen)) return resultsTap(*results);
    return std::nullopt;
}

int PetVisit::mapTurn(ScreenLayer& screen) {
    auto* world = dynamic_cast<BigLevelMenu*>(&screen);
    return world ? qh::mapTurn(*world) : 0;
}

} // namespace qh
