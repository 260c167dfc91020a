/*
 * Reads layout texts and files and checks the tree they build, the names bound to the owner, and
 * the exact error lines for whatever is wrong. The screens defined here are owners as well as root
 * nodes: a registry maps the layout's class name to one of them, and the reader then asks it to
 * resolve selectors, callbacks and members. Faults are graded: a bad root gives no result, a bad
 * child or timeline part is left out, a bad property is skipped, and the rest still loads.
 * Expected lines are compared in full and in order, so the wording and order of the reader's
 * messages are part of what is tested.
 */
#include "engine/layout/LayoutReader.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LoaderRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ControlSwitch.h"
#include "tests/engine/layout/LayoutTest.h"

namespace qh {
namespace {

// A screen as the game writes them: a layer that resolves its buttons, callbacks and members.
struct ShopScreen : Layer, LayoutOwner {
    static ShopScreen* create() { return makeAutoreleased<ShopScreen>(); }

    // An empty callback tells the reader that the name is unknown, which it then logs. Here that
    // is any selector other than OnBack.
    MenuItem::Callback resolveMenuSelector(const std::string& name) override {
        if (name == "OnBack") return [this](Ref*) { ++backs; };
        return {};
    }
    std::function<void()> resolveCallback(const std::string& name) override {
        if (name == "calShow") return [this] { ++shows; };
        return {};
    }
    // The return value says whether the name belongs to this owner, not whether the object fitted.
    // A wrong type is reported by bindMember itself, so returning false as well would log a second
    // error for the same member.
    bool assignMember(const std::string& name, Ref* object) override {
        if (name == "mAnimationManager") {
            // Remembers the line of the bindMember call, which its error message names. The call
            // has to stay on the very next line, so nothing may be put between the two.
            managerLine = __LINE__ + 1;
            bindMember(object, manager, name);
            return true;
        }
        if (name == "title") {
            // The same pairing as for the manager: the recorded number is right only while the
            // call directly follows.
            titleLine = __LINE__ + 1;
            bindMember(object, title, name);
            return true;
        }
        return false;
    }

    RefPtr<AnimationManager> manager;
    // Only observes the label. The tree owns it, and the reference reads null once the label is
    // freed.
    WeakRef<LabelTTF> title;
    int backs = 0;
    int shows = 0;
    // Static, so a test can build its expected message without having the screen at hand.
    static inline int managerLine = 0;
    static inline int titleLine = 0;
};

LoaderRegistry shopRegistry() {
    LoaderRegistry registry;
    registry.addClass<ShopScreen>("lytLayerShop");
    return registry;
}

// Covers the common keys in one layout and includes two names the owner does not resolve, "OnBuy"
// and "calGone", so that the reports for them can be checked beside a tree that is otherwise
// complete.
const char* const kShop = R"json({
  "class": "lytLayerShop", "size": [800, 480],
  "children": [
    {"class": "Sprite", "id": "bg", "file": "shop/bg.png", "position": [400, 240], "tag": 3, "z": -1,
     "scale": 2, "scaleY": 0.5, "rotation": 30, "opacity": 128, "color": [10, 20, 30], "anchor": [0, 1]},
    {"class": "LabelTTF", "member": "title", "text": "Shop", "fontSize": 20, "position": [400, 440],
     "visible": false},
    {"class": "Menu", "tag": 7, "children": [
      {"class": "MenuItemImage", "normal": "shop/back.png", "selector": "OnBack", "tag": 1},
      {"class": "MenuItemImage", "normal": "shop/buy.png", "selector": "OnBuy", "tag": 2}
    ]}
  ],
  "timelines": [
    {"name": "in", "duration": 0.5, "callbacks": [{"time": 0.25, "name": "calShow"}, {"time": 0.3, "name": "calGone"}]}
  ],
  "autoplay": "in"
})json";

using LayoutReaderTest = LayoutTest;

TEST_F(LayoutReaderTest, BuildsTheTreeAndBindsMembersSelectorsAndCallbacks) {
    LogCapture log;
    // The registry is a temporary and is gone after this statement; the result is used long after
    // it.
    LayoutReader::Result result = LayoutReader::readText(kShop, "shop.lyti", shopRegistry());
    ASSERT_TRUE(result);
    // The cast proves that the registry's class was created, not just some node.
    auto* shop = dynamic_cast<ShopScreen*>(result.root.get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getContentSize(), Size(800, 480));
    ASSERT_EQ(shop->getChildrenCount(), 3u);

    auto* bg = dynamic_cast<Sprite*>(shop->getChildByTag(3));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPictureName(), "shop/bg.png");
    EXPECT_EQ(bg->getPosition(), Vec2(400, 240));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    // "scale" sets both axes and "scaleY" then replaces one of them, so the pair 2 and 0.5 shows
    // that the more specific key wins.
    EXPECT_FLOAT_EQ(bg->getScaleX(), 2);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 0.5f);
    // The single "rotation" key turns both axes.
    EXPECT_FLOAT_EQ(bg->getRotationX(), 30);
    EXPECT_FLOAT_EQ(bg->getRotationY(), 30);
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_EQ(bg->getColor(), (Color3B{10, 20, 30}));

    LabelTTF* title = shop->title.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Shop");
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getParent(), shop);

    auto* menu = dynamic_cast<Menu*>(shop->getChildByTag(7));
    ASSERT_NE(menu, nullptr);
    auto* back = dynamic_cast<MenuItemImage*>(menu->getChildByTag(1));
    auto* buy = dynamic_cast<MenuItemImage*>(menu->getChildByTag(2));
    ASSERT_TRUE(back && buy);
    // Runs the button's callback directly, with no touch involved.
    back->activate();
    EXPECT_EQ(shop->backs, 1);
    // The unresolved selector leaves the button in place but without a callback.
    EXPECT_FALSE(buy->hasCallback());
    // Each button keeps its layout name, bound or not, for whoever looks for it by name.
    EXPECT_EQ(back->getSelectorName(), "OnBack");
    EXPECT_EQ(buy->getSelectorName(), "OnBuy");

    // The owner got the same manager the result hands over, already running the autoplay sequence.
    EXPECT_EQ(shop->manager.get(), result.animationManager.get());
    EXPECT_EQ(result.animationManager->getRunningSequenceName(), "in");
    EXPECT_EQ(result.animationManager->getRootNode(), shop);

    // The names the owner does not know are each one line naming the layout.
    std::vector<std::string> expected = {
        "layout \"shop.lyti\": node \"lytLayerShop/Menu[2]/MenuItemImage[1]\": selector \"OnBuy\" is not "
        "resolved "
        "by lytLayerShop",
        "layout \"shop.lyti\": timeline \"in\": callback 1: callback \"calGone\" is not resolved by "
        "lytLayerShop",
    };
    // Node errors come before timeline errors. A node is named by its path from the root, with its
    // index among its siblings, so the second button of the third child is
    // Menu[2]/MenuItemImage[1].
    EXPECT_EQ(layoutErrors(log), expected);
    // The result carries the same lines as the log, so a caller can inspect them without capturing
    // the log.
    EXPECT_EQ(result.errors, expected);

    // The sequence was started by the read, but its clock moves only once the root is in a running
    // scene.
    scene->addChild(shop);
    // 14 frames are about 0.233 s, just short of the callback at 0.25 s.
    frames(14);
    EXPECT_EQ(shop->shows, 0);
    frames(1); // 15 frames of 1/60 s reach 0.25 s
    EXPECT_EQ(shop->shows, 1);
    // Frame 45 lies beyond the end of the sequence at 0.5 s, and the callback must not have fired
    // again.
    frames(30);
    EXPECT_EQ(shop->shows, 1);
    EXPECT_EQ(result.animationManager->getLastCompletedSequenceName(), "in");
}

TEST_F(LayoutReaderTest, WrongTypedMemberIsLoggedWithTheOwnersFileAndLineAndStaysEmpty) {
    // Three different faults: a known name with the wrong type, the manager's own name used by a
    // plain node, and a name the owner does not know.
    const char* text = R"json({"class": "lytLayerShop", "children": [
        {"class": "Sprite", "member": "title"},
        {"class": "Node", "member": "mAnimationManager"},
        {"class": "Node", "member": "mNobody"}]})json";
    LogCapture log;
    LayoutReader::Result result = LayoutReader::readText(text, "wrong.lyti", shopRegistry());
    ASSERT_TRUE(result);
    auto* shop = dynamic_cast<ShopScreen*>(result.root.get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->title.get(), nullptr);
    // The node under the manager's name was refused; the manager itself was bound after it.
    EXPECT_EQ(shop->manager.get(), result.animationManager.get());

    // The first two messages name the place in this source where the member was bound, so the text
    // is built from the line numbers the screen recorded while it ran.
    std::string at = "LayoutReaderTest.cpp:";
    EXPECT_EQ(log.countErrors(at + std::to_string(ShopScreen::titleLine) +
                              ": assignMember: member \"title\" is Sprite, not of the member's type; left empty"),
              1);
    EXPECT_EQ(log.countErrors(at + std::to_string(ShopScreen::managerLine) +
                              ": assignMember: member \"mAnimationManager\" is Node, not of the member's type"),
              1);
    EXPECT_EQ(log.countErrors("layout \"wrong.lyti\": node \"lytLayerShop/Node[2]\": member \"mNobody\" is not "
                              "assigned by lytLayerShop"),
              1);
    // Three faults, three lines: a refused member is not reported a second time as unassigned.
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(LayoutReaderTest, AnObservedMemberReadsNullOnceItsNodeIsFreed) {
    LayoutReader::Result result = LayoutReader::readText(kShop, "shop.lyti", shopRegistry());
    auto* shop = dynamic_cast<ShopScreen*>(result.root.get());
    ASSERT_TRUE(shop && shop->title);
    // Takes away the parent's reference; the one left in the autorelease pool goes with the drain
    // on the next line. Only then may the weak member read null.
    shop->title.get()->removeFromParent();
    AutoreleasePool::current().drain();
    EXPECT_EQ(shop->title.get(), nullptr);
}

// Two screens of the game read the same class name from their own layouts.
struct RolePetScreen : Layer, LayoutOwner {
    static RolePetScreen* create() { return makeAutoreleased<RolePetScreen>(); }
    MenuItem::Callback resolveMenuSelector(const std::string& name) override {
        return name == "OnPlay" ? MenuItem::Callback([this](Ref*) { played = "pet"; }) : MenuItem::Callback();
    }
    std::string played;
};
// Registered under the same layout name as the pet screen and answering the same selector, but
// with another text, so a mix-up between the two would show in `played`.
struct RolePropScreen : Layer, LayoutOwner {
    static RolePropScreen* create() { return makeAutoreleased<RolePropScreen>(); }
    MenuItem::Callback resolveMenuSelector(const std::string& name) override {
        return name == "OnPlay" ? MenuItem::Callback([this](Ref*) { played = "prop"; }) : MenuItem::Callback();
    }
    std::string played;
};

TEST_F(LayoutReaderTest, EachReadCreatesTheClassOfItsOwnRegistry) {
    const char* text = R"json({"class": "lytLayerChoose", "children": [
        {"class": "Menu", "children": [{"class": "MenuItemImage", "tag": 5, "selector": "OnPlay"}]}]})json";
    // Two registries bind one name to different classes. A registry is passed to the read and not
    // shared, so neither mapping can replace the other.
    LoaderRegistry pets;
    pets.addClass<RolePetScreen>("lytLayerChoose");
    LoaderRegistry props;
    props.addClass<RolePropScreen>("lytLayerChoose");

    LayoutReader::Result a = LayoutReader::readText(text, "selectRolePet.lyti", pets);
    LayoutReader::Result b = LayoutReader::readText(text, "SelectRoleAndProp.lyti", props);
    // Same text, name and registry as the first read. It must still give a new tree and a new
    // manager, even if something parsed is kept between reads.
    LayoutReader::Result c = LayoutReader::readText(text, "selectRolePet.lyti", pets);
    auto* pet = dynamic_cast<RolePetScreen*>(a.root.get());
    auto* prop = dynamic_cast<RolePropScreen*>(b.root.get());
    ASSERT_TRUE(pet && prop);
    EXPECT_NE(c.root.get(), a.root.get());
    EXPECT_NE(a.animationManager.get(), c.animationManager.get());

    // Goes from the root to its only child, the menu, and finds the button by its tag. The casts
    // are unchecked and rely on the layout text above.
    auto press = [](Node* root) { static_cast<MenuItem*>(root->getChildren()[0]->getChildByTag(5))->activate(); };
    press(pet);
    press(prop);
    EXPECT_EQ(pet->played, "pet");
    EXPECT_EQ(prop->played, "prop");
    EXPECT_TRUE(a.errors.empty() && b.errors.empty());
}

TEST_F(LayoutReaderTest, BadRootGivesNoResultAndOneErrorLine) {
    LoaderRegistry registry = shopRegistry();
    // A factory that makes nothing: the reader has to report it instead of using the null pointer.
    registry.addClass("lytBroken", [] { return static_cast<Node*>(nullptr); });
    // From text that is no JSON at all to roots that cannot be built. The parser is strict:
    // trailing text and repeated keys are errors too. The 100000 nested brackets must be refused
    // without exhausting the stack, and the last text is a single byte over the size limit.
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"malformed.lyti", "{\"class\": \"lytLayerShop\",", "malformed JSON: Line 1, Column"},
        {"trailing.lyti", "{\"class\": \"lytLayerShop\"} x", "malformed JSON"},
        {"dupkey.lyti", "{\"class\": \"lytLayerShop\", \"tag\": 1, \"tag\": 2}", "malformed JSON"},
        {"empty.lyti", "", "malformed JSON"},
        {"array.lyti", "[]", "the document must be one node object"},
        {"noclass.lyti", "{\"children\": []}", "root: needs \"class\""},
        {"numclass.lyti", "{\"class\": 5}", "root: needs \"class\""},
        {"unknown.lyti", "{\"class\": \"lytLayerNope\"}", "root: class \"lytLayerNope\" is not registered"},
        {"null.lyti", "{\"class\": \"lytBroken\"}", "root: class \"lytBroken\" made no object"},
        {"deep.lyti", std::string(100000, '[') + std::string(100000, ']'), "malformed JSON"},
        {"huge.lyti", std::string(LayoutReader::kMaxTextBytes + 1, ' '), "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, so the check for exactly one line counts this read alone.
        LogCapture log;
        LayoutReader::Result result = LayoutReader::readText(c.text, c.name, registry);
        EXPECT_FALSE(result);
        // No root also means no manager; a caller never gets one without the other.
        EXPECT_EQ(result.animationManager, nullptr);
        ASSERT_EQ(log.errors().size(), 1u);
        // rfind with position 0 matches only at the start, so this checks that the message opens
        // with the layout's name.
        EXPECT_EQ(log.errors()[0].rfind(std::string("layout \"") + c.name + "\": ", 0), 0u) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.fault), std::string::npos) << log.errors()[0];
        EXPECT_EQ(result.errors, log.errors());
    }
}

TEST_F(LayoutReaderTest, ReadsFilesThroughTheSearchPathsAndReportsMissingOnes) {
    LoaderRegistry registry = shopRegistry();
    LayoutReader::Result found = LayoutReader::read("small.lyti", registry);
    ASSERT_TRUE(found);
    // The manager and tree of a layout read from a file are complete in the same way as those read
    // from text.
    EXPECT_EQ(found.root->getChildrenCount(), 1u);
    EXPECT_TRUE(found.animationManager->hasSequence("loop"));

    LogCapture log;
    LayoutReader::Result missing = LayoutReader::read("nowhere.lyti", registry);
    EXPECT_FALSE(missing);
    // The missing file gives one line, without a parse error for empty text behind it.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"layout \"nowhere.lyti\": file not found in the search paths"});
}

// A screen is built from its file again and again; the parsed text may be kept between reads, but a
// file that changed, or stopped parsing, is read as it is now.
TEST_F(LayoutReaderTest, AFileIsReadAsItIsNowAtEveryRead) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "layout_reread";
    std::filesystem::create_directories(dir);
    FileUtils::shared().setSearchPaths({dir.string()});
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next read.
    auto write = [&dir](const std::string& text) { std::ofstream(dir / "changing.lyti", std::ios::binary) << text; };
    auto withChildren = [](int n) {
        std::string children;
        // Puts a comma before every child but the first, since the strict parser would reject a
        // stray one.
        for (int i = 0; i < n; ++i) children += std::string(i ? "," : "") + "{\"class\": \"Node\"}";
        return "{\"class\": \"lytLayerShop\", \"children\": [" + children + "]}";
    };
    const LoaderRegistry registry = shopRegistry();
    // A failed read gives -1, which no child count can be, so it stays distinct from a root
    // without children.
    auto childrenRead = [&registry]() -> int {
        LayoutReader::Result result = LayoutReader::read("changing.lyti", registry);
        return result ? static_cast<int>(result.root->getChildrenCount()) : -1;
    };

    write(withChildren(2));
    EXPECT_EQ(childrenRead(), 2);
    // Nothing was written since the last read, so this is the read that kept text could serve.
    EXPECT_EQ(childrenRead(), 2);
    write(withChildren(3));
    EXPECT_EQ(childrenRead(), 3);

    write("{\"class\": ");
    LogCapture log;
    // The last good text must not stand in for a file that no longer parses.
    EXPECT_EQ(childrenRead(), -1);
    ASSERT_EQ(layoutErrors(log).size(), 1u);
    EXPECT_NE(layoutErrors(log)[0].find("malformed JSON"), std::string::npos) << layoutErrors(log)[0];
    // The failure must not stick either: once the file is whole again, it is read again.
    write(withChildren(1));
    EXPECT_EQ(childrenRead(), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(LayoutReaderTest, BadPropertyIsLoggedAndSkippedWhileTheNodeStays) {
    // One fault per row, in three sorts: wrong type or range, a misspelled key, and a key that is
    // valid elsewhere, such as "timelines" on a child. 1e300 is a valid JSON number but does not
    // fit a float, so it counts as no number.
    struct Case {
        const char* property;
        const char* fault;
    } cases[] = {
        {R"("position": "abc")", R"("position" must be [x, y] numbers)"},
        {R"("position": [1, 2, 3])", R"("position" must be [x, y] numbers)"},
        {R"("anchor": [0, "a"])", R"("anchor" must be [x, y] numbers)"},
        {R"("size": [-1, 2])", R"("size" must be [width, height], numbers of 0 or more)"},
        {R"("scale": "big")", R"("scale" must be a number)"},
        {R"("rotation": 1e300)", R"("rotation" must be a number)"},
        {R"("tag": 1.5)", R"("tag" must be a whole number)"},
        {R"("z": "top")", R"("z" must be a whole number)"},
        {R"("opacity": 300)", R"("opacity" must be a whole number from 0 to 255)"},
        {R"("visible": 1)", R"("visible" must be true or false)"},
        {R"("color": [1, 2])", R"("color" must be [r, g, b])"},
        {R"("color": [1, 2, 256])", R"("color" must be [r, g, b])"},
        {R"("member": 3)", R"("member" must be a string)"},
        {R"("id": "")", R"("id" must not be empty)"},
        {R"("positon": [1, 2])", R"(unknown key "positon" skipped)"},
        {R"("timelines": [])", R"(unknown key "timelines" skipped)"},
        {R"("file": 7)", R"("file" must be a string)"},
        {R"("children": {})", R"("children" must be an array)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // Good keys beside the bad one, unless the bad one takes their place.
        std::string property = c.property;
        // The good key is left out when the bad one has the same name, because a repeated key
        // would make the whole text malformed and the root would fail instead of the property.
        bool badTag = property.rfind("\"tag\"", 0) == 0;
        bool badPosition = property.rfind("\"position\"", 0) == 0;
        std::string text = R"({"class": "lytLayerShop", "children": [{"class": "Sprite", )";
        if (!badTag) text += R"("tag": 9, )";
        if (!badPosition) text += R"("position": [5, 6], )";
        text += property + "}]}";
        LogCapture log;
        LayoutReader::Result result = LayoutReader::readText(text, "bad.lyti", shopRegistry());
        ASSERT_TRUE(result);
        ASSERT_EQ(result.root->getChildrenCount(), 1u);
        Node* sprite = result.root->getChildren()[0];
        std::vector<std::string> errors = layoutErrors(log);
        // One fault gives one line, so neither the good keys nor a later step may complain as
        // well.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("layout \"bad.lyti\": node \"lytLayerShop/Sprite[0]\": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        // The other keys still apply.
        if (!badTag) { EXPECT_EQ(sprite->getTag(), 9); }
        // The good position was written before the faulty key in the text, and it has to survive
        // the fault.
        if (!badPosition) { EXPECT_EQ(sprite->getPosition(), Vec2(5, 6)); }
    }
}

TEST_F(LayoutReaderTest, BadChildIsLeftOutWithItsSubtreeAndItsSiblingsStay) {
    // Only the first and last entries are sound. The others have an unknown kind, are no object,
    // have no class, or lack the files their kind cannot do without.
    const char* text = R"json({"class": "lytLayerShop", "children": [
        {"class": "Node", "tag": 1},
        {"class": "Sprit", "tag": 2, "children": [{"class": "Node", "id": "lost"}]},
        "not a node",
        {"tag": 4},
        {"class": "LabelAtlas", "text": "12"},
        {"class": "ParticleSystem"},
        {"class": "ControlSwitch", "maskFile": "m.png"},
        {"class": "Node", "tag": 6}]})json";
    LogCapture log;
    LayoutReader::Result result = LayoutReader::readText(text, "children.lyti", shopRegistry());
    ASSERT_TRUE(result);
    std::vector<int> tags;
    for (Node* child : result.root->getChildren()) tags.push_back(child->getTag());
    // The outer nodes remain, in order; reading goes on after each entry that was left out.
    EXPECT_EQ(tags, (std::vector<int>{1, 6}));
    // Indexes count places in the JSON array, including entries left out, so LabelAtlas is 4
    // although it would have been the second node built. An entry without a class name is called
    // child. The node inside "Sprit" gets no line of its own, as its parent's line covers it.
    std::vector<std::string> expected = {
        R"(layout "children.lyti": node "lytLayerShop/Sprit[1]": unknown kind "Sprit"; left out)",
        R"(layout "children.lyti": node "lytLayerShop/child[2]": must be a node object; left out)",
        R"(layout "children.lyti": node "lytLayerShop/child[3]": needs "class", a node kind or registered class; left out)",
        R"(layout "children.lyti": node "lytLayerShop/LabelAtlas[4]": a LabelAtlas needs "file", "cellWidth" and "cellHeight"; node left out)",
        R"(layout "children.lyti": node "lytLayerShop/ParticleSystem[5]": a ParticleSystem needs "file", its particle plist; node left out)",
        R"(layout "children.lyti": node "lytLayerShop/ControlSwitch[6]": a ControlSwitch needs "maskFile", "onFile", "offFile" and "thumbFile"; node left out)",
    };
    EXPECT_EQ(layoutErrors(log), expected);
}

struct ShopCeil : Node {
    static ShopCeil* create() { return makeAutoreleased<ShopCeil>(); }
    // Gives the class a name of its own; the kind test compares this name to tell it from a plain
    // Node.
    const char* className() const override { return "ShopCeil"; }
};

TEST_F(LayoutReaderTest, EveryKindBuildsItsNode) {
    // A frame in the cache, as a loaded sheet leaves it.
    Texture* sheet = TextureCache::makePlaceholder("sheet.png", 64, 32);
    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 32, 32)), "coin.png");

    LoaderRegistry registry = shopRegistry();
    registry.addClass<ShopCeil>("ShopCeil");
    // Each row is a child's text, the class name it must yield and an optional check of the keys
    // that only this kind has.
    struct Case {
        const char* json;
        const char* className;
        std::function<void(Node*)> check;
    } cases[] = {
        {R"({"class": "Node"})", "Node", nullptr},
        {R"({"class": "Layer"})", "Layer", nullptr},
        {R"({"class": "LayerColor", "color": [0, 0, 0], "opacity": 200, "size": [10, 20]})", "LayerColor",
         [](Node* n) {
             EXPECT_EQ(n->getColor(), Color3B::black());
             EXPECT_EQ(n->getOpacity(), 200);
             EXPECT_EQ(n->getContentSize(), Size(10, 20));
         }},
        {R"({"class": "Sprite", "file": "a/b.png"})", "Sprite",
         [](Node* n) { EXPECT_EQ(static_cast<Sprite*>(n)->getPictureName(), "a/b.png"); }},
        {R"({"class": "Sprite", "frame": "coin.png"})", "Sprite",
         [](Node* n) {
             // The very frame from the cache is expected, not an equal copy, and the sprite takes
             // its size of 32 x 32.
             EXPECT_EQ(static_cast<Sprite*>(n)->getSpriteFrame(),
                       SpriteFrameCache::shared().getSpriteFrameByName("coin.png"));
             EXPECT_EQ(n->getContentSize(), Size(32, 32));
         }},
        {R"({"class": "LabelAtlas", "text": "305", "file": "num.png", "cellWidth": 24, "cellHeight": 37,
            "firstChar": "0"})",
         "LabelAtlas",
         [](Node* n) {
             auto* l = static_cast<LabelAtlas*>(n);
             EXPECT_EQ(l->getString(), "305");
             EXPECT_EQ(l->getStripFile(), "num.png");
             // Three characters in cells of 24 x 37 give 3 * 24 = 72 by 37.
             EXPECT_EQ(l->getContentSize(), Size(72, 37));
         }},
        {R"({"class": "LabelTTF", "text": "Hi", "fontSize": 30})", "LabelTTF",
         [](Node* n) {
             EXPECT_EQ(static_cast<LabelTTF*>(n)->getString(), "Hi");
             EXPECT_FLOAT_EQ(static_cast<LabelTTF*>(n)->getFontSize(), 30);
         }},
        {R"({"class": "Menu"})", "Menu", nullptr},
        {R"({"class": "MenuItemImage", "normal": "n.png", "selected": "s.png", "disabled": "d.png",
            "enabled": false})",
         "MenuItemImage",
         [](Node* n) {
             auto* item = static_cast<MenuItemImage*>(n);
             EXPECT_FALSE(item->isEnabled());
             // Both pictures are checked for null first, because the next line reads one of them;
             // the assertion leaves only this lambda.
             ASSERT_TRUE(item->getSelectedImage() && item->getDisabledImage());
             EXPECT_EQ(static_cast<Sprite*>(item->getDisabledImage())->getPictureName(), "d.png");
         }},
        {R"({"class": "ProgressBar", "file": "bar.png", "percentage": 40, "midpoint": [0, 0.5],
            "changeRate": [1, 0]})",
         "ProgressBar",
         [](Node* n) {
             auto* bar = static_cast<ProgressBar*>(n);
             EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
             EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
             // The bar shows its picture through an inner sprite, which has to exist before its
             // name is read.
             ASSERT_NE(bar->getSprite(), nullptr);
             EXPECT_EQ(bar->getSprite()->getPictureName(), "bar.png");
         }},
        {R"({"class": "ClippingNode", "alphaThreshold": 0, "inverted": true,
            "stencil": {"class": "Sprite", "file": "hole.png", "id": "hole"}})",
         "ClippingNode",
         [](Node* n) {
             auto* clip = static_cast<ClippingNode*>(n);
             EXPECT_TRUE(clip->isInverted());
             EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
             ASSERT_NE(clip->getStencil(), nullptr);
             // The stencil is held by the clipping node but is not a child of any node, so it has
             // no parent.
             EXPECT_EQ(clip->getStencil()->getParent(), nullptr);
             EXPECT_EQ(static_cast<Sprite*>(clip->getStencil())->getPictureName(), "hole.png");
         }},
        {R"({"class": "ParticleSystem", "file": "fx.plist"})", "ParticleSystem",
         [](Node* n) { EXPECT_FALSE(static_cast<ParticleSystem*>(n)->isActive()); }}, // no such file here
        {R"({"class": "ControlSwitch", "maskFile": "m.png", "onFile": "on.png", "offFile": "off.png",
            "thumbFile": "t.png", "isOn": true})",
         "ControlSwitch", [](Node* n) { EXPECT_TRUE(static_cast<ControlSwitch*>(n)->isOn()); }},
        {R"({"class": "ShopCeil", "tag": 4})", "ShopCeil", [](Node* n) { EXPECT_EQ(n->getTag(), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        // The kind is tested as the only child of a sound root, so every error line belongs to it.
        std::string text = std::string(R"({"class": "lytLayerShop", "children": [)") + c.json + "]}";
        LayoutReader::Result result = LayoutReader::readText(text, "kinds.lyti", registry);
        ASSERT_TRUE(result);
        EXPECT_TRUE(layoutErrors(log).empty()) << layoutErrors(log)[0];
        ASSERT_EQ(result.root->getChildrenCount(), 1u);
        Node* node = result.root->getChildren()[0];
        // Compares the text, since className() returns a plain C string.
        EXPECT_STREQ(node->className(), c.className);
        // Rows with nullptr have nothing more to check, and calling an empty std::function would
        // throw.
        if (c.check) c.check(node);
    }
}

TEST_F(LayoutReaderTest, SelectorsMustBeOnNamesAndUnknownFramesAreReported) {
    const char* text = R"json({"class": "lytLayerShop", "children": [
        {"class": "MenuItemImage", "selector": "back"},
        {"class": "Sprite", "frame": "nope.png", "file": "x.png"}]})json";
    LogCapture log;
    LayoutReader::Result result = LayoutReader::readText(text, "sel.lyti", shopRegistry());
    ASSERT_TRUE(result);
    // Both nodes stay: a selector that can't be bound or a frame that can't be found costs the
    // property, not the node.
    EXPECT_EQ(result.root->getChildrenCount(), 2u);
    // A selector that does not start with "On" is refused before the owner is asked, so there is
    // no second line calling it unresolved. The sprite first gets the line for having both keys
    // and then the one for the unknown frame.
    std::vector<std::string> expected = {
        R"(layout "sel.lyti": node "lytLayerShop/MenuItemImage[0]": selector "back" does not start with "On"; not bound)",
        R"(layout "sel.lyti": node "lytLayerShop/Sprite[1]": has both "file" and "frame"; the frame is shown)",
        R"(layout "sel.lyti": node "lytLayerShop/Sprite[1]": unknown sprite frame "nope.png")",
    };
    EXPECT_EQ(layoutErrors(log), expected);
}

TEST_F(LayoutReaderTest, DepthAndNodeLimitsStopRunawayLayouts) {
    // 100 levels of nesting: everything below level 64 is left out with one line.
    std::string deep = R"({"class": "lytLayerShop")";
    // Every pass opens a children array and a node inside it, and the next loop closes both again,
    // innermost first.
    for (int i = 0; i < 100; ++i) deep += R"(, "children": [{"class": "Node")";
    for (int i = 0; i < 100; ++i) deep += "}]";
    deep += "}";
    LogCapture log;
    LayoutReader::Result result = LayoutReader::readText(deep, "deep.lyti", shopRegistry());
    ASSERT_TRUE(result);
    int depth = 0;
    // Follows the first child down and counts the steps below the root, which itself is level 0.
    for (Node* n = result.root.get(); !n->getChildren().empty(); n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, 64);
    // 36 levels are cut off, but they are reported once and not one by one.
    ASSERT_EQ(layoutErrors(log).size(), 1u);
    EXPECT_NE(layoutErrors(log)[0].find("nested deeper than 64 levels"), std::string::npos);

    std::string wide = R"({"class": "lytLayerShop", "children": [)";
    // With the root this makes 5001 nodes, so the limit is passed by 905.
    for (int i = 0; i < 5000; ++i) wide += std::string(i ? "," : "") + R"({"class": "Node"})";
    wide += "]}";
    // The line about the nesting would otherwise still be in the capture and break the exact
    // comparison below.
    log.clear();
    result = LayoutReader::readText(wide, "wide.lyti", shopRegistry());
    ASSERT_TRUE(result);
    EXPECT_EQ(result.root->getChildrenCount(), 4095u); // the root is the first of 4096 nodes
    EXPECT_EQ(layoutErrors(log),
              std::vector<std::string>{R"(layout "wide.lyti": more than 4096 nodes; the rest are left out)"});
}

TEST_F(LayoutReaderTest, BadTimelinePartsAreLeftOutAndTheRestLoads) {
    // Nearly every part has its own fault, so that one read shows they are handled independently.
    // In track 0 the time 2 exceeds the duration, "far" is no position, "wobbly" is no easing, and
    // 0.6 follows 0.8. What remains is (0, 0) at 0 and (3, 3) at 0.8 s.
    const char* text = R"json({"class": "lytLayerShop", "children": [
        {"class": "Node", "id": "a"}, {"class": "Sprite", "id": "s"}],
      "timelines": [
        {"name": "ok", "duration": 1, "chainTo": "ghost", "tracks": [
          {"node": "a", "property": "position", "keyframes": [
            {"time": 0, "value": [0, 0]},
            {"time": 2, "value": [1, 1]},
            {"time": 0.5, "value": "far"},
            {"time": 0.8, "value": [3, 3], "easing": "wobbly"},
            {"time": 0.6, "value": [2, 2]}]},
          {"node": "b", "property": "position", "keyframes": [{"time": 0, "value": [0, 0]}]},
          {"node": "a", "property": "skew", "keyframes": [{"time": 0, "value": 1}]},
          {"node": "a", "property": "spriteFrame", "keyframes": [{"time": 0, "value": {"file": "x.png"}}]},
          {"node": "s", "property": "opacity", "keyframes": []},
          {"node": "s", "property": "visible", "keyframes": [{"time": 0, "value": "yes"}]}]},
        {"name": "ok", "duration": 2},
        {"name": "long", "duration": -1},
        {"duration": 1}],
      "autoplay": "missing"})json";
    LogCapture log;
    LayoutReader::Result result = LayoutReader::readText(text, "tl.lyti", shopRegistry());
    ASSERT_TRUE(result);
    AnimationManager& manager = *result.animationManager;
    // The second "ok" loses to the first, whose duration of 1 s stands. The entry with a negative
    // duration and the one without a name are gone too.
    EXPECT_EQ(manager.getSequenceNames(), std::vector<std::string>{"ok"});
    EXPECT_FLOAT_EQ(manager.getSequenceDuration("ok"), 1);
    // An unknown autoplay name starts nothing, but the manager stays usable.
    EXPECT_EQ(manager.getRunningSequenceName(), "");

    const std::string t = R"(layout "tl.lyti": timeline "ok": track )";
    // Follows the text from top to bottom, except that chains and autoplay come last: they are
    // checked when all sequences are known, as they may name one defined further down. The unknown
    // easing costs only the easing, so its keyframe stays. Track 5 has two lines, for its bad
    // value and for being empty without it.
    std::vector<std::string> expected = {
        t + R"(0: keyframe 1: "time" must be a number from 0 to 1)",
        t + R"(0: keyframe 2: "value" must be [x, y] numbers; left out)",
        t + R"(0: keyframe 3: unknown easing "wobbly" ()" + KeyframeEasing::knownNames() + "); linear used",
        t + R"(0: keyframe 4: comes before the keyframe ahead of it; left out)",
        t + R"(1: no node has the id "b"; left out)",
        t + R"(2: unknown property "skew" (position, scale, rotation, rotationX, rotationY, opacity, visible, spriteFrame, color); left out)",
        t + R"(3: "spriteFrame" needs a Sprite, and node "a" is a Node; left out)",
        t + R"(4: needs "keyframes", a non-empty array; left out)",
        t + R"(5: keyframe 0: "value" must be true or false; left out)",
        t + R"(5: has no usable keyframe; left out)",
        R"(layout "tl.lyti": timeline "ok": is defined twice; the second is left out)",
        R"(layout "tl.lyti": timeline "long": "duration" must be a number from 0 to 3600)",
        R"(layout "tl.lyti": timeline 3: needs a "name"; left out)",
        R"(layout "tl.lyti": timeline "ok": chains to unknown sequence "ghost"; no chain)",
        R"(layout "tl.lyti": "autoplay" names unknown sequence "missing")",
    };
    EXPECT_EQ(layoutErrors(log), expected);

    // The one usable track still runs: 0 -> (3, 3) at 0.8 s, and no chain afterwards.
    Node* a = result.root->getChildren()[0];
    scene->addChild(result.root.get());
    // Started by hand, because the autoplay name was refused.
    manager.runAnimationsForSequenceNamed("ok");
    // 60 frames run the whole second. The position stays at the last keyframe from 0.8 s on.
    frames(60);
    EXPECT_EQ(a->getPosition(), Vec2(3, 3));
    EXPECT_EQ(manager.getLastCompletedSequenceName(), "ok");
    EXPECT_EQ(manager.getRunningSequenceName(), "");
}

} // namespace
} // namespace qh
