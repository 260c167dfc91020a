// The pet of PetElementId 5; everything it draws comes from its row of the kinds' table.
#pragma once

#include "Classes/pets/PetOfKind.h"

namespace qh {

class PetNiuMoWang : public PetOfKind {
public:
    static constexpr int kElementId = 5;

    static PetNiuMoWang* create() { return makeAutoreleased<PetNiuMoWang>(); }
    const char* className() const override { return "PetNiuMoWang"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetNiuMoWang() : PetOfKind(kElementId) {}
};

} // namespace qh
