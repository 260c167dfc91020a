#include <gtest/gtest.h>

#include "hosts/desktop/WindowFit.h"

namespace qh {
namespace {

const Size kDesign(800, 480);

// The first window: the design's 5:3, as large as the display's usable area and 1280 × 720 allow.
TEST(WindowFitTest, TheFirstWindowIsTheLargestOfTheGamesAspectThatFitsTheDisplay) {
    const struct {
        const char* display;
        int roomWidth, roomHeight;
        int width, height;
    } cases[] = {
        {"a large display: held to 1280 x 720", 2560, 1400, 1200, 720},
        {"exactly the most", 1280, 720, 1200, 720},
        {"1024 x 768 under a panel", 1024, 740, 1024, 614},
        {"a wide, low display", 1366, 700, 1166, 700},
        {"odd sizes round down inside", 1023, 767, 1023, 613},
        {"odd and height-bound", 999, 333, 555, 333},
        {"portrait", 768, 1024, 768, 460},
        {"a narrow portrait phone-like area", 360, 740, 360, 216},
        {"tiny", 100, 50, 83, 50},
        {"one pixel", 1, 1, 1, 1},
        {"unknown: the most", 0, 0, 1200, 720},
        {"unreadable: the most", -1, 600, 1200, 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const PixelRect window = WindowFit::windowFor(c.roomWidth, c.roomHeight, kDesign);
        EXPECT_EQ(window.width, c.width);
        EXPECT_EQ(window.height, c.height);
        if (c.roomWidth > 0 && c.roomHeight > 0) {
            EXPECT_LE(window.width, c.roomWidth);
            EXPECT_LE(window.height, c.roomHeight);
        }
    }
    EXPECT_EQ(WindowFit::windowFor(4000, 4000, kDesign, 4000, 4000), (PixelRect{0, 0, 4000, 2400})) << "another most";
}

// A window of any size shows the whole picture at the design's aspect, centred, bars on the rest.
TEST(WindowFitTest, ThePictureIsLetterboxedInAWindowOfAnySize) {
    const struct {
        int width, height;
        PixelRect picture;
    } cases[] = {
        {800, 480, {0, 0, 800, 480}},
        {1280, 720, {40, 0, 1200, 720}}, // bars left and right
        {800, 800, {0, 160, 800, 480}},  // bars above and below
        {1001, 480, {100, 0, 800, 480}}, // an odd bar: the extra pixel on the right
        {480, 800, {0, 256, 480, 288}},  // portrait
        {3, 2, {0, 0, 3, 1}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(WindowFit::pictureIn(c.width, c.height, kDesign), c.picture);
    }
}

} // namespace
} // namespace qh
