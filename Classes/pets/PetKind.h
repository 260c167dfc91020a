// What sets the four pet kinds apart, one row per PetElementId that has a pet:
// the skeleton and its two movements in the park, where the skeleton stands in
// each stage, the egg and the two speech bubbles.
#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace qh {

struct PetKind {
    int elementId;
    /// Folder under "animation/", stem of its picture and sheet, and armature name at once.
    const char* skeleton;
    const char* egg;
    const char* youngMovement;
    const char* grownMovement;
    Vec2 youngAt;
    Vec2 grownAt;
    const char* youngTip;
    const char* grownTip;

    /// "animation/<skeleton>/skeleton.xml", and its sheet and picture beside it.
    std::string skeletonFile() const;
    std::string sheetFile() const;
    std::string pictureFile() const;

    /// The row of a PetElementId, or null for an element without a pet.
    static const PetKind* ofElement(int elementId);
};

} // namespace qh
