/*
 * Forwards plays and stops to the current Player's MusicControl, looked up anew at each call, so
 * without either the call does nothing.
 */
#include "Classes/shell/SoundEffect.h"

#include "Classes/shell/Player.h"

namespace qh {

namespace {

MusicControl* music() {
    Player* player = Player::getInstance();
    return player ? player->getMusicControl() : nullptr;
}

} // namespace

void SoundEffect::play(SoundEffectId id) {
    if (MusicControl* control = music()) control->playEffect(id);
}

void SoundEffect::stop(SoundEffectId id) {
    if (MusicControl* control = music()) control->stopEffect(id);
}

} // namespace qh
