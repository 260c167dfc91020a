// What the drawn pictures cost a launch: a cold launch on the headless host,
// drawing every frame, until the loading screen has handed over to the main
// screen and that screen is drawn once, with the real pictures and with every
// picture a placeholder (a copy of the asset folder without its PNG files).
// The twin of both is the bare SDL_image decode of the PNG files the launch's
// layouts name, so the two ratios compare directly.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"
#include "bench/support/TwinTimer.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ShellState.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "hosts/headless/HeadlessHost.h"

using namespace qh;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxHandOverFrames = 600;
// The layouts a launch builds up to the main screen; their pictures are the twin's files (the
// main screen's buttons wait for a tap).
const char* const kLaunchLayouts[] = {"common/loading.lyti", "common/main.lyti"};
const char* const kPictureKeys[] = {"file", "normal", "selected", "disabled"};
const char* const kLanguageFolder = "EN";

void collectPictures(const Json::Value& node, std::vector<std::string>& names) {
    if (!node.isObject()) return;
    for (const char* key : kPictureKeys) {
        if (node[key].isString()) names.push_back(node[key].asString());
    }
    for (const Json::Value& child : node["children"]) collectPictures(child, names);
}

/// The PNG files the launch's layouts name, as the language's search finds them; empty when none is drawn.
std::vector<std::string> launchPictureFiles() {
    std::vector<std::string> names;
    Json::CharReaderBuilder builder;
    for (const char* layout : kLaunchLayouts) {
        auto text = BenchAssets::read(layout);
        Json::Value doc;
        std::string error;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (text && reader->parse(text->data(), text->data() + text->size(), &doc, &error)) collectPictures(doc, names);
    }
    std::vector<std::string> files;
    for (const std::string& name : names) {
        for (const char* folder : {kLanguageFolder, "common"}) {
            fs::path path = fs::path(BenchAssets::root()) / folder / name;
            if (fs::is_regular_file(path)) {
                files.push_back(path.string());
                break;
            }
        }
    }
    return files;
}

/// A copy of the asset folder, by links, without its PNG files; removed with the object.
class PicturelessAssets {
public:
    PicturelessAssets() : root_(fs::temp_directory_path() / ("qh-pictureless-" + std::to_string(getpid()))) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(BenchAssets::root(), ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() == ".png") continue;
            fs::path target = root_ / it->path().lexically_relative(BenchAssets::root());
            fs::create_directories(target.parent_path(), ec);
            fs::create_symlink(fs::absolute(it->path()), target, ec);
        }
    }
    ~PicturelessAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

bool loadingShown(const HeadlessHost& host) {
    return host.findNode([](Node* n) { return dynamic_cast<LoadingLayer*>(n) != nullptr; }) != nullptr;
}

/// Launches on the assets, steps until the loading screen has gone and draws once more; false when it
/// stays. Counts the pictures the launch has loaded.
bool launchToMainScreen(const std::string& assetRoot, size_t& pictures) {
    ShellState::reset();
    HeadlessOptions options;
    options.config.seed = 1;
    options.config.assetRoot = assetRoot;
    options.draw = true;
    HeadlessHost host(options);
    if (!host.launch(std::make_unique<QuarryhookApplication>())) return false;
    for (int frames = 1; frames <= kMaxHandOverFrames; ++frames) {
        host.step(1);
        if (!loadingShown(host)) {
            host.step(1);
            pictures = TextureCache::shared().size();
            return true;
        }
    }
    return false;
}

void decodeBare(const std::vector<std::string>& files) {
    for (const std::string& file : files) SDL_FreeSurface(IMG_Load(file.c_str()));
}

void launchCase(benchmark::State& state, bool realPictures) {
    const std::vector<std::string> files = launchPictureFiles();
    if (files.empty()) {
        state.SkipWithError(BenchAssets::missing("drawn picture of the main screen's layouts").c_str());
        return;
    }
    std::optional<PicturelessAssets> pictureless;
    if (!realPictures) pictureless.emplace();
    const std::string root = realPictures ? BenchAssets::root() : pictureless->root();
    Log::setEcho(false);
    TwinTimer twin("img_load");
    size_t pictures = 0;
    for (auto _ : state) {
        bool ok = false;
        twin.timeOurs(state, [&] { ok = launchToMainScreen(root, pictures); });
        if (!ok) {
            state.SkipWithError("the loading screen did not hand over to the main screen");
            break;
        }
        twin.timeTwin([&] { decodeBare(files); });
    }
    ShellState::reset();
    Log::setEcho(true);
    if (state.error_occurred()) return;
    state.counters["pictures"] = double(pictures);
    state.counters["decoded_files"] = double(files.size());
    twin.report(state);
}

} // namespace

BENCHMARK_CAPTURE(launchCase, real, true)
    ->Name("launch_to_main_drawn_pictures")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(launchCase, placeholders, false)
    ->Name("launch_to_main_placeholders")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
