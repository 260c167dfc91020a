#include "engine/assets/PicturePreloader.h"

#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace qh {

namespace {
// A picture costing more than a whole call's budget, decoded in one call and handed to the renderer in
// the next, so that no call does both. Kept by name: freed meanwhile, it is simply not found.
std::string& waitingHandOver() {
    static std::string name;
    return name;
}

// Hands the waiting picture to the renderer; false when none waits.
bool handOverWaiting(Renderer* renderer) {
    if (waitingHandOver().empty()) return false;
    Texture* texture = TextureCache::shared().getTextureForKey(waitingHandOver());
    waitingHandOver().clear();
    if (renderer && texture && texture->isDecoded()) renderer->prepare(texture);
    return true;
}
} // namespace

int PicturePreloader::prepareWithin(long pixels) {
    Director& director = Director::getInstance();
    if (!director.isDrawing()) return 0;
    Renderer* renderer = director.getRenderer();
    if (handOverWaiting(renderer)) return 0;
    int decoded = 0;
    for (long spent = 0; spent < pixels;) {
        Texture* texture = TextureCache::shared().nextPending();
        if (!texture) break;
        // One that would overrun the rest waits for the next frame; one larger than the whole budget goes alone.
        const long cost = static_cast<long>(texture->pixelWidth()) * texture->pixelHeight() + kPixelsPerPicture;
        if (decoded > 0 && spent + cost > pixels) break;
        texture->decode();
        ++decoded;
        if (cost > pixels) {
            waitingHandOver() = texture->name();
            break;
        }
        if (renderer) renderer->prepare(texture);
        spent += cost;
    }
    return decoded;
}

bool PicturePreloader::hasPending() {
    return Director::getInstance().isDrawing() &&
           (!waitingHandOver().empty() || TextureCache::shared().nextPending() != nullptr);
}

void PicturePreloader::reset() { waitingHandOver().clear(); }

} // namespace qh
