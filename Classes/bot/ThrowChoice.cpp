#include "Classes/bot/ThrowChoice.h"

#include <cstddef>

namespace qh {

namespace {
// The hook's flight out, in points per frame, and the frames it stands still after a catch and
// after it is back.
constexpr float kFlightSpeed = 4.5f;
constexpr float kCatchPause = 10;
constexpr float kBackPause = 10;
} // namespace

float ThrowChoice::tripFrames(const ThrowOption& option, float pullBase) {
    if (option.speedType <= 0) return -1;
    const float pull = (pullBase - static_cast<float>(option.weight)) * 2 / static_cast<float>(option.speedType) / 10;
    if (pull <= 0) return -1;
    return option.distance / kFlightSpeed + kCatchPause + option.distance / pull;
}

float ThrowChoice::rateOf(const ThrowOption& option, float pullBase, float framesLeft) {
    const float trip = tripFrames(option, pullBase);
    if (trip < 0 || option.worth <= 0) return 0;
    const float frames = option.swingFrames + trip;
    if (frames > framesLeft) return 0;
    return option.worth / (frames + kBackPause);
}

int ThrowChoice::best(const std::vector<ThrowOption>& options, float pullBase, float framesLeft) {
    int best = -1;
    float bestRate = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const float rate = rateOf(options[i], pullBase, framesLeft);
        if (rate > bestRate) best = static_cast<int>(i), bestRate = rate;
    }
    return best;
}

} // namespace qh
