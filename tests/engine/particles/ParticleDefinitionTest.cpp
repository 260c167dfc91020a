#include "engine/particles/ParticleDefinition.h"

#include "engine/base/Log.h"
#include "engine/plist/PlistReader.h"

#include <gtest/gtest.h>

#include <string>

namespace qh {
namespace {

using Def = ParticleDefinition;

// A flame as a particle designer exports it: every number a <real>, the odd capitalised key,
// the picture both named and embedded.
const char* kDesignerExport = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>10</real>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>blendFuncSource</key><integer>770</integer>
    <key>duration</key><real>-1</real>
    <key>emitterType</key><real>0</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>finishColorBlue</key><real>0.1</real>
    <key>finishColorGreen</key><real>0.2</real>
    <key>finishColorRed</key><real>0.9</real>
    <key>finishColorVarianceAlpha</key><real>0</real>
    <key>finishColorVarianceBlue</key><real>0.05</real>
    <key>finishColorVarianceGreen</key><real>0</real>
    <key>finishColorVarianceRed</key><real>0</real>
    <key>finishParticleSize</key><real>8</real>
    <key>FinishParticleSizeVariance</key><real>2</real>
    <key>gravityx</key><real>5</real>
    <key>gravityy</key><real>-40</real>
    <key>maxParticles</key><real>120</real>
    <key>maxRadius</key><real>70</real>
    <key>maxRadiusVariance</key><real>7</real>
    <key>minRadius</key><real>3</real>
    <key>particleLifespan</key><real>1.5</real>
    <key>particleLifespanVariance</key><real>0.25</real>
    <key>radialAccelVariance</key><real>4</real>
    <key>radialAcceleration</key><real>-12</real>
    <key>rotatePerSecond</key><real>45</real>
    <key>rotatePerSecondVariance</key><real>15</real>
    <key>rotationEnd</key><real>180</real>
    <key>rotationEndVariance</key><real>20</real>
    <key>rotationStart</key><real>0</real>
    <key>rotationStartVariance</key><real>30</real>
    <key>sourcePositionVariancex</key><real>12</real>
    <key>sourcePositionVariancey</key><real>3</real>
    <key>sourcePositionx</key><real>160</real>
    <key>sourcePositiony</key><real>240</real>
    <key>speed</key><real>80</real>
    <key>speedVariance</key><real>20</real>
    <key>startColorAlpha</key><real>0.75</real>
    <key>startColorBlue</key><real>0.3</real>
    <key>startColorGreen</key><real>0.6</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorVarianceAlpha</key><real>0.1</real>
    <key>startColorVarianceBlue</key><real>0</real>
    <key>startColorVarianceGreen</key><real>0.05</real>
    <key>startColorVarianceRed</key><real>0</real>
    <key>startParticleSize</key><real>32</real>
    <key>startParticleSizeVariance</key><real>6</real>
    <key>tangentialAccelVariance</key><real>1</real>
    <key>tangentialAcceleration</key><real>9</real>
    <key>textureFileName</key><string>fire.png</string>
    <key>textureImageData</key><string>H4sIAAAAAAAAAwMAAAAAAAAAAAA=</string>
</dict>
</plist>
)";

ValueMap parsed(const std::string& text) {
    PlistResult r = PlistReader::parse(text, "flame.plist");
    EXPECT_TRUE(r.ok) << r.error;
    return r.root.asMap();
}

ValueMap dictOf(const std::string& body) { return parsed("<plist version=\"1.0\"><dict>" + body + "</dict></plist>"); }

TEST(ParticleDefinitionTest, ReadsEveryKeyOfADesignerExport) {
    LogCapture log;
    std::optional<Def> def = Def::fromValue(parsed(kDesignerExport), "flame.plist");
    ASSERT_TRUE(def);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    Def want;
    want.maxParticles = 120;
    want.duration = -1;
    want.emitterType = Def::EmitterType::Gravity;
    want.angle = 90;
    want.angleVariance = 10;
    want.speed = 80;
    want.speedVariance = 20;
    want.particleLifespan = 1.5f;
    want.particleLifespanVariance = 0.25f;
    want.startParticleSize = 32;
    want.startParticleSizeVariance = 6;
    want.finishParticleSize = 8;
    want.finishParticleSizeVariance = 2;
    want.startColor = {1, 0.6f, 0.3f, 0.75f};
    want.startColorVariance = {0, 0.05f, 0, 0.1f};
    want.finishColor = {0.9f, 0.2f, 0.1f, 0};
    want.finishColorVariance = {0, 0, 0.05f, 0};
    want.sourcePositionVariance = {12, 3};
    want.gravity = {5, -40};
    want.radialAcceleration = -12;
    want.radialAccelVariance = 4;
    want.tangentialAcceleration = 9;
    want.tangentialAccelVariance = 1;
    want.maxRadius = 70;
    want.maxRadiusVariance = 7;
    want.minRadius = 3;
    want.rotatePerSecond = 45;
    want.rotatePerSecondVariance = 15;
    want.rotationStart = 0;
    want.rotationStartVariance = 30;
    want.rotationEnd = 180;
    want.rotationEndVariance = 20;
    want.textureFileName = "fire.png";
    want.blendFuncSource = 770;
    want.blendFuncDestination = 1;
    EXPECT_TRUE(*def == want);
    EXPECT_FLOAT_EQ(def->emissionRate(), 80.0f);
    EXPECT_TRUE(def->isAdditive());
}

TEST(ParticleDefinitionTest, MissingKeysKeepTheDefaults) {
    LogCapture log;
    std::optional<Def> def = Def::fromValue(dictOf("<key>maxParticles</key><integer>40</integer>"), "sparse.plist");
    ASSERT_TRUE(def);
    Def want;
    want.maxParticles = 40;
    EXPECT_TRUE(*def == want);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FLOAT_EQ(def->emissionRate(), 40.0f);
    EXPECT_FALSE(def->isAdditive());
}

TEST(ParticleDefinitionTest, BadValuesAreLoggedWithFileAndKeyAndReplaced) {
    struct Case {
        const char* entry;
        const char* key; // named in the error line; null when nothing is logged
        double (*read)(const Def&);
        double expected;
    } cases[] = {
        {"<key>maxParticles</key><string>many</string>", "maxParticles",
         [](const Def& d) { return double(d.maxParticles); }, 100},
        {"<key>maxParticles</key><integer>-5</integer>", "maxParticles",
         [](const Def& d) { return double(d.maxParticles); }, 100},
        {"<key>maxParticles</key><integer>99999</integer>", "maxParticles",
         [](const Def& d) { return double(d.maxParticles); }, Def::kMaxParticlesLimit},
        {"<key>emitterType</key><integer>2</integer>", "emitterType",
         [](const Def& d) { return double(static_cast<int>(d.emitterType)); }, 0},
        {"<key>emitterType</key><real>1</real>", nullptr,
         [](const Def& d) { return double(static_cast<int>(d.emitterType)); }, 1},
        {"<key>angle</key><dict/>", "angle", [](const Def& d) { return double(d.angle); }, 0},
        {"<key>gravityx</key><true/>", "gravityx", [](const Def& d) { return double(d.gravity.x); }, 0},
        {"<key>speed</key><string>fast</string>", "speed", [](const Def& d) { return double(d.speed); }, 0},
        {"<key>startColorRed</key><real>3.5</real>", "startColorRed",
         [](const Def& d) { return double(d.startColor.r); }, 1},
        {"<key>particleLifespan</key><real>-2</real>", "particleLifespan",
         [](const Def& d) { return double(d.particleLifespan); }, 0},
        {"<key>speed</key><real>1e30</real>", "speed", [](const Def& d) { return double(d.speed); }, 1e6},
        {"<key>duration</key><real>-7</real>", nullptr, [](const Def& d) { return double(d.duration); }, -1},
        {"<key>blendFuncSource</key><integer>-1</integer>", "blendFuncSource",
         [](const Def& d) { return double(d.blendFuncSource); }, Def::kBlendSrcAlpha},
        {"<key>textureFileName</key><integer>5</integer>", "textureFileName",
         [](const Def& d) { return double(d.textureFileName.size()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LogCapture log;
        std::optional<Def> def = Def::fromValue(dictOf(c.entry), "bad.plist");
        ASSERT_TRUE(def);
        EXPECT_DOUBLE_EQ(c.read(*def), c.expected);
        if (!c.key) {
            EXPECT_TRUE(log.errors().empty());
            continue;
        }
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.countErrors("bad.plist"), 1);
        EXPECT_EQ(log.countErrors(std::string("\"") + c.key + "\""), 1);
    }
}

TEST(ParticleDefinitionTest, APlistWithoutEmitterKeysIsRefused) {
    LogCapture log;
    const char* sheet = "<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</integer></dict>";
    EXPECT_FALSE(Def::fromValue(dictOf(sheet), "sheet.plist"));
    EXPECT_FALSE(Def::fromValue(ValueMap{}, "empty.plist"));
    EXPECT_EQ(log.countErrors("sheet.plist"), 1);
    EXPECT_EQ(log.countErrors("empty.plist"), 1);
}

TEST(ParticleDefinitionTest, EmbeddedPictureAloneIsReportedButTheRestIsRead) {
    LogCapture log;
    std::optional<Def> def = Def::fromValue(
        dictOf("<key>maxParticles</key><integer>10</integer><key>textureImageData</key><string>H4sI</string>"),
        "embedded.plist");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->maxParticles, 10);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.countErrors("embedded.plist"), 1);
    EXPECT_EQ(log.countErrors("textureFileName"), 1);
}

TEST(ParticleDefinitionTest, DerivedValues) {
    Def def;
    def.maxParticles = 30;
    def.particleLifespan = 0;
    EXPECT_EQ(def.emissionRate(), 0.0f);
    def.particleLifespan = 2;
    EXPECT_FLOAT_EQ(def.emissionRate(), 15.0f);

    struct Blend {
        int src, dst;
        bool additive;
    } blends[] = {{770, 1, true}, {1, 1, true}, {770, 771, false}, {1, 771, false}};
    for (const Blend& b : blends) {
        def.blendFuncSource = b.src;
        def.blendFuncDestination = b.dst;
        EXPECT_EQ(def.isAdditive(), b.additive) << b.src << "/" << b.dst;
    }
}

} // namespace
} // namespace qh
