// Builds the pet of a PetElementId, ready to show: the kind's construction,
// then initSelf, then exchangeAction. Elements without a pet get none.
#pragma once

namespace qh {

class Pet;

class PetManager {
public:
    /// A new pet (autoreleased: the caller keeps it) for 1, 3, 4 or 5; null for any other id.
    static Pet* getPetByElementId(int elementId);
};

} // namespace qh
