// The name entry and the ranking list after a challenge run, or the list alone
// from the main panel. With no record of this player on the ranking service
// the player types a name (8 characters at most; "player" when left empty)
// and "OnConfirm" uploads the run and fetches the list; the list shows one row
// a record with the player's own row marked, a scroll bar following the table,
// and "OnConfirm1" leaves: back to the panel (ScreenType 13) or on to the
// settlement (9). A failed reply opens the settlement over the screen. Built
// from "challengeOver.lyti" (class "lytLayerRank"). Depends on NetWork, QHJson,
// the shell's Global and Player, and the screen factory.
#pragma once

#include "Classes/shell/ChallengeRecord_.h"
#include "Classes/shell/ScreenLayer.h"
#include "engine/net/HttpResponse.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace qh {

class EditBox;
class Sprite;
class TableView;

class ChallengeModeOver : public ScreenLayer, public TableViewDataSource, public TableViewDelegate {
public:
    /// Layout tags: the name entry's node and the list's node, and in each the holder of the field or table.
    static constexpr int kEntryTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kHolderTag = 2;
    /// Tag of the glow behind the name entry.
    static constexpr int kGlowTag = 10086;
    static constexpr int kMaxNameLength = 8;
    static constexpr const char* kDefaultName = "player";
    /// The table's size; a row is as wide and 44 points high.
    static constexpr float kTableWidth = 550;
    static constexpr float kTableHeight = 220;

    static ChallengeModeOver* create() { return makeAutoreleased<ChallengeModeOver>(); }
    ~ChallengeModeOver() override;
    const char* className() const override { return "ChallengeModeOver"; }

    /// Keeps the manager, the opener and its ScreenType (9 or 13), and builds the name entry or the list.
    void setAnimationManager(AnimationManager* manager, int type, ScreenLayer* owner);
    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    void doAnimationCompleted() override;

    /// Sends the name in the field (the default when empty) with the run; the first press only.
    void onMenuItemConfirmClicked(Ref* sender);
    /// Leaves the list; the first press only.
    void onMenuItemConfirm1Clicked(Ref* sender);

    void onUpdateChallengeDateCompleted(Node* node, const HttpResponse* response);
    void onGetChallengeDateCompleted(Node* node, const HttpResponse* response);

    // -- the table's rows and its scrolling
    size_t cellCount(TableView& table) override;
    Size cellSize(TableView& table, size_t index) override;
    TableViewCell* cellAt(TableView& table, size_t index) override;
    void cellTouched(TableView& table, TableViewCell& cell) override;
    void scrolled(TableView& table) override;

    // -- queries
    int getOwnerType() const { return forward_.type; }
    EditBox* getNameBox() const { return nameBox_; }
    TableView* getRankTable() const { return rankTable_; }
    Sprite* getScrollThumb() const { return scrollThumb_; }
    Sprite* getScrollTrack() const { return scrollTrack_; }
    const ChallengeRecord_& getRecord() const { return record_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    ChallengeModeOver() = default;

private:
    /// The node under a path of layout tags, or null (logged) when the layout lacks it.
    Node* layoutNode(int tag, int childTag) const;
    void buildNameEntry();
    void buildList(bool shown);
    void showScrollBar(bool shown);
    void placeThumb();
    void openSettlement();
    /// The opener's ScreenType is the main panel's: the list is all it shows.
    bool fromPanel() const;

    ForwardLink forward_;
    ChallengeRecord_ record_;
    EditBox* nameBox_ = nullptr;
    TableView* rankTable_ = nullptr;
    Sprite* scrollTrack_ = nullptr;
    Sprite* scrollThumb_ = nullptr;
    bool nameSent_ = false;
    bool leaving_ = false;
};

} // namespace qh
