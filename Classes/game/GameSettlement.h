// The end of one normal game: settles what the game won into the profile
// once, decides win or loss, stars and ingots, then walks the chain of
// consequences (the gate's stars and next gate, a hidden gate whose pets are
// grown, a new map, the challenge mode, new roles, the notices of counts at
// their cap, the hidden gate's daily lottery, the ending story) and ends at
// the results screen. Each step that has something to show opens one prompt
// or notice over the blocked game and stops; its closing unblocks the game,
// the next tick enters gameOver() again and the chain goes on where it
// stopped, because every step clears its one-shot flag or moves its cursor
// first. Held by the GameControl it settles; depends on the shell's Player,
// Global, SaveBatch, MusicControl, QuarryhookScene and its dialogs.
#pragma once

#include <functional>

namespace qh {

class GameControl;
class PromptLayer;

class GameSettlement {
public:
    /// Caps of the profile's counts of the bomb, strength potion and hourglass, and of meat.
    static constexpr int kPropCap = 99;
    static constexpr int kFoodCap = 99999;
    /// The first RoleId tested for opening, and the end of the roles.
    static constexpr int kFirstNewRole = 2;
    static constexpr int kRoleEnd = 6;
    /// The story episode that ends the game.
    static constexpr int kEndingStory = 999;

    explicit GameSettlement(GameControl& game);

    /// One entry of the chain: settles on the first, then goes on to the next step that shows
    /// something. Does nothing while the game is blocked (an overlay of the chain is up) and
    /// once the chain has handed over to the lottery, the story or the results screen.
    void gameOver();
    /// The lottery has closed: the results screen opens as won.
    void finishDraw();

    /// Stars 0..3 of the coins against the target (the game's own target when a Buddha light halved it).
    int getStarNumByCoinAndGate(int coins, int target) const;
    /// Ingots the game earns: longest combo + gems picked up + a share of the coins by the stars.
    int getIngotByCoin(int coins) const;
    /// True when the gate is a closed hidden gate all of whose pets are fully grown.
    static bool checkHideGateOpen(int gateId);
    /// True when the role is still closed and its opening conditions hold (roles 2, 3 and 5).
    static bool isNewRoleOpenByRoleId(int roleId);
    /// Adds the game's pet elements to each pet neither had nor born, and marks it born when enough.
    static void settlePetElements();

    /// The finished game's figures (0 before the settlement).
    int getCoinNum() const { return coinNum_; }
    int getStarNum() const { return starNum_; }
    int getIngotNum() const { return ingotNum_; }

private:
    void settle();
    void settleProps();
    /// The steps of a won game with and without a next gate, and of a lost one; each opens at most one overlay.
    void wonWithoutNextGate();
    void wonWithNextGate();
    void lost();
    bool openNewMap();
    bool openChallengeMode();
    bool openHiddenGate(bool asNextGate);
    bool openNewRole();
    bool showFullNotice();
    bool openLottery();
    bool openEndingStory();
    void openResults(bool won);
    /// gate + 1 becomes the next gate when it is a hidden gate of this map that is open.
    void offerFollowingHiddenGate() const;

    /// Opens a prompt over the game with the kind the caller sets; false when it cannot be built.
    bool openPrompt(const std::function<void(PromptLayer&)>& kind);
    /// Opens a notice of the kind over the game; false when it cannot be built.
    bool notice(int kind);

    GameControl& game_;
    int gateId_ = 0;
    int nextGateId_ = -1;
    bool settled_ = false;
    /// The chain has handed the game over to the lottery, the story or the results screen.
    bool handedOver_ = false;
    bool settlePending_ = true;
    bool challengeCheckPending_ = true;
    bool hiddenGateCheckPending_ = false;
    bool propsFullNotice_ = false;
    bool foodFullNotice_ = false;
    int roleCursor_ = kFirstNewRole;
    int coinNum_ = 0;
    int starNum_ = 0;
    int ingotNum_ = 0;
};

} // namespace qh
