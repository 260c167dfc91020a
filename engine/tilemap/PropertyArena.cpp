/*
 * Appends names and strings to one text and a fixed-size entry per property to one vector; entries
 * hold offsets, not pointers, so they stay valid when the text grows. One object's properties are
 * added between begin() and finish(), which sorts that tail and drops duplicates; find() relies on
 * the order it leaves. Objects must be finished one at a time, because finish() takes everything
 * from its start to the end of the vector as one object's.
 */
#include "engine/tilemap/PropertyArena.h"

#include <algorithm>

namespace qh {

void PropertyArena::reserve(size_t fileBytes) {
    // Roughly what a gate's file holds: a property takes some 60 bytes of it.
    text_.reserve(fileBytes / 8);
    // A 64,000-byte file reserves 8,000 characters and 1,000 entries; both still grow when that is
    // too little.
    entries_.reserve(fileBytes / 64);
}

uint32_t PropertyArena::store(std::string_view s) {
    auto at = uint32_t(text_.size());
    text_.append(s);
    return at;
}

void PropertyArena::addText(std::string_view name, std::string_view text) {
    Entry e{};
    e.name = store(name);
    e.nameSize = uint32_t(name.size());
    e.text = store(text);
    e.textSize = uint32_t(text.size());
    e.kind = Kind::Text;
    entries_.push_back(e);
}

void PropertyArena::addValue(std::string_view name, const Value& value) {
    Entry e{};
    e.name = store(name);
    e.nameSize = uint32_t(name.size());
    // Any type but Int and Double lands in the last branch, so strings belong in addText().
    if (value.type() == Value::Type::Int) {
        e.kind = Kind::Int;
        e.number.i = value.asInt();
    } else if (value.type() == Value::Type::Double) {
        e.kind = Kind::Double;
        e.number.d = value.asDouble();
    } else {
        e.kind = Kind::Bool;
        e.number.b = value.asBool();
    }
    entries_.push_back(e);
}

uint32_t PropertyArena::finish(uint32_t begin) {
    // Sorted by name for the look-ups; of equal names the later, an instance's own over its
    // template's, is kept.
    auto first = entries_.begin() + begin;
    auto before = [&](const Entry& a, const Entry& b) { return nameOf(a) < nameOf(b); };
    // An object has a handful of properties: an insertion sort (stable too) needs no buffer.
    if (entries_.end() - first > 32) {
        std::stable_sort(first, entries_.end(), before);
    } else {
        for (auto it = first; it != entries_.end(); ++it)
            std::rotate(std::upper_bound(first, it, *it, before), it, it + 1);
    }
    // Added as hp=1, name=x, hp=2, the entries sort to hp=1, hp=2, name=x. Here hp=1 is skipped
    // because its right neighbour has the same name, which leaves hp=2, name=x. This works only
    // because the sort is stable.
    auto kept = first;
    for (auto it = first; it != entries_.end(); ++it) {
        if (it + 1 != entries_.end() && nameOf(*it) == nameOf(*(it + 1))) continue;
        *kept++ = *it;
    }
    entries_.erase(kept, entries_.end());
    return uint32_t(entries_.size());
}

Value PropertyArena::valueOf(const Entry& e) const {
    switch (e.kind) {
    case Kind::Text: return Value(std::string(text_, e.text, e.textSize));
    case Kind::Int: return Value(e.number.i);
    case Kind::Double: return Value(e.number.d);
    case Kind::Bool: return Value(e.number.b);
    }
    return {};
}

Value PropertyArena::find(uint32_t begin, uint32_t end, std::string_view name) const {
    auto first = entries_.begin() + begin, last = entries_.begin() + end;
    auto it = std::lower_bound(first, last, name, [&](const Entry& e, std::string_view n) { return nameOf(e) < n; });
    return it != last && nameOf(*it) == name ? valueOf(*it) : Value();
}

ValueMap PropertyArena::toMap(uint32_t begin, uint32_t end) const {
    ValueMap out;
    for (uint32_t i = begin; i < end; ++i)
        out.emplace_hint(out.end(), std::string(nameOf(entries_[i])), valueOf(entries_[i]));
    return out;
}

} // namespace qh
