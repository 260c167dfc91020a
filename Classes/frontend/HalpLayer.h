// The help pages: eight pictures shown one at a time over the main screen's
// button panel or the pause menu, with a previous and a next button that hide
// at the ends, a row of page dots and a close button (see ClosingPanel).
#pragma once

#include <vector>

#include "Classes/frontend/ClosingPanel.h"
#include "engine/scene/Sprite.h"

namespace qh {


class HalpLayer : public ClosingPanel {
public:
    static constexpr int kPageCount = 8;

    static HalpLayer* create() { return makeAutoreleased<HalpLayer>(); }
    ~HalpLayer() override;
    const char* className() const override { return "HalpLayer"; }

    MenuItem::Callback resolveMenuSelector(const std::string& name) override;
    /// Builds the pages and dots, shows page 0 and plays "chuxian".
    void onEnter() override;

    /// Keeps the manager; it runs no sequence.
    void setAnimationManager(AnimationManager* manager) { keepAnimationManagerAndListen(manager); }
    /// Plays "chuxian" again (busy until it ends).
    void PlayAnimation(int unused) { runBusy("chuxian"); }
    void onMenuItemLeftClicked(Ref* sender);
    void onMenuItemRightClicked(Ref* sender);

    /// The picture of a page: "helps/support_8.png" first, then 1 to 7.
    static std::string pagePicture(int index);
    int getCurrentPage() const { return page_; }
    Sprite* getCurrentDot() const { return currentDot_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    HalpLayer() : ClosingPanel(true) {}

private:
    Sprite* getSpriteByIndex(int index) const;
    /// Shows the page and moves the current-page dot onto its dot.
    void setInformation(int page);
    void turnTo(int page);
    void showPageButton(int tag, bool shown);

    std::vector<RefPtr<Sprite>> pages_;
    std::vector<RefPtr<Sprite>> dots_;
    RefPtr<Sprite> currentDot_;
    int page_ = 0;
};

} // namespace qh
