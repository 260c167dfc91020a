// The story screen in the least form the shell relies on: it keeps its
// episode, reports to its loading screen (or starts itself without one) and
// plays the episode's timeline. The touches between pages and the return from
// the closing episode come with the front-end subsystem.
#pragma once

#include <string>

#include "Classes/shell/ScreenLayer.h"

namespace qh {

class Story : public ScreenLayer {
public:
    static Story* create() { return makeAutoreleased<Story>(); }
    ~Story() override;
    const char* className() const override { return "Story"; }

    /// The timeline of an episode: "cartoon1" for -999, "cartoon2".."cartoon6" for 1..5,
    /// "cartoon7" for 999; "" for any other id.
    static std::string sequenceOfEpisode(int storyId);

    /// The episode: -999, 1..5 or 999.
    void setId(int storyId);
    /// Keeps the manager and listens for the ends of its sequences.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// The ScreenType and the layer to return to after the episode.
    void setNextLayer(int type, ScreenLayer* layer) { next_ = {layer, type}; }
    /// Shows the screen and runs the episode's timeline (an unknown episode is logged).
    void startSelf() override;

    int getId() const { return storyId_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Story();

private:
    ForwardLink next_;
    int storyId_ = 0;
};

} // namespace qh
