// A pet drawn after its kind's row: the kind's skeleton and egg, the skeleton
// placed and its movement played by stage, the bubble of the stage, and the
// selected egg's hop. The four kind classes are this with their own row.
#pragma once

#include "Classes/pets/Pet.h"
#include "Classes/pets/PetKind.h"

namespace qh {

class PetOfKind : public Pet {
public:
    const char* className() const override { return "PetOfKind"; }

    const PetKind& getKind() const { return kind_; }

    int doAction(float dt) override { return Pet::doAction(dt); }
    /// Registers the skeleton file, makes the skeleton and the egg, sets the element, then Pet::initSelf.
    void initSelf() override;
    /// Movement by stage, bubble by selection, and the hit size; a selected egg hops.
    void exchangeAction() override;
    /// Pet::setLifeStatus, then the skeleton goes to the stage's place.
    void setLifeStatus(PetLifeStatus status) override;
    /// Makes the bubble of the stage, or gives the one there the stage's picture; then shows it.
    void setTip() override;

    /// Height of the selected egg's hop over its own height.
    static constexpr float kHopShare = 0.25f;
    /// Seconds of one hop.
    static constexpr float kHopSeconds = 0.3f;

protected:
    /// The row of an element that has a pet.
    explicit PetOfKind(int elementId);

private:
    void playStage();
    void hopEgg(bool hop);
    /// The box of the skeleton's shown parts, unscaled.
    Size skeletonSize() const;

    const PetKind& kind_;
};

} // namespace qh
