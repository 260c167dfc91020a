// Feeds arbitrary bytes to the plist reader as a file's text, then reads the
// result as a sprite sheet: neither may crash, leak or trip a sanitizer.
#include "engine/base/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/SpriteSheetData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qh::PlistResult result = qh::PlistReader::parse(text, "fuzz.plist");
    if (result.ok != result.error.empty()) __builtin_trap();
    if (result.ok) { qh::SpriteSheetData::fromPlist(result.root, "fuzz.plist"); }
    return 0;
}
