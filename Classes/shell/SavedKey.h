// The table of every key the player's profile saves: one row per key with its
// pattern, the ids it takes, its kind, the value a get answers when it is
// absent, the cap a save holds it to, and what the first run writes. The rows
// drive DateManger's saves and gets, the first-run profile and Player's load;
// a new key is one row here. Depends on nothing but the standard library.
#pragma once

#include <iterator>
#include <string>

namespace qh {

enum class SavedKeyId {
    FirstRun,
    DeviceId,
    LastMapId,
    MapOn,
    MapLastRole,
    GateOn,
    GateLever,
    HideGateDraw,
    HideGateDay,
    ChallengeOpen,
    ChallengeName,
    ChallengeUpdate,
    RecordRole,
    RecordLever,
    RecordScore,
    RecordName,
    ChallengeMaxLever,
    RoleOn,
    RoleHaving,
    PlayerRole,
    OpenNewRole,
    PropNum,
    Music,
    Effect,
    PetTeach,
    PetHaving,
    PetBorn,
    PetHeart,
    PetElement,
    SelectPet,
    PetDay,
    CartoonFirst,
    CartoonPlay,
    GuideFirst,
    SlipBigGate,
    SlipRole,
    SlipChallenge,
    GuideLastIndex,
    GuideAward,
    Tip,
    RegisterDay,
    RegisterCount,
    Pay,
    Count
};

struct SavedKey {
    enum class Kind { Bool, Int, String };
    /// Which ids an indexed key takes: none, a range, the hidden GateIds, the CartoonIds.
    enum class Ids { None, Range, HideGates, Cartoons };
    /// What the first run writes: nothing, one value for every id, true for the ids of a mask, the day stamp.
    enum class FirstRun { None, Value, TrueFor, Today };
    /// An inclusive range of ids.
    struct Span {
        int low = 0;
        int high = 0;
    };

    SavedKeyId id;
    const char* pattern;
    Kind kind;
    Ids ids = Ids::None;
    /// The ids a save or a get takes (Range only); others are logged and ignored.
    Span range{};
    /// The ids the first run writes (Range only).
    Span written{};
    /// The ids Player loads (Range only).
    Span read{};
    /// What a get answers for an absent key; bools as 0 and 1.
    int absent = 0;
    /// The largest value a save stores for an id, or null for no cap.
    int (*cap)(int index) = nullptr;
    FirstRun firstRun = FirstRun::None;
    /// The value of FirstRun::Value, or the mask of ids of FirstRun::TrueFor (bit n for id n).
    int first = 0;

    /// The store key for an id ("gate_on_%d", 7 gives "gate_on_7"); the pattern itself for a key without ids.
    std::string keyFor(int index) const;
    /// True when the key takes the id; logs the operation and the id otherwise.
    bool takes(const char* operation, int index) const;
    /// The ids the first run writes, in order; one id 0 for a key without ids.
    template <typename F> void forEachWritten(F&& f) const;
    /// The first-run value of an id, given today's day stamp.
    int firstRunValue(int index, int today) const;

    /// The count the store keeps of a prop: 99 bombs, potions and hourglasses, 99999 rice and meat.
    static int propCap(int propId);

    /// CartoonIds and hidden GateIds (by slot 0..14), in the order the first run writes them.
    static constexpr int kCartoonIds[] = {-999, 999, 1, 2, 3, 4, 5};
    static constexpr int kHideGateCount = 15;
    static int hideGateId(int slot);
};

namespace savedkeys {
using K = SavedKey::Kind;
using I = SavedKey::Ids;
using F = SavedKey::FirstRun;
using Id = SavedKeyId;
constexpr int kMaxGateId = 90;

// clang-format off
inline constexpr SavedKey kRows[] = {
    // id                 pattern                    kind     ids           range       written     read        absent cap                 first run      value / mask
    {Id::FirstRun,        "Quarryhook2",             K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::DeviceId,        "device_id",               K::String, I::None},
    {Id::LastMapId,       "lastmapid",               K::Int,    I::None,      {},         {},         {},         5,     nullptr,            F::Value,      0},
    {Id::MapOn,           "map_on_%d",               K::Bool,   I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::TrueFor,    1 << 0},
    {Id::MapLastRole,     "gate_role_%d",            K::Int,    I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      0},
    {Id::GateOn,          "gate_on_%d",              K::Bool,   I::Range,     {1, kMaxGateId}, {1, kMaxGateId}, {1, 89}, 0, nullptr,         F::TrueFor,    1 << 1},
    {Id::GateLever,       "gate_lever_%d",           K::Int,    I::Range,     {1, kMaxGateId}, {1, kMaxGateId}, {1, 89}, 0, nullptr,         F::Value,      0},
    {Id::HideGateDraw,    "hide_gateid_%d",          K::Bool,   I::HideGates, {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::HideGateDay,     "day_hidegate",            K::Int,    I::None,      {},         {},         {},         0,     nullptr,            F::Today},
    {Id::ChallengeOpen,   "challengeopen",           K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::ChallengeName,   "challengename",           K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::ChallengeUpdate, "challengeupdate",         K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::RecordRole,      "challenge_record_role",   K::Int},
    {Id::RecordLever,     "challenge_record_lever",  K::Int,    I::None,      {},         {},         {},         0,     nullptr,            F::Value,      -1},
    {Id::RecordScore,     "challenge_record_score",  K::Int},
    {Id::RecordName,      "challenge_record_name",   K::String},
    {Id::ChallengeMaxLever, "challenge_maxlever",    K::Int},
    {Id::RoleOn,          "role_on_%d",              K::Bool,   I::Range,     {0, 6},     {0, 6},     {0, 5},     0,     nullptr,            F::TrueFor,    0b10011},
    {Id::RoleHaving,      "role_having_%d",          K::Bool,   I::Range,     {0, 6},     {0, 6},     {0, 5},     0,     nullptr,            F::TrueFor,    0b10011},
    {Id::PlayerRole,      "player_roleid",           K::Int,    I::None,      {},         {},         {},         1,     nullptr,            F::Value,      1},
    {Id::OpenNewRole,     "player_new_open_role",    K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::PropNum,         "player_propid_%d",        K::Int,    I::Range,     {0, 14},    {1, 14},    {0, 13},    0,     &SavedKey::propCap, F::Value,      0},
    {Id::Music,           "MusicBackGround",         K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::Effect,          "MusicEffect",             K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::PetTeach,        "teach_petelementid_%d",   K::Bool,   I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      1},
    {Id::PetHaving,       "having_petelementid_%d",  K::Bool,   I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      0},
    {Id::PetBorn,         "born_petelementid_%d",    K::Bool,   I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      0},
    {Id::PetHeart,        "num_petheartid_%d",       K::Int,    I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      0},
    {Id::PetElement,      "num_petelementid_%d",     K::Int,    I::Range,     {0, 5},     {0, 5},     {0, 5},     0,     nullptr,            F::Value,      0},
    {Id::SelectPet,       "selected_pet",            K::Int,    I::None,      {},         {},         {},         -1,    nullptr,            F::Value,      -1},
    {Id::PetDay,          "day_pet",                 K::Int,    I::None,      {},         {},         {},         0,     nullptr,            F::Today},
    {Id::CartoonFirst,    "CartoonFirst",            K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::CartoonPlay,     "cartoon_play_%d",         K::Bool,   I::Cartoons,  {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::GuideFirst,      "GuideFirst",              K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::SlipBigGate,     "slipbiggate",             K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::SlipRole,        "sliprole",                K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::SlipChallenge,   "slipchallenge",           K::Bool,   I::None,      {},         {},         {},         0,     nullptr,            F::Value,      1},
    {Id::GuideLastIndex,  "guide_last_index",        K::Int,    I::None,      {},         {},         {},         5,     nullptr,            F::Value,      5},
    {Id::GuideAward,      "guide_award_%d",          K::Bool,   I::Range,     {1, 7},     {1, 7},     {1, 7},     0,     nullptr,            F::Value,      0},
    {Id::Tip,             "tip_%d",                  K::Bool,   I::Range,     {31, 49},   {31, 49},   {31, 49},   0,     nullptr,            F::Value,      1},
    {Id::RegisterDay,     "day_register",            K::Int,    I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::RegisterCount,   "count_register",          K::Int,    I::None,      {},         {},         {},         0,     nullptr,            F::Value,      0},
    {Id::Pay,             "pay_%d",                  K::Bool,   I::Range,     {1, 9},     {1, 6},     {1, 9},     0,     nullptr,            F::Value,      0},
};
// clang-format on

constexpr bool inIdOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (static_cast<int>(kRows[i].id) != i) return false;
    return static_cast<int>(std::size(kRows)) == static_cast<int>(SavedKeyId::Count);
}
static_assert(inIdOrder(), "one row per SavedKeyId, in its order");
} // namespace savedkeys

/// The row of a saved key.
constexpr const SavedKey& savedKey(SavedKeyId id) { return savedkeys::kRows[static_cast<int>(id)]; }

template <typename F> void SavedKey::forEachWritten(F&& f) const {
    switch (ids) {
    case Ids::None: f(0); break;
    case Ids::Range:
        for (int index = written.low; index <= written.high; ++index) f(index);
        break;
    case Ids::HideGates:
        for (int slot = 0; slot < kHideGateCount; ++slot) f(hideGateId(slot));
        break;
    case Ids::Cartoons:
        for (int cartoon : kCartoonIds) f(cartoon);
        break;
    }
}

} // namespace qh
