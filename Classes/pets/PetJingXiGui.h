// The pet of PetElementId 1; everything it draws comes from its row of the kinds' table.
#pragma once

#include "Classes/pets/PetOfKind.h"

namespace qh {

class PetJingXiGui : public PetOfKind {
public:
    static constexpr int kElementId = 1;

    static PetJingXiGui* create() { return makeAutoreleased<PetJingXiGui>(); }
    const char* className() const override { return "PetJingXiGui"; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetJingXiGui() : PetOfKind(kElementId) {}
};

} // namespace qh
