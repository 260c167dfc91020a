/*
 * Plays the movements of test skeletons in a running scene and checks poses, events and timing
 * frame by frame. An armature owns its bones as sprite children and an animation that is told what
 * to play; play() sets the first pose or starts a blend towards it, and the director's main loop
 * then moves it on. The fixture steps that loop by 1/60 s and logs the events with the frame
 * number, so the expected values are plain frame counts: 15 frames are 0.25 s.
 */
#include "engine/skeleton/Armature.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "SkeletonTestData.h"
#include "engine/app/EngineState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh {
namespace {

using Type = ArmatureAnimation::MovementEventType;

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        // The tests look at node state only, so the main loop runs without drawing.
        Director::getInstance().setDrawing(false);
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override { resetEngineState(); }

    Armature* addHero(const std::string& file = "skeleton.xml") {
        Armature* a = Armature::create(test::skeletonData(file), "hero");
        scene_->addChild(a);
        return a;
    }

    // Steps frames of 1/60 s; the events seen are logged with the number of the frame that fired them.
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so an event fired in the first step is logged as @1, while
            // one fired by play() before any step is logged as @0.
            ++frame_;
            Director::getInstance().mainLoop(1 / 60.f);
        }
    }

    void record(Armature* a) {
        a->getAnimation()->setMovementEventCallback([this](Type type, const std::string& id) {
            const char* kind = type == Type::Start ? "start" : type == Type::Complete ? "complete" : "loop";
            events_.push_back(std::string(kind) + " " + id + " @" + std::to_string(frame_));
        });
        a->getAnimation()->setFrameEventCallback([this](const std::string& bone, const std::string& name) {
            events_.push_back("event " + bone + " " + name + " @" + std::to_string(frame_));
        });
    }

    int count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // result counts as 0 or 1.
        for (const auto& e : events_) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    Scene* scene_ = nullptr;
    int frame_ = 0;
    std::vector<std::string> events_;
};

TEST_F(ArmatureTest, PlaysByNameAndByIndexInFileOrder) {
    Armature* a = addHero();
    ArmatureAnimation* anim = a->getAnimation();
    ASSERT_EQ(anim->getMovementCount(), 3);
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    EXPECT_FALSE(anim->isPlaying());

    const char* names[] = {"stand", "wave", "spin"};
    for (int i = 0; i < 3; ++i) {
        anim->playWithIndex(i);
        EXPECT_EQ(anim->getCurrentMovementID(), names[i]);
        EXPECT_TRUE(anim->isPlaying());
    }
    anim->play("wave");
    EXPECT_EQ(anim->getCurrentMovementID(), "wave");

    LogCapture capture;
    anim->playWithIndex(3);
    anim->playWithIndex(-1);
    anim->play("fly");
    EXPECT_EQ(capture.countErrors("no movement 3"), 1);
    EXPECT_EQ(capture.countErrors("no movement -1"), 1);
    EXPECT_EQ(capture.countErrors("no movement \"fly\""), 1);
    // Each message names the file too, so the three failed calls give three lines.
    EXPECT_EQ(capture.countErrors("skeleton.xml"), 3);
    // A failed call leaves the current movement alone: "wave" goes on playing.
    EXPECT_EQ(anim->getCurrentMovementID(), "wave");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ArmatureTest, BonesArePlacedThroughTheirParents) {
    Armature* a = addHero();
    Sprite* body = a->getBone("body");
    Sprite* arm = a->getBone("arm");
    Sprite* head = a->getBone("head");
    ASSERT_TRUE(body && arm && head);
    EXPECT_EQ(a->getBone("tail"), nullptr);
    EXPECT_EQ(a->getChildrenCount(), 3u);
    EXPECT_EQ(arm->getLocalZOrder(), 2);
    EXPECT_EQ(head->getLocalZOrder(), 1);
    ASSERT_NE(arm->getSpriteFrame(), nullptr);
    EXPECT_EQ(arm->getSpriteFrame()->getName(), "sk_arm.png");
    EXPECT_EQ(arm->getPosition(), Vec2(10, 4));

    // With blend time 0 the first pose is in place when play() returns, so the checks below need
    // no step.
    a->getAnimation()->play("spin", 0);
    // The body at (20, 0) turned 90° clockwise and stretched twice along its own x.
    EXPECT_EQ(body->getPosition(), Vec2(20, 0));
    EXPECT_FLOAT_EQ(body->getRotation(), 90);
    EXPECT_FLOAT_EQ(body->getScaleX(), 2);
    EXPECT_EQ(body->getOpacity(), 128);
    // The arm's (10, 4) stretched to (20, 4), turned to (4, -20), moved by the body.
    EXPECT_NEAR(arm->getPositionX(), 24, 1e-4);
    EXPECT_NEAR(arm->getPositionY(), -20, 1e-4);
    EXPECT_NEAR(arm->getRotationX(), 90, 1e-3);
    EXPECT_NEAR(arm->getRotationY(), 90, 1e-3);
    EXPECT_NEAR(arm->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(arm->getScaleY(), 1, 1e-5);
    EXPECT_EQ(arm->getOpacity(), 255); // opacity is the bone's own
    // Display -1 hides the head alone; its place still follows the body.
    EXPECT_FALSE(head->isVisible());
    EXPECT_TRUE(arm->isVisible());
    // The head's (0, 12) has no x to stretch; the clockwise quarter turn takes it to (12, 0), and
    // the body's (20, 0) brings it to (32, 0).
    EXPECT_NEAR(head->getPositionX(), 32, 1e-4);
    EXPECT_NEAR(head->getPositionY(), 0, 1e-4);
}

// The body (16 x 16 at the origin), the arm (8 x 16 at (10, 4)) and the head (8 x 8 at (0, 12)) span
// x -8..14 and y -8..16; the size does not move the parts, whatever the anchor.
TEST_F(ArmatureTest, ContentSizeIsTheBoundsOfItsPartsAndLeavesThemInPlace) {
    Armature* a = addHero();
    EXPECT_EQ(a->getPartsBounds().origin, Vec2(-8, -8));
    EXPECT_EQ(a->getContentSize(), Size(22, 24));
    a->setPosition(100, 50);
    const Vec2 before = a->getBone("arm")->getWorldPosition();
    a->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->getBone("arm")->getWorldPosition(), before);
    // The armature's (100, 50) plus the arm's (10, 4): the anchor takes no part in the sum.
    EXPECT_EQ(before, Vec2(110, 54));
    // Keeps the expected error about the unknown armature inside the test.
    LogCapture quiet;
    EXPECT_EQ(Armature::create(test::skeletonData("skeleton.xml"), "nobody")->getContentSize(), Size());
}

TEST_F(ArmatureTest, LoopsOrPlaysOnce) {
    struct Case {
        const char* movement;
        int loop;
        int frames;
        bool playing;
        int completes;
        int loops;
    } cases[] = {
        {"stand", -1, 90, true, 0, 1}, // its own flag loops
        {"stand", 0, 90, false, 1, 0},
        {"wave", -1, 60, false, 1, 0}, // its own flag plays once
        {"wave", 1, 60, true, 0, 2},
    };
    // The loop argument overrides the movement's own flag: -1 keeps the flag, 0 plays once, 1
    // repeats. "wave" lasts 0.5 s, so 60 frames hold two passes and report two loops when it
    // repeats, and one completion when it does not. A finished movement stops playing but keeps
    // its name as the current one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop));
        events_.clear();
        Armature* a = addHero();
        record(a);
        a->getAnimation()->play(c.movement, 0, c.loop);
        tick(c.frames);
        EXPECT_EQ(a->getAnimation()->isPlaying(), c.playing);
        EXPECT_EQ(count("complete"), c.completes);
        EXPECT_EQ(count("loop"), c.loops);
        EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), c.movement);
        a->removeFromParent();
    }
}

TEST_F(ArmatureTest, CompletionIsReportedOnceWithTheMovementName) {
    Armature* a = addHero();
    record(a);
    a->getAnimation()->play("wave");
    tick(120);
    std::vector<std::string> movementEvents;
    for (const auto& e : events_) {
        if (e.rfind("event", 0) != 0) movementEvents.push_back(e);
    }
    // The start is reported from inside play(), and the end at frame 30 = 0.5 s. The remaining 90
    // frames must not report it again.
    EXPECT_EQ(movementEvents, (std::vector<std::string>{"start wave @0", "complete wave @30"}));
    // It ends on its last frame.
    Sprite* arm = a->getBone("arm");
    EXPECT_FLOAT_EQ(arm->getRotation(), -90);
    EXPECT_EQ(arm->getSpriteFrame()->getName(), "sk_arm_up.png");
}

TEST_F(ArmatureTest, FrameEventsFireAtTheirTimesInEveryPass) {
    Armature* a = addHero();
    a->getAnimation()->play("wave", 0, 1);
    // Recording begins after play(), which leaves the start event out of the expected list.
    record(a);
    tick(60);
    // The swing lies at 0.25 s and so falls on frame 15, then on 45 in the second pass. An event
    // at the very end of a pass still fires, and it comes before the loop event of the same frame.
    EXPECT_EQ(events_, (std::vector<std::string>{"event arm swing @15", "event body done @30", "loop wave @30",
                                                 "event arm swing @45", "event body done @60", "loop wave @60"}));
    // The pose between keys is interpolated: the arm is halfway up at 0.25 s into a pass.
    tick(15);
    EXPECT_NEAR(a->getBone("arm")->getRotation(), -45, 1e-3);
}

TEST_F(ArmatureTest, PauseHoldsThePoseUntilResume) {
    Armature* a = addHero();
    ArmatureAnimation* anim = a->getAnimation();
    anim->play("stand");
    tick(15);
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 2, 1e-3);
    anim->pause();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->isPaused());
    tick(30);
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 2, 1e-3);
    anim->resume();
    EXPECT_TRUE(anim->isPlaying());
    tick(15);
    // Only the time played counts: 15 frames before the pause and 15 after it make 0.5 s, and the
    // 30 paused frames add nothing.
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 4, 1e-3);

    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    tick(15);
    // Stopping clears the movement's name but leaves the bones where they were; they do not go
    // back to the starting pose.
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 4, 1e-3);
}

TEST_F(ArmatureTest, TicksOnlyInTheRunningScene) {
    Armature* a = Armature::create(test::skeletonData("skeleton.xml"), "hero");
    a->getAnimation()->play("stand");
    // The holder is a parent outside the scene. The RefPtr keeps it alive over the frames that run
    // before it is added.
    RefPtr<Node> holder(Node::create());
    holder->addChild(a);
    tick(15);
    EXPECT_EQ(a->getBone("body")->getPositionY(), 0);

    scene_->addChild(holder.get());
    tick(15);
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 2, 1e-3);

    // Taken off with clean-up and put back, it goes on.
    a->retain();
    // Removal gives up the parent's hold on the armature, so the extra reference has to be taken
    // before it and can be given back only once the scene holds it again. The movement resumes at
    // 0.25 s, not at its start, which is why the body reaches 4.
    a->removeFromParent();
    scene_->addChild(a);
    a->release();
    tick(15);
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 4, 1e-3);
}

TEST_F(ArmatureTest, BlendedSwitchEndsAtTheNewMovementsFirstFrame) {
    Armature* a = addHero();
    Sprite* body = a->getBone("body");
    a->getAnimation()->play("stand");
    tick(15);
    ASSERT_NEAR(body->getPositionY(), 2, 1e-3);

    a->getAnimation()->play("spin", 0.5f);
    EXPECT_FALSE(a->getBone("head")->isVisible()); // displays switch at once
    tick(15);
    // Half of the 0.5 s blend is over, so each value is midway between the pose at the switch and
    // the first frame of "spin": x from 0 to 20 gives 10, y from 2 to 0 gives 1, rotation from 0
    // to 90 gives 45 and the stretch from 1 to 2 gives 1.5.
    EXPECT_NEAR(body->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(body->getPositionY(), 1, 1e-3);
    EXPECT_NEAR(body->getRotation(), 45, 1e-3);
    EXPECT_NEAR(body->getScaleX(), 1.5, 1e-4);
    tick(15);
    // Compared exactly: at its end the blend must land on the key's own values, with no rounding
    // left over.
    EXPECT_EQ(body->getPosition(), Vec2(20, 0));
    EXPECT_EQ(body->getRotation(), 90);
    EXPECT_EQ(body->getScaleX(), 2);
    EXPECT_EQ(body->getOpacity(), 128);

    // Then the movement runs from its start: the step key holds x until 0.25 s.
    tick(14);
    EXPECT_EQ(body->getPositionX(), 20);
    tick(1);
    EXPECT_EQ(body->getPositionX(), 40);
}

TEST_F(ArmatureTest, BlendTimeDefaultsToTheMovementsOwn) {
    Armature* a = addHero();
    Sprite* body = a->getBone("body");
    a->getAnimation()->play("spin"); // blends over its own 0.25 s
    // 0.25 s are 15 frames: after 7 the body is somewhere between the two poses, and after 8 more
    // it has arrived.
    tick(7);
    EXPECT_GT(body->getPositionX(), 0);
    EXPECT_LT(body->getPositionX(), 20);
    tick(8);
    EXPECT_EQ(body->getPositionX(), 20);

    a->getAnimation()->play("stand", 0);
    // An explicit 0 replaces the movement's own blend time, so the new pose holds without a step.
    EXPECT_EQ(body->getPosition(), Vec2(0, 0));
    EXPECT_EQ(body->getRotation(), 0);
}

TEST_F(ArmatureTest, CallbacksMayPlayAnotherMovement) {
    Armature* a = addHero();
    ArmatureAnimation* anim = a->getAnimation();
    int completes = 0;
    anim->setMovementEventCallback([&](Type type, const std::string& id) {
        if (type == Type::Complete && id == "wave") {
            ++completes;
            anim->play("stand", 0);
        }
    });
    int swings = 0;
    anim->setFrameEventCallback([&](const std::string&, const std::string& name) {
        swings += name == "swing";
        if (name == "done") anim->stop(); // the completion that would follow is dropped with the movement
    });
    anim->play("wave");
    // Event "done" and the completion of "wave" fall on the same frame, with the frame event
    // first. The stop() made there has to suppress the completion, so the count stays 0 and no
    // other movement begins.
    tick(60);
    EXPECT_EQ(swings, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(anim->getCurrentMovementID(), "");

    anim->setFrameEventCallback(nullptr);
    anim->play("wave");
    tick(45);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(anim->getCurrentMovementID(), "stand");
    // "wave" ends at frame 30 and its callback starts "stand" without a blend. The other 15 of the
    // 45 frames belong to "stand", which has the body at 2 after 0.25 s.
    EXPECT_NEAR(a->getBone("body")->getPositionY(), 2, 1e-3);
}

// Both files call their armature "hero", so data found by that name alone would be mixed up; the
// file's path has to be part of the lookup, whichever file was loaded last.
TEST_F(ArmatureTest, TwoFilesWithTheSameArmatureNameKeepTheirOwnData) {
    Armature* first = addHero("skeleton.xml");
    Armature* twin = addHero("twin.xml");
    EXPECT_EQ(first->getAnimation()->getMovementCount(), 3);
    EXPECT_EQ(twin->getAnimation()->getMovementCount(), 1);
    EXPECT_EQ(first->getChildrenCount(), 3u);
    ASSERT_EQ(twin->getChildrenCount(), 1u);
    EXPECT_EQ(first->getBone("body")->getPositionX(), 0);
    EXPECT_EQ(twin->getBone("body")->getPositionX(), 100);
    EXPECT_EQ(twin->getBone("body")->getSpriteFrame()->getName(), "sk_head.png");

    twin->getAnimation()->playWithIndex(0);
    EXPECT_EQ(twin->getAnimation()->getCurrentMovementID(), "jump");
    tick(30);
    EXPECT_EQ(twin->getBone("body")->getPositionY(), 30);

    // A new armature of either file still gets that file's data.
    EXPECT_EQ(Armature::create(test::skeletonData("skeleton.xml"), "hero")->getAnimation()->getMovementCount(), 3);
}

TEST_F(ArmatureTest, UnknownNamesGiveAnEmptyArmature) {
    struct Case {
        const char* file;
        const char* armature;
        const char* error;
    } cases[] = {
        {"skeleton.xml", "villain", "no armature \"villain\""},
        {"absent.xml", "hero", "absent.xml: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armature);
        LogCapture capture;
        Armature* a = Armature::create(test::skeletonData(c.file), c.armature);
        ASSERT_NE(a, nullptr);
        // The missing file may be reported more than once on the way, so the row asks for at least
        // one such line.
        EXPECT_GE(capture.countErrors(c.error), 1);
        EXPECT_EQ(a->getArmatureData(), nullptr);
        EXPECT_EQ(a->getChildrenCount(), 0u);
        EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
        // An armature without data must still take these calls: they start nothing, and it can be
        // added to the scene and stepped like any other.
        a->getAnimation()->play("stand");
        a->getAnimation()->playWithIndex(0);
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        scene_->addChild(a);
        tick(2);
    }
}

} // namespace
} // namespace qh
