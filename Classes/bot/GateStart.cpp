#include "Classes/bot/GateStart.h"

#include "Classes/game/GameControl.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"
#include "engine/base/Log.h"

namespace qh {

bool GateStart::start(int gateId) {
    int mapId = Global::getMapIdByGateId(gateId);
    if (mapId < 0) {
        Log::error("GateStart: no gate %d (gates are 1..90)", gateId);
        return false;
    }
    Global* global = Global::getInstance();
    Player* player = Player::getInstance();
    global->setSelectGateType(mapId);
    global->setSelectGateId(gateId);
    global->setSelectRoleId(player->getLastRoleSelect());
    player->setLastMapId(mapId);
    QuarryhookScene* holder = QuarryhookScene::getInstance();
    GameControl* game = holder->getGameLayer(gateId, global->getSelectRoleId(), nullptr);
    // The selection and last map are already stored here; a failed build leaves them so and keeps
    // the running scene.
    if (!game) {
        Log::error("GateStart: the game of gate %d cannot be built", gateId);
        return false;
    }
    holder->replaceScene(game);
    return true;
}

void GateStart::passStandIns() { Player::getInstance()->setGuideIsFrist(false); }

} // namespace qh
