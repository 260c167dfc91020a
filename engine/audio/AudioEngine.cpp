/*
 * Holds the one installed engine, with SilentAudio filling the slot until and unless another is
 * given, and the name lookup, logging and clamping that backends share.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

namespace qh {

namespace {
std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudio>();
    return engine;
}
} // namespace

AudioEngine& AudioEngine::shared() { return *installed(); }

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    // The old engine is destroyed here together with its path resolver, so references from an
    // earlier shared() must not be kept.
    installed() = engine ? std::move(engine) : std::make_unique<SilentAudio>();
}

void AudioEngine::setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

std::string AudioEngine::resolvePath(const std::string& file) {
    std::string path = resolver_ ? resolver_(file) : file;
    if (path.empty()) reportUnusable(file, "not found");
    return path;
}

void AudioEngine::reportUnusable(const std::string& file, const std::string& reason) {
    if (reported_.insert(file).second) Log::error("audio: \"%s\": %s", file.c_str(), reason.c_str());
}

float AudioEngine::clampVolume(float volume) {
    // NaN fails every comparison, so the negated test sends it to 0 along with zero and negative
    // values.
    if (!(volume > 0)) return 0;
    return volume < 1 ? volume : 1;
}

} // namespace qh
