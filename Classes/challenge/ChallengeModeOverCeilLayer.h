// One row of the ranking list, 550 x 44 points: the rank, the name, the levels
// cleared and the score of a record of the shared ranking list (Global), a
// separator line, and the marker of the player's own row. Depends on Global.
#pragma once

#include "engine/scene/Layer.h"

namespace qh {

class LabelTTF;
class Sprite;

class ChallengeModeOverCeilLayer : public Layer {
public:
    static constexpr float kWidth = 550;
    static constexpr float kHeight = 44;
    static constexpr float kFontSize = 25;
    static constexpr Color3B kTextColor{110, 19, 19};
    static constexpr const char* kFont = "fonts/Paint Boy.ttf";

    static ChallengeModeOverCeilLayer* create(int index) { return makeAutoreleased<ChallengeModeOverCeilLayer>(index); }
    const char* className() const override { return "ChallengeModeOverCeilLayer"; }

    /// Refills the texts and the marker from the record at another index.
    void setByIndex(int index);

    // -- queries
    const std::string& getOrderText() const;
    const std::string& getNameText() const;
    const std::string& getLevelText() const;
    const std::string& getScoreText() const;
    bool isOwnRowMarked() const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit ChallengeModeOverCeilLayer(int index);

private:
    LabelTTF* addText(float x, float y);

    LabelTTF* order_ = nullptr;
    LabelTTF* name_ = nullptr;
    LabelTTF* level_ = nullptr;
    LabelTTF* score_ = nullptr;
    Sprite* marker_ = nullptr;
};

} // namespace qh
