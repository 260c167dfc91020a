// How the bot plays a running game: it throws at the target that brings the
// most coins for the frames the throw takes (ThrowChoice), as far as the clock
// it reads lets the catch come back, and waits for the swing to reach a better
// one; what lies first on the aim line is what the hook takes. It learns how
// fast its hook swings and pulls by watching it. While the hook pulls a stone it
// uses a bomb, on a slow worthwhile catch the strength potion, and short of the
// goal near the end of the clock the hourglass, each only when the button's
// count shows one held. Everything is read from the scene and done by taps.
#pragma once

#include <optional>
#include <unordered_map>
#include <random>
#include <vector>

#include "Classes/bot/NodeKinds.h"
#include "Classes/bot/ThrowChoice.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class BotInput;
class Catch;
class GameControl;
class Hanger;
class Node;
class Target;

class GameRoutine {
public:
    /// Draws how close to the best a throw must come (a player's judgement) from the bot's source.
    explicit GameRoutine(std::mt19937& random);
    /// Looks at the game and taps at most once.
    void play(GameControl& game, BotInput& input);
    /// The throw the bot sees in a static target: the coins its picture pays and its weight.
    static ThrowOption optionOf(const Target& target);

private:
    /// A target of the field as the swing can reach it.
    struct Reach {
        double angle;
        ThrowOption option;
    };
    /// What an aim line touches first.
    struct Seen {
        Node* node;
        ThrowOption option;
    };
    void watchHook(const Hanger& hook);
    void readClock(GameControl& game);
    bool throwIfBest(GameControl& game, Hanger& hook, BotInput& input);
    std::vector<Reach> reachable(GameControl& game, const Hanger& hook) const;
    /// What the aim line at the angle touches first, as a throw.
    std::optional<Seen> firstOnAim(GameControl& game, const Hanger& hook, double angle, bool creatures) const;
    float swingFramesTo(double angle) const;
    /// Follows what moves on the field (clouds, creatures) from frame to frame.
    void trackMovers(GameControl& game);
    /// Where the hook, thrown now, meets what stands at `at` and moves at the node's pace.
    Vec2 ahead(const Node* node, Vec2 from, Vec2 at) const;
    float pullBase() const;
    bool shortOfGoal(GameControl& game) const;
    bool useProps(GameControl& game, Hanger& hook, BotInput& input);
    bool useOnCatch(GameControl& game, Hanger& hook, Catch& caught, BotInput& input);
    bool tapProp(GameControl& game, const char* button, BotInput& input);
    Vec2 freePoint(GameControl& game) const;

    WeakRef<Hanger> hook_;
    int frames_ = 0;
    int waited_ = 0;
    float tolerance_ = 1;
    // What watching the hook has told: its swing in degrees a frame (signed) and its pull.
    double lastAngle_ = 0;
    double swingStep_ = 0;
    int lastStatus_ = -1;
    Vec2 lastAt_;
    Vec2 pivot_;
    float learnedPull_ = 0;
    int strengthUntil_ = -1;
    int hourglassAt_ = -1000;
    std::optional<int> secondsLeft_;
    int clockReadAt_ = 0;
    std::vector<Reach> plan_;
    std::unordered_map<const Node*, Vec2> seenAt_, pace_;
    WeakRef<Node> lastCatch_;
    NodeKinds kinds_;
};

} // namespace qh
