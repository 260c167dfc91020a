#include "engine/particles/ParticleSystem.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/app/EngineState.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qh {
namespace {

namespace fs = std::filesystem;
using Def = ParticleDefinition;

constexpr float kDt = 1 / 60.f;

// Keeps the quads of the last frame drawn.
class RecordingRenderer : public Renderer {
public:
    struct Drawn {
        Texture* texture;
        Quad quad;
    };
    std::vector<Drawn> drawn;

    void beginFrame(Color4B) override { drawn.clear(); }
    void endFrame() override {}
    void drawQuad(Texture* texture, const Quad& quad) override { drawn.push_back({texture, quad}); }
    void fillQuad(const Vec2[4], Color4B) override {}
    void beginClipContent() override {}
    void beginClipStencil() override {}
    void endClip(float, bool) override {}
    Size designSize() const override { return {800, 480}; }
};

Vec2 centre(const Quad& q) { return (q.corner[0] + q.corner[3]) / 2; }

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngineState();
        Director::getInstance().setRenderer(&renderer_);
        Random::shared().seed(1234);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("qh_particles_" + std::to_string(getpid()) + "_" + info->name());
        fs::create_directories(dir_ / "fx");
        writePicture("fx/dot.png", 8, 8);
        FileUtils::shared().setSearchPaths({dir_.string()});
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }

    void TearDown() override {
        resetEngineState();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void writePicture(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        ASSERT_TRUE(PngWriter::write(s, (dir_ / name).string()));
        SDL_FreeSurface(s);
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(kDt);
    }

    // Still particles that keep size and colour: the emission and placement alone.
    Def plainDefinition(int maxParticles, float lifespan) {
        Def def;
        def.maxParticles = maxParticles;
        def.particleLifespan = lifespan;
        def.textureFileName = (dir_ / "fx/dot.png").string();
        return def;
    }

    // A definition that emits exactly one particle, in the first frame.
    Def singleParticle(float lifespan) {
        Def def = plainDefinition(static_cast<int>(60 * lifespan), lifespan);
        def.duration = 0.02f;
        return def;
    }

    ParticleSystem* addSystem(const Def& def, Node* parent = nullptr) {
        ParticleSystem* system = ParticleSystem::createWithDefinition(def);
        (parent ? parent : scene_)->addChild(system);
        return system;
    }

    RecordingRenderer renderer_;
    Scene* scene_ = nullptr;
    fs::path dir_;
};

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespan) {
    struct Case {
        int maxParticles;
        float lifespan;
        int frames;
        int expected;
    } cases[] = {
        {50, 5, 45, 7},  // 10 a second: 7.5 due after 0.75 s
        {60, 1, 30, 30}, // one a frame
        {60, 1, 90, 60}, // the oldest die as the new come
        {0, 1, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxParticles << " over " << c.lifespan << " s");
        ParticleSystem* system = addSystem(plainDefinition(c.maxParticles, c.lifespan));
        frames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.expected);
        EXPECT_EQ(static_cast<int>(renderer_.drawn.size()), c.expected);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TotalParticlesCapsTheLiveCount) {
    ParticleSystem* system = addSystem(plainDefinition(60, 1));
    frames(30);
    ASSERT_EQ(system->getParticleCount(), 30);
    system->setTotalParticles(10);
    EXPECT_EQ(system->getParticleCount(), 10);
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 10);
    system->setTotalParticles(-4);
    EXPECT_EQ(system->getTotalParticles(), 0);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsTheRun) {
    Def def = plainDefinition(80, 1);
    def.particleLifespanVariance = 0.5f;
    def.angleVariance = 180;
    def.speed = 60;
    def.speedVariance = 30;
    def.startParticleSizeVariance = 4;
    def.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    def.sourcePositionVariance = {20, 5};

    auto run = [&](uint32_t seed) {
        Director::getInstance().reset();
        Director::getInstance().setRenderer(&renderer_);
        Random::shared().seed(seed);
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        ParticleSystem* system = ParticleSystem::createWithDefinition(def);
        system->setPosition(400, 240);
        scene->addChild(system);
        std::vector<int> counts;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            counts.push_back(system->getParticleCount());
            EXPECT_LE(counts.back(), def.maxParticles);
        }
        return std::pair(counts, renderer_.drawn);
    };
    auto [countsA, drawnA] = run(7);
    auto [countsB, drawnB] = run(7);
    auto [countsC, drawnC] = run(8);

    EXPECT_GT(countsA.back(), 0);
    EXPECT_EQ(countsA, countsB);
    ASSERT_EQ(drawnA.size(), drawnB.size());
    bool sameAsOtherSeed = drawnA.size() == drawnC.size();
    for (size_t i = 0; i < drawnA.size(); ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(drawnA[i].quad.corner[k], drawnB[i].quad.corner[k]) << i;
        EXPECT_EQ(drawnA[i].quad.color, drawnB[i].quad.color) << i;
        if (sameAsOtherSeed && drawnA[i].quad.corner[0] != drawnC[i].quad.corner[0]) sameAsOtherSeed = false;
    }
    EXPECT_FALSE(sameAsOtherSeed);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAutoRemoveFreesTheSystem) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "kept");
        Def def = plainDefinition(50, 0.5f); // 100 a second
        def.duration = 0.255f;
        ParticleSystem* system = addSystem(def);
        system->setAutoRemoveOnFinish(autoRemove);
        WeakRef<ParticleSystem> weak(system);

        frames(15);
        EXPECT_TRUE(system->isActive());
        frames(1);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 25); // only the time inside the duration emits

        int frame = 16;
        int lastCount = 0;
        while (weak && weak.get()->getParticleCount() > 0 && frame < 100) {
            lastCount = weak.get()->getParticleCount();
            frames(1);
            ++frame;
        }
        EXPECT_GT(lastCount, 0);
        EXPECT_GE(frame, 45); // the last particle, born by frame 15, lives 30 frames
        EXPECT_LE(frame, 47);
        if (autoRemove) {
            EXPECT_FALSE(weak) << "left its parent and was freed with the frame";
            EXPECT_EQ(scene_->getChildrenCount(), 0u);
        } else {
            ASSERT_TRUE(weak);
            frames(5);
            EXPECT_EQ(weak.get()->getParent(), scene_);
            EXPECT_EQ(weak.get()->getParticleCount(), 0);
            weak.get()->removeFromParent();
        }
        frames(1);
    }
}

TEST_F(ParticleSystemTest, StopSystemLetsLiveParticlesFinish) {
    ParticleSystem* system = addSystem(plainDefinition(30, 0.5f)); // one a frame, 30 frames each
    frames(10);
    ASSERT_EQ(system->getParticleCount(), 10);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    frames(10);
    EXPECT_EQ(system->getParticleCount(), 10);
    frames(25);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene_);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(5);
    EXPECT_EQ(system->getParticleCount(), 5);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindRelativeOnesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;
    } cases[] = {{ParticleSystem::PositionType::Free, 100}, {ParticleSystem::PositionType::Relative, 250}};
    for (const Case& c : cases) {
        Node* holder = Node::create();
        holder->setPosition(50, 0);
        scene_->addChild(holder);
        ParticleSystem* system = addSystem(singleParticle(2), holder);
        system->setPositionType(c.type);
        system->setPosition(50, 200);
        frames(1);
        ASSERT_EQ(renderer_.drawn.size(), 1u);
        EXPECT_FLOAT_EQ(centre(renderer_.drawn[0].quad).x, 100);

        system->setPosition(150, 200);
        holder->setPosition(100, 0);
        frames(1);
        ASSERT_EQ(renderer_.drawn.size(), 1u);
        EXPECT_FLOAT_EQ(centre(renderer_.drawn[0].quad).x, c.expectedX);
        EXPECT_FLOAT_EQ(centre(renderer_.drawn[0].quad).y, 200);
        holder->removeFromParent();
        frames(1);
    }
}

TEST_F(ParticleSystemTest, DrawsEachParticleAsASizedTurnedTintedQuad) {
    writePicture("fx/wide.png", 16, 8);
    Def def = singleParticle(2);
    def.textureFileName = (dir_ / "fx/wide.png").string();
    def.startParticleSize = 20;
    def.rotationStart = def.rotationEnd = 90;
    def.startColor = def.finishColor = {1, 0.5f, 0, 0.8f};

    Node* faded = Node::create();
    faded->setOpacity(128);
    scene_->addChild(faded);
    ParticleSystem* system = addSystem(def, faded);
    system->setPosition(300, 100);
    frames(1);

    ASSERT_EQ(renderer_.drawn.size(), 1u);
    const Quad& q = renderer_.drawn[0].quad;
    EXPECT_EQ(renderer_.drawn[0].texture->name(), def.textureFileName);
    // 20 × 10 (the picture's shape), turned a quarter clockwise: its bottom-left goes top-left.
    Vec2 expected[4] = {{295, 110}, {295, 90}, {305, 110}, {305, 90}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.corner[k].x, expected[k].x, 1e-4) << k;
        EXPECT_NEAR(q.corner[k].y, expected[k].y, 1e-4) << k;
    }
    EXPECT_EQ(q.texel[0], Vec2(0, 8));
    EXPECT_EQ(q.texel[3], Vec2(16, 0));
    EXPECT_EQ(q.color, (Color4B{255, 128, 0, 102})); // alpha 0.8 × 128/255
}

TEST_F(ParticleSystemTest, ParticlesMoveAfterTheirEmitterMode) {
    struct Case {
        const char* what;
        void (*setUp)(Def&);
        Vec2 expected; // offset from the emitter after one second
    } cases[] = {
        {"speed",
         [](Def& d) {
             d.angle = 90;
             d.speed = 50;
         },
         {0, 50}},
        // Velocity first, then position: the sum of n steps of a·dt is a·dt²·n(n+1)/2.
        {"gravity",
         [](Def& d) {
             d.gravity = {0, -100};
         },
         {0, -100 * kDt * kDt * 60 * 61 / 2}},
        {"radial",
         [](Def& d) {
             d.emitterType = Def::EmitterType::Radial;
             d.maxRadius = 100;
             d.minRadius = 0;
             d.rotatePerSecond = 90;
         },
         {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Def def = singleParticle(2);
        c.setUp(def);
        ParticleSystem* system = addSystem(def);
        system->setPosition(400, 240);
        frames(61);
        ASSERT_EQ(renderer_.drawn.size(), 1u);
        Vec2 offset = centre(renderer_.drawn[0].quad) - Vec2(400, 240);
        EXPECT_NEAR(offset.x, c.expected.x, 1e-2);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-2);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, LoadsAPlistWithThePictureBesideIt) {
    writeFile("fx/spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><real>60</real>
  <key>particleLifespan</key><real>1</real>
  <key>startParticleSize</key><real>12</real>
  <key>textureFileName</key><string>dot.png</string>
</dict></plist>)");
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create("fx/spark.plist");
    scene_->addChild(system);
    frames(10);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getDefinition().textureFileName, "fx/dot.png");
    EXPECT_EQ(system->getFile(), "fx/spark.plist");
    ASSERT_EQ(renderer_.drawn.size(), 10u);
    EXPECT_FALSE(renderer_.drawn[0].texture->isPlaceholder());
}

TEST_F(ParticleSystemTest, AnUnreadableFileGivesAnInactiveSystem) {
    writeFile("fx/broken.plist", "<plist><dict><key>maxParticles</key>");
    writeFile("fx/list.plist", "<plist><array><integer>1</integer></array></plist>");
    writeFile("fx/sheet.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
    for (const char* name : {"fx/missing.plist", "fx/broken.plist", "fx/list.plist", "fx/sheet.plist"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.countErrors(name), 1);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getFile(), name) << "what was asked for, though it did not load";

        system->setAutoRemoveOnFinish(false);
        system->resetSystem();
        EXPECT_FALSE(system->isActive());
        scene_->addChild(system);
        frames(30);
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_TRUE(renderer_.drawn.empty());
        EXPECT_EQ(log.errors().size(), 1u);
        system->removeFromParent();
    }
}

} // namespace
} // namespace qh
