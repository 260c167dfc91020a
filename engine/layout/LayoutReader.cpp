#include "engine/layout/LayoutReader.h"

#include <memory>
#include <unordered_map>

#include <json/json.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/ThrowGuard.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/layout/TimelineReader.h"

namespace qh {

namespace {

// JSON nesting the parser accepts; deeper than any layout within the node-depth limit needs.
constexpr int kJsonStackLimit = 512;

// jsoncpp reports over several indented lines; an error line is one line.
std::string oneLine(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        bool blank = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (blank) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    // Only the first of several errors; the rest follow from it.
    if (!out.empty() && out[0] == '*') out.erase(0, out.find_first_not_of("* "));
    if (size_t next = out.find(" * "); next != std::string::npos) out.erase(next);
    return out;
}

// The strict reader, made once per thread: making one costs more than parsing a small layout.
Json::CharReader& jsonReader() {
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        Json::CharReaderBuilder::strictMode(&builder.settings_);
        builder["stackLimit"] = kJsonStackLimit;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    return *reader;
}

bool parse(const std::string& text, Json::Value& doc, std::string& error) {
    Json::CharReader& reader = jsonReader();
    bool parsed = false;
    auto thrown = ThrowGuard::run([&] { parsed = reader.parse(text.data(), text.data() + text.size(), &doc, &error); });
    if (thrown) error = *thrown;
    return parsed;
}

LayoutReader::Result build(const Json::Value& doc, LayoutContext& ctx) {
    LayoutReader::Result result;
    LayoutBuilder builder(ctx);
    RefPtr<Node> root = builder.buildRoot(doc);
    if (!root) return result;
    RefPtr<AnimationManager> manager = AnimationManager::create(root.get(), ctx.source());
    TimelineReader(ctx).read(doc, *manager);
    builder.bindMembers();
    if (LayoutOwner* owner = ctx.owner()) owner->assignMember("mAnimationManager", manager.get());
    if (auto autoplay = ctx.string(doc, "autoplay", "")) {
        if (manager->hasSequence(*autoplay)) manager->runAnimationsForSequenceNamed(*autoplay);
        else ctx.error("", "\"autoplay\" names unknown sequence \"" + *autoplay + "\"");
    }
    result.root = std::move(root);
    result.animationManager = std::move(manager);
    return result;
}

// Builds from a parsed document; an exception stops the read with an error line.
LayoutReader::Result buildGuarded(const Json::Value& doc, LayoutContext& ctx) {
    LayoutReader::Result result;
    if (auto thrown = ThrowGuard::run([&] { result = build(doc, ctx); })) {
        ctx.error("", "read stopped by an exception: " + *thrown);
        result = LayoutReader::Result();
    }
    return result;
}

// A layout file as last parsed, with the text it was parsed from.
struct ParsedLayout {
    std::string text;
    Json::Value doc;
};

// Screens are built again and again (each game builds its shop, its play screen and its results):
// a file whose text is the same as at its last read is not parsed again.
std::unordered_map<std::string, std::shared_ptr<const ParsedLayout>>& parsedLayouts() {
    thread_local std::unordered_map<std::string, std::shared_ptr<const ParsedLayout>> layouts;
    return layouts;
}

// The file's parsed text, parsed now when it changed; null when it does not parse.
std::shared_ptr<const ParsedLayout> parsedFile(const std::string& path, const std::string& text) {
    auto& layouts = parsedLayouts();
    auto it = layouts.find(path);
    if (it != layouts.end() && it->second->text == text) return it->second;
    auto parsed = std::make_shared<ParsedLayout>();
    std::string error;
    if (text.size() > LayoutReader::kMaxTextBytes || !parse(text, parsed->doc, error)) {
        if (it != layouts.end()) layouts.erase(it);
        return nullptr;
    }
    parsed->text = text;
    return layouts[path] = std::move(parsed);
}

} // namespace

LayoutReader::Result LayoutReader::read(const std::string& file, const LoaderRegistry& registry) {
    LayoutContext ctx(file, registry);
    std::string path = FileUtils::shared().fullPathForFilename(file);
    std::optional<std::string> text;
    if (!path.empty()) text = FileUtils::readFile(path);
    if (!text) {
        ctx.error("", path.empty() ? "file not found in the search paths" : "file could not be read");
        Result failed;
        failed.errors = ctx.takeErrors();
        return failed;
    }
    std::shared_ptr<const ParsedLayout> parsed = parsedFile(path, *text);
    // Text that does not parse is read as text, for its error line.
    if (!parsed) return readText(*text, file, registry);
    Result result = buildGuarded(parsed->doc, ctx);
    result.errors = ctx.takeErrors();
    return result;
}

LayoutReader::Result LayoutReader::readText(const std::string& text, const std::string& name,
                                            const LoaderRegistry& registry) {
    LayoutContext ctx(name, registry);
    Result result;
    if (text.size() > kMaxTextBytes) {
        ctx.error("", "larger than " + std::to_string(kMaxTextBytes >> 20) + " MiB; not read");
    } else {
        Json::Value doc;
        std::string parseError;
        if (!parse(text, doc, parseError)) {
            ctx.error("", "malformed JSON: " + oneLine(parseError));
        } else {
            result = buildGuarded(doc, ctx);
        }
    }
    result.errors = ctx.takeErrors();
    return result;
}

} // namespace qh
