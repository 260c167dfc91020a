// The settings panel: opening and closing it unchanged writes both switch
// values three times and hands back to the owner of its ScreenType; the music
// switch mutes at once; keys and a second close do nothing while a sequence runs;
// its words are pictures of the player's language.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/SettingMenu.h"
#include "Classes/game/PauseLayer.h"
#include "Classes/shell/Player.h"
#include "PanelsFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlSwitch.h"

namespace qh {
namespace {

// Brings up the settings panel over a screen that is already running, lets its entrance finish,
// then closes it by a tap or a key and checks the profile writes, the click sounds and the state
// the owner is left in. The owner has to exist first, because the panel is built for it and hands
// back to it. Where writes are counted, the recording store goes in after the owner is up and
// before the panel opens, so its list holds the panel's own writes.
constexpr int kClick = 3;

class SettingMenuTest : public PanelsTest {
protected:
    // Waits out the entrance, since the panel ignores input while it is busy. A test about the
    // entrance itself must call open() instead.
    SettingMenu* openOver(ScreenLayer* owner, int type) {
        SettingMenu* panel = open(holder().getSettingMenu(owner, type));
        stepUntil([&] { return !panel->isBusy(); });
        return panel;
    }
    // Returns two frames after the tap, with the closing sequence possibly still running, so
    // callers step on until the panel is gone.
    void close(SettingMenu* panel) { tapNode(nodeAt(panel, {1, 999, 1})); }
};

TEST_F(SettingMenuTest, UnchangedItSavesBothValuesThreeTimesAndHandsBackToItsOwner) {
    struct Case {
        const char* name;
        int type;
        // A factory, not a ready screen: each owner becomes the running screen only when its own
        // case starts.
        std::function<ScreenLayer*(HeadlessHost&)> owner;
        std::function<void(ScreenLayer*)> handedBack;
    };
    // The main screen's panel is blocked beforehand, so finding it unblocked at the end proves
    // that closing released it.
    const std::vector<Case> cases = {
        {"the main screen's panel", ScreenType::Main,
         owner<MainAttachLayer>([](MainAttachLayer* m) { m->setBackGround(true); }),
         [](ScreenLayer* o) { EXPECT_FALSE(o->isBlocked()); }},
        // The pause menu's reBack plays its entrance again.
        {"the pause menu", ScreenType::Pause, owner<PauseLayer>([](PauseLayer*) {}),
         [](ScreenLayer* o) { EXPECT_TRUE(dynamic_cast<PauseLayer*>(o)->isBusy()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ScreenLayer> owner = c.owner(host());
        // A new store for each case starts with an empty write list but the profile's values, so
        // the two reads below still see the player's settings.
        RecordingStore& store = recordStore();
        const bool effect = Player::getInstance()->getMusicEffect();
        const bool music = Player::getInstance()->getMusicBackGround();
        SettingMenu* panel = openOver(owner.get(), c.type);
        EXPECT_EQ(store.writes().size(), 4u) << "each switch writes both values once on opening";
        close(panel);
        EXPECT_GE(stepUntil([&] { return !isShown<SettingMenu>(); }), 0);
        const std::vector<std::string> pair = {"MusicEffect", "MusicBackGround"};
        std::vector<std::string> three;
        // Opening writes 2 switches x 2 values = 4 entries and closing adds one more pair, 6 in
        // all, with the effect before the music in each pair. The whole list is compared, so a
        // write to another key would fail too.
        for (int i = 0; i < 3; ++i) three.insert(three.end(), pair.begin(), pair.end());
        EXPECT_EQ(store.writes(), three);
        // The fallback is the opposite of the expected value, so a missing key fails instead of
        // passing by default.
        EXPECT_EQ(store.getBool("MusicEffect", !effect), effect);
        EXPECT_EQ(store.getBool("MusicBackGround", !music), music);
        c.handedBack(owner.get());
    }
}

// No fixed text: the title and the two switch names are word pictures found in the language's own folder.
TEST_F(SettingMenuTest, ItsWordsArePicturesOfThePlayersLanguage) {
    MainAttachLayer* panel = showOwner<MainAttachLayer>();
    for (const char* language : {"CH", "EN"}) {
        SCOPED_TRACE(language);
        FileUtils::shared().setSearchPaths({language, "common"});
        // Drops what was loaded under the previous search paths, so a cached CH picture cannot
        // stand in for the EN one.
        TextureCache::shared().removeAllTextures();
        SettingMenu* settings = openOver(panel, ScreenType::Main);
        int words = 0;
        // Held in a std::function because the lambda calls itself for the children.
        std::function<void(Node*)> walk = [&](Node* node) {
            EXPECT_STRNE(node->className(), "LabelTTF");
            if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                const std::string& picture = sprite->getPictureName();
                if (picture == "sets/s_shezhi.png" || picture == "sets/s_yinxiao.png" ||
                    picture == "sets/s_yinyue.png") {
                    ++words;
                    EXPECT_FALSE(sprite->getTexture()->isPlaceholder()) << picture;
                    const std::string path = FileUtils::shared().fullPathForFilename(picture);
                    // Names the language's folder, so a picture found through the "common" path
                    // fails even though it loads.
                    EXPECT_NE(path.find(std::string(language) + "/sets/"), std::string::npos) << path;
                }
            }
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(settings);
        EXPECT_EQ(words, 3);
        holder().removeLayerToRunningScene(settings);
        host().step(2);
    }
}

TEST_F(SettingMenuTest, TheMusicSwitchMutesAtOnce) {
    RefPtr<ScreenLayer> owner = blockedPanel();
    // Forces the music on, so the tap below turns it off whatever the profile held.
    Player::getInstance()->setMusicBackGround(true);
    SettingMenu* panel = openOver(owner.get(), ScreenType::Main);
    ASSERT_TRUE(panel->getMusicSwitch()->isOn());
    tapNode(panel->getMusicSwitch());
    EXPECT_FALSE(Player::getInstance()->getMusicBackGround());
    EXPECT_FLOAT_EQ(AudioEngine::shared().backgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(isShown<SettingMenu>());
}

TEST_F(SettingMenuTest, KeysAndASecondCloseDoNothingWhileASequenceRuns) {
    RefPtr<ScreenLayer> owner = blockedPanel();
    SettingMenu* panel = open(holder().getSettingMenu(owner.get(), ScreenType::Main));
    host().step(1);
    ASSERT_TRUE(panel->isBusy());
    host().back();
    host().step(1);
    // The click sound is the measure here: a key that is accepted plays it once, an ignored key
    // leaves the count as it was.
    EXPECT_EQ(timesPlayed(kClick), 0) << "a key during the entrance";
    stepUntil([&] { return !panel->isBusy(); });
    EXPECT_TRUE(isShown<SettingMenu>());
    host().back();
    host().step(1);
    EXPECT_EQ(timesPlayed(kClick), 1) << "any key closes the idle panel";
    ASSERT_TRUE(panel->isBusy());
    host().back();
    host().step(1);
    EXPECT_EQ(timesPlayed(kClick), 1) << "a key during the closing";
    EXPECT_GE(stepUntil([&] { return !isShown<SettingMenu>(); }), 0);
    EXPECT_FALSE(owner->isBlocked());
}

} // namespace
} // namespace qh
