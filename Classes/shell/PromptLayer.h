// The one modal message-and-question dialog. A screen (its owner) opens it over
// itself and calls exactly one kind operation, which puts a title picture and
// message pictures and digit labels into the layout's holders, shows or hides
// the confirm button and sets the mark. Closing (the close button, or any key
// once the entrance has ended) and confirming call the owner's return
// operation chosen by the owner's ScreenType and the mark, then remove the
// dialog. Depends on engine/layout, engine/scene and ScreenLayer's returns.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/shell/AssetNames.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace qh {

class Menu;
struct PromptKind;

/// How a prompt tells its owner which question was answered: 0 information, 1 and 2 the pet
/// park's and the shop's own questions, 10086 the leave-this-screen question.
using PromptMark = int;

class PromptLayer : public ScreenLayer {
public:
    static constexpr PromptMark kMarkInformation = 0;
    static constexpr PromptMark kMarkFirst = 1;
    static constexpr PromptMark kMarkSecond = 2;
    static constexpr PromptMark kMarkLeave = 10086;

    /// Layout tags: the button menu, the confirm button in it, the title holder, the message
    /// holder and the place of the tutorial award's glow.
    static constexpr int kMenuTag = 999;
    static constexpr int kConfirmTag = 5;
    static constexpr int kTitleTag = 1;
    static constexpr int kMessageTag = 2;
    static constexpr int kGlowTag = 4;

    /// The digit strip of every number a prompt shows, its cell size in pixels.
    static constexpr const char* kDigitStrip = asset::picture<"text/i_shuzi.png">();
    static constexpr int kDigitWidth = 21;
    static constexpr int kDigitHeight = 30;

    /// A new dialog (autoreleased), or none when it cannot be allocated; the screen factory builds it.
    static PromptLayer* create() { return makeAutoreleased<PromptLayer>(); }
    ~PromptLayer() override;
    const char* className() const override { return "PromptLayer"; }

    /// Binds "OnOff" and "OnConfirm".
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Any released key closes the dialog as the close button does; handled.
    bool onKeyReleased(KeyCode key) override;
    /// Claims every touch, so nothing below the dialog reacts.
    bool onTouchBegan(Touch& touch) override { return true; }

    /// Stores the screen that opened the dialog and its ScreenType.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Keeps the manager, listens for the end of its timelines and takes touches.
    void setAnimationManager(AnimationManager* manager);

    /// "OnOff" and the Back key: the owner's negative return, then the dialog goes.
    void onMenuItemOffClicked(Ref* sender);
    /// "OnConfirm": the owner's positive return, then the dialog goes.
    void onMenuItemConfirmClicked(Ref* sender);
    /// A timeline has ended: from now on any key closes the dialog.
    void doAnimationCompleted() override;

    // -- the kinds; each runs the entrance "chuxian"
    /// A big map that is not open yet was tapped.
    void bigGateNotOpen();
    /// A normal gate that is not open yet was tapped.
    void simleGateNotOpen();
    /// A hidden gate that is not open yet, with the PetElementIds of the pets that open it;
    /// Confirm goes to the pet park.
    void hideGateNotOpen(int gateId, const std::vector<int>& petElementIds);
    /// The challenge mode is still closed.
    void challengeGateNotOpen();
    /// Not open yet (the ranking list).
    void notOpen();
    /// A role has been unlocked.
    void addNewRole();
    /// The big map of MapId 1..4 has been opened.
    void addNewGate(int mapId);
    /// The challenge mode has been opened.
    void challengeGateOpen();
    /// Leave the challenge game for the menu? (confirm shown)
    void challengeGateOut();
    /// Replay the challenge game? (confirm shown)
    void challengeGateReplay();
    /// No food of that kind: buy meat? (confirm shown, mark 2)
    void specailFood();
    /// About the gems (mark 0).
    void jewelInformation();
    /// The hourglass is refused while too much time is left (mark 0).
    void moonLightInformation();
    /// The description of a RoleId 0..5 (mark 0).
    void roleIntruduceById(int roleId);
    /// The pet park's help (mark 0).
    void petParkInformation();
    /// A hidden GateId has been opened, with its map and small gate numbers (mark 0).
    void addNewHideGate(int gateId);
    /// Make the shown pet the cheering pet? (confirm shown, mark 1)
    void isCheer();
    /// Leave this screen? (confirm shown, mark 10086)
    void isBack();
    /// Spend this many ingots on a lottery box? `cost` is the number shown (confirm shown, mark 10086).
    void drawOpenCost(const std::string& cost);
    /// Leave the shop before a challenge game? (confirm shown, mark 10086)
    void isChallengeShopBack();
    /// Replay the game? (confirm shown)
    void isReplay();
    /// About a static or moving target by its id.
    void targetInformationByTargetId(int targetId);
    /// The aim line (or the Buddha light offered after a game) is already held (mark 2).
    void miaoZhunXianInformation();
    /// The Buddha light is already held (mark 1).
    void miaoBuddhaRewardInformation();
    /// The first tutorial game has been won.
    void doGuideWin();
    /// The award of a tutorial stage (GuideId 1..7), with a turning glow.
    void doGuideAward(int stage);
    /// The one-time tip of a TipId 31..49 inside a game.
    void doGamingTip(int tipId);

    /// The owner's ScreenType and the mark, as set.
    int getForwardType() const { return forward_.type; }
    PromptMark getMark() const { return mark_; }
    /// The holders and the confirm button, as the layout gives them (null when missing).
    Node* getTitleHolder() const;
    Node* getMessageHolder() const;
    MenuItem* getConfirmButton() const;

    /// A row of the hand-back tables: the owner's ScreenType, the mark it applies to (kAnyMark: any),
    /// the call as the log names it, and the call, false when the owner has no such return.
    struct HandBack {
        int type;
        PromptMark mark;
        const char* call;
        bool (*run)(ScreenLayer& owner, PromptMark mark);
    };
    static constexpr PromptMark kAnyMark = -1;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PromptLayer();

private:
    static const HandBack kOffTable[];
    static const HandBack kConfirmTable[];

    template <size_t N> void handBack(const HandBack (&table)[N], const char* operation);
    /// Fills the dialog as the kind's row says and runs the entrance; `given` supplies the row's given
    /// pictures and numbers in order, an empty one leaving its place empty.
    void showKind(const PromptKind& kind, std::initializer_list<std::string> given = {});
    /// showKind without the entrance at the end, for a kind that adds more of its own first.
    void fillKind(const PromptKind& kind, std::initializer_list<std::string> given);
    void addPetCards(const std::vector<int>& petElementIds);
    void beginKind(const char* title, bool confirmShown);
    void addPicture(const std::string& file, Vec2 position = {});
    void addDigits(const std::string& text, Vec2 position);
    void runEntrance();
    void handBackOff();
    void handBackConfirm();

    ForwardLink forward_;
    PromptMark mark_ = kMarkInformation;
    bool closed_ = false;
};

} // namespace qh
