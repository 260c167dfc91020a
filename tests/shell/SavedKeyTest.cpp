// The saved-key rows: each named save and get of DateManger reaches its own
// key and no other, and the rows' patterns, id ranges and first-run ids agree
// with one another, so a new or edited row cannot shadow another key.
#include "Classes/shell/SavedKey.h"

#include "Classes/shell/DateManger.h"

#include "ShellStateFixture.h"

#include <functional>
#include <set>
#include <string>

namespace qh {
namespace {

class SavedKeyTest : public ShellStateTest {};

// Each case runs its save against the recording store and expects the list of writes to be exactly
// its one key, so an operation that writes a wrong key, a second key or none fails. Where the id
// and the value differ, swapped arguments show too: saveMapLastRoleId(2, 5) must write
// gate_role_2, and a swap would write gate_role_5.
TEST_F(SavedKeyTest, EachNamedOperationSavesAndReadsItsOwnKey) {
    DateManger& d = *DateManger::getInstance();
    RecordingStore& store = installRecordingStore();
    struct Case {
        // The full key with its id already filled in, as the store must see it.
        const char* key;
        std::function<void()> save;
        // The get returns int so that flags, counts and days fit one table. A flag saved as true
        // is therefore expected back as 1.
        std::function<int()> get;
        int value;
    };
    // These literals are written out by hand and not taken from the rows, so an edited pattern
    // makes its case fail instead of changing both sides at once.
    const Case cases[] = {
        {"Quarryhook2", [&] { d.saveQuarryhook2IsInit(true); }, [&] { return d.getQuarryhook2IsInit(); }, 1},
        {"lastmapid", [&] { d.saveLastMapId(3); }, [&] { return d.getLastMapId(); }, 3},
        {"map_on_4", [&] { d.saveGateMapOn(4, true); }, [&] { return d.getGateMapOn(4); }, 1},
        {"gate_role_2", [&] { d.saveMapLastRoleId(2, 5); }, [&] { return d.getMapLastRoleId(2); }, 5},
        {"gate_on_90", [&] { d.saveGateOn(90, true); }, [&] { return d.getGateOn(90); }, 1},
        {"gate_lever_90", [&] { d.saveGateLever(90, 2); }, [&] { return d.getGateLever(90); }, 2},
        {"hide_gateid_84", [&] { d.saveHideGateDraw(84, true); }, [&] { return d.getHideGateDraw(84); }, 1},
        {"day_hidegate", [&] { d.saveHideGateDay(1140502); }, [&] { return d.getHideGateDay(); }, 1140502},
        {"challengeopen", [&] { d.saveChallengeIsOpen(true); }, [&] { return d.getChallengeIsOpen(); }, 1},
        {"challengename", [&] { d.saveChallengeAppendName(true); }, [&] { return d.getChallengeAppendName(); }, 1},
        {"challengeupdate", [&] { d.saveChallengeUpdate(true); }, [&] { return d.getChallengeUpdate(); }, 1},
        {"challenge_record_role", [&] { d.saveChallengeRecordRoleId(4); }, [&] { return d.getChallengeRecordRoleId(); },
         4},
        {"challenge_record_lever", [&] { d.saveChallengeRecordLever(7); }, [&] { return d.getChallengeRecordLever(); },
         7},
        {"challenge_record_score", [&] { d.saveChallengeRecordScore(812); },
         [&] { return d.getChallengeRecordScore(); }, 812},
        {"challenge_maxlever", [&] { d.saveChallengeMaxLever(9); }, [&] { return d.getChallengeMaxLever(); }, 9},
        {"role_on_6", [&] { d.saveRoleOn(6, true); }, [&] { return d.getRoleOn(6); }, 1},
        {"role_having_6", [&] { d.saveRoleHaving(6, true); }, [&] { return d.getRoleHaving(6); }, 1},
        {"player_roleid", [&] { d.savePlayerRoleId(3); }, [&] { return d.getPlayerRoleId(); }, 3},
        {"player_new_open_role", [&] { d.saveOpenNewRole(true); }, [&] { return d.getOpenNewRole(); }, 1},
        {"player_propid_14", [&] { d.savePlayerPropNum(14, 6); }, [&] { return d.getPlayerPropNum(14); }, 6},
        {"MusicBackGround", [&] { d.saveMusicBackGround(true); }, [&] { return d.getMusicBackGround(); }, 1},
        {"MusicEffect", [&] { d.saveMusicEffect(true); }, [&] { return d.getMusicEffect(); }, 1},
        {"teach_petelementid_5", [&] { d.savePetTeach(5, true); }, [&] { return d.getPetTeach(5); }, 1},
        {"having_petelementid_5", [&] { d.savePetHaving(5, true); }, [&] { return d.getPetHaving(5); }, 1},
        {"born_petelementid_5", [&] { d.savePetBorn(5, true); }, [&] { return d.getPetBorn(5); }, 1},
        {"num_petheartid_5", [&] { d.savePetHeart(5, 11); }, [&] { return d.getPetHeart(5); }, 11},
        {"num_petelementid_5", [&] { d.savePetElement(5, 12); }, [&] { return d.getPetElement(5); }, 12},
        {"selected_pet", [&] { d.saveSelectPet(3); }, [&] { return d.getSelectPet(); }, 3},
        {"day_pet", [&] { d.savePetDay(1140503); }, [&] { return d.getPetDay(); }, 1140503},
        {"CartoonFirst", [&] { d.saveCarttonIsFrist(true); }, [&] { return d.getCarttonIsFrist(); }, 1},
        {"cartoon_play_999", [&] { d.saveCarttonIsPlay(999, true); }, [&] { return d.getCarttonIsPlay(999); }, 1},
        {"GuideFirst", [&] { d.saveGuideIsFrist(true); }, [&] { return d.getGuideIsFrist(); }, 1},
        {"slipbiggate", [&] { d.saveGuideSlipBigGate(true); }, [&] { return d.getGuideSlipBigGate(); }, 1},
        {"sliprole", [&] { d.saveGuideSlipRole(true); }, [&] { return d.getGuideSlipRole(); }, 1},
        {"slipchallenge", [&] { d.saveGuideSlipChallenge(true); }, [&] { return d.getGuideSlipChallenge(); }, 1},
        {"guide_last_index", [&] { d.saveGuideLastIndex(2); }, [&] { return d.getGuideLastIndex(); }, 2},
        {"guide_award_7", [&] { d.saveIsGetAwardByGuideId(7, true); }, [&] { return d.getIsGetAwardByGuideId(7); }, 1},
        {"tip_49", [&] { d.saveTip(49, true); }, [&] { return d.getTip(49); }, 1},
        {"day_register", [&] { d.saveRegisterDay(114150); }, [&] { return d.getRegisterDay(); }, 114150},
        {"count_register", [&] { d.saveRegisterCount(4); }, [&] { return d.getRegisterCount(); }, 4},
        {"pay_9", [&] { d.savePay(9, true); }, [&] { return d.getPay(9); }, 1},
    };
    for (const Case& c : cases) {
        // The store keeps recording across cases. Without this clearing, the second case would see
        // the key of the first one in front of its own.
        store.events.clear();
        c.save();
        EXPECT_EQ(store.writes(), std::vector<std::string>{c.key});
        EXPECT_EQ(c.get(), c.value) << c.key;
    }
    // Every saved key but the two strings has its named pair above.
    EXPECT_EQ(std::size(cases), static_cast<size_t>(SavedKeyId::Count) - 2);

    store.events.clear();
    // The two string keys cannot use the int get of the table. Both are saved before the check, so
    // the expected list also fixes their order.
    d.saveChallengeRecordName("Li");
    d.saveDeviceId("00ff");
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"challenge_record_name", "device_id"}));
    // Joining the two results checks both reads at once, and the differing texts make a mix-up
    // visible: swapped values would give 00ffLi.
    EXPECT_EQ(d.getChallengeRecordName() + d.getDeviceId(), "Li00ff");
}

// Works on the rows alone, without the store or DateManger: first each row's pattern against its
// kind of ids, then its spans against its range, then each key it can form against those of the
// rows before it.
TEST_F(SavedKeyTest, RowsAgreeWithThemselvesAndNeverShareAKey) {
    // Declared outside the loop because the keys of all rows must meet in one set. Inside it, only
    // clashes within a single row would be found.
    std::set<std::string> keys;
    for (const SavedKey& row : savedkeys::kRows) {
        SCOPED_TRACE(row.pattern);
        const bool indexed = row.ids != SavedKey::Ids::None;
        // An indexed row without a placeholder would give one key for all its ids, and a plain row
        // with one would have nothing to fill in. Both mismatches fail here.
        EXPECT_EQ(std::string(row.pattern).find("%d") != std::string::npos, indexed);
        if (row.ids == SavedKey::Ids::Range) {
            // The ids that are written and those that are read may be different spans, but neither
            // may be empty or leave the row's range. The range check below relies on this: it
            // walks the whole range and so covers both spans.
            for (SavedKey::Span span : {row.written, row.read}) {
                EXPECT_LE(row.range.low, span.low);
                EXPECT_LE(span.low, span.high);
                EXPECT_LE(span.high, row.range.high);
            }
        }
        // Every id a key takes names a key of its own, and no other row's.
        auto own = [&](int index) { EXPECT_TRUE(keys.insert(row.keyFor(index)).second) << row.keyFor(index); };
        if (row.ids == SavedKey::Ids::Range) {
            // Both ends belong to the range, hence the <= here. Walking only the written span
            // would miss a clash on an id that is merely read.
            for (int index = row.range.low; index <= row.range.high; ++index) own(index);
        } else {
            // Rows of the other kinds have no range to walk, so they supply their ids themselves.
            // If two rows could both form tip_49, the second insert would return false and the
            // failure would print that key.
            row.forEachWritten(own);
        }
    }
}

} // namespace
} // namespace qh
