// Small node helpers the shop's screens share: the ingot digit strip, and
// showing, tinting and adding pictures that may be missing.
#pragma once

#include <string>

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

} // namespace qh
