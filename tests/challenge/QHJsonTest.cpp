/*
 * Checks how QHJson turns the text of a ranking reply into records, on two levels. The plain TEST
 * cases hand text to readList and readSelf and look at the returned Reply alone. The
 * QHJsonApplyTest cases call getChallengeDate and getSelfInformation, which carry the result on
 * into the shared Global and Player objects, so they need a fixture and check what a bad reply
 * leaves untouched. The replies are either written out by hand or joined by row, reply and rows,
 * which put raw JSON together without checking it, so a case can pass a wrong type on purpose.
 */
#include "Classes/challenge/QHJson.h"

#include "engine/base/Log.h"

#include "Classes/shell/Global.h"
#include "Classes/shell/Player.h"

#include "shell/ShellStateFixture.h"

#include <string>
#include <vector>

namespace qh {
namespace {

/// A record object of a reply; members given as raw JSON text, empty ones left out.
std::string row(const std::string& order, const std::string& name, const std::string& imei = "",
                const std::string& score = "100") {
    // order, name and score go in exactly as given, so a string has to bring its own quotes:
    // "\"a\"" makes a JSON string, while a bare 7 would make a number.
    std::string text = "{\"order\":" + order + ",\"challengeLevel\":3,\"playerName\":" + name +
                       ",\"roleId\":2,\"highestScore\":" + score;
    // Unlike the name, the id is quoted here and is passed bare. An empty id drops the member, so
    // a row with an empty imei has to be written by hand.
    if (!imei.empty()) text += ",\"imei\":\"" + imei + "\"";
    return text + "}";
}

std::string reply(const std::vector<std::string>& rows) {
    std::string text = "{\"quarryhook2Vos\":[";
    // The comma goes in front of each element but the first; no rows at all give an empty list.
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
    return text + "]}";
}

// ownAt counts from 0 but order from 1: rows(21, 20) puts "me" on the last row, whose order is 21.
std::string rows(int count, int ownAt) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back(row(std::to_string(i + 1), "\"p\"", i == ownAt ? "me" : "other"));
    return reply(list);
}

TEST(QHJsonTest, ListReplies) {
    struct Case {
        const char* name;
        std::string text;
        // A reply without the list member is good and has no rows, but a list of the wrong type,
        // null included, is an error.
        bool ok;
        // At most 20 records are kept, so 21 rows give 20, and a failed reply is expected to hold
        // none.
        size_t count;
        // Index among the kept records, not in the JSON array: in the "non-objects skipped" case
        // four elements stand before the matching row, yet its index is 0. With no match it is -1,
        // and so it is when the match lies beyond the 20 kept rows.
        int ownIndex;
    } cases[] = {
        {"own id at row 1 of 3", reply({row("1", "\"a\"", "x"), row("2", "\"b\"", "me"), row("3", "\"c\"")}), true, 3,
         1},
        {"no match", reply({row("1", "\"a\"", "x"), row("2", "\"b\"")}), true, 2, -1},
        {"a later match wins", reply({row("1", "\"a\"", "me"), row("2", "\"b\"", "me")}), true, 2, 1},
        {"empty list", "{\"quarryhook2Vos\":[]}", true, 0, -1},
        {"member missing", "{\"other\":1}", true, 0, -1},
        {"21 rows", rows(21, 3), true, 20, 3},
        {"own id on row 21", rows(21, 20), true, 20, -1},
        {"non-objects skipped", "{\"quarryhook2Vos\":[1,\"x\",null,[]," + row("5", "\"e\"", "me") + "]}", true, 1, 0},
        {"empty text", "", false, 0, -1},
        {"an HTML page", "<html><body>Service unavailable</body></html>", false, 0, -1},
        {"truncated", "{\"quarryhook2Vos\":[{\"order\":1", false, 0, -1},
        {"text after the root", "{\"quarryhook2Vos\":[]} trailing", false, 0, -1},
        {"root an array", "[" + row("1", "\"a\"") + "]", false, 0, -1},
        {"root a number", "42", false, 0, -1},
        {"list an object", "{\"quarryhook2Vos\":{\"order\":1}}", false, 0, -1},
        {"list a string", "{\"quarryhook2Vos\":\"[]\"}", false, 0, -1},
        {"list null", "{\"quarryhook2Vos\":null}", false, 0, -1},
        {"deep nesting", "{\"quarryhook2Vos\":" + std::string(5000, '[') + std::string(5000, ']') + "}", false, 0, -1},
        {"deep inside a row",
         "{\"quarryhook2Vos\":[{\"playerName\":" + std::string(40, '[') + std::string(40, ']') + "}]}", false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QHJson::Reply r = QHJson::readList(c.text, "me");
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        EXPECT_EQ(r.records.size(), c.count);
        EXPECT_EQ(r.ownIndex, c.ownIndex);
    }
    // An empty device id matches no row, not even one whose id is empty too.
    EXPECT_EQ(QHJson::readList(reply({"{\"imei\":\"\"}"}), "").ownIndex, -1);
}

// readList takes a number only if it fits a signed 32-bit int; a larger one is dropped whole, not
// wrapped.
TEST(QHJsonTest, MembersAreTypeCheckedAndHeldTo32Bits) {
    QHJson::Reply good = QHJson::readList(reply({row("7", "\"Zed\"", "", "-2147483648")}), "me");
    ASSERT_EQ(good.records.size(), 1u);
    EXPECT_EQ(good.records[0].order, 7);
    EXPECT_EQ(good.records[0].challengeLevel, 3);
    EXPECT_EQ(good.records[0].roleId, 2);
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would be the negation of a wider type.
    EXPECT_EQ(good.records[0].highestScore, -2147483647 - 1);
    EXPECT_EQ(good.records[0].playerName, "Zed");

    // Each wrong value reads as missing: 0 or an empty name.
    const char* wrong =
        "{\"quarryhook2Vos\":[{\"order\":\"3\",\"challengeLevel\":null,\"playerName\":7,\"roleId\":true,"
        "\"highestScore\":1.5},{\"order\":4294967396,\"challengeLevel\":2147483648,\"playerName\":[\"a\"],"
        "\"roleId\":{},\"highestScore\":4294967396},{\"order\":3.0,\"highestScore\":-2147483649}]}";
    QHJson::Reply r = QHJson::readList(wrong, "me");
    // A wrong member does not cost the row: all three stay as records. The assertion also guards
    // the indexing below.
    ASSERT_EQ(r.records.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ChallengeRecord_& record = r.records[i];
        EXPECT_EQ(record.order, 0);
        EXPECT_EQ(record.challengeLevel, 0);
        EXPECT_EQ(record.playerName, "");
        EXPECT_EQ(record.roleId, 0);
        // 4294967396 is 2^32 + 100, so cutting it to 32 bits would show up here as 100 in the
        // second row.
        EXPECT_EQ(record.highestScore, 0);
    }
    EXPECT_EQ(r.records[2].order, 3); // a whole number written as a fraction is still that number
    // One below the smallest 32-bit int, so it reads as missing while the order beside it is kept.
    EXPECT_EQ(r.records[2].highestScore, 0);
}

// Here a large whole number is wrapped, not dropped: 4294967396 gives 100 through readSelf, where
// readList gives 0.
TEST(QHJsonTest, OwnRecordKeepsTheLowBitsOfItsScore) {
    struct Case {
        // Raw JSON text, so the quoted "100" is a string and reads as 0.
        const char* score;
        int expected;
    } cases[] = {
        {"4294967396", 100},                                                 // 2^32 + 100
        {"4294967295", -1},                                                  // 2^32 - 1
        {"-1", -1},          {"12345", 12345}, {"18446744073709551615", -1}, // 2^64 - 1
        {"1e30", 0},                                                         // no 64-bit integer at all
        {"\"100\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        QHJson::Reply r = QHJson::readSelf(reply({row("1", "\"a\"", "", c.score)}));
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.records[0].highestScore, c.expected);
    }
    // Element 0 is the record; a non-object before it is skipped.
    QHJson::Reply two = QHJson::readSelf(reply({"3", row("1", "\"first\""), row("2", "\"second\"")}));
    // Two record objects are in the list, but readSelf hands back just one.
    ASSERT_EQ(two.records.size(), 1u);
    EXPECT_EQ(two.records[0].playerName, "first");
}

// The limit of eight counts characters, not bytes: the nine wide ones take 27 bytes and leave 24.
// Controls and malformed bytes are dropped before counting, so eight tabs use up none of the room.
TEST(QHJsonTest, NamesAreCutToEightValidCharactersWithoutControls) {
    struct Case {
        const char* name;
        std::string json; // the JSON string as it stands in the reply
        // Some byte strings are split into pieces because a \x escape swallows every hex digit
        // after it: "\xff" followed directly by b would be read as one escape.
        std::string expected;
    } cases[] = {
        {"short", "\"Zed\"", "Zed"},
        {"eight", "\"abcdefgh\"", "abcdefgh"},
        {"ten", "\"abcdefghij\"", "abcdefgh"},
        {"nine wide",
         "\"\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97\xe5\x90"
         "\x8d\"",
         "\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97"},
        {"escaped accent", "\"Zo\\u00eb\"", "Zo\xc3\xab"},
        {"controls", "\"a\\u0007b\\u0000c\\nd\\u007fe\\u0085f\"", "abcdef"},
        {"controls do not count", "\"\\t\\t\\t\\t\\t\\t\\t\\tabcdefghi\"", "abcdefgh"},
        {"stray bytes",
         "\"a\xff"
         "b\xc3"
         "c\xe5\x90"
         "d\"",
         "abcd"},
        {"overlong slash",
         "\"a\xc0\xaf"
         "b\"",
         "ab"},
        {"encoded surrogate",
         "\"a\xed\xa0\x80"
         "b\"",
         "ab"},
        {"emoji", "\"\xf0\x9f\x98\x80x\"", "\xf0\x9f\x98\x80x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QHJson::Reply r = QHJson::readList(reply({row("1", c.json)}), "me");
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.records.size(), 1u);
        EXPECT_EQ(r.records[0].playerName, c.expected);
    }
}

class QHJsonApplyTest : public ShellStateTest {
protected:
    // The imei a row must carry for getChallengeDate to take it as the player's own.
    std::string ownId() { return Player::getInstance()->getImeiStr(); }
};

TEST_F(QHJsonApplyTest, ListFillsTheSharedListOnlyFromAReply) {
    Global& g = *Global::getInstance();
    EXPECT_EQ(g.getOwnRankingIndex(), -1);
    QHJson json;
    ASSERT_TRUE(json.getChallengeDate(reply({row("1", "\"a\""), row("2", "\"b\"", ownId()), row("3", "\"c\"")})));
    EXPECT_EQ(g.getRankingCount(), 3);
    EXPECT_EQ(g.getOwnRankingIndex(), 1);
    EXPECT_EQ(g.getRankingRecord(2).playerName, "c");

    // A broken reply changes nothing.
    for (const char* broken : {"<html></html>", "[]", "{\"quarryhook2Vos\":{}}"}) {
        // A new capture for each text, so the count covers this one call.
        LogCapture log;
        EXPECT_FALSE(json.getChallengeDate(broken));
        EXPECT_EQ(log.countErrors("ranking list reply"), 1) << broken;
        // The list from the good reply still stands, with its three rows and its own row at 1.
        EXPECT_EQ(g.getRankingCount(), 3);
        EXPECT_EQ(g.getOwnRankingIndex(), 1);
        EXPECT_EQ(g.getRankingRecord(0).playerName, "a");
    }
    // A list without the player's row leaves no own row behind.
    ASSERT_TRUE(json.getChallengeDate(reply({row("1", "\"x\"")})));
    EXPECT_EQ(g.getRankingCount(), 1);
    EXPECT_EQ(g.getOwnRankingIndex(), -1);
    // An empty list is a good reply, so unlike a broken one it does clear the shared records.
    ASSERT_TRUE(json.getChallengeDate("{\"quarryhook2Vos\":[]}"));
    EXPECT_EQ(g.getRankingCount(), 0);
}

TEST_F(QHJsonApplyTest, OwnRecordSetsTheAppendNameFlagAndOffersTheRecord) {
    Player& p = *Player::getInstance();
    QHJson json;
    // A good reply without a record turns the flag on; one with a record turns it off, whether or
    // not that record is taken.
    ASSERT_TRUE(json.getSelfInformation("{\"quarryhook2Vos\":[]}"));
    EXPECT_TRUE(p.getChallengeAppendName());

    // A broken reply leaves the flag and the record alone.
    EXPECT_FALSE(json.getSelfInformation("not json"));
    EXPECT_TRUE(p.getChallengeAppendName());
    // A level of -1 marks that the player holds no record yet.
    EXPECT_EQ(p.getChallengeById().challengeLevel, -1);

    // No record held yet: the service's is taken, score cut to its low 32 bits.
    ASSERT_TRUE(json.getSelfInformation(reply({row("4", "\"Held\"", "", "4294967396")})));
    EXPECT_FALSE(p.getChallengeAppendName());
    EXPECT_EQ(p.getChallengeById().highestScore, 100);
    EXPECT_EQ(p.getChallengeById().playerName, "Held");
    EXPECT_EQ(p.getChallengeById().challengeLevel, 3);
    EXPECT_TRUE(p.getChallengeUpdate());

    // A worse record on the service: the profile keeps its own, the flag is still cleared.
    p.setChallengeAppendName(true);
    // 50 is below the 100 already held, so the name "Held" has to survive.
    ASSERT_TRUE(json.getSelfInformation(reply({row("9", "\"Worse\"", "", "50")})));
    EXPECT_FALSE(p.getChallengeAppendName());
    EXPECT_EQ(p.getChallengeById().playerName, "Held");
}

} // namespace
} // namespace qh
