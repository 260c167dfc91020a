// Reads the ranking service's replies: the player's own record into the profile
// and the ranking list into Global's shared list. The readers are pure functions
// of the text; the two operations apply what they read only when the text was a
// reply, so a broken one leaves the profile and the list as they were. Anything
// in a reply may be wrong: types are checked before a value is taken, a number
// that does not fit reads as missing, and names are cut to what a row can show.
// Depends on Player, Global and jsoncpp.
#pragma once

#include "Classes/shell/ChallengeRecord_.h"

#include <string>
#include <vector>

namespace qh {

class QHJson {
public:
    /// Rows a list reply fills at most: the slots of Global's list.
    static constexpr int kMaxRows = 20;
    /// Characters of a name that a row shows.
    static constexpr int kMaxNameLength = 8;

    /// What one reply holds, or why it is none.
    struct Reply {
        /// Empty when the text was a reply; else what was wrong with it.
        std::string error;
        /// The records in the reply's order, non-objects skipped, at most the rows asked for.
        std::vector<ChallengeRecord_> records;
        /// The last record whose "imei" equals the id asked for; -1 when none does.
        int ownIndex = -1;

        bool ok() const { return error.empty(); }
    };

    /// The list reply: at most kMaxRows records; numbers outside 32 bits read as 0.
    static Reply readList(const std::string& text, const std::string& ownId);
    /// The own-record reply: at most one record, whose "highestScore" keeps the low 32 bits
    /// of a 64-bit number.
    static Reply readSelf(const std::string& text);
    /// The name as a row shows it: valid UTF-8 only, no control characters, at most 8 characters.
    static std::string cleanName(const std::string& name);

    /// Reads the own record: none sets the append-name flag; one is offered to the profile
    /// and clears the flag. False (logged, nothing changed) when the text is no reply.
    bool getSelfInformation(const std::string& text);
    /// Reads the list into Global with its count and own row (-1 when no row is the player's).
    /// False (logged, nothing changed) when the text is no reply.
    bool getChallengeDate(const std::string& text);
};

} // namespace qh
