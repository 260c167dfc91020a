/*
 * Finds the maker registered for an element and brings the new pet to a state that can be shown.
 */
#include "Classes/pets/PetManager.h"

#include "Classes/pets/PetJingXiGui.h"
#include "Classes/pets/PetLingGanDaWang.h"
#include "Classes/pets/PetNiuMoWang.h"
#include "Classes/pets/PetYuMianGongZhu.h"

namespace qh {

namespace {

template <typename Kind> Pet* build() { return Kind::create(); }

const struct {
    int elementId;
    Pet* (*make)();
} kMakers[] = {
    {PetJingXiGui::kElementId, build<PetJingXiGui>},
    {PetLingGanDaWang::kElementId, build<PetLingGanDaWang>},
    {PetYuMianGongZhu::kElementId, build<PetYuMianGongZhu>},
    {PetNiuMoWang::kElementId, build<PetNiuMoWang>},
};

} // namespace

Pet* PetManager::getPetByElementId(int elementId) {
    for (const auto& maker : kMakers) {
        if (maker.elementId != elementId) continue;
        Pet* pet = maker.make();
        // initSelf must come first: it creates the egg and skeleton and sets the stage, and
        // exchangeAction reads them to pick the movement and measure the hit size.
        pet->initSelf();
        pet->exchangeAction();
        return pet;
    }
    return nullptr;
}

} // namespace qh
