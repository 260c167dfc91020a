// The moving targets' factory: turns a level object's "typeid", "starttype" and
// corner into a live moving target of its kind, registering the kind's skeleton
// file once per game first. Ids it cannot build give none. Depends on the kinds,
// the shell's Global and engine/skeleton.
#pragma once

#include <functional>

namespace qh {

class DynamicTarget;

class DynamicTargetControl {
public:
    /// Builds a kind at a level corner; the kinds' create functions fit it.
    using Builder = DynamicTarget* (*)(int type, double x, double y);

    /// One row of the kind table.
    struct Kind {
        int id;
        /// The kind's skeleton file (its sheet lies beside it); null for a kind without one.
        const char* skeleton;
        /// Null for an id that has no class: the factory builds none of it.
        Builder build;
    };

    /// The new moving target of a DynamicTargetId and DynamicTargetType at a level object's
    /// lower-left corner, or null (and nothing registered) for an id it cannot build.
    DynamicTarget* getDynamicTargetById(int id, int type, double x, double y);
    /// The row of a DynamicTargetId, or null.
    static const Kind* kindOf(int id);
    /// The gate's factory: one DynamicTargetControl for the gate's whole reading.
    static std::function<DynamicTarget*(int id, int type, double x, double y)> factory();

private:
    static void registerFiles(const Kind& kind);
};

} // namespace qh
