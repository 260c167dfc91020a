#include "engine/assets/PicturePreloader.h"

#include "engine/assets/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace qh {

int PicturePreloader::prepareWithin(long pixels) {
    Director& director = Director::getInstance();
    if (!director.isDrawing()) return 0;
    int prepared = 0;
    for (long spent = 0; spent < pixels;) {
        Texture* texture = TextureCache::shared().nextPending();
        if (!texture) break;
        // One that would overrun the rest waits for the next frame; one larger than the whole budget goes alone.
        const long cost = static_cast<long>(texture->pixelWidth()) * texture->pixelHeight() + kPixelsPerPicture;
        if (prepared > 0 && spent + cost > pixels) break;
        texture->decode();
        if (Renderer* renderer = director.getRenderer()) renderer->prepare(texture);
        spent += cost;
        ++prepared;
    }
    return prepared;
}

bool PicturePreloader::hasPending() {
    return Director::getInstance().isDrawing() && TextureCache::shared().nextPending() != nullptr;
}

} // namespace qh
