// One box of the lottery: a prize of a kind (0..4) and a grade (1..3) inside a
// box picture that steps through four frames when it opens or closes. Once
// its prize has been granted the box is taken: it stays open and never
// animates or grants again.
#pragma once

#include "engine/scene/Node.h"

namespace qh {

class Sprite;

class DrawBox : public Node {
public:
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr Size kSize{112, 93};
    /// What doAction reports.
    static constexpr int kNothing = 0;
    static constexpr int kOpened = 1;
    static constexpr int kClosed = 2;

    struct Prize {
        int propId;
        int amount;
    };

    static DrawBox* create(int grade, int kind) { return makeAutoreleased<DrawBox>(grade, kind); }
    const char* className() const override { return "DrawBox"; }

    void openBox();
    void closeBox();
    /// Steps the box's frames; kOpened or kClosed on the frame that ends a move.
    int doAction(float dt);
    /// The box picture of the current frame.
    void setImageByIndex();
    bool getIsGetAward() const { return taken_; }
    /// Marks the box taken, adds its prize to the profile (up to the count the store keeps) and saves
    /// it; returns a new sprite of the prize picture.
    Sprite* getAward();

    /// The prize of a kind and grade; a grade other than 1 or 2 takes the third column.
    static Prize prizeOf(int kind, int grade);
    /// "choujiang/%d.png", numbered kind x 3 + grade.
    std::string prizePicture() const;
    int getGrade() const { return grade_; }
    int getKind() const { return kind_; }
    int getFrame() const { return frame_; }
    Sprite* getPrizeSprite() const { return prizeSprite_; }
    Sprite* getBoxSprite() const { return boxSprite_; }

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    DrawBox(int grade, int kind);

private:
    enum class Mode { Still, Opening, Closing };

    Sprite* prizeSprite_ = nullptr; // children: the tree keeps them
    Sprite* boxSprite_ = nullptr;
    bool taken_ = false;
    float timer_ = 0;
    int frame_ = 0;
    Mode mode_ = Mode::Still;
    int grade_;
    int kind_;
};

} // namespace qh
