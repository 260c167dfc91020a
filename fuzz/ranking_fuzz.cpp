// Feeds arbitrary bytes to the ranking readers as a reply's body: the list and
// the own record are read, and every name that comes out must be valid UTF-8 of
// at most 8 characters without control characters. Nothing may crash, leak or
// trip a sanitizer.
#include "Classes/challenge/QHJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkNames(const qh::QHJson::Reply& reply) {
    if (reply.records.size() > static_cast<size_t>(qh::QHJson::kMaxRows)) std::abort();
    if (reply.ownIndex < -1 || reply.ownIndex >= static_cast<int>(reply.records.size())) std::abort();
    for (const qh::ChallengeRecord_& record : reply.records) {
        // A clean name cleans to itself.
        if (qh::QHJson::cleanName(record.playerName) != record.playerName) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkNames(qh::QHJson::readList(text, "0123456789abcdef"));
    qh::QHJson::Reply self = qh::QHJson::readSelf(text);
    if (self.records.size() > 1) std::abort();
    checkNames(self);
    // The bytes as a name, too: what cleaning keeps must survive a second cleaning unchanged.
    std::string once = qh::QHJson::cleanName(text);
    if (qh::QHJson::cleanName(once) != once) std::abort();
    return 0;
}
