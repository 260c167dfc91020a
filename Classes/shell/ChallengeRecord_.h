// One record of the challenge ranking: the player's own best run (kept by
// Player) or an entry of the downloaded ranking list (kept by Global).
#pragma once

#include <string>

namespace qh {

class ChallengeRecord_ {
public:
    /// Rank position given by the ranking reply.
    int order = 0;
    /// RoleId played.
    int roleId = 0;
    /// The run's score.
    int highestScore = 0;
    /// ChallengeLevel reached.
    int challengeLevel = 0;
    /// The name the player entered.
    std::string playerName;
};

} // namespace qh
