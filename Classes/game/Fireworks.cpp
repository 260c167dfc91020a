/*
 * Keeps one particle system on the screen at a time: replaceAt takes the last one off, makes the
 * next from the same file, places it by the table and adds it at the fixed z.
 */
#include "Classes/game/Fireworks.h"

#include "engine/particles/ParticleSystem.h"

namespace qh {

namespace {

constexpr float kPlaceXY[Fireworks::kPlaces][2] = {{100, 120}, {700, 400}, {585, 378}, {100, 400}, {440, 387}};

} // namespace

Fireworks::Fireworks(Node& screen, std::string file, int z) : screen_(screen), file_(std::move(file)), z_(z) {}

Fireworks::~Fireworks() = default;

void Fireworks::replaceAt(int place) {
    if (current_) current_->removeFromParentAndCleanup(true);
    current_ = ParticleSystem::create(file_);
    if (place >= 0 && place < kPlaces) current_->setPosition(kPlaceXY[place][0], kPlaceXY[place][1]);
    screen_.addChild(current_.get(), z_);
}

} // namespace qh
