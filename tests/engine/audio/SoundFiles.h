// A temporary folder of sound files written by the test, and the path resolver
// that finds them by game-relative name (empty when absent, as the asset lookup does).
#pragma once

#include "engine/audio/AudioEngine.h"

#include <filesystem>
#include <string>

namespace qh {

class SoundFiles {
public:
    SoundFiles();
    ~SoundFiles();
    SoundFiles(const SoundFiles&) = delete;
    SoundFiles& operator=(const SoundFiles&) = delete;

    /// Writes a 16-bit mono 22050 Hz tone of this length in milliseconds under the name.
    void writeTone(const std::string& name, int milliseconds);
    /// Writes the bytes as they are under the name.
    void writeBytes(const std::string& name, const std::string& bytes);
    std::filesystem::path path(const std::string& name) const { return root_ / name; }
    AudioEngine::PathResolver resolver() const;

private:
    std::filesystem::path root_;
};

} // namespace qh
