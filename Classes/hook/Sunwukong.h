// The role whose skill stills the gate: the clouds (or, on a gate without
// clouds, the moving targets) and the clock stand still under a pulsing sheet
// of ice over the whole screen.
#pragma once

#include "Classes/hook/Role.h"
#include "engine/scene/Layer.h"

namespace qh {

class Sunwukong : public Role {
public:
    ~Sunwukong() override;
    const char* className() const override { return "Sunwukong"; }
    void doSkill(HookGame* game) override;
    void releaseSkill(HookGame* game) override;

protected:
    std::vector<const char*> skillPictures() const override;
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    Sunwukong() : Role(kSunwukong) {}

private:
    static void setGateMoving(HookGame* game, bool moving);
    void removeIce();

    WeakRef<Layer> iceLayer_;
};

} // namespace qh
