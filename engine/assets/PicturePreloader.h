// Decodes pictures ahead of their first draw, a few each frame within a time
// budget, while a screen that covers the wait is up (the loading screen, with
// the next screen being built behind it), so that no one frame decodes a whole
// screen's pictures. Works only while frames are drawn: a headless run that
// draws nothing decodes nothing. Depends on the texture cache and the scene.
#pragma once

namespace qh {

class Node;

class PicturePreloader {
public:
    /// Seconds of decoding one frame may spend; the last picture begun may run past it.
    static constexpr double kFrameBudgetSeconds = 0.004;

    /// Each frame while the node is running, decodes pictures still put off within the budget.
    static void runOn(Node* node);
    /// Decodes put-off pictures until `seconds` are spent or none is left; the number decoded.
    static int decodeFor(double seconds);
};

} // namespace qh
