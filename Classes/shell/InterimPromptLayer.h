// The short notice that needs no answer (bought, too few ingots, props or pet
// food at their cap): it plays the timeline of its kind once, then hands
// control back to the screen that opened it, chosen by that screen's
// ScreenType, and removes itself. It has no buttons and takes no input.
// Depends on engine/layout and ScreenLayer's return operations.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

/// The notice kind: 1 bought, 2 too few ingots, 3 props at their cap, 4 pet food at its cap.
using InterimPromptType = int;
/// The extra number an owner reads on the hand-back; -1 when not set.
using PromptType2 = int;

class InterimPromptLayer : public ScreenLayer {
public:
    static constexpr InterimPromptType kBought = 1;
    static constexpr InterimPromptType kTooFewIngots = 2;
    static constexpr InterimPromptType kPropsFull = 3;
    static constexpr InterimPromptType kFoodFull = 4;
    /// The shop's sub-types: clear its prop information, or lift its own blocking.
    static constexpr PromptType2 kShopClearPropInformation = 1;
    static constexpr PromptType2 kShopLiftBlocking = 2;

    /// A new notice (autoreleased), or none when it cannot be allocated; the screen factory builds it.
    static InterimPromptLayer* create() { return makeAutoreleased<InterimPromptLayer>(); }
    ~InterimPromptLayer() override;
    const char* className() const override { return "InterimPromptLayer"; }

    /// The timeline of a notice kind ("goumai" for 1); "" for any other kind.
    static const char* timelineName(InterimPromptType kind);

    /// Stores the screen that opened the notice and its ScreenType.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager and listens for the end of its timelines; starts nothing.
    void setAnimationManager(AnimationManager* manager);
    /// Starts the kind's timeline; any other kind is logged and starts nothing.
    void doPromptByType(InterimPromptType kind);
    /// The sub-type handed to the owner at the end.
    void setPromptType2(PromptType2 subType) { subType_ = subType; }
    /// A timeline has ended: one of the four hands back to the owner and removes the notice.
    void doAnimationCompleted() override;

    /// The owner's ScreenType, the kind and the sub-type, as set.
    int getForwardType() const { return forward_.type; }
    InterimPromptType getPromptType() const { return kind_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    InterimPromptLayer();

private:
    void handBack();

    ForwardLink forward_;
    InterimPromptType kind_ = 0;
    PromptType2 subType_ = -1;
    bool finished_ = false;
};

} // namespace qh
