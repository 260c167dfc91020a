/*
 * Turns a ranking reply into records in one pipeline: the text is parsed to a root object, the
 * array under kListMember is walked, and each object in it becomes one ChallengeRecord_. The list
 * and own-record readers share it and differ in the row limit, the id looked for and how a score
 * too large for an int is read. Failure travels as a non-empty error in Reply, which the two
 * applying methods test before they change Player or Global.
 */
#include "Classes/challenge/QHJson.h"

#include "engine/base/Log.h"

#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"

#include <json/json.h>

#include <cstdint>
#include <exception>
#include <memory>

namespace qh {

namespace {

constexpr const char* kListMember = "quarryhook2Vos";
// A reply is three levels deep; far deeper text is not a reply, and stops the parser early.
constexpr int kNestingLimit = 16;

using ScoreReader = int (*)(const Json::Value&);

// The record must be an object, since jsoncpp refuses a member lookup on an array or scalar. A
// missing member looks up as null and gives 0, just as a string or 3000000000 does.
int int32Member(const Json::Value& record, const char* name) {
    const Json::Value& v = record[name];
    return v.isInt() ? v.asInt() : 0;
}

/// A 64-bit integer keeps its low 32 bits, as the own record has always been read.
int low32Score(const Json::Value& record) {
    const Json::Value& v = record["highestScore"];
    uint64_t bits = 0;
    // The signed test comes first, so the unsigned branch serves numbers above the int64 range.
    // 4294967301 is 2^32 + 5 and reads as 5; 2147483648 becomes -2147483648, and -1 stays -1.
    if (v.isInt64()) bits = static_cast<uint64_t>(v.asInt64());
    else if (v.isUInt64()) bits = v.asUInt64();
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int int32Score(const Json::Value& record) { return int32Member(record, "highestScore"); }

std::string stringMember(const Json::Value& record, const char* name) {
    const Json::Value& v = record[name];
    return v.isString() ? v.asString() : std::string();
}

/// Parses the text into its root object; the error says why it is none.
bool parseRoot(const std::string& text, Json::Value& root, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = kNestingLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string parseErrors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &parseErrors);
    } catch (const std::exception& e) { // jsoncpp throws when the nesting limit is passed
        parseErrors = e.what();
    }
    if (!parsed) {
        // The prefix keeps the error non-empty even when the parser gives no message, which ok()
        // depends on. jsoncpp ends its messages with a line break, trimmed below for the log.
        error = "not JSON: " + parseErrors;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return false;
    }
    if (!root.isObject()) {
        error = "the root is no object";
        return false;
    }
    return true;
}

QHJson::Reply readRecords(const std::string& text, size_t maxRows, const std::string& ownId, ScoreReader score) {
    QHJson::Reply reply;
    Json::Value root;
    if (!parseRoot(text, root, reply.error)) return reply;
    if (!root.isMember(kListMember)) return reply; // the service holds no records
    const Json::Value& list = root[kListMember];
    if (!list.isArray()) {
        reply.error = std::string("\"") + kListMember + "\" is no array";
        return reply;
    }
    for (const Json::Value& element : list) {
        // Counts the records kept, not the elements seen: with maxRows 1, the list [5, {...}]
        // still yields its object.
        if (reply.records.size() >= maxRows) break;
        if (!element.isObject()) continue;
        ChallengeRecord_ record;
        record.order = int32Member(element, "order");
        record.roleId = int32Member(element, "roleId");
        record.highestScore = score(element);
        record.challengeLevel = int32Member(element, "challengeLevel");
        record.playerName = QHJson::cleanName(stringMember(element, "playerName"));
        // A missing "imei" reads as empty, so an empty ownId must not be compared. The index is
        // taken before push_back, while the size is still this record's future position.
        if (!ownId.empty() && stringMember(element, "imei") == ownId)
            reply.ownIndex = static_cast<int>(reply.records.size());
        reply.records.push_back(std::move(record));
    }
    return reply;
}

/// Length of the valid UTF-8 sequence at s[i] and its code point; 0 for an invalid one.
size_t decodeUtf8(const std::string& s, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    cp = lead & kLeadMask[length];
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 0x03 first, then 0x03 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for 0, and surrogates. cp may already be written when
    // 0 is returned.
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

} // namespace

QHJson::Reply QHJson::readList(const std::string& text, const std::string& ownId) {
    return readRecords(text, kMaxRows, ownId, int32Score);
}

QHJson::Reply QHJson::readSelf(const std::string& text) { return readRecords(text, 1, {}, low32Score); }

std::string QHJson::cleanName(const std::string& name) {
    std::string kept;
    int characters = 0;
    // The loop has no step of its own, so each path must move i on. The limit counts code points,
    // not bytes, and dropped characters do not use it up.
    for (size_t i = 0; i < name.size() && characters < kMaxNameLength;) {
        char32_t cp = 0;
        size_t length = decodeUtf8(name, i, cp);
        if (length == 0) {
            ++i; // a stray byte is dropped, not shown as garbage
            continue;
        }
        if (!isControl(cp)) {
            kept.append(name, i, length);
            ++characters;
        }
        i += length;
    }
    return kept;
}

bool QHJson::getSelfInformation(const std::string& text) {
    Reply reply = readSelf(text);
    if (!reply.ok()) {
        Log::error("ranking own-record reply: %s", reply.error.c_str());
        return false;
    }
    Player& player = *Player::getInstance();
    if (reply.records.empty()) {
        player.setChallengeAppendName(true);
        return true;
    }
    const ChallengeRecord_& held = reply.records.front();
    // Starts from the profile's own record, so fields not set below, order among them, keep their
    // values.
    ChallengeRecord_ offered = player.getChallengeById();
    offered.challengeLevel = held.challengeLevel;
    offered.highestScore = held.highestScore;
    offered.playerName = held.playerName;
    offered.roleId = held.roleId;
    player.updateChallenge(offered);
    player.setChallengeAppendName(false);
    return true;
}

bool QHJson::getChallengeDate(const std::string& text) {
    Reply reply = readList(text, Player::getInstance()->getImeiStr());
    if (!reply.ok()) {
        Log::error("ranking list reply: %s", reply.error.c_str());
        return false;
    }
    Global& global = *Global::getInstance();
    for (size_t i = 0; i < reply.records.size(); ++i) {
        const ChallengeRecord_& r = reply.records[i];
        Log::debug("%d   %d   %s   %d   %d", r.order, r.challengeLevel, r.playerName.c_str(), r.roleId, r.highestScore);
        global.setRankingRecord(static_cast<int>(i), r);
    }
    // Slots past the new count are not cleared here, so the count decides which rows are current.
    global.setRankingCount(static_cast<int>(reply.records.size()));
    global.setOwnRankingIndex(reply.ownIndex);
    return true;
}

} // namespace qh
