// The pictures, sheets, skeletons and particle systems the game names, each listed where the code
// names it: `asset::picture<"gam/g_zhadan.png">()` is the name itself (usable in constant tables),
// and its use makes the compiler emit a registration that runs as the program starts. So the list
// holds every name the built code can ask for, with no list kept by hand; the tools read it through
// `quarryhook-run --list-assets`. A "%d" pattern is listed with the numbers the code gives it, or
// with none when they come from data. Depends on nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qh {

class AssetNames {
public:
    enum class Kind { kPicture, kSheet, kSkeleton, kParticle };

    struct Entry {
        Kind kind;
        const char* name;
        /// The numbers a "%d" pattern takes, first to last; first > last when the code does not say.
        int first;
        int last;
    };

    /// Every name listed so far, sorted by kind, then name, then numbers. A name is listed once
    /// however many files use it: its registration is one object in the program.
    static std::vector<Entry> all();
    static const char* kindName(Kind kind);

    /// Runs at start-up, once per name the code uses; the value only anchors the registration.
    static bool add(Kind kind, const char* name, int first, int last);
};

namespace asset {

template <std::size_t N> struct Literal {
    char text[N];
    consteval Literal(const char (&literal)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
    }
};

template <AssetNames::Kind K, Literal Name, int First, int Last> struct Listed {
    static inline const bool listed = AssetNames::add(K, Name.text, First, Last);
    static constexpr const char* name() {
        // Naming the registration is what has the compiler emit it.
        (void)&listed;
        return Name.text;
    }
};

template <Literal Name> constexpr const char* picture() {
    return Listed<AssetNames::Kind::kPicture, Name, 1, 0>::name();
}

/// A "%d" pattern over First..Last; pictures<"a%d.png">() when the numbers come from data.
template <Literal Name, int First = 1, int Last = 0> constexpr const char* pictures() {
    return Listed<AssetNames::Kind::kPicture, Name, First, Last>::name();
}

template <Literal Name> constexpr const char* sheet() { return Listed<AssetNames::Kind::kSheet, Name, 1, 0>::name(); }

template <Literal Name> constexpr const char* skeleton() {
    return Listed<AssetNames::Kind::kSkeleton, Name, 1, 0>::name();
}

template <Literal Name> constexpr const char* particle() {
    return Listed<AssetNames::Kind::kParticle, Name, 1, 0>::name();
}

/// The pattern with its first "%d" replaced by the number.
std::string numbered(const char* pattern, int number);

} // namespace asset

} // namespace qh
