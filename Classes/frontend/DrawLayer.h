// The lottery of a won hidden gate: five boxes with prizes of three grades are
// shown open, closed and shuffled, then the player opens them one at a time.
// The first box is free; each further one costs 10, 20, 50 and 100 ingots,
// confirmed in a cost prompt and charged with its prize, so a player with
// too few ingots is told so and opens nothing. Closing the lottery is final:
// it hands back to the game controller once, which shows the results as won.
#pragma once

#include <vector>

#include "Classes/frontend/DrawBox.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"

namespace qh {

class GameControl;
class LabelAtlas;

class ParticleSystem;
class Sprite;
struct Touch;

class DrawLayer : public ScreenLayer {
public:
    static constexpr int kBoxCount = 5;
    /// Seconds the timed steps last: all open, all closing, the picked box opening.
    static constexpr float kShowAllSeconds = 1.5f;
    static constexpr float kBoxMoveSeconds = 0.8f;
    /// Horizontal travel beyond which a touch is a swipe, not a pick.
    static constexpr float kSwipeDistance = 50;

    static DrawLayer* create() { return makeAutoreleased<DrawLayer>(); }
    ~DrawLayer() override;
    const char* className() const override { return "DrawLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;

    /// Keeps the game that is told finishDraw() on closing.
    void setForwardLayer(GameControl* game);
    /// Keeps the manager and builds the lottery; "tanchu" starts it.
    void setAnimationManager(AnimationManager* manager);
    /// The cost prompt's answer: the picked box opens (when the ingots suffice) or picking goes on.
    bool promptFinish(bool confirmed) override;
    /// The too-few-ingots notice has ended: picking goes on.
    bool tempPromptReBack() override;
    void onMenuItemConfirmClicked(Ref* sender);
    void onMenuItemOffClicked(Ref* sender);
    void doAnimationCompleted() override;
    void doAction(float dt);

    /// The ingots the next pick costs after `drawsDone` draws (0 for the first).
    static int costOf(int drawsDone);
    int getStep() const { return step_; }
    int getDrawsDone() const { return drawsDone_; }
    const std::vector<RefPtr<DrawBox>>& getBoxes() const { return boxes_; }
    /// The screen rectangle of slot i (0..4) that a pick must hit.
    Rect slotRect(int slot) const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DrawLayer() = default;

private:
    void initBoxs();
    void upDateCost();
    void setStep(int step);
    void shuffleBoxes();
    void openPickedBox();
    void grantPickedBox();
    void listenForTouches();
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    Node* slotPicture(int slot) const;
    Node* costNode() const;
    Vec2 slotPosition(int slot) const;

    RefPtr<LayerColor> dimLayer_;
    WeakRef<GameControl> game_;
    Sprite* prizePicture_ = nullptr; // a child of the prize popup
    std::vector<RefPtr<DrawBox>> boxes_;
    Sprite* costIcon_ = nullptr; // children of the cost node
    LabelAtlas* costLabel_ = nullptr;
    ParticleSystem* particle_ = nullptr;
    float stepTime_ = 0;
    float stepDuration_ = 0;
    bool timed_ = false;
    int drawsDone_ = 0;
    int step_ = -1;
    int picked_ = -1;
    Vec2 touchDown_;
    Vec2 touchUp_;
    bool moved_ = false;
    EventDispatcher::ListenerId listener_ = 0;
    bool prizePopupUp_ = false;
    bool closing_ = false;
    bool handedBack_ = false;
};

} // namespace qh
