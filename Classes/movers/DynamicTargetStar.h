// The star (5017): a small still catch whose collision box follows the size of
// the animation it shows. Depends on the animal template and engine/skeleton.
#pragma once

#include "Classes/movers/DynamicTargetAnimal.h"

namespace qh {

class DynamicTargetStar : public DynamicTargetAnimal {
public:
    static constexpr int kId = 5017;

    /// x, y: the level object's lower-left corner.
    static DynamicTargetStar* create(int type, double x, double y);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetStar(int type, double x, double y);

    /// Every accepted status also takes the size of the animation now shown.
    void enterStatus(int status, Hanger* hook) override;

private:
    /// The unscaled extent of the skeleton's shown bones.
    Size figureSize() const;
};

} // namespace qh
