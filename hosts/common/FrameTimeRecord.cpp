/*
 * Writes frame timings as text through one owned file handle, closed on reopening or destruction.
 */
#include "hosts/common/FrameTimeRecord.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace qh {

FrameTimeRecord::~FrameTimeRecord() {
    if (file_) std::fclose(file_);
}

bool FrameTimeRecord::open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    // After a failed open file_ is null, so add() writes nothing.
    if (!file_) {
        Log::error("frame times: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fprintf(file_, "%s\n", kHeader);
    return true;
}

void FrameTimeRecord::add(int frame, const Director::FrameTiming& timing) {
    // Seconds become milliseconds: 0.0125 is written as 12.500.
    if (file_) std::fprintf(file_, "%d %.3f %.3f\n", frame, timing.update * 1e3, timing.draw * 1e3);
}

} // namespace qh
