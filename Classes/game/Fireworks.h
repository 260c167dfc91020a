// The fireworks of the results screens: one particle system of a firework
// file at a time on its screen, replaced every 40 frames at one of five places
// of the screen. The screen counts its frames and chooses the place. Depends
// on engine/particles.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace qh {

class Node;
class ParticleSystem;

class Fireworks {
public:
    /// Frames between two fireworks.
    static constexpr int kEveryFrames = 40;
    static constexpr int kPlaces = 5;

    /// Fireworks of the file, added to the screen at z.
    Fireworks(Node& screen, std::string file, int z);
    ~Fireworks();

    /// The current firework gives way to a new one at place 0..4; -1 leaves it at the screen's origin.
    void replaceAt(int place);
    ParticleSystem* current() const { return current_.get(); }

private:
    Node& screen_;
    std::string file_;
    int z_;
    RefPtr<ParticleSystem> current_;
};

} // namespace qh
