/*
 * Creates a temporary folder for each instance, fills it with generated WAV files or raw bytes,
 * and removes it at the end. Tones are assembled in a string and go through writeBytes, so both
 * kinds of file are stored the same way.
 */
#include "SoundFiles.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include <unistd.h>

namespace qh {

namespace {

// WAV fields are little-endian; writing byte by byte gives that on any machine.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

SoundFiles::SoundFiles() {
    // The counter separates instances within one process, the process id separates processes.
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("qh_audio_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(root_ / "media");
}

SoundFiles::~SoundFiles() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void SoundFiles::writeTone(const std::string& name, int milliseconds) {
    const uint32_t rate = 22050;
    // For 200 ms: 22050 x 200 / 1000 = 4410 samples, so 8820 data bytes and a RIFF size of 8856.
    // Fractions are dropped.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::string wav = "RIFF";
    put32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; they must agree with
    // the 16-bit mono format.
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, samples * 2);
    // Goes through int16_t first, because converting a negative double straight to an unsigned
    // type is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        put16(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    writeBytes(name, wav);
}

void SoundFiles::writeBytes(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(path(name).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller opens the file.
    std::ofstream(path(name), std::ios::binary) << bytes;
}

AudioEngine::PathResolver SoundFiles::resolver() const {
    // Captures a copy of the root, so the function doesn't depend on this object's lifetime.
    return [root = root_](const std::string& name) {
        std::filesystem::path p = root / name;
        return std::filesystem::exists(p) ? p.string() : std::string();
    };
}

} // namespace qh
