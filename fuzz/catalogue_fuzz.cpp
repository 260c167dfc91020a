// Feeds arbitrary bytes to the asset catalogue as a "catalogue.json": the read
// must neither throw nor crash, a failed read adds no row, and every row taken
// holds a size in 1..4096.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The picture names the text holds, as far as jsoncpp can tell; the harness's own look, not the reader's.
std::vector<std::string> pictureNames(const std::string& text) {
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject() &&
            root["pictures"].isObject())
            return root["pictures"].getMemberNames();
    } catch (const std::exception&) {}
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    qh::FileUtils::shared().setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qh::AssetCatalogue catalogue;
    bool ok = catalogue.parse(text, "fuzz.json");
    for (const std::string& name : pictureNames(text)) {
        std::optional<qh::Size> s = catalogue.pictureSize(name);
        if (!s) continue;
        if (!ok || !(s->width >= 1 && s->width <= 4096 && s->height >= 1 && s->height <= 4096)) __builtin_trap();
    }
    return 0;
}
