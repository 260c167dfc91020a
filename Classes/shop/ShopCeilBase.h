// What the shop asks of one goods cell, whatever the cell's class. The shop
// keeps the chosen cell through this interface and reads its count label to
// copy it into the detail panel. Depends on engine/scene.
#pragma once

namespace qh {

class LabelAtlas;

class ShopCeilBase {
public:
    /// Shows or hides the recommend badge.
    virtual void setIsRecommend(bool shown) {}
    /// Shows or hides the discount badge.
    virtual void setIsDisCount(bool shown) {}
    /// The count label of an ingot goods; null for a money goods.
    virtual LabelAtlas* getNum() { return nullptr; }
    /// Redraws the count label from the profile.
    virtual void updateNum() {}
    /// The PayId of a money goods or the PropId of an ingot goods.
    virtual int getId() { return 0; }
    /// True for a money goods (sold through the purchase dialog).
    virtual bool getIsPay() { return false; }

protected:
    ~ShopCeilBase() = default;
};

} // namespace qh
