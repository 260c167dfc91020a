// Fixture for the front-end screens on the headless host: the launched game, a
// profile set through Player as a player would have earned it, and a finger
// that presses the buttons where they are drawn (found by their pictures, as
// the bot finds them), swipes and lets go of the back key.
#pragma once

#include <string>

#include "Classes/frontend/BigLevelMenu.h"
#include "Classes/frontend/MainAttachLayer.h"
#include "Classes/frontend/RegisterLayer.h"
#include "engine/base/Clock.h"
#include "Classes/frontend/MainLayer.h"
#include "Classes/frontend/SimleLevelMenu.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/Player.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/bridge/ScriptedEndpoint.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "shell/ScreensFixture.h"

namespace qh {

/// The normal pictures of the buttons the tests press.
struct ButtonPicture {
    static constexpr const char* Play = "main/m_kaishi1.png";
    static constexpr const char* Story = "main/m_gushi1.png";
    static constexpr const char* Battle = "main/m_tiaozhan1.png";
    static constexpr const char* Off = "main/m_guanbi1.png";
    static constexpr const char* Setup = "main/m_shezhi1.png";
    static constexpr const char* More = "main/m_gengduo1.png";
    static constexpr const char* About = "main/m_pingfen1.png";
    static constexpr const char* Rank = "main/m_fenxiang1.png";
    static constexpr const char* MoreGame = "main/m_youxi1.png";
    static constexpr const char* Exit = "main/m_tuichu1.png";
    static constexpr const char* ExitYes = "panel/p_tuichu1.png";
    static constexpr const char* ExitNo = "panel/p_jixu1.png";
    static constexpr const char* MapBack = "bigLevel/l_fanhui1.png";
    static constexpr const char* PageNext = "sLevel/l_xiangyou1.png";
    static constexpr const char* PagePrevious = "sLevel/l_xiangzuo1.png";
    static constexpr const char* ShopBack = "btn/b_fanhui.png";
    static constexpr const char* PromptConfirm = "tips/t_queding1.png";
};

class FrontendTest : public ScreensTest {
protected:
    /// The world map's centre slot and the gate list's six visible places, in design points.
    static constexpr Vec2 kMapCentre{400, 250};
    static constexpr Vec2 kGatePlaces[6] = {{190, 330}, {400, 330}, {610, 330}, {190, 170}, {400, 170}, {610, 170}};

    /// Launches (a seeded host, drawing off unless asked) and waits for the main screen's panel. The
    /// day's gift counts as taken, so the first tap goes on along the road (the gift has tests of its own).
    MainAttachLayer* launchToPanel(bool draw = false, const std::string& storePath = {}) {
        HeadlessOptions options;
        options.config.seed = 1;
        options.config.storePath = storePath;
        options.draw = draw;
        startHost(options);
        EXPECT_TRUE(launch());
        Player::getInstance()->setRegisterDay(RegisterLayer::dayStamp(Clock::shared().today()));
        stepUntil([&] { return find<LoadingLayer>() == nullptr && find<MainAttachLayer>() != nullptr; });
        return find<MainAttachLayer>();
    }
    /// A profile past the tutorial, as a player who has played it would have.
    static void pastTutorial() { Player::getInstance()->setGuideIsFrist(false); }

    /// Steps until the screen of class T runs alone, started, with no loading screen; it or null.
    template <typename T> T* arrive(int limit = 300) {
        stepUntil(
            [&] {
                T* screen = find<T>();
                return find<LoadingLayer>() == nullptr && screen && screen->isStarted();
            },
            limit);
        return find<T>();
    }
    /// Steps until `busy` reads false.
    void settle(const std::function<bool()>& busy, int limit = 120) {
        stepUntil([&] { return !busy(); }, limit);
    }

    /// The design point at the centre of the visible button drawn with this normal picture.
    bool buttonAt(const std::string& picture, Vec2& at) const {
        Node* found = host_->findNode([&](Node* n) {
            auto* item = dynamic_cast<MenuItemImage*>(n);
            auto* normal = item ? dynamic_cast<Sprite*>(item->getNormalImage()) : nullptr;
            return normal && normal->getPictureName() == picture && item->isVisibleInTree();
        });
        if (!found) return false;
        const Size size = found->getContentSize();
        at = found->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    }
    /// Taps the button and runs the two frames of the tap; false when no such button is shown.
    bool press(const std::string& picture) {
        Vec2 at;
        if (!buttonAt(picture, at)) return false;
        tapAt(at);
        return true;
    }
    void tapAt(Vec2 at) {
        host_->tap(at);
        host_->step(2);
    }
    /// A touch from one point to another with a move between, over three frames.
    void swipe(Vec2 from, Vec2 to) {
        host_->touchDown(from);
        host_->step(1);
        host_->touchMove(to);
        host_->step(1);
        host_->touchUp(to);
        host_->step(1);
    }
    /// The two swipes the swipe tutorial asks for: to the right, then to the left.
    void swipeThroughTutorial() {
        swipe({300, 240}, {500, 240});
        swipe({500, 240}, {300, 240});
    }
    void backKey() {
        host_->back();
        host_->step(1);
    }
    int sent(const char* message) const { return host_->bridge().count(message); }
    /// Click sounds played so far (effect 3).
    int clicks() const {
        int n = 0;
        for (const AudioCall& call : host_->audio().calls())
            n += call.op == "playEffect" && call.file == "media/sounds10.mp3";
        return n;
    }
};

} // namespace qh
