// The layout module: reads our `.lyti` layouts (JSON, see LYTI_FORMAT.md beside
// this file) into a node tree whose root is an object of a registered class,
// binds the layout's buttons, timeline callbacks and members to that root (when
// it is a LayoutOwner), and hands over the root's AnimationManager with the
// layout's named timelines. Depends on engine/scene, engine/assets and jsoncpp.
//
// A read never throws and nothing in a file can crash it: a bad root (missing
// file, malformed JSON, unknown class) gives an empty result; a bad key of a node
// is logged and skipped, a bad node is logged and left out with its subtree.
// Every error is one line naming the layout, the node or timeline, and the fault.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"

namespace qh {

class LoaderRegistry;

class LayoutReader {
public:
    /// Largest layout text, in bytes.
    static constexpr size_t kMaxTextBytes = 4u << 20;

    struct Result {
        /// The root object (also autoreleased, as a created node is), or null when the read failed.
        RefPtr<Node> root;
        /// The root's animation manager; null when the read failed.
        RefPtr<AnimationManager> animationManager;
        /// The error lines logged by this read, in order.
        std::vector<std::string> errors;

        explicit operator bool() const { return root != nullptr; }
    };

    /// Reads a layout file found through the asset search paths, creating classes from `registry`.
    static Result read(const std::string& file, const LoaderRegistry& registry);
    /// Reads layout text; `name` stands for the file in error lines.
    static Result readText(const std::string& text, const std::string& name, const LoaderRegistry& registry);
};

} // namespace qh
