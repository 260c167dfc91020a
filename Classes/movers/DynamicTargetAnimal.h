// The template of the animal and object kinds: a row of values sets each kind
// apart, and the statuses, tick and awards are the same for all of them unless a
// kind overrides a step. The clownfish (5007), the bird (5008), the bat (5013),
// the spider (5014), the golden (5011) and the stone (5012) are this class with
// their rows; the clam, the pearl, the fire lotus and the star derive from it.
// Depends on DynamicTarget, Hanger, the shell's Global and MusicControl, and
// engine/skeleton.
#pragma once

#include <initializer_list>

#include "Classes/movers/DynamicTarget.h"

namespace qh {

/// The values of one animal or object kind.
struct AnimalKind {
    /// How a kind follows its path in status 1.
    enum class Path { Glide, Bouncer };
    /// Animation number played on entering statuses; kKeep plays none.
    struct Animations {
        int still, moving, hooked, ended, drawn, dizzy;
    };
    static constexpr int kKeep = -1;

    int id;
    /// The kind's class name, as the scene dumps show it.
    const char* className;
    /// Skeleton file and armature; null for a kind shown without a skeleton.
    const char* file;
    const char* armature;
    /// Name in the lines of refused statuses.
    const char* name;
    double width, height;
    double moveSpeed;
    float hangOffset;
    int coins;
    int speed, speedType;
    /// SoundEffectId played on being hooked; -1 none.
    int hookedSound;
    Path path;
    /// Ticks from entering status 3 or 4 to the end.
    int endTicks;
    /// The status the kind starts in.
    int startStatus;
    /// DynamicTargetStatus values the kind refuses, one bit each.
    unsigned refused;
    /// Still and on a cloud share one.
    Animations animations;

    static constexpr unsigned refuse(std::initializer_list<int> statuses) {
        unsigned bits = 0;
        for (int s : statuses) bits |= 1u << s;
        return bits;
    }
};

/// For kinds that choose their animations themselves.
inline constexpr AnimalKind::Animations kNoAnimations{AnimalKind::kKeep, AnimalKind::kKeep, AnimalKind::kKeep,
                                                      AnimalKind::kKeep, AnimalKind::kKeep, AnimalKind::kKeep};

class DynamicTargetAnimal : public DynamicTarget {
public:
    /// The kind of a row of this class's table at the level's corner x, y; null for other ids.
    static DynamicTargetAnimal* create(int id, int type, double x, double y);
    /// The factory's builder of one of this class's kinds.
    template <int Id> static DynamicTarget* build(int type, double x, double y) { return create(Id, type, x, y); }
    /// The row of a kind of this class's table, or null.
    static const AnimalKind* kindOf(int id);
    const char* className() const override { return kind_.className; }

    void doAction(float dt, HookGame* game) override;
    /// The kind's coins, PropId 0.
    void getAwards() override;
    /// Refused statuses are logged and change nothing; a target that has ended (collected,
    /// destroyed, gone) takes no status but gone, so it is never paid twice.
    void setStatus(int status, Hanger* hook) override;
    int getSpeed() const override { return kind_.speed; }
    int getSpeedType() const override { return kind_.speedType; }
    /// The barrel and every moving kind.
    bool isIntersectById(int targetId) const override { return targetId == 4001 || targetId > 5000; }

    const AnimalKind& getKind() const { return kind_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    /// Sets the box and moves the centre from the level's corner to its middle.
    DynamicTargetAnimal(const AnimalKind& kind, int type, double x, double y);

    /// The skeleton of the row at the centre, the start status and the row's speed and hang offset.
    void setArmatureByTypeAndStatus(int type) override;
    void setAngle() override;

    /// Entry actions of an accepted status, before it is stored.
    virtual void enterStatus(int status, Hanger* hook);
    /// Status 1: one step along the path.
    virtual void moveStep(float dt);
    /// Status 2: follows the hook; collected once the hook is back at rest.
    void followHook();
    /// Status 6: drawn toward the gem skill's hook; collected once close enough.
    void drawStep();
    /// Statuses 3 and 4: counts down, then pays (3) and is gone.
    void endStep();
    /// What the player sees of the kind: its skeleton (the pearl: its picture).
    virtual Node* figure() { return getArmature(); }
    /// Moves the figure (and the centre the target keeps of it).
    virtual void place(double x, double y);
    /// Status 2 entry: the figure turns with the hook held in hanger and comes to the front.
    void hangFigure();

    /// Plays an animation of the skeleton at once, looping; nothing for kKeep or without a skeleton.
    void play(int index);
    const AnimalKind& kind_;

    static constexpr int kHookedZOrder = 997;
};

} // namespace qh
