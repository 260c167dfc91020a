// The end of one game: settles the outcome into the profile once, then walks
// the chain of checks and notices (stars, next gate, hidden gates, maps, the
// challenge mode, roles, pet elements, the lottery, the ending story) that
// leads to the results screen. Held by the GameControl it settles.
#pragma once

namespace qh {

class GameControl;

class GameSettlement {
public:
    explicit GameSettlement(GameControl& game);

    /// Settles the finished game once and starts the chain; later calls do nothing.
    void gameOver();
    /// The lottery has closed: the results screen opens as won.
    void finishDraw();

    /// Stars earned for the coins against the gate's target.
    static int getStarNumByCoinAndGate(int coins, int target);
    int getIngotByCoin(int coins) const;
    static bool checkHideGateOpen(int gateId);
    static bool isNewRoleOpenByRoleId(int roleId);

    bool isSettled() const { return settled_; }
    int getCoinNum() const { return coinNum_; }
    int getStarNum() const { return starNum_; }
    int getIngotNum() const { return ingotNum_; }

private:
    GameControl& game_;
    bool settled_ = false;
    bool settlePending_ = true;
    bool challengeCheckPending_ = true;
    bool hiddenGateCheckPending_ = true;
    bool propsFullNotice_ = false;
    bool foodFullNotice_ = false;
    int roleCursor_ = 0;
    int coinNum_ = 0;
    int starNum_ = 0;
    int ingotNum_ = 0;
};

} // namespace qh
