// The clam's pearl (5010): a catch without a skeleton, shown by a picture that
// the gate puts on the game layer beside the clam. Only the clam builds and
// ticks it; the hook reaches it through the open clam. Depends on the animal
// template and engine/scene.
#pragma once

#include "Classes/movers/DynamicTargetAnimal.h"
#include "Classes/shell/AssetNames.h"

namespace qh {

class Sprite;

class DynamicTargetShell : public DynamicTargetAnimal {
public:
    static constexpr int kId = 5010;
    static constexpr const char* kPicture = asset::picture<"flash/beike/zhenzhu.png">();

    /// The pearl of the clam whose level corner is x, y.
    static DynamicTargetShell* create(double x, double y);
    ~DynamicTargetShell() override;
    bool isIntersectById(int) const override { return false; }
    /// The pearl's picture.
    Sprite* getShellSprite() const { return shellSprite_.get(); }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DynamicTargetShell(double x, double y);

    void setArmatureByTypeAndStatus(int type) override;
    void enterStatus(int status, Hanger* hook) override;
    Node* figure() override;
    /// The picture and the pearl's own node move together, so what reads the pearl's
    /// figure (the thrown bomb, the gem skills) finds it where it is shown.
    void place(double x, double y) override;

private:
    RefPtr<Sprite> shellSprite_;
};

} // namespace qh
