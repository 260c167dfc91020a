/*
 * Finds texts a player would have trouble reading by comparing drawn frames. The scene graph is
 * walked in drawing order to collect the visible texts; then the scene is drawn with all of them
 * and again with one text hidden at a time, and the pixels that change are that text's ink. Ink
 * boxes and contrast, together with the nodes' own boxes and strings, yield the findings, which
 * are matched against the allowances parsed from a layout. The check changes opacity and
 * visibility on the live nodes while it measures, and puts both back before it builds the
 * findings.
 */
#include "hosts/common/ReadingCheck.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "hosts/common/WordedPicture.h"

#include <SDL2/SDL.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

namespace qh {

namespace {

using Kind = ReadingFinding::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Used in both directions: kindName() prints these words in a finding, and kindNamed() reads them
// from a layout's "kind".
constexpr KindName kKindNames[] = {{Kind::OffScreen, "offscreen"},
                                   {Kind::Overlap, "overlap"},
                                   {Kind::Contrast, "contrast"},
                                   {Kind::Language, "language"}};

// A dimming behind a dialog: what lies under it is meant to recede, not to be read.
constexpr uint8_t kDimmingOpacity = 100;
// The share of the screen a layer has to cover: on a screen of 800 x 600 points, 432000 of the
// 480000 square points.
constexpr float kDimmingCover = 0.9f;
// A channel that moves less than this when a text is hidden is rounding in the blending.
constexpr int kInkStep = 3;
// Glyph cores, not their antialiased rims, make a text readable.
constexpr float kContrastPercentile = 0.9f;

const std::string* pictureOf(const Node* node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return &sprite->getPictureName();
    if (auto* atlas = dynamic_cast<const LabelAtlas*>(node)) return &atlas->getStripFile();
    return nullptr;
}

const std::string* textOf(const Node* node) {
    if (auto* ttf = dynamic_cast<const LabelTTF*>(node)) return &ttf->getString();
    if (auto* atlas = dynamic_cast<const LabelAtlas*>(node)) return &atlas->getString();
    return nullptr;
}

// A label is judged by its string alone, so an empty one is no text. Nodes without a string count
// if they are sprites whose picture is known to hold words.
bool isText(const Node* node) {
    if (const std::string* text = textOf(node)) return !text->empty();
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && !sprite->getPictureName().empty() && WordedPicture::isWorded(sprite->getPictureName());
}

// The language folder searched first: the player's language.
std::string runningLanguage() {
    for (const std::string& path : FileUtils::shared().getSearchPaths()) {
        // Takes the last folder of the path: "assets/EN" gives "EN". Without a slash, npos + 1 is
        // 0 and the whole path is compared; a path that ends in a slash gives an empty name and is
        // passed over.
        const std::string last = path.substr(path.find_last_of('/') + 1);
        if (last == "CH" || last == "EN") return last;
    }
    // With no language folder in the search paths the result is empty, and inOtherLanguage() then
    // reports nothing.
    return {};
}

// A Chinese character or full-width sign (UTF-8 lead bytes of U+3000..U+9FFF and U+FF00..U+FFEF).
bool hasChinese(const std::string& text) {
    // These characters take three bytes, so a lead byte needs two more behind it. The bytes after
    // a lead are 0x80 to 0xBF in UTF-8, so testing at each offset cannot take one of them for a
    // lead.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        if ((a >= 0xE3 && a <= 0xE9) || (a == 0xEF && (b == 0xBC || b == 0xBD || b == 0xBE || b == 0xBF))) return true;
    }
    return false;
}

// Two Latin letters in a row: an English word, where a number, a sign or a lone letter is not.
bool hasEnglishWord(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// A TrueType text in another language than the player's (pictures come from the language folder).
bool inOtherLanguage(const Node* node, const std::string& language) {
    auto* ttf = dynamic_cast<const LabelTTF*>(node);
    if (!ttf) return false;
    if (language == "CH") return hasEnglishWord(ttf->getString());
    if (language == "EN") return hasChinese(ttf->getString());
    return false;
}

bool isDimming(const Node* node, const Size& screen) {
    auto* layer = dynamic_cast<const LayerColor*>(node);
    if (!layer || node->getDisplayedOpacity() < kDimmingOpacity) return false;
    const Rect box = node->getWorldBoundingBox();
    // The layer is cut to the screen, so what hangs over the edge does not count as cover. For a
    // layer wholly outside, w and h can both be negative and their product positive, which is why
    // each is tested on its own.
    const float w = std::min(box.maxX(), screen.width) - std::max(box.minX(), 0.0f);
    const float h = std::min(box.maxY(), screen.height) - std::max(box.minY(), 0.0f);
    return w > 0 && h > 0 && w * h >= kDimmingCover * screen.width * screen.height;
}

// Appends texts in drawing order: children with a negative z-order, then the node, then the other
// children. A hidden node ends the walk for its whole subtree. The order matters twice, for what a
// dimming covers and for which text of an overlapping pair is named first.
void collectTexts(Node* node, const Size& screen, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    node->sortChildren();
    for (Node* child : node->getChildren())
        if (child->getLocalZOrder() < 0) collectTexts(child, screen, out);
    // What has been collected so far was drawn earlier and lies under the dimming, so it is
    // dropped. The dialog's texts come later, as children of the layer or as nodes after it, and
    // stay in the list.
    if (isDimming(node, screen)) out.clear();
    if (isText(node) && node->getDisplayedOpacity() > 0) out.push_back(node);
    for (Node* child : node->getChildren())
        if (child->getLocalZOrder() >= 0) collectTexts(child, screen, out);
}

std::string describeNode(const Node* node) {
    const Rect b = node->getWorldBoundingBox();
    std::string out = node->className();
    if (!node->getName().empty()) out += " " + node->getName();
    out += "#" + std::to_string(node->getTag());
    if (const std::string* text = textOf(node)) out += " '" + *text + "'";
    else if (const std::string* picture = pictureOf(node)) out += " " + *picture;
    char box[96];
    std::snprintf(box, sizeof box, " [%.0f %.0f %.0f %.0f]", b.minX(), b.minY(), b.size.width, b.size.height);
    return out + box;
}

bool names(const Node* node, const std::string& name) {
    // Names can be empty, so without this test an empty allowance name would match any node that
    // has none.
    if (name.empty()) return false;
    if (node->getName() == name) return true;
    const std::string* picture = pictureOf(node);
    const std::string* text = textOf(node);
    return (picture && *picture == name) || (text && *text == name);
}

// Starts at the parent, so a node is not its own ancestor.
bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// One drawn frame as RGBA bytes, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static Frame draw(const SdlRenderer& renderer) {
        Director::getInstance().drawScene();
        Frame f;
        SDL_Surface* s = renderer.readFrame();
        // A frame that could not be read stays without bytes; inkOf() then reports no ink.
        if (!s) return f;
        f.width = s->w;
        f.height = s->h;
        f.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
        // Rows of an SDL surface lie pitch bytes apart, which can be more than width * 4. Copying
        // row by row drops that padding, and at() relies on the packed result.
        for (int y = 0; y < f.height; ++y)
            std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, f.width * 4,
                        f.rgba.data() + static_cast<size_t>(y) * f.width * 4);
        SDL_FreeSurface(s);
        return f;
    }
    const uint8_t* at(size_t i) const { return rgba.data() + i * 4; }
};

// Undoes the sRGB gamma curve, so that luminance() can weight and add the channels as amounts of
// light; 0 maps to 0 and 255 to 1.
float channelLinear(uint8_t c) {
    const float v = c / 255.0f;
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float luminance(const uint8_t* p) {
    return 0.2126f * channelLinear(p[0]) + 0.7152f * channelLinear(p[1]) + 0.0722f * channelLinear(p[2]);
}

// The contrast ratio of the WCAG. It runs from 1 for equal luminance to 21 for black against
// white, (1 + 0.05) / (0 + 0.05), and the order of the two pixels makes no difference.
float contrastRatio(const uint8_t* a, const uint8_t* b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What hiding one text changes in the frame: its ink box in design points and its contrast.
struct Ink {
    bool any = false;
    Rect box;
    float contrast = 1;
};

Ink inkOf(const Frame& shown, const Frame& hidden, const Size& design) {
    Ink ink;
    // Frames of different size cannot be compared pixel by pixel, and a failed read gives an empty
    // one; either way the text counts as having no ink.
    if (shown.rgba.size() != hidden.rgba.size() || shown.rgba.empty()) return ink;
    // The bounds start inside out, so the first changed pixel sets all four.
    int x0 = shown.width, y0 = shown.height, x1 = -1, y1 = -1;
    std::vector<float> ratios;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const size_t i = static_cast<size_t>(y) * shown.width + x;
            const uint8_t* a = shown.at(i);
            const uint8_t* b = hidden.at(i);
            // One colour channel that moves by kInkStep or more is enough to make the pixel ink;
            // alpha is not looked at.
            if (std::abs(a[0] - b[0]) < kInkStep && std::abs(a[1] - b[1]) < kInkStep &&
                std::abs(a[2] - b[2]) < kInkStep)
                continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            ratios.push_back(contrastRatio(a, b));
        }
    if (ratios.empty()) return ink;
    ink.any = true;
    const float sx = design.width / shown.width, sy = design.height / shown.height;
    // Pixel rows count down from the top while design points count up from the bottom, hence the
    // flip; the + 1 takes in the last row and column. With a 200 x 100 frame of a 100 x 50 design,
    // columns 20 to 39 and rows 10 to 19 become x 10, y 50 - 20 * 0.5 = 40, width 10 and height 5.
    ink.box = Rect(x0 * sx, design.height - (y1 + 1) * sy, (x1 - x0 + 1) * sx, (y1 - y0 + 1) * sy);
    // The early return above makes sure there is at least one ratio, so size() - 1 cannot wrap.
    // For 12 ratios the index is 9, from 9.9 cut down, which picks the tenth smallest; nth_element
    // puts it in place without a full sort.
    auto nth = ratios.begin() + static_cast<long>(kContrastPercentile * (ratios.size() - 1));
    std::nth_element(ratios.begin(), nth, ratios.end());
    ink.contrast = *nth;
    return ink;
}

// Points by which the box leaves the screen, counted only where its ink reaches the edge (a
// picture's clear margin may hang over it).
float pointsOff(const Rect& box, const Ink& ink, const Size& screen) {
    // Ink is measured inside the frame and so cannot pass the edge itself. Ink within this
    // distance of the edge is taken as a sign that the text is cut off there.
    const float edge = 1.0f;
    float off = 0;
    // A box starting at -6 whose ink starts at 2 merely has a clear margin outside and adds
    // nothing; with ink starting at 0 it is 6 points off. The result is the largest overhang of
    // the four sides, not their sum.
    if (box.minX() < 0 && (!ink.any || ink.box.minX() < edge)) off = std::max(off, -box.minX());
    if (box.minY() < 0 && (!ink.any || ink.box.minY() < edge)) off = std::max(off, -box.minY());
    if (box.maxX() > screen.width && (!ink.any || ink.box.maxX() > screen.width - edge))
        off = std::max(off, box.maxX() - screen.width);
    if (box.maxY() > screen.height && (!ink.any || ink.box.maxY() > screen.height - edge))
        off = std::max(off, box.maxY() - screen.height);
    return off;
}

float sharedArea(const Ink& a, const Ink& b) {
    if (!a.any || !b.any) return 0;
    const float w = std::min(a.box.maxX(), b.box.maxX()) - std::max(a.box.minX(), b.box.minX());
    const float h = std::min(a.box.maxY(), b.box.maxY()) - std::max(a.box.minY(), b.box.minY());
    // Both sides must reach the sliver size: a shared strip of 1 x 40 counts as 0, one of 4 x 10
    // as 40.
    return w >= ReadingCheck::kOverlapSliver && h >= ReadingCheck::kOverlapSliver ? w * h : 0;
}

// The first allowance that fits gives the reason. An overlap matches with its two names in either
// order, since a layout need not know which text is drawn first. An empty result means the finding
// is not allowed, which is why parseAllowances() refuses an empty reason.
std::string reasonFor(Kind kind, const Node* a, const Node* b, const std::vector<ReadingAllowance>& allowances) {
    for (const ReadingAllowance& allow : allowances) {
        if (allow.kind != kind) continue;
        const bool matches = b ? (names(a, allow.first) && names(b, allow.second)) ||
                                     (names(b, allow.first) && names(a, allow.second))
                               : names(a, allow.first);
        if (matches) return allow.reason;
    }
    return {};
}

// Strict mode makes jsoncpp refuse comments and repeated keys. newCharReader() hands over
// ownership, so the pointer is wrapped at once.
std::unique_ptr<Json::CharReader> strictReader() {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// Leaves `kind` untouched when the name is unknown.
bool kindNamed(const std::string& name, Kind& kind) {
    for (const KindName& k : kKindNames)
        if (name == k.name) return kind = k.kind, true;
    return false;
}

} // namespace

const char* ReadingFinding::kindName(Kind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string ReadingFinding::describe() const {
    char value_[32];
    std::snprintf(value_, sizeof value_, kind == Kind::Contrast ? "%.2f:1" : "%.0f", value);
    // A contrast reads like "contrast 2.14:1: ...", a distance or an area as a whole number, and a
    // language finding has no number.
    std::string out = std::string(kindName(kind)) + (kind == Kind::Language ? "" : std::string(" ") + value_) + ": " +
                      first;
    if (!second.empty()) out += " / " + second;
    if (allowed()) out += " (allowed: " + allowedBecause + ")";
    return out;
}

bool ReadingCheck::parseAllowances(const std::string& text, const std::string& source,
                                   std::vector<ReadingAllowance>& out) {
    Json::Value doc;
    std::string error;
    if (!strictReader()->parse(text.data(), text.data() + text.size(), &doc, &error) || !doc.isObject()) {
        Log::error("ReadingCheck: layout \"%s\": not a JSON object", source.c_str());
        return false;
    }
    const Json::Value& list = doc["reading"];
    // A layout without a "reading" key allows nothing and is still valid.
    if (list.isNull()) return true;
    bool ok = list.isArray();
    // If "reading" is not an array, the loop runs over an empty one and the log line below reports
    // it.
    for (const Json::Value& entry : ok ? list : Json::Value(Json::arrayValue)) {
        ReadingAllowance allow;
        const Json::Value& nodes = entry["nodes"];
        // The order of these tests counts: kindNamed() has to fill allow.kind before the number of
        // nodes can be judged, two for an overlap and one for the other kinds.
        const bool good = entry.isObject() && entry["kind"].isString() &&
                          kindNamed(entry["kind"].asString(), allow.kind) && nodes.isArray() &&
                          nodes.size() == (allow.kind == Kind::Overlap ? 2u : 1u) && nodes[0].isString() &&
                          (nodes.size() < 2 || nodes[1].isString()) && entry["reason"].isString() &&
                          !entry["reason"].asString().empty();
        if (!good) {
            // The good entries around a bad one are still appended, so `out` can have grown even
            // when the result is false. The list is logged once, however many entries are bad.
            ok = false;
            continue;
        }
        allow.first = nodes[0].asString();
        if (nodes.size() == 2) allow.second = nodes[1].asString();
        allow.reason = entry["reason"].asString();
        out.push_back(std::move(allow));
    }
    if (!ok)
        Log::error("ReadingCheck: layout \"%s\": \"reading\" wants entries of \"kind\" (offscreen, overlap, contrast), "
                   "\"nodes\" (two for an overlap, else one) and a \"reason\"",
                   source.c_str());
    return ok;
}

// A layout that yields no text gives an empty list, and one with bad entries gives the good ones.
std::vector<ReadingAllowance> ReadingCheck::allowancesOf(const std::string& layoutFile) {
    std::vector<ReadingAllowance> out;
    if (auto text = FileUtils::shared().getStringFromFile(layoutFile)) parseAllowances(*text, layoutFile, out);
    return out;
}

std::vector<Node*> ReadingCheck::visibleTexts(Node* root) {
    std::vector<Node*> out;
    if (root) collectTexts(root, Director::getInstance().getWinSize(), out);
    return out;
}

std::vector<ReadingFinding> ReadingCheck::check(Node* root, SdlRenderer& renderer,
                                                const std::vector<ReadingAllowance>& allowances) {
    std::vector<ReadingFinding> findings;
    const Size screen = Director::getInstance().getWinSize();
    // Collected before anything is changed below, since hiding a node would alter the result. The
    // index of a text here is also the index of its ink.
    const std::vector<Node*> texts = visibleTexts(root);
    const std::string language = runningLanguage();
    // A text caught in its fade is read as it stands before and after it: at its own full opacity.
    std::vector<std::pair<Node*, uint8_t>> fading;
    // The old opacity is kept for putting back. This has to happen before the first draw, so that
    // all the frames compared show the texts at the same strength.
    for (Node* text : texts)
        if (text->getOpacity() < 255) fading.emplace_back(text, text->getOpacity()), text->setOpacity(255);
    const Frame shown = Frame::draw(renderer);
    std::vector<Ink> inks;
    for (Node* text : texts) {
        // A text's own ink, without the texts it holds: they are checked on their own.
        std::vector<Node*> held;
        for (Node* other : texts)
            if (other != text && isAncestor(text, other)) held.push_back(other);
        // Hiding a text hides the nodes under it as well, so the ink of these would be counted as
        // its own if they were still in the first of the two frames.
        for (Node* h : held) h->setVisible(false);
        // A text that holds no others is compared with the full frame already drawn, which saves
        // one draw for it.
        const Frame alone = held.empty() ? Frame{} : Frame::draw(renderer);
        text->setVisible(false);
        inks.push_back(inkOf(held.empty() ? shown : alone, Frame::draw(renderer), screen));
        // Setting true restores the old state, because the list has visible nodes in it and no
        // others. It must be done before the next round, whose frame is compared with `shown`,
        // where all texts are visible.
        text->setVisible(true);
        for (Node* h : held) h->setVisible(true);
    }
    for (auto& [text, opacity] : fading) text->setOpacity(opacity);
    Director::getInstance().drawScene(); // the renderer holds the frame as shown again
    auto add = [&](Kind kind, size_t a, const Node* b, float value) {
        findings.push_back(
            {kind, describeNode(texts[a]), b ? describeNode(b) : "", value, reasonFor(kind, texts[a], b, allowances)});
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Nothing of it reaches the frame: scrolled out of a clipped view or the screen, or under
        // an opaque panel. A player cannot misread what is not drawn.
        if (!inks[i].any) continue;
        if (inOtherLanguage(texts[i], language)) add(Kind::Language, i, nullptr, 0);
        if (float off = pointsOff(texts[i]->getWorldBoundingBox(), inks[i], screen); off > 0)
            add(Kind::OffScreen, i, nullptr, off);
        if (inks[i].contrast < kMinContrast) add(Kind::Contrast, i, nullptr, inks[i].contrast);
        // Starting at i + 1 looks at a pair once and names the text drawn earlier first. A second
        // text without ink needs no test here, as sharedArea() gives 0 for it.
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (float area = sharedArea(inks[i], inks[j]); area > 0) add(Kind::Overlap, i, texts[j], area);
    }
    return findings;
}

} // namespace qh
