/*
 * Keeps one program-wide list of asset names, which add fills and all returns as a sorted copy,
 * both under the same mutex. It also puts numbers into name patterns.
 */
#include "Classes/shell/AssetNames.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <tuple>

namespace qh {

namespace {

struct Names {
    std::mutex mutex;
    std::vector<AssetNames::Entry> entries;
};

// Built on first use: registrations run during static initialisation, in no fixed order.
Names& names() {
    static Names instance;
    return instance;
}

// The string_view makes names compare by their characters; bare pointers would compare by address.
auto key(const AssetNames::Entry& entry) {
    return std::make_tuple(entry.kind, std::string_view(entry.name), entry.first, entry.last);
}

} // namespace

bool AssetNames::add(Kind kind, const char* name, int first, int last) {
    Names& all = names();
    std::lock_guard<std::mutex> lock(all.mutex);
    // Only the pointer is stored, so the name's text must outlive the list.
    all.entries.push_back({kind, name, first, last});
    return true;
}

std::vector<AssetNames::Entry> AssetNames::all() {
    Names& all = names();
    std::vector<Entry> entries;
    {
        // The lock covers just the copy; sorting then works on local data.
        std::lock_guard<std::mutex> lock(all.mutex);
        entries = all.entries;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return key(a) < key(b); });
    return entries;
}

const char* AssetNames::kindName(Kind kind) {
    switch (kind) {
    case Kind::kPicture: return "pictures";
    case Kind::kSheet: return "sheets";
    case Kind::kSkeleton: return "skeletons";
    case Kind::kParticle: return "particles";
    }
    return "";
}

std::string asset::numbered(const char* pattern, int number) {
    std::string name(pattern);
    const std::size_t at = name.find("%d");
    // "a%d.png" with 12 gives "a12.png"; a pattern without "%d" comes back unchanged.
    if (at != std::string::npos) name.replace(at, 2, std::to_string(number));
    return name;
}

} // namespace qh
