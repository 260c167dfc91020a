// The kinds of the objects a level file holds. An object's "typeid" names its
// kind directly up to 1000 and by its thousands above (Global::getGameControlTypeById):
// 4001 is a static target, 5003 a moving target, 9001 a cloud. The cloud kinds are
// whole typeids. Depends on nothing.
#pragma once

namespace qh {

class LevelObjectKind {
public:
    /// GameControlType of the level objects.
    static constexpr int kStaticTarget = 4;
    static constexpr int kMovingTarget = 5;
    static constexpr int kCloud = 9;
    static constexpr int kSettings = 999;
    /// CloudType: a white cloud comes from the level, a dark one is made for a moving target.
    static constexpr int kWhiteCloud = 9001;
    static constexpr int kDarkCloud = 9002;
};

} // namespace qh
