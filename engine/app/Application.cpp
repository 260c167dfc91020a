/*
 * Turns short codes and locale names into a Language, with Other for the rest.
 */
#include "engine/app/Application.h"

namespace qh {

Language Application::languageFromCode(const std::string& code) {
    // Searching backwards from position 0 is a prefix test, so "zh-Hans" matches; case matters.
    if (code == "CH" || code == "ch" || code.rfind("zh", 0) == 0) return Language::Chinese;
    if (code == "EN" || code == "en" || code.rfind("en", 0) == 0) return Language::English;
    return Language::Other;
}

} // namespace qh
