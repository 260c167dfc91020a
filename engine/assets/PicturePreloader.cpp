#include "engine/assets/PicturePreloader.h"

#include <chrono>

#include "engine/assets/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace qh {

namespace {
constexpr const char* kScheduleKey = "PicturePreloader";
} // namespace

void PicturePreloader::runOn(Node* node) {
    if (node) node->schedule([](float) { decodeFor(kFrameBudgetSeconds); }, kScheduleKey);
}

int PicturePreloader::decodeFor(double seconds) {
    if (!Director::getInstance().isDrawing()) return 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int decoded = 0;
    while (Clock::now() < end && TextureCache::shared().decodeNextPending()) ++decoded;
    return decoded;
}

} // namespace qh
