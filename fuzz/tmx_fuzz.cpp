// Feeds arbitrary bytes to the TMX reader as a map file's text and walks what
// it read: nothing may crash, leak or trip a sanitizer.
#include "engine/base/Log.h"
#include "engine/tilemap/TmxReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<qh::TileMap> map = qh::TmxReader::parse(text, "fuzz.tmx");
    if (!map)
        return 0;
    volatile float sink = map->toGameY(0);
    for (const qh::TileMapObjectGroup& group : map->objectGroups()) {
        if (map->objectGroup(group.name()) == nullptr)
            __builtin_trap();
        for (const qh::TileMapObject& object : group.objects())
            sink = sink + map->toGameY(object.y + object.height);
    }
    return 0;
}
