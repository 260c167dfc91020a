/*
 * Feeds script text to the input script parser and checks the events it returns. Good lines come
 * back sorted by frame with their arguments decoded, and a bad line costs only itself, leaving an
 * error that names its source and line number.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "hosts/common/InputScript.h"

namespace qh {
namespace {

// The lines are out of order on purpose: the event for frame 5 stands second but must come first.
// The text uses \s for a space because words are split at spaces, and one line ends in \r\n.
TEST(InputScriptTest, ParsesEveryEventInFrameOrder) {
    InputScript s = InputScript::parse("# comment\n"
                                       "\n"
                                       "10 tap 400 240\n"
                                       "5 down 1.5 2.5 3\n"
                                       "10 back\n"
                                       "7 text hello\\sworld\\n\n"
                                       "8 background\n"
                                       "9 foreground\r\n",
                                       "inline");
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(e[0].touchId, 3);
    EXPECT_EQ(e[0].point, Vec2(1.5f, 2.5f));
    EXPECT_EQ(e[1].text, "hello world\n");
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Background);
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Foreground);
    EXPECT_EQ(e[4].kind, ScriptEvent::Kind::Tap); // same frame: file order
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::Back);
    // Written out and read back, it is the same script.
    InputScript again = InputScript::parse(s.toText(), "round trip");
    EXPECT_EQ(again.toText(), s.toText());
}

TEST(InputScriptTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    // Covers bad frames, unknown events, missing arguments and numbers that are not finite or too
    // large.
    const char* bad[] = {"x tap 1 2", "-1 back", "3 jump", "3 tap 1", "3 tap nan 2", "3 tap 1e30 2", "99999999999 back",
                         // Words beyond an event's arguments.
                         "10 down 1 2 abc", "10 down 1 2 3 4", "10 up 1 2 3.5", "10 move 1 2abc", "10 tap 1 2 3",
                         "10 back now", "10 foreground 1", "10 text two words"};
    for (const char* line : bad) {
        LogCapture logs;
        InputScript s = InputScript::parse(std::string("1 back\n") + line + "\n", "bad.txt");
        EXPECT_EQ(s.events().size(), 1u) << line;
        EXPECT_EQ(logs.countErrors("bad.txt:2"), 1) << line;
    }
}

} // namespace
} // namespace qh
