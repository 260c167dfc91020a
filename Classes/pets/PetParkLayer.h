// The pet park: the four pets in their nests, where born eggs hatch, young pets
// are fed with rice (PropId 7) or meat (PropId 8) and taught once a day until
// their hearts are full, and a grown pet is made the cheering pet. Meat can be
// bought (PayId 6). Each growth starts a scan of the hidden gates, one a
// frame, which opens every gate whose pets are now all grown. Reached only
// through a loading screen ("OnMonster" on the main screen's panel, or the
// gate list's hidden-gate question) and left only for the main screen.
//
// The layout "petpark.lyti" ("lytLayerMonster") gives the menu (tag 999) with
// its items 7 teach, 8 cheer, 9 develop, 10 feed rice ("OnCommon"), 11 feed
// meat ("OnSpecial"), 13 stop cheering and 88 (hidden once bound); the rice
// and meat counters' holders (tags 1 and 3) and the info panel (tag 2). Teach,
// rice and meat form the care row, which only the develop button opens.
// Sequences, all played once:
//   "chuxian" 0.4 s: the menu fades in and the info panel rises from below.
//   "dianji"  0.2 s: a pet was selected; the care row closes, whatever the pet.
//   "dianji2" 0.3 s: develop was pressed; the care row springs open.
//   "dianji3" 0.6 s: a pet has just grown; the care row and the develop button
//             go and the cheer button pulses.
//   "xiaoshi" 0.3 s: the panel sinks, then "calXiaoShiFinish"; nothing plays it.
//
// Touches and buttons do nothing while the park is blocked: before it starts
// and under any overlay, the notices and the purchase dialog (which take no
// touches of their own) included. The pets tick from the moment the park
// enters, behind the loading screen too, and rest only under an overlay.
// Depends on the pets, the shell's profile, rule tables and dialogs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/shell/ScreenLayer.h"
#include "engine/base/Rect.h"

namespace qh {

class LabelAtlas;
class MenuItemImage;
class Pet;
class PromptLayer;
class Sprite;

class PetParkLayer : public ScreenLayer {
public:
    /// Layout tags.
    static constexpr int kMenuTag = 999;
    static constexpr int kRiceNodeTag = 1;
    static constexpr int kPanelTag = 2;
    static constexpr int kMeatNodeTag = 3;
    static constexpr int kTeachItem = 7;
    static constexpr int kCheerItem = 8;
    static constexpr int kDevelopItem = 9;
    static constexpr int kRiceItem = 10;
    static constexpr int kMeatItem = 11;
    static constexpr int kQuitItem = 13;
    static constexpr int kHiddenItem = 88;
    /// The hidden gates the scan examines, one a frame, three per big map.
    static constexpr std::array<int, 15> hideGateIds = {10, 11, 12, 28, 29, 30, 46, 47, 48, 64, 65, 66, 82, 83, 84};
    /// The pets' elements in list order; 0 and 2 have none.
    static constexpr std::array<int, 4> kPetElements = {1, 3, 4, 5};
    /// A touch that moves further than this sideways selects nothing.
    static constexpr float kMostSidewaysMove = 50;

    static PetParkLayer* create() { return makeAutoreleased<PetParkLayer>(); }
    /// Frees what the park alone held: skeletons, and the textures and frames nothing else holds.
    ~PetParkLayer() override;
    const char* className() const override { return "PetParkLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    std::function<void()> resolveCallback(const std::string& name) override;
    /// Builds the pets, the counters and the panel, hidden until started; listens and ticks.
    void onEnter() override;
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    /// Any key asks whether to leave; handled unless the park is blocked.
    bool onKeyReleased(KeyCode key) override;

    /// Keeps the manager and hides item 88 of the menu.
    void setAnimationManager(AnimationManager* manager);
    /// Stored and never read: nothing opens the park as an overlay.
    void setForwardLayer(ScreenLayer* owner, int type);
    /// Shows the park, lets it take input and plays "chuxian".
    void startSelf() override;
    /// Dims and blocks (true) or lifts both; a confirmed mark 1 makes the selected pet cheer, a
    /// confirmed mark 2 goes on to the meat purchase.
    bool setBackGround(bool show, int mark, bool confirmed) override;
    /// Lifts the dimming; with true leaves for the main screen through a loading screen.
    bool reBackBackClicked(bool leave) override;
    /// The end of "xiaoshi": hands back to an owner of type 3 and removes the park.
    void calXiaoShiFinish();

    /// One frame: the hidden-gate scan while it runs, else the pets' ticks; nothing while busy.
    void doAction(float dt);
    /// Opens the hidden gate when gate - 1 is open with a star and every pet it needs is grown.
    void checkHideGateOpen(int gate);
    /// A new day gives every pet its lesson back ("day_pet").
    void updateTeach();

    void onMenuItemBackClicked(Ref* sender);
    void onMenuItemPlus1Clicked(Ref* sender);
    void onMenuItemPlus2Clicked(Ref* sender);
    void onMenuItemCheerClicked(Ref* sender);
    void onMenuItemTeachClicked(Ref* sender);
    void onMenuItemDevelopClicked(Ref* sender);
    void onMenuItemMeatClicked(Ref* sender);
    void onMenuItemRiceClicked(Ref* sender);
    void onMenuItemQuitClicked(Ref* sender);
    void onMenuItemHelpClicked(Ref* sender);
    void onMenuItemPaySuccess();
    void onMenuItemPayFailed();

    /// The pets in the order of kPetElements (empty before entering).
    const std::vector<RefPtr<Pet>>& getPets() const { return pets_; }
    /// Index of the selected pet in getPets(), -1 none.
    int getSelectedIndex() const { return selectedIndex_; }
    /// The pet last made to cheer here, or found cheering on entering; null none.
    Pet* getCheeringPet() const;
    /// True while an overlay of the park is open.
    bool isBusy() const { return busy_; }
    bool isCheckingGates() const { return checkingGates_; }
    /// A pet's hit rectangle: its size centred on its place.
    static Rect hitRectOf(const Pet& pet);

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    PetParkLayer();

private:
    /// Stages of a pet as the menu shows them: which of items 13, 8 and 9 show.
    void showItemsForStage(const Pet* pet);
    void selectPet(int index);
    /// Feeding with PropId 7 or 8.
    void feed(int propId);
    /// After hearts were added: "dianji3" and the cheer button when that made the pet full, and
    /// the hearts label again.
    void afterHearts(bool grown);
    Pet* selectedPet() const;
    /// True when a pet is selected and young: only a young pet takes hearts.
    bool selectedPetTakesHearts() const;
    void openPrompt(void (PromptLayer::*kind)());
    void openNotice(int kind);
    void run(const char* sequence);
    void click() const;
    Node* menuItem(int tag) const;
    void setItemVisible(int tag, bool visible) const;
    void setTeachPictures(bool mayTeach) const;
    int hitPet(Vec2 point, bool skipSelected) const;

    // Info panel and counters.
    void initCurrSelectPet();
    void setCurrSelectPet(int index);
    void setCurrHeart(int element);
    void setRiceNum(int unused);
    void setMeetNum(int unused);
    void showKind(int element);
    void showKindPictures(int element);
    /// Places every text and picture of the panel in its row of the panel's board.
    void layOutPanel();
    /// The board picture's box in the panel's space.
    Rect boardBox() const;
    Node* panel() const;
    void replaceCounter(RefPtr<LabelAtlas>& label, int tag, int value, float y);

    WeakRef<ScreenLayer> forwardLayer_;
    int forwardType_ = 0;
    bool busy_ = false;
    int selectedIndex_ = -1;
    std::vector<RefPtr<Pet>> pets_;
    WeakRef<Pet> cheeringPet_;
    RefPtr<LabelAtlas> meatLabel_;
    RefPtr<LabelAtlas> riceLabel_;
    RefPtr<Sprite> glow_;
    RefPtr<Sprite> heartIcon_;
    RefPtr<Sprite> slash_;
    RefPtr<Sprite> attributeTitle_;
    RefPtr<Sprite> kindName_;
    RefPtr<Sprite> kindText_;
    RefPtr<LabelAtlas> heartLabel_;
    RefPtr<LabelAtlas> fullLabel_;
    RefPtr<Sprite> kindSkill_;
    Rect petArea_{200, 100, 400, 200};
    Vec2 touchBegin_;
    Vec2 touchEnd_;
    bool touchMoved_ = false;
    bool touchHit_ = false;
    int touchIndex_ = -1;
    bool checkingGates_ = false;
    int gateCheckIndex_ = 0;
};

} // namespace qh
