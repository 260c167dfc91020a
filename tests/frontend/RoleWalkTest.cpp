// The walk from launch into the first game, pressing where the buttons are
// drawn: main screen, world map with its swipe tutorial, gate 1's list, the
// shop, role selection with its own swipe tutorial, Play, the prologue, episode
// 1 and the game. Launched again on the same store, the same walk shows no
// tutorial and no episode.
#include <string>

#include "Classes/frontend/SlipGuide.h"
#include "Classes/frontend/Story.h"
#include "Classes/game/GameControl.h"
#include "Classes/shop/SelectRoleAndPet.h"
#include "Classes/shop/Shop.h"
#include "FrontendFixture.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDirectory.h"

namespace qh {
namespace {

class RoleWalkTest : public FrontendTest {
protected:
    static constexpr const char* kRoleButton = "shop/shops_juese.png";
    static constexpr const char* kPlay = "heros/h_kaishi1.png";

    struct Seen {
        int tutorials = 0;
        int episodes = 0;
    };

    /// Launches on the store and walks to gate 1's game; what it met on the way.
    Seen walkToTheFirstGame(const std::string& store) {
        Seen seen;
        MainAttachLayer* panel = launchToPanel(false, store);
        if (!panel) return seen;
        pastTutorial();
        tapAt({400, 240});
        settle([&] { return panel->isBusy(); });
        EXPECT_TRUE(press(ButtonPicture::Play));
        host_->step(30);
        EXPECT_TRUE(press(ButtonPicture::Story));
        BigLevelMenu* map = arrive<BigLevelMenu>();
        if (!map) return seen;
        seen.tutorials += swipeAwayTutorial([&] { return map->isBusy(); });
        settle([&] { return map->isBusy(); });
        tapAt(kMapCentre);
        if (!arrive<SimleLevelMenu>()) return seen;
        host_->step(20);
        tapAt(kGatePlaces[0]);
        Shop* shop = arrive<Shop>();
        if (!shop) return seen;
        settle([&] { return shop->isBusy(); });
        EXPECT_TRUE(press(kRoleButton));
        SelectRoleAndPet* roles = find<SelectRoleAndPet>();
        if (!roles) return seen;
        settle([&] { return !roles->hasCentreRect(); });
        const int centre = roles->getCentreRole();
        seen.tutorials += swipeAwayTutorial([] { return false; });
        EXPECT_EQ(roles->getCentreRole(), centre) << "the tutorial's turns end where they began";
        host_->step(30);
        EXPECT_TRUE(press(kPlay));
        for (int episode : {Story::kPrologue, 1}) {
            host_->step(2);
            Story* story = find<Story>();
            if (!story) break;
            EXPECT_EQ(story->getId(), episode);
            ++seen.episodes;
            stepUntil([&] { return hint() != nullptr; }, 600);
            tapAt({400, 240});
        }
        host_->step(2);
        GameControl* game = find<GameControl>();
        EXPECT_NE(game, nullptr);
        if (game) { EXPECT_EQ(game->getGateId(), 1); }
        return seen;
    }
    /// Swipes through the tutorial if it comes up once the screen has settled: 1, else 0.
    int swipeAwayTutorial(const std::function<bool()>& busy) {
        stepUntil([&] { return find<SlipGuide>() != nullptr || !busy(); }, 60);
        host_->step(2);
        if (!find<SlipGuide>()) return 0;
        swipeThroughTutorial();
        EXPECT_EQ(find<SlipGuide>(), nullptr);
        return 1;
    }
    Node* hint() const {
        return host_->findNode([](Node* n) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            return sprite && sprite->getPictureName() == Story::kTapHint;
        });
    }
};

TEST_F(RoleWalkTest, FromLaunchThroughBothTutorialsAndGateOnesEpisodesIntoTheGameThenStraightIn) {
    TempDirectory folder("qh-walk");
    const std::string store = folder.file("store.sqlite");

    const Seen first = walkToTheFirstGame(store);
    EXPECT_EQ(first.tutorials, 2);
    EXPECT_EQ(first.episodes, 2);
    EXPECT_FALSE(host_->store().getBool("sliprole", true));
    EXPECT_TRUE(host_->store().getBool("cartoon_play_1", false));

    const Seen second = walkToTheFirstGame(store);
    EXPECT_EQ(second.tutorials, 0);
    EXPECT_EQ(second.episodes, 0);
}

} // namespace
} // namespace qh
