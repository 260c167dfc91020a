// The pet of PetElementId 3; everything it draws comes from its row of the kinds' table.
#pragma once

#include "Classes/pets/PetOfKind.h"

namespace qh {

class PetLingGanDaWang : public PetOfKind {
public:
    static constexpr int kElementId = 3;

    static PetLingGanDaWang* create() { return makeAutoreleased<PetLingGanDaWang>(); }
    const char* className() const override { return "PetLingGanDaWang"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetLingGanDaWang() : PetOfKind(kElementId) {}
};

} // namespace qh
