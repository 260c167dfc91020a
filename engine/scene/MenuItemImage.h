// A menu item shown by pictures: normal, selected (pressed) and disabled.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace qh {

class Sprite;

class MenuItemImage : public MenuItem {
public:
    /// Empty names leave that state without its own picture (the normal one shows).
    static MenuItemImage* create(const std::string& normal, const std::string& selected = {},
                                 const std::string& disabled = {}, Callback callback = {});
    const char* className() const override { return "MenuItemImage"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    /// Replaces a picture by file name (as the layouts name them).
    void setNormalSpriteFile(const std::string& file);
    void setSelectedSpriteFile(const std::string& file);
    void setDisabledSpriteFile(const std::string& file);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    MenuItemImage() = default;

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace qh
