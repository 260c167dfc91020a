// What the bot does with what it sees, on small scenes built here: it throws
// when the aim line crosses the best target the field and the clock offer, uses a prop only when
// the button's count shows one held, and on other screens presses the buttons
// its table names, best first, or the back key when a screen stays too long.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <optional>

#include "Classes/bot/MenuRoutine.h"
#include "Classes/bot/PlayerBot.h"
#include "Classes/game/GameControl.h"
#include "Classes/hook/Hanger.h"
#include "Classes/hook/Target.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureData.h"
#include "shell/ShellStateFixture.h"

namespace qh {
namespace {

constexpr Vec2 kPivot(400, 440);

class BotSightTest : public ShellStateTest {
protected:
    void SetUp() override {
        ShellStateTest::SetUp();
        FileUtils::shared().addSearchPath("common");
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Global::getInstance()->setcentreX(kPivot.x);
        Global::getInstance()->setcentreY(kPivot.y);
    }

    /// A game on top of the scene with its hook hanging at the angle, not swinging.
    Hanger* addGameWithHook(double angle) {
        game = GameControl::create();
        scene->addChild(game);
        Hanger* hook = Hanger::create(32, 10, 2, 9, 10, 0);
        game->addChild(hook);
        hook->setAngle(angle);
        return hook;
    }

    /// A button of that layout name in a menu of the game, with a count label showing `held`.
    MenuItem* addPropButton(const char* name, Vec2 at, int held) {
        Menu* menu = Menu::create();
        MenuItemImage* item = MenuItemImage::create("");
        item->setContentSize(Size(60, 60));
        item->setSelectorName(name);
        item->setCallback([this, name](Ref*) { pressed[name]++; });
        menu->addItem(item);
        menu->setPosition(at);
        LabelAtlas* count = LabelAtlas::create(std::to_string(held), "", 10, 10, '0');
        count->setTag(10086);
        menu->addChild(count);
        game->addChild(menu);
        return item;
    }

    /// The HUD's clock showing the seconds beside its anchor.
    void addClock(int secondsLeft) {
        Node* clockAnchor = Node::create();
        clockAnchor->setTag(1);
        clockAnchor->setPosition(Vec2(120, 440));
        game->addChild(clockAnchor);
        LabelAtlas* clock = LabelAtlas::create(std::to_string(secondsLeft), "", 10, 10, '0');
        clock->setPosition(Vec2(100, 420));
        game->addChild(clock);
    }

    /// Runs frames with the bot until the first frame it taps; nothing when it has not in `frames`.
    std::optional<int> firstTap(PlayerBot& bot, int frames) {
        for (int f = 1; f <= frames; ++f) {
            bot.beforeFrame();
            Director::getInstance().mainLoop(1.0f / 60);
            if (bot.input().taps() > 0) return f;
        }
        return std::nullopt;
    }

    Scene* scene = nullptr;
    GameControl* game = nullptr;
    std::map<std::string, int> pressed;
};

TEST_F(BotSightTest, ThrowsAtTheBestThereIsAndSettlesForLessOnlyAfterWaiting) {
    constexpr int kNone = -1;
    constexpr float kBeside = 120; // points to the side of the aim line: a swing away
    struct Case {
        int onLine;           // TargetId below the hook, 0 a creature (a skeleton figure), kNone nothing
        float acrossAim;      // its offset from the aim line
        int besideLine;       // TargetId a swing away, or kNone
        int secondsLeft;      // the clock shown, 0 for none
        int earliest, latest; // frames; 0 and 0: no throw
    } cases[] = {
        {4005, 0, kNone, 0, 1, 1},    // big gold on the line
        {4009, 5, kNone, 0, 1, 1},    // the diamond, its box still across the line
        {4006, 0, kNone, 0, 1, 1},    // a small stone, when it is all there is
        {0, 0, kNone, 0, 1, 1},       // a creature
        {4006, 0, 4009, 0, 300, 400}, // a stone on the line, the diamond a swing away: it waits
        {4008, 0, 4003, 0, 150, 400}, // the big stone before a small nugget beside it: it waits
        {kNone, 0, 4005, 0, 0, 0},    // gold beside the line only: no throw at nothing
        {4008, 0, kNone, 5, 0, 0},    // the big stone cannot come back in five seconds
        {4003, 0, kNone, 5, 1, 1},    // a small nugget can
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onLine) + " on the line, " + std::to_string(c.besideLine) + " beside, clock " +
                     std::to_string(c.secondsLeft));
        for (Node* child : std::vector<Node*>(scene->getChildren().begin(), scene->getChildren().end()))
            child->removeFromParent();
        Hanger* hook = addGameWithHook(270);
        Vec2 below = hook->getWorldPosition() - Vec2(0, 200);
        if (c.onLine != kNone) {
            Node* aimedAt = c.onLine ? static_cast<Node*>(Target::create(0, 0, c.onLine, 0, 0))
                                     : Armature::createWithData(std::make_shared<ArmatureData>());
            aimedAt->setPosition(below + Vec2(c.acrossAim, 0));
            game->addChild(aimedAt);
        }
        if (c.besideLine != kNone) {
            Target* beside = Target::create(0, 0, c.besideLine, 0, 0);
            beside->setPosition(below + Vec2(kBeside, 0));
            game->addChild(beside);
        }
        if (c.secondsLeft) addClock(c.secondsLeft);
        PlayerBot bot(3);
        auto tap = firstTap(bot, 400);
        if (c.earliest == 0) {
            EXPECT_FALSE(tap) << "threw at frame " << *tap;
        } else {
            ASSERT_TRUE(tap);
            EXPECT_GE(*tap, c.earliest);
            EXPECT_LE(*tap, c.latest);
        }
    }
}

TEST_F(BotSightTest, BombsACaughtStoneOnlyWhenTheButtonShowsOneHeld) {
    for (int held : {0, 2}) {
        SCOPED_TRACE(held);
        for (Node* child : std::vector<Node*>(scene->getChildren().begin(), scene->getChildren().end()))
            child->removeFromParent();
        pressed.clear();
        Hanger* hook = addGameWithHook(300);
        Target* stone = Target::create(0, 0, 4007, 0, 0);
        game->addChild(stone);
        hook->grab(stone);
        hook->setStatus(Hanger::kPulling);
        addPropButton("OnProp1", Vec2(58, 281), held);
        addPropButton("OnProp2", Vec2(58, 191), held);
        PlayerBot bot(5);
        for (int f = 0; f < 30; ++f) {
            bot.beforeFrame();
            Director::getInstance().mainLoop(1.0f / 60);
        }
        // One press of the bomb, none of the strength potion: the catch is a stone, not heavy gold.
        EXPECT_EQ(pressed["OnProp1"], held > 0 ? 1 : 0);
        EXPECT_EQ(pressed["OnProp2"], 0);
    }
}

TEST_F(BotSightTest, DrinksStrengthOnASlowCatchWorthItWhenOneIsHeld) {
    struct Case {
        int caught;
        float distance; // points the hook is down from its arc when it catches
        int held;
        int presses;
    } cases[] = {
        {4005, 300, 2, 1}, // big gold far down: a long pull
        {4002, 300, 2, 1}, // the chest
        {4005, 300, 0, 0}, // none held
        {4005, 20, 2, 0},  // big gold just under the hook comes in soon enough
        {4003, 300, 2, 0}, // a small nugget comes in fast and is worth little
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.caught) + " at " + std::to_string(c.distance));
        for (Node* child : std::vector<Node*>(scene->getChildren().begin(), scene->getChildren().end()))
            child->removeFromParent();
        pressed.clear();
        Hanger* hook = addGameWithHook(270);
        addPropButton("OnProp2", Vec2(58, 191), c.held);
        PlayerBot bot(5);
        // A frame of the hook on its arc shows the bot the reel it swings round.
        bot.beforeFrame();
        Director::getInstance().mainLoop(1.0f / 60);
        Target* catchOf = Target::create(0, 0, c.caught, 0, 0);
        game->addChild(catchOf);
        hook->setPosition(hook->getPosition() - Vec2(0, c.distance));
        hook->grab(catchOf);
        hook->setStatus(Hanger::kPulling);
        for (int f = 0; f < 30; ++f) {
            bot.beforeFrame();
            Director::getInstance().mainLoop(1.0f / 60);
        }
        EXPECT_EQ(pressed["OnProp2"], c.presses);
    }
}

TEST_F(BotSightTest, TurnsTheHourglassOnceOnlyNearTheEndOfTheClock) {
    for (int secondsLeft : {30, 8}) {
        SCOPED_TRACE(secondsLeft);
        for (Node* child : std::vector<Node*>(scene->getChildren().begin(), scene->getChildren().end()))
            child->removeFromParent();
        pressed.clear();
        addGameWithHook(270);
        addClock(secondsLeft);
        addPropButton("OnProp3", Vec2(58, 96), 3);
        PlayerBot bot(5);
        for (int f = 0; f < 60; ++f) {
            bot.beforeFrame();
            Director::getInstance().mainLoop(1.0f / 60);
        }
        EXPECT_EQ(pressed["OnProp3"], secondsLeft <= 10 ? 1 : 0);
    }
}

// A screen of the class name a test gives, with buttons of layout names that count their presses.
class NamedScreen : public ScreenLayer {
public:
    static NamedScreen* create(const char* name) { return makeAutoreleased<NamedScreen>(name); }
    const char* className() const override { return name_; }
    MenuItem* addButton(const char* name, Vec2 at, std::function<void()> pressed) {
        Menu* menu = Menu::create();
        MenuItemImage* item = MenuItemImage::create("");
        item->setContentSize(Size(80, 40));
        item->setSelectorName(name);
        item->setCallback([pressed](Ref*) { pressed(); });
        menu->addItem(item);
        menu->setPosition(at);
        addChild(menu);
        return item;
    }
    bool onKeyReleased(KeyCode) override {
        ++backs;
        return true;
    }
    int backs = 0;

    // Public: a friend declared in this unnamed namespace would not name qh's makeAutoreleased.
    explicit NamedScreen(const char* name) : name_(name) { setKeypadEnabled(true); }

private:
    const char* name_;
};

TEST_F(BotSightTest, PressesTheBestButtonFirstAndTheNextWhenNothingHappens) {
    NamedScreen* prompt = NamedScreen::create("PromptLayer");
    scene->addChild(prompt);
    std::vector<std::string> presses;
    prompt->addButton("OnOff", Vec2(200, 100), [&] { presses.push_back("OnOff"); });
    prompt->addButton("OnConfirm", Vec2(600, 100), [&] { presses.push_back("OnConfirm"); });
    PlayerBot bot(9);
    for (int f = 0; f < 200; ++f) {
        bot.beforeFrame();
        Director::getInstance().mainLoop(1.0f / 60);
    }
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], "OnConfirm");
    EXPECT_EQ(presses[1], "OnOff");
}

TEST_F(BotSightTest, PressesBackOnAScreenItDoesNotKnowOnlyWhenItStaysTooLong) {
    NamedScreen* odd = NamedScreen::create("SomeNewScreen");
    scene->addChild(odd);
    PlayerBot bot(9);
    for (int f = 0; f < MenuRoutine::kStuckFrames - 1; ++f) {
        bot.beforeFrame();
        Director::getInstance().mainLoop(1.0f / 60);
    }
    EXPECT_EQ(odd->backs, 0);
    for (int f = 0; f < 2; ++f) {
        bot.beforeFrame();
        Director::getInstance().mainLoop(1.0f / 60);
    }
    EXPECT_EQ(odd->backs, 1);
}

} // namespace
} // namespace qh
