// The whole store as a first run leaves it, written out from the key table
// rather than from DateManger, so a key misspelled or missed there shows.
#pragma once

#include "engine/base/Value.h"

#include <cstdio>
#include <string>

namespace qh {

// Puts one index into a key pattern, so indexedKey("gate_on_%d", 7) gives "gate_on_7". The pattern
// must hold exactly one int conversion; snprintf cuts a result longer than 63 characters to fit
// the buffer.
inline std::string indexedKey(const char* format, int index) {
    char key[64];
    std::snprintf(key, sizeof key, format, index);
    return key;
}

// Builds 326 entries whatever the arguments, so the kill test can call it with 0 and "" just for
// the size and take its last kill points, 324 and 325, from it. Tests compare whole maps, so an
// extra key fails as a missing one does.
inline ValueMap expectedFirstRunProfile(int dayStamp, const std::string& deviceId) {
    ValueMap m;
    m["Quarryhook2"] = true;
    m["device_id"] = deviceId;
    m["lastmapid"] = 0;
    for (int gate = 1; gate <= 90; ++gate) {
        m[indexedKey("gate_on_%d", gate)] = gate == 1;
        m[indexedKey("gate_lever_%d", gate)] = 0;
    }
    for (int map = 0; map <= 5; ++map) {
        m[indexedKey("map_on_%d", map)] = map == 0;
        m[indexedKey("gate_role_%d", map)] = 0;
    }
    m["day_hidegate"] = dayStamp;
    // Five runs of three, 18 apart: 10 to 12, then 28 to 30, up to 82 to 84.
    for (int gate : {10, 11, 12, 28, 29, 30, 46, 47, 48, 64, 65, 66, 82, 83, 84}) {
        m[indexedKey("hide_gateid_%d", gate)] = true;
    }
    for (int role = 0; role <= 6; ++role) {
        // Roles 0, 1 and 4 start with both flags set, the other four with neither.
        const bool owned = role == 0 || role == 1 || role == 4;
        m[indexedKey("role_on_%d", role)] = owned;
        m[indexedKey("role_having_%d", role)] = owned;
    }
    for (int prop = 1; prop <= 14; ++prop) m[indexedKey("player_propid_%d", prop)] = 0;
    m["player_new_open_role"] = false;
    m["player_roleid"] = 1;
    m["MusicBackGround"] = true;
    m["MusicEffect"] = true;
    // Pet indices below start at 0, so -1 matches none of them.
    m["selected_pet"] = -1;
    m["day_pet"] = dayStamp;
    for (int pet = 0; pet <= 5; ++pet) {
        m[indexedKey("teach_petelementid_%d", pet)] = true;
        m[indexedKey("having_petelementid_%d", pet)] = false;
        m[indexedKey("num_petelementid_%d", pet)] = 0;
        m[indexedKey("num_petheartid_%d", pet)] = 0;
        m[indexedKey("born_petelementid_%d", pet)] = false;
    }
    m["CartoonFirst"] = false;
    // The sign is part of the key: -999 gives "cartoon_play_-999".
    for (int cartoon : {-999, 1, 2, 3, 4, 5, 999}) m[indexedKey("cartoon_play_%d", cartoon)] = false;
    m["GuideFirst"] = true;
    m["slipbiggate"] = true;
    m["sliprole"] = true;
    m["slipchallenge"] = true;
    m["guide_last_index"] = 5;
    for (int guide = 1; guide <= 7; ++guide) m[indexedKey("guide_award_%d", guide)] = false;
    for (int tip = 31; tip <= 49; ++tip) m[indexedKey("tip_%d", tip)] = true;
    for (int pay = 1; pay <= 6; ++pay) m[indexedKey("pay_%d", pay)] = false;
    m["challengeopen"] = false;
    m["challengeupdate"] = false;
    m["challengename"] = true;
    m["challenge_record_lever"] = -1;
    m["count_register"] = 0;
    // Stays 0, unlike day_hidegate and day_pet, which take the day stamp.
    m["day_register"] = 0;
    return m;
}

} // namespace qh
