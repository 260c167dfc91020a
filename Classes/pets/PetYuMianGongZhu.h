// The pet of PetElementId 4; everything it draws comes from its row of the kinds' table.
#pragma once

#include "Classes/pets/PetOfKind.h"

namespace qh {

class PetYuMianGongZhu : public PetOfKind {
public:
    static constexpr int kElementId = 4;

    static PetYuMianGongZhu* create() { return makeAutoreleased<PetYuMianGongZhu>(); }
    const char* className() const override { return "PetYuMianGongZhu"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetYuMianGongZhu() : PetOfKind(kElementId) {}
};

} // namespace qh
