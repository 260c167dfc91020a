// What a game shows of itself beside the field: the seconds left, the coin
// target, the coins with their bar, the caption, the counts on the three prop
// buttons and their pictures, the five gem slots, the combo display, the
// start-of-game talk and the cheering pet. Every number is a digit label made
// anew when its value changes. It draws on the game's layer, placed by the
// layout's nodes of tags 1 (clock), 2 (coin bar) and 3 (caption); the game
// keeps the values and says when to draw. Depends on JewelAttachEffect's gem
// slots, the shell's Player and Global, and engine/scene, actions, particles
// and skeleton.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class LabelAtlas;
class Node;
class ParticleSystem;
class Sprite;

class GameHud {
public:
    /// The three prop buttons: bomb, strength potion, hourglass.
    static constexpr int kPropButtons = 3;
    /// Tags of the prop buttons' pictures on the game's layer.
    static constexpr int kBombIconTag = 12086;
    static constexpr int kStrengthIconTag = 11086;
    static constexpr int kHourglassIconTag = 13086;

    /// A HUD drawn on the game's layer, which outlives it.
    explicit GameHud(Node& layer);
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    /// Draws what stays for the whole game: the slash, the prop buttons with their counts, the gem
    /// slots of the gems held (entries 9..13 of PropId-indexed counts), the empty coin bar.
    void bind(const int* heldGems);
    /// Where a prop button (0 bomb, 1 strength, 2 hourglass) and its highlight stand.
    static Vec2 propButtonAt(int index);
    /// Position of a layout node by tag; the origin when the layout has none.
    Vec2 positionOfTag(int tag) const;

    void drawClock(int seconds);
    void drawTarget(int coins);
    /// The coins, growing to the left, and the bar filled towards the target from its left edge.
    void drawCoins(int coins, int target);
    /// Where the coin label stands (coin fly-ins end there).
    Vec2 coinLabelPosition() const;
    /// A new count label for a prop button: the profile's count, at most 99.
    static LabelAtlas* propCountLabel(int propId);
    /// Redraws the count on the button of a prop (2 bomb, 3 strength, 4 hourglass).
    void redrawPropCount(int propId);
    void redrawPropCounts();
    /// The caption's map number (0 for a trial level, above 10) and gate number.
    void drawMapNumber(int mapValue);
    /// The gate number, its first digit shiftLeft points left of the caption (the normal game's 11).
    void drawSceneNumber(int sceneId, float shiftLeft = 11);
    /// The tutorial's caption in place of the map number.
    void drawTrialCaption();

    /// Shows a gem (9..13) in its slot with a sparkle; hides all five.
    void showGem(int gemId);
    void hideGems();
    /// Shows the slots of the gems held (entries 9..13 of PropId-indexed counts); none hides all.
    void setGemsVisible(const int* heldGems);

    /// A new combo flies in; a broken one flies its picture in.
    void showCombo(int count);
    void showComboBroken();
    /// Shows or hides the combo picture and number.
    void setComboVisible(bool visible);

    /// The start-of-game talk of a WordsId (and its reply); false when the id has none.
    bool talk(int wordsId);
    /// The selected pet cheering above the field (none for pets 0 and 2, or without its skeleton).
    void addCheeringPet(int petId, bool challengeGame);

private:
    Node* nodeOfTag(int tag) const;
    void emptyCoinBar();

    Node& layer_;
    RefPtr<LabelAtlas> targetLabel_;
    RefPtr<LabelAtlas> clockLabel_;
    RefPtr<LabelAtlas> coinLabel_;
    RefPtr<Sprite> gemSprites_[5];
    RefPtr<ParticleSystem> jewelSparkle_;
    RefPtr<Sprite> comboSprite_;
    RefPtr<LabelAtlas> comboLabel_;
    RefPtr<Sprite> comboFailSprite_;
    RefPtr<Sprite> talkSprite_;
    RefPtr<Sprite> replySprite_;
    float barWidth_ = 0;
    float barHeight_ = 0;
    float barX_ = 0;
};

} // namespace qh
