#include "engine/tilemap/Base64.h"

#include <openssl/evp.h>

namespace qh {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
} // namespace

bool Base64::decode(std::string_view text, std::string& out) {
    out.clear();
    std::string symbols;
    symbols.reserve(text.size() + 2);
    for (char c : text)
        if (!isSpace(c)) symbols.push_back(c);

    // Padding may only close the last group, and may be left out; the library wants it there.
    const size_t last = symbols.find_last_not_of('=');
    const size_t length = last == std::string::npos ? 0 : last + 1;
    const size_t padding = symbols.size() - length;
    if (length % 4 == 1 || padding > 2 || (padding > 0 && symbols.size() % 4 != 0)) return false;
    if (symbols.find('=') < length) return false;
    if (length == 0) return padding == 0;

    const size_t missing = (4 - length % 4) % 4;
    symbols.resize(length);
    symbols.append(missing, '=');
    out.resize(symbols.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(symbols.data()),
                                        static_cast<int>(symbols.size()));
    if (decoded < 0) {
        out.clear();
        return false;
    }
    // The library counts the padded group as three whole bytes.
    out.resize(static_cast<size_t>(decoded) - missing);
    return true;
}

} // namespace qh
