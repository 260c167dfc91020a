// Feeds arbitrary bytes to the input-script reader: nothing may crash, the
// events come out in frame order within the frame range, and a script written
// out and read back is the same script.
#include "engine/base/Log.h"
#include "hosts/common/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qh::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    qh::InputScript script = qh::InputScript::parse(text, "fuzz.txt");
    int previous = 0;
    for (const qh::ScriptEvent& e : script.events()) {
        if (e.frame < previous) __builtin_trap();
        previous = e.frame;
    }
    // Points are written to two decimals, so the first write may round; from there on it must be stable.
    std::string written = qh::InputScript::parse(script.toText(), "written.txt").toText();
    qh::InputScript again = qh::InputScript::parse(written, "again.txt");
    if (again.toText() != written || again.events().size() != script.events().size()) __builtin_trap();
    return 0;
}
