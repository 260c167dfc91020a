// Feeds arbitrary bytes to the TMX reader: the input is a map's text, then
// after a NUL byte an external tileset's ("fuzz.tsx") and after another an
// object template's ("fuzz.tx"), so tile data, tilesets and templates are all
// fuzzed. It walks what was read, checks that every cell left holds a tile that
// some tileset has, and draws the map's layers into a renderer that keeps
// nothing: nothing may crash, leak or trip a sanitizer.
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileMapNode.h"
#include "engine/tilemap/TmxReader.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

/// Counts quads and keeps nothing.
class CountingRenderer : public qh::Renderer {
public:
    void beginFrame(qh::Color4B) override {}
    void endFrame() override {}
    void drawQuad(qh::Texture* texture, const qh::Quad&) override { quads += texture != nullptr; }
    void fillQuad(const qh::Vec2[4], qh::Color4B) override {}
    void beginClipContent() override {}
    void beginClipStencil() override {}
    void endClip(float, bool) override {}
    qh::Size designSize() const override { return {800, 480}; }
    size_t quads = 0;
};

std::filesystem::path folder;

std::string_view nextPart(std::string_view& rest) {
    size_t end = rest.find('\0');
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

void writeFile(const char* name, std::string_view text) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

void checkCells(const qh::TileMap& map) {
    for (const qh::TileLayer& layer : map.tileLayers()) {
        for (int y = layer.originY(); y < layer.originY() + layer.height(); ++y) {
            for (int x = layer.originX(); x < layer.originX() + layer.width(); ++x) {
                uint32_t id = layer.gidAt(x, y);
                const qh::Tileset* tileset = map.tilesetFor(id);
                if (id != 0 && !(tileset && tileset->hasTile(id - tileset->firstGid()))) __builtin_trap();
                (void)map.tileProperties(layer.cell(x, y));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    folder = std::filesystem::temp_directory_path() / ("qh_tmx_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    qh::FileUtils::shared().setSearchPaths({folder.string()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view text = nextPart(rest);
    writeFile("fuzz.tsx", nextPart(rest));
    writeFile("fuzz.tx", nextPart(rest));

    std::unique_ptr<qh::TileMap> map = qh::TmxReader::parse(text, "fuzz.tmx");
    if (map) {
        checkCells(*map);
        volatile float sink = map->toGameY(0);
        for (const qh::TileMapObjectGroup& group : map->objectGroups()) {
            if (map->objectGroup(group.name()) == nullptr) __builtin_trap();
            for (const qh::TileMapObject& object : group.objects())
                sink = sink + object.gamePosition.y + float(object.gid & qh::TileGid::kFlagMask);
        }
        if (qh::TileMapNode* node = qh::TileMapNode::create(std::move(map))) {
            CountingRenderer renderer;
            node->visit(renderer, qh::AffineTransform::identity(), 1);
        }
    }
    qh::AutoreleasePool::current().drain();
    qh::TextureCache::shared().removeAllTextures();
    return 0;
}
