// The frame-time record of `--frame-times FILE`: a header line, then one line
// per frame run, "<frame> <update ms> <draw ms>", the frame counted from 1 and
// the times as the director measured them. Either host writes it as it goes.
#pragma once

#include <cstdio>
#include <string>

#include "engine/scene/Director.h"

namespace qh {

class FrameTimeRecord {
public:
    /// The first line of every record.
    static constexpr const char* kHeader = "frame update_ms draw_ms";

    FrameTimeRecord() = default;
    ~FrameTimeRecord();
    FrameTimeRecord(const FrameTimeRecord&) = delete;
    FrameTimeRecord& operator=(const FrameTimeRecord&) = delete;

    /// Starts a record at the path (replacing the file); false with a log line when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    /// Appends one frame's line; nothing when no record is open.
    void add(int frame, const Director::FrameTiming& timing);

private:
    std::FILE* file_ = nullptr;
};

} // namespace qh
