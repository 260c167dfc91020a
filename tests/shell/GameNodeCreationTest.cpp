// Every game screen and node is made through its create() or makeAutoreleased,
// as the layout loaders make them: no constructor is reachable from outside.
#include <type_traits>

#include <gtest/gtest.h>

#include "Classes/challenge/ChallengeCount.h"
#include "Classes/challenge/ChallengeLayer.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/SelectChallenge.h"
#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/CustomAboutLayer.h"
#include "Classes/frontend/DrawLayer.h"
#include "Classes/frontend/ExitLayer.h"
#include "Classes/frontend/HalpLayer.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/frontend/SlipGuide.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/BuddhaReward.h"
#include "Classes/game/CountDownEffect.h"
#include "Classes/game/GameAttach.h"
#include "Classes/game/GameControl.h"
#include "Classes/game/GameOverLayer.h"
#include "Classes/game/GuideLayer.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/game/RoleSkillEffect.h"
#include "Classes/pets/PetParkLayer.h"
#include "Classes/pets/SelectPet.h"
#include "Classes/shell/InterimPromptLayer.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/PayInfoLayer.h"
#include "Classes/shell/PromptLayer.h"
#include "Classes/shell/Prop.h"
#include "Classes/shell/ScreenLayer.h"
#include "Classes/shell/SpotLightLayer.h"
#include "Classes/shop/RoleInformation.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/SelectRoleAndPropMenu.h"
#include "Classes/shop/Shop.h"
#include "engine/actions/CallFunc.h"

namespace qh {
namespace {

/// Fails when `new T(args...)` compiles outside T.
template <typename T, typename... Args> void expectNoPublicConstructor(const char* name) {
    EXPECT_FALSE((std::is_constructible_v<T, Args...>)) << name << " has a public constructor";
}

// The answers are settled at compile time and no node is built, so the test needs neither a host
// nor a fixture. EXPECT does not stop the test, so one run reports each class that fails. The list
// is kept by hand: a new screen or node is covered only once it has a line here, with its header
// included, since the trait needs the complete type.
TEST(GameNodeCreationTest, NoGameNodeCanBeBuiltOutsideItsCreate) {
    // With no types after the class, the check asks about the default constructor. A class that
    // declares no constructor at all gets an implicit public one and would normally fail here, so
    // each class has to declare its own as non-public.
    expectNoPublicConstructor<ChallengeCount>("ChallengeCount");
    expectNoPublicConstructor<ChallengeLayer>("ChallengeLayer");
    expectNoPublicConstructor<ChallengeModeOver>("ChallengeModeOver");
    expectNoPublicConstructor<SelectChallenge>("SelectChallenge");
    expectNoPublicConstructor<BigLevelMenu>("BigLevelMenu");
    expectNoPublicConstructor<CustomAboutLayer>("CustomAboutLayer");
    expectNoPublicConstructor<DrawLayer>("DrawLayer");
    expectNoPublicConstructor<ExitLayer>("ExitLayer");
    expectNoPublicConstructor<HalpLayer>("HalpLayer");
    expectNoPublicConstructor<MainAttachLayer>("MainAttachLayer");
    expectNoPublicConstructor<MainLayer>("MainLayer");
    expectNoPublicConstructor<RegisterLayer>("RegisterLayer");
    expectNoPublicConstructor<SettingMenu>("SettingMenu");
    expectNoPublicConstructor<SimleLevelMenu>("SimleLevelMenu");
    expectNoPublicConstructor<SlipGuide>("SlipGuide");
    expectNoPublicConstructor<Story>("Story");
    expectNoPublicConstructor<BuddhaReward>("BuddhaReward");
    expectNoPublicConstructor<CountDownEffect>("CountDownEffect");
    expectNoPublicConstructor<GameAttach>("GameAttach");
    expectNoPublicConstructor<GameControl>("GameControl");
    expectNoPublicConstructor<GameOverLayer>("GameOverLayer");
    expectNoPublicConstructor<GuideLayer>("GuideLayer");
    expectNoPublicConstructor<PauseLayer>("PauseLayer");
    expectNoPublicConstructor<RoleSkillEffect>("RoleSkillEffect");
    expectNoPublicConstructor<PetParkLayer>("PetParkLayer");
    expectNoPublicConstructor<SelectPet>("SelectPet");
    expectNoPublicConstructor<InterimPromptLayer>("InterimPromptLayer");
    expectNoPublicConstructor<LoadingLayer>("LoadingLayer");
    expectNoPublicConstructor<PayInfoLayer>("PayInfoLayer");
    expectNoPublicConstructor<PromptLayer>("PromptLayer");
    expectNoPublicConstructor<Prop>("Prop");
    // A check on a base class says nothing about the classes derived from it, because access is
    // decided by each class's own constructors. That is why derived screens need lines of their
    // own.
    expectNoPublicConstructor<ScreenLayer>("ScreenLayer");
    // A second signature needs a second check: the line above covers only construction without
    // arguments, this one construction from a Rules value.
    expectNoPublicConstructor<ScreenLayer, ScreenLayer::Rules>("ScreenLayer");
    // The three node pointers must be spelled out. Without them the check would ask for a default
    // constructor, and a public constructor taking three pointers would slip through. If the
    // parameters of a constructor checked this way change, change the types here too, or the check
    // passes without testing it.
    expectNoPublicConstructor<SpotLightLayer, Node*, Node*, Node*>("SpotLightLayer");
    expectNoPublicConstructor<RoleInformation>("RoleInformation");
    expectNoPublicConstructor<SelectRoleAndPet>("SelectRoleAndPet");
    expectNoPublicConstructor<SelectRoleAndPropMenu>("SelectRoleAndPropMenu");
    expectNoPublicConstructor<Shop>("Shop");
}

} // namespace
} // namespace qh
