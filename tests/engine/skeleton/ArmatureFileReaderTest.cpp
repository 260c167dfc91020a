/*
 * Feeds skeleton text to the reader and checks the data, the error lines and the numbers that come
 * out. A read takes the text and a callback that loads the sprite sheet by name, and returns the
 * armatures, or nothing when the read as a whole fails. Faulty elements inside a readable text are
 * dropped one by one, with a line in errors() that also goes to the log. One reader serves several
 * reads in a test, and errors() tells of the latest read alone.
 */
#include "engine/skeleton/ArmatureFileReader.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "SkeletonTestData.h"
#include "engine/app/EngineState.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <new>
#include <random>
#include <string>

namespace qh {
namespace {

class ArmatureFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngineState(); }
    void TearDown() override { resetEngineState(); }

    // Reads an armature "hero" whose content starts on line 3 of the file "bad.xml".
    std::optional<std::vector<ArmatureData>> readHero(const std::string& content) {
        std::string text = "<skeleton>\n<armature name=\"hero\">\n" + content + "\n</armature></skeleton>\n";
        return reader.read(text, [](const std::string& sheet) {
            // The wrapped text has no sheet attribute, so the reader has to ask for the default
            // name. The callback turns that bare name into the path of the test data and reports
            // whether the sheet loaded.
            EXPECT_EQ(sheet, "skeleton.plist");
            return SpriteFrameCache::shared().addSpriteFramesWithFile(test::skeletonData(sheet));
        });
    }

    // The name given here is only a label for data and messages: the text comes from memory, and
    // "bad.xml" turns up again as the armature's file and at the head of the error lines.
    ArmatureFileReader reader{"bad.xml"};
};

TEST_F(ArmatureFileReaderTest, ReadsEverythingTheFormatHolds) {
    LogCapture capture;
    auto armatures = readHero(
        R"(<bone name="root" x="1.5" y="-2" scaleX="0.5" scaleY="3" rotation="30" opacity="64" z="-1">
  <display frame="sk_body.png"/><display frame="sk_head.png"/>
</bone>
<bone name="tip" parent="root"/>
<movement name="go" duration="2" loop="false" blend="0.1">
  <track bone="root">
    <key time="1" x="5" display="1" tween="0"/>
    <key time="0" rotation="10"/>
    <event time="1.5" name="late"/>
    <event time="0.5" name="early"/>
  </track>
</movement>
<movement name="idle" duration="1"/>)");
    ASSERT_TRUE(armatures);
    EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
    ASSERT_EQ(armatures->size(), 1u);
    const ArmatureData& a = armatures->front();
    EXPECT_EQ(a.name, "hero");
    EXPECT_EQ(a.file, "bad.xml");
    ASSERT_EQ(a.bones.size(), 2u);
    const BoneData& root = a.bones[0];
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(root.pose.position, Vec2(1.5f, -2));
    EXPECT_EQ(root.pose.scaleX, 0.5f);
    EXPECT_EQ(root.pose.scaleY, 3);
    EXPECT_EQ(root.pose.rotation, 30);
    EXPECT_EQ(root.pose.opacity, 64);
    // A bone that has displays starts on the first of them when nothing else is said; one without
    // any gets -1, as the second bone shows.
    EXPECT_EQ(root.pose.display, 0);
    EXPECT_EQ(root.z, -1);
    ASSERT_EQ(root.displays.size(), 2u);
    EXPECT_EQ(root.displays[1]->getName(), "sk_head.png");
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[1].pose.display, -1); // no displays

    ASSERT_EQ(a.movements.size(), 2u);
    const MovementData& go = a.movements[0];
    EXPECT_EQ(go.name, "go");
    EXPECT_EQ(go.duration, 2);
    EXPECT_FALSE(go.loop);
    EXPECT_FLOAT_EQ(go.blend, 0.1f);
    ASSERT_EQ(go.tracks.size(), 1u);
    const BoneTrack& track = go.tracks[0];
    ASSERT_EQ(track.keys.size(), 2u);
    // Keys in time order; what a key leaves out is the bone's own value.
    EXPECT_EQ(track.keys[0].time, 0);
    EXPECT_EQ(track.keys[0].pose.rotation, 10);
    // The key at time 0 sets rotation alone, so its position is the bone's (1.5, -2).
    EXPECT_EQ(track.keys[0].pose.position, Vec2(1.5f, -2));
    EXPECT_TRUE(track.keys[0].tween);
    // What a key leaves out is not carried over from the key before it: rotation is the bone's 30
    // here, not the 10 of the key at time 0.
    EXPECT_EQ(track.keys[1].pose.rotation, 30);
    EXPECT_EQ(track.keys[1].pose.display, 1);
    EXPECT_FALSE(track.keys[1].tween);
    ASSERT_EQ(go.events.size(), 2u);
    // Events are sorted by time as well: "early" at 0.5 s stands second in the text and first in
    // the data. The bone's name comes from the track that holds the event.
    EXPECT_EQ(go.events[0].name, "early");
    EXPECT_EQ(go.events[0].bone, "root");
    EXPECT_EQ(go.events[1].time, 1.5f);
    // A movement that gives neither attribute loops and does not blend.
    EXPECT_TRUE(a.movements[1].loop);
    EXPECT_EQ(a.movements[1].blend, 0);
}

TEST_F(ArmatureFileReaderTest, SamplesKeysInOrder) {
    auto armatures = readHero(R"(<bone name="b"/>
<movement name="m" duration="3"><track bone="b">
  <key time="1" x="10"/><key time="2" x="20" tween="0"/><key time="2.5" x="100"/>
</track></movement>)");
    ASSERT_TRUE(armatures);
    const BoneTrack& track = armatures->front().movements[0].tracks[0];
    struct Case {
        float time;
        float x;
    } cases[] = {{0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {2.4f, 20}, {2.5f, 100}, {3, 100}};
    // Before the first key and after the last one the nearest key holds, so time 0 gives 10 and
    // time 3 gives 100. Between the keys at 1 and 2 the value is interpolated: 1.5 gives 10 + 0.5
    // * (20 - 10) = 15. The key at 2 has tween off, so 2.4 still gives 20 and the jump to 100
    // comes at 2.5 exactly.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(track.sample(c.time).position.x, c.x) << c.time;
}

// The two counts show how far a fault reaches. A bad number costs the whole bone or movement that
// carries it, a bad key, event or track leaves its movement standing, and an unknown attribute
// costs nothing but the error line. A parent has to be declared before its child, so the same two
// bones in the wrong order lose the child.
TEST_F(ArmatureFileReaderTest, BadElementsAreSkippedWithALineNamingFileAndElement) {
    struct Case {
        const char* content;
        const char* error;
        size_t bones;
        size_t movements;
    } cases[] = {
        {R"(<bone name="a"/><bone name="b" parent="ghost"/>)",
         R"(bad.xml:3: armature "hero" bone "b": parent "ghost" is not a bone declared before it)", 1, 0},
        {R"(<bone name="b" parent="a"/><bone name="a"/>)", R"(bone "b": parent "a")", 1, 0},
        {R"(<bone name="a" x="1o"/>)", R"(bad.xml:3: armature "hero" bone "a": attribute x="1o" is not a number)", 0,
         0},
        {R"(<bone name="a" opacity="300"/>)", "opacity 300 is outside 0..255", 0, 0},
        {R"(<bone name="a" z="1.5"/>)", R"(z="1.5" is not a whole number)", 0, 0},
        {R"(<bone name="a" rotation="nan"/>)", "is not a number", 0, 0},
        {R"(<bone/>)", R"(armature "hero" <bone>: missing attribute "name")", 0, 0},
        {R"(<bone name="a"/><bone name="a"/>)", "a second bone of that name", 1, 0},
        {R"(<movement name="m" duration="-1"/>)", R"(movement "m": duration must be above 0)", 0, 0},
        {R"(<movement name="m" duration="soon"/>)", R"(duration="soon" is not a number)", 0, 0},
        {R"(<movement name="m"/>)", R"(movement "m": missing attribute "duration")", 0, 0},
        {R"(<movement name="m" duration="1" loop="yes"/>)", R"(loop="yes" is not 0 or 1)", 0, 0},
        {R"(<movement name="m" duration="1"/><movement name="m" duration="2"/>)", "a second movement", 0, 1},
        {R"(<movement name="m" duration="1"><track bone="nobody"/></movement>)",
         R"(movement "m" track "nobody": no bone of that name)", 0, 1},
        {R"(<bone name="a"/><movement name="m" duration="1"><track bone="a"/><track bone="a"/></movement>)",
         R"(movement "m" track "a": a second track of that bone skipped)", 1, 1},
        {R"(<bone name="a"/><movement name="m" duration="1"><track bone="a"><key time="2"/></track></movement>)",
         R"(track "a" <key time="2">: time is outside the movement's 0..1 seconds)", 1, 1},
        {R"(<bone name="a"/><movement name="m" duration="1"><track bone="a"><key x="2"/></track></movement>)",
         R"(missing attribute "time")", 1, 1},
        {R"(<bone name="a"/><movement name="m" duration="1"><track bone="a"><key time="0" display="0"/></track></movement>)",
         "display 0 is not -1 or one of the bone's 0 displays", 1, 1},
        {R"(<bone name="a"/><movement name="m" duration="1"><track bone="a"><event time="1.5" name="e"/></track></movement>)",
         R"(event "e": time is outside)", 1, 1},
        {R"(<bone name="a" colour="red"/>)", R"(bone "a": unknown attribute "colour" ignored)", 1, 0},
        {R"(<bones/>)", "unknown element <bones> ignored", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        LogCapture capture;
        auto armatures = readHero(c.content);
        ASSERT_TRUE(armatures);
        ASSERT_EQ(armatures->size(), 1u);
        EXPECT_EQ(armatures->front().bones.size(), c.bones);
        EXPECT_EQ(armatures->front().movements.size(), c.movements);
        // Exactly one line per row: a fault must not set off follow-up errors, and the lines of
        // the row before must be gone although the reader is the same.
        ASSERT_EQ(reader.errors().size(), 1u) << reader.errors().back();
        EXPECT_NE(reader.errors()[0].find(c.error), std::string::npos) << reader.errors()[0];
        EXPECT_EQ(reader.errors()[0].rfind("skeleton bad.xml:", 0), 0u);
        // The log and errors() carry the same lines in the same order, so either can be used to
        // look for a fault.
        EXPECT_EQ(capture.errors(), reader.errors());
        // What loaded still refers to valid bones.
        for (const MovementData& m : armatures->front().movements) {
            // A track refers to its bone by index. In the "nobody" row the armature has no bones
            // at all, so a track left behind with index 0 would fail here.
            for (const BoneTrack& t : m.tracks) EXPECT_LT(t.bone, static_cast<int>(armatures->front().bones.size()));
        }
    }
}

// Attribute names have to match in full and in case. The list holds names that are one letter
// longer or shorter than a real one, differ in case, or belong to no element, and the value 5
// would be a legal number for the bone attributes they resemble, so a loose match would show up as
// a changed field.
TEST_F(ArmatureFileReaderTest, NamesNearAKnownAttributeAreUnknownAndChangeNothing) {
    for (const char* name :
         {"xx", "X", "scalex", "rotate", "rotations", "opacit", "Name", "zIndex", "times", "loops", "blends"}) {
        SCOPED_TRACE(name);
        auto armatures = readHero(std::string("<bone name=\"a\" ") + name + "=\"5\"/>");
        ASSERT_TRUE(armatures);
        ASSERT_EQ(reader.errors().size(), 1u);
        EXPECT_NE(reader.errors()[0].find(std::string("unknown attribute \"") + name + "\" ignored"), std::string::npos)
            << reader.errors()[0];
        const BoneData& bone = armatures->front().bones.at(0);
        // A default pose is the yardstick, so the test needs no copy of the default values.
        const BonePose standing;
        EXPECT_EQ(bone.pose.position, standing.position);
        EXPECT_EQ(bone.pose.scaleX, standing.scaleX);
        EXPECT_EQ(bone.pose.scaleY, standing.scaleY);
        EXPECT_EQ(bone.pose.rotation, standing.rotation);
        EXPECT_EQ(bone.pose.opacity, standing.opacity);
        EXPECT_EQ(bone.z, 0);
        // "Name" must not overwrite the real name that stands before it in the same element.
        EXPECT_EQ(bone.name, "a");
    }
}

// What from_chars reads in a value with white space around it: the number, or nothing when it
// does not read the whole text (or reads no finite number).
template <typename T> std::optional<T> fromChars(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars does not skip white space itself, which is why the text is trimmed first.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check matters because from_chars stops at the first character it can't use and still
    // reports success: on "0x10" it reads the 0 and stops at the x. A leading plus is not accepted
    // at all, so "+3" yields nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars does accept "nan" and "inf" for floating types, so these have to be turned
        // away separately.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Decimals of every length up to nine digits, the point anywhere or nowhere, some negative, some
// with leading zeros, beside the forms around them that are numbers or are not.
std::vector<std::string> decimalTexts() {
    std::vector<std::string> texts = {"0",    "-0",    "0.0",  ".5",  "5.",      "-.5",     ".",        "-",
                                      "",     " 2 ",   "+3",   "1e3", "-2.5E-1", "0x10",    "nan",      "inf",
                                      "1e40", "1e-50", "1..2", "--1", "1-",      "9999999", "16777217", "0.30000001"};
    // A fixed seed gives the same texts in each run, so a failing number can be met again.
    std::mt19937 random(26);
    for (int digits = 1; digits <= 9; ++digits) {
        // The point's place runs from -1, no point at all, through 0, in front of the first digit,
        // to the digit count, behind the last one. With 3 digits that makes five shapes: 123,
        // .123, 1.23, 12.3 and 123. with a closing point.
        for (int point = -1; point <= digits; ++point) {
            for (int sample = 0; sample < 12; ++sample) {
                std::string text = random() % 3 == 0 ? "-" : "";
                for (int d = 0; d < digits; ++d) {
                    if (d == point) text += '.';
                    // The first digit may be zero only when the sample number is a multiple of 4,
                    // that is for 3 of the 12 samples; the others start with 1 to 9 so that the
                    // text really has the length asked for.
                    text += static_cast<char>('0' + (d == 0 && sample % 4 ? 1 + random() % 9 : random() % 10));
                }
                if (point == digits) text += '.';
                texts.push_back(text);
            }
        }
    }
    return texts;
}

TEST_F(ArmatureFileReaderTest, NumbersReadAsFromCharsReadsThemToTheLastBit) {
    const std::vector<std::string> texts = decimalTexts();
    std::string keys;
    std::vector<uint32_t> expected;
    for (const std::string& text : texts) {
        // Each text becomes one key, and they share time 0. The comparison below goes by position,
        // so keys of equal time must stay in the order of the text.
        keys += "<key time=\"0\" x=\"" + text + "\"/>";
        // Texts that are no numbers add nothing to the list, because the reader is to drop their
        // keys. The bit pattern is stored since a comparison of floats would take -0 and 0 for
        // equal.
        if (auto value = fromChars<float>(text)) expected.push_back(std::bit_cast<uint32_t>(*value));
    }
    LogCapture capture;
    auto armatures = readHero("<bone name=\"b\"/><movement name=\"m\" duration=\"1\"><track bone=\"b\">" + keys +
                              "</track></movement>");
    ASSERT_TRUE(armatures);
    std::vector<uint32_t> read;
    for (const BoneKeyframe& key : armatures->front().movements.at(0).tracks.at(0).keys)
        read.push_back(std::bit_cast<uint32_t>(key.pose.position.x));
    EXPECT_EQ(read, expected);
    // One error for each text that could not be read, and none for the others.
    EXPECT_EQ(reader.errors().size(), texts.size() - expected.size());

    struct Case {
        const char* text;
    } wholes[] = {{"7"},          {"-3"},  {"007"}, {" 4 "}, {"2147483647"}, {"-2147483648"},
                  {"2147483648"}, {"1.0"}, {""},    {"+1"},  {"-"},          {"1-"}};
    std::string bones;
    std::vector<int> zs;
    for (const Case& c : wholes) {
        // The length of the text so far serves as a number for the name. It grows with each bone,
        // so the names differ; a repeated one would be dropped as a second bone and upset the
        // list.
        bones += "<bone name=\"b" + std::to_string(bones.size()) + "\" z=\"" + c.text + "\"/>";
        if (auto z = fromChars<int>(c.text)) zs.push_back(*z);
    }
    armatures = readHero(bones);
    ASSERT_TRUE(armatures);
    std::vector<int> readZs;
    for (const BoneData& bone : armatures->front().bones) readZs.push_back(bone.z);
    // Six of the twelve texts survive: 7, -3, 7 from "007", 4 and the two limits of a 32-bit int.
    // "2147483648" is one too large, and "1.0" is refused because the whole-number read stops at
    // the point.
    EXPECT_EQ(readZs, zs);
}

// Every skeleton file the game ships, read as the game reads it, its sheet beside it.
TEST_F(ArmatureFileReaderTest, EveryShippedSkeletonReadsWithoutAWordAndFindsEveryFrame) {
    const std::filesystem::path common = std::filesystem::path(QH_TEST_ASSET_ROOT) / "common";
    // With this folder as the search path, the paths relative to it that are built below can be
    // resolved.
    FileUtils::shared().setSearchPaths({common.string()});
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(common)) {
        if (entry.path().extension() != ".xml") continue;
        std::optional<std::string> text = FileUtils::readFile(entry.path().string());
        ASSERT_TRUE(text);
        // Other XML files may lie in the same tree; only those with a skeleton element are tested.
        if (text->find("<skeleton") == std::string::npos) continue;
        const std::string path = std::filesystem::relative(entry.path(), common).generic_string();
        SCOPED_TRACE(path);
        ++files;
        // The folder keeps its closing slash so that the sheet name can be appended. For a file
        // directly in the root find_last_of gives npos, npos + 1 wraps to 0, and the folder is
        // empty.
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        ArmatureFileReader shipped(path);
        auto armatures = shipped.read(*text, [&folder](const std::string& sheet) {
            return SpriteFrameCache::shared().addSpriteFramesWithFile(folder + sheet);
        });
        ASSERT_TRUE(armatures);
        EXPECT_FALSE(armatures->empty());
        EXPECT_TRUE(shipped.errors().empty()) << shipped.errors().front();
        for (const ArmatureData& a : *armatures) {
            for (const BoneData& bone : a.bones) {
                for (const auto& frame : bone.displays) EXPECT_TRUE(frame) << a.name << " bone " << bone.name;
            }
        }
    }
    // Without this the test would pass on an empty or misplaced asset folder.
    EXPECT_GT(files, 0);
}

// Keys choose a display by its index. If the unknown frame were removed from the list,
// "sk_head.png" would move from 1 to 0 and a key with display 1 would point past the end.
TEST_F(ArmatureFileReaderTest, UnknownFrameKeepsItsDisplaySlotEmpty) {
    LogCapture capture;
    auto armatures = readHero(R"(<bone name="a"><display frame="nope.png"/><display frame="sk_head.png"/></bone>)");
    ASSERT_TRUE(armatures);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(
        capture.errors()[0].find(R"(bad.xml:3: armature "hero" bone "a" display 0: unknown sprite frame "nope.png")"),
        std::string::npos)
        << capture.errors()[0];
    const BoneData& bone = armatures->front().bones.at(0);
    ASSERT_EQ(bone.displays.size(), 2u);
    EXPECT_FALSE(bone.displays[0]);
    ASSERT_TRUE(bone.displays[1]);
    EXPECT_EQ(bone.displays[1]->getName(), "sk_head.png");
}

TEST_F(ArmatureFileReaderTest, DuplicateArmaturesKeepTheFirst) {
    LogCapture capture;
    auto armatures = reader.read(R"(<skeleton><armature name="a"><bone name="x"/></armature>
<armature name="a"/><armature/></skeleton>)",
                                 [](const std::string&) { return true; });
    ASSERT_TRUE(armatures);
    ASSERT_EQ(armatures->size(), 1u);
    // The first armature has a bone and its namesake has none, so one bone proves that the first
    // was kept and not replaced or merged.
    EXPECT_EQ(armatures->front().bones.size(), 1u);
    EXPECT_EQ(capture.countErrors("bad.xml:2: armature \"a\": a second armature of that name skipped"), 1);
    EXPECT_EQ(capture.countErrors("bad.xml:2: <armature>: missing attribute \"name\""), 1);
}

// An exception from the sheet callback must not leave read(). It ends the whole read, unlike a
// faulty element: no armatures are returned, and the single error line carries the file's name
// without a line number.
TEST_F(ArmatureFileReaderTest, AThrowInsideTheReadIsOneErrorLineAndGivesNothing) {
    LogCapture capture;
    std::optional<std::vector<ArmatureData>> armatures;
    EXPECT_NO_THROW(armatures = reader.read("<skeleton><armature name=\"a\"/></skeleton>",
                                            [](const std::string&) -> bool { throw std::bad_alloc(); }));
    EXPECT_FALSE(armatures);
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors()[0].rfind("skeleton bad.xml: not read: ", 0), 0u) << reader.errors()[0];
    EXPECT_EQ(capture.errors(), reader.errors());
}

} // namespace
} // namespace qh
