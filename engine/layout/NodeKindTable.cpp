/*
 * Builds the nodes of the built-in kinds from their JSON objects and holds the table that ties a
 * kind's name to its own keys and its build function. A build function reads its keys through the
 * builder's LayoutContext, which also takes the error lines, and creates the node with the class's
 * create function. Optional keys fall back to defaults, while a kind that cannot do without
 * certain keys logs one line and returns null. Clipping nodes call back into the builder for their
 * stencil, so building can recurse.
 */
#include "engine/layout/NodeKindTable.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlSwitch.h"

namespace qh {

namespace {

// These kinds have no keys of their own, so the JSON object, the error location and the depth are
// all ignored here.
Node* buildNode(LayoutBuilder&, const Json::Value&, const std::string&, int) { return Node::create(); }
Node* buildLayer(LayoutBuilder&, const Json::Value&, const std::string&, int) { return Layer::create(); }
Node* buildMenu(LayoutBuilder&, const Json::Value&, const std::string&, int) { return Menu::create(); }

// Colour and opacity are the common keys; white and opaque until they say otherwise.
Node* buildLayerColor(LayoutBuilder&, const Json::Value&, const std::string&, int) {
    return LayerColor::create(Color4B{255, 255, 255, 255});
}

// The picture comes from "frame" first, then "file", and with neither the sprite is created
// without one. A sheet that fails to load or a frame that is not found costs an error line, not
// the node, so its children and common keys still have something to attach to.
Node* buildSprite(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    // The sheet has to be in the shared cache before the lookup by frame name below, since "frame"
    // may name one of its frames.
    if (auto plist = ctx.fileName(json, "plist", where)) {
        if (!SpriteFrameCache::shared().addSpriteFramesWithFile(*plist))
            ctx.error(where, "sprite sheet \"" + *plist + "\" could not be loaded");
    }
    auto file = ctx.fileName(json, "file", where);
    auto frame = ctx.string(json, "frame", where);
    if (frame) {
        if (file) ctx.error(where, "has both \"file\" and \"frame\"; the frame is shown");
        if (SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(*frame))
            return Sprite::createWithSpriteFrame(f);
        // An unknown frame does not fall back to "file", even when both keys are given; the sprite
        // stays without a picture.
        ctx.error(where, "unknown sprite frame \"" + *frame + "\"");
        return Sprite::create();
    }
    return file ? Sprite::create(*file) : Sprite::create();
}

Node* buildLabelAtlas(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    auto text = ctx.string(json, "text", where);
    auto file = ctx.fileName(json, "file", where);
    auto width = ctx.integer(json, "cellWidth", where, 1, 4096);
    auto height = ctx.integer(json, "cellHeight", where, 1, 4096);
    auto first = ctx.string(json, "firstChar", where);
    // size() counts bytes, so a character that takes several bytes in UTF-8 is refused as well.
    // After the reset the atlas is created with '0' as its first character, the same as when the
    // key is absent.
    if (first && first->size() != 1) {
        ctx.error(where, "\"firstChar\" must be one character");
        first.reset();
    }
    // Text and first character have defaults, but without the picture and both cell sizes the
    // atlas cannot be cut into characters.
    if (!file || !width || !height) {
        ctx.error(where, "a LabelAtlas needs \"file\", \"cellWidth\" and \"cellHeight\"; node left out");
        return nullptr;
    }
    return LabelAtlas::create(text.value_or(""), *file, *width, *height, first ? (*first)[0] : '0');
}

Node* buildLabelTTF(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    auto text = ctx.string(json, "text", where);
    auto font = ctx.fileName(json, "font", where);
    auto size = ctx.number(json, "fontSize", where, 1, 512);
    return LabelTTF::create(text.value_or(""), font.value_or(""), size.value_or(12));
}

// Missing pictures are passed on as empty names. A selector that cannot be bound is logged, and
// the item is still returned, just without a callback.
Node* buildMenuItemImage(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    auto normal = ctx.fileName(json, "normal", where);
    auto selected = ctx.fileName(json, "selected", where);
    auto disabled = ctx.fileName(json, "disabled", where);
    MenuItemImage* item = MenuItemImage::create(normal.value_or(""), selected.value_or(""), disabled.value_or(""));
    if (auto enabled = ctx.boolean(json, "enabled", where)) item->setEnabled(*enabled);
    if (auto selector = ctx.string(json, "selector", where)) {
        // rfind with position 0 can only match at the very start: "OnBuy" gives 0 and passes,
        // "BuyOn" gives npos and is refused.
        if (selector->rfind("On", 0) != 0) {
            ctx.error(where, "selector \"" + *selector + "\" does not start with \"On\"; not bound");
        } else {
            // The name is stored before it is resolved, so the item carries it even when no
            // callback is found.
            item->setSelectorName(*selector);
            MenuItem::Callback callback;
            // Without an owner the callback stays empty and takes the same error path as a
            // selector the owner does not know.
            if (LayoutOwner* owner = ctx.owner()) callback = owner->resolveMenuSelector(*selector);
            if (callback) item->setCallback(std::move(callback));
            else ctx.error(where, "selector \"" + *selector + "\" is not resolved by " + ctx.ownerClass());
        }
    }
    return item;
}

Node* buildProgressBar(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    auto file = ctx.fileName(json, "file", where);
    // The bar draws through a sprite of its own, which is created without a picture when "file" is
    // absent.
    ProgressBar* bar = ProgressBar::create(file ? Sprite::create(*file) : Sprite::create());
    if (auto p = ctx.number(json, "percentage", where, 0, 100)) bar->setPercentage(*p);
    if (auto m = ctx.vec2(json, "midpoint", where)) bar->setMidpoint(*m);
    if (auto r = ctx.vec2(json, "changeRate", where)) bar->setBarChangeRate(*r);
    return bar;
}

// The stencil is a complete node object built by the same builder. Passing depth + 1 counts it as
// one more nesting level, and "/stencil" added to the location tells its errors from those of the
// clipping node. If the stencil cannot be built, the clipping node is still returned without one.
Node* buildClippingNode(LayoutBuilder& b, const Json::Value& json, const std::string& where, int depth) {
    LayoutContext& ctx = b.context();
    ClippingNode* clip = ClippingNode::create();
    if (json.isMember("stencil")) {
        const Json::Value& stencil = json["stencil"];
        if (!stencil.isObject()) ctx.error(where, "\"stencil\" must be a node object");
        else if (Node* node = b.buildNode(stencil, where + "/stencil", depth + 1)) clip->setStencil(node);
    }
    if (auto t = ctx.number(json, "alphaThreshold", where, 0, 1)) clip->setAlphaThreshold(*t);
    if (auto inverted = ctx.boolean(json, "inverted", where)) clip->setInverted(*inverted);
    return clip;
}

Node* buildParticleSystem(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    auto file = b.context().fileName(json, "file", where);
    if (!file) {
        b.context().error(where, "a ParticleSystem needs \"file\", its particle plist; node left out");
        return nullptr;
    }
    return ParticleSystem::create(*file);
}

Node* buildControlSwitch(LayoutBuilder& b, const Json::Value& json, const std::string& where, int) {
    LayoutContext& ctx = b.context();
    auto mask = ctx.fileName(json, "maskFile", where);
    auto on = ctx.fileName(json, "onFile", where);
    auto off = ctx.fileName(json, "offFile", where);
    auto thumb = ctx.fileName(json, "thumbFile", where);
    // The four pictures are read before this test, so the test covers them together and a single
    // line names the full set.
    if (!mask || !on || !off || !thumb) {
        ctx.error(where,
                  "a ControlSwitch needs \"maskFile\", \"onFile\", \"offFile\" and \"thumbFile\"; node left out");
        return nullptr;
    }
    ControlSwitch* control = ControlSwitch::create(*mask, *on, *off, *thumb);
    if (auto isOn = ctx.boolean(json, "isOn", where)) control->setOn(*isOn, false);
    return control;
}

} // namespace

const std::vector<NodeKindTable::Kind>& NodeKindTable::kinds() {
    // Built on the first call and never changed afterwards, so the pointers that find() returns
    // stay valid while the program runs. The key list of an entry has to match what its build
    // function reads; a key added to one belongs in the other too.
    static const std::vector<Kind> table = {
        {"Node", {}, buildNode},
        {"Layer", {}, buildLayer},
        {"LayerColor", {}, buildLayerColor},
        {"Sprite", {"file", "frame", "plist"}, buildSprite},
        {"LabelAtlas", {"text", "file", "cellWidth", "cellHeight", "firstChar"}, buildLabelAtlas},
        {"LabelTTF", {"text", "font", "fontSize"}, buildLabelTTF},
        {"Menu", {}, buildMenu},
        {"MenuItemImage", {"normal", "selected", "disabled", "enabled", "selector"}, buildMenuItemImage},
        {"ProgressBar", {"file", "percentage", "midpoint", "changeRate"}, buildProgressBar},
        {"ClippingNode", {"stencil", "alphaThreshold", "inverted"}, buildClippingNode},
        {"ParticleSystem", {"file"}, buildParticleSystem},
        {"ControlSwitch", {"maskFile", "onFile", "offFile", "thumbFile", "isOn"}, buildControlSwitch},
    };
    return table;
}

// The match is exact and case-sensitive: "Sprite" is found, "sprite" gives null. A linear scan is
// enough for a table this short.
const NodeKindTable::Kind* NodeKindTable::find(const std::string& name) {
    for (const Kind& kind : kinds()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

} // namespace qh
