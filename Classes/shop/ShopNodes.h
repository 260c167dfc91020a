// Small node helpers the shop's screens share: the ingot digit strip, the
// role plate's bar words, and showing, tinting and adding pictures that may be
// missing.
#pragma once

#include <string>

#include "Classes/shell/AssetNames.h"
#include "engine/base/Color.h"

namespace qh {

class LabelAtlas;
class Node;
class Sprite;

/// A label of `text` in the ingot digit strip "heros/h_yuanbaoshuzi.png" (18 × 26, from '0').
LabelAtlas* ingotDigits(const std::string& text);
inline LabelAtlas* ingotDigits(int count) { return ingotDigits(std::to_string(count)); }

/// Shows or hides the node; nothing for none.
void show(Node* node, bool visible);
/// Tints the node and, for a button, its pictures, which take no colour from the item.
void tintNode(Node* node, Color3B color);
/// The picture added to `parent` at `z`, or null when it cannot be made.
Sprite* addSprite(Node* parent, const char* file, int z);

/// The words that say what a role plate's bars measure, and where each stands from its slot's
/// anchor at scale 1 (right, down): beside its bar, on the wide right end of the plate.
struct BarWords {
    const char* file;
    float dx, dy;
};
inline constexpr BarWords kSpeedWords{asset::picture<"heros/h_zi_sudu.png">(), 319, 87.5f};
inline constexpr BarWords kSwingWords{asset::picture<"heros/h_zi_baisu.png">(), 319, 112.5f};

} // namespace qh
