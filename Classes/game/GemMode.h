// The gems of one game and the gem mode they lead to: the five gems held, their
// fly-ins to the HUD, the mode that the fifth gem starts, the gem skill that runs
// in it and whether it was bought. Owned by GameControl, which chooses the skill
// and shows its announcement. Depends on GameControl, JewelAttachEffect,
// JewelSkillHolder and the shell's Global and Player.
#pragma once

#include <vector>

#include "Classes/hook/JewelSkillHolder.h"
#include "engine/base/Ref.h"

namespace qh {

class GameControl;
class JewelAttachEffect;

class GemMode {
public:
    /// Props held in a game (PropId); the gems are 9..13.
    static constexpr int kPropCount = 14;
    static constexpr int kFirstGem = 9;
    static constexpr int kLastGem = 13;

    explicit GemMode(GameControl& game);
    ~GemMode();
    GemMode(const GemMode&) = delete;
    GemMode& operator=(const GemMode&) = delete;

    /// Out of gem mode, no skill, the props held as the profile has them.
    void reset();
    /// One frame: gems picked up fly in; in gem mode the skill runs, or is chosen once the fly-ins are in.
    void tick(float dt);
    /// While the coin rain runs it alone moves; true when it ran.
    bool tickCoinRain(float dt);
    /// A tap in gem mode fires a skill that waits for it; false out of gem mode.
    bool tap();
    /// Ends the running skill, as the game's end does.
    void end();
    /// Starts a skill of the JewelSkillType; one that cannot start leaves gem mode.
    void start(int type);
    /// The announcement is over: the five gems are spent unless the skill was bought; true when spent.
    bool spendGems();
    /// Shows or hides (and freezes) the fly-ins.
    void setFlyInsVisible(bool visible);

    /// Gem mode on or off; on also waits for the tap that fires the skill.
    void setOn(bool on);
    bool isOn() const { return on_; }
    int skillType() const { return skillType_; }
    void setSkillType(int type) { skillType_ = type; }
    /// The running skill's JewelSkillStatus; -1 without one.
    int skillStatus() const;
    void setBought(bool bought) { bought_ = bought; }
    bool bought() const { return bought_; }
    /// Count of each prop held, by PropId (0..13); the HUD reads the gems from it.
    const int* heldGems() const { return held_; }
    /// The gem of PropId 9..13 held in this game (0 or 1); 0 for any other id.
    int heldGem(int gemId) const;
    /// The lowest gem not held yet; the first gem when all are held.
    int minUnheld() const;

private:
    void collect(float dt);
    void stepFlyIns(float dt);

    GameControl& game_;
    int skillType_ = -1;
    /// The running gem skill of skillType_.
    JewelSkillHolder skill_;
    bool bought_ = false;
    bool on_ = false;
    bool waitingTap_ = false;
    int held_[kPropCount] = {};
    bool flyFrozen_ = false;
    std::vector<RefPtr<JewelAttachEffect>> flyIns_;
};

} // namespace qh
