// Feeds arbitrary bytes to the store as its file: opening, moving a damaged
// file aside and reading every entry must neither crash nor leak.
#include "engine/base/Log.h"
#include "engine/store/SqliteStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& workDirectory() {
    // Runs once, on the first input, and so also holds the log setup. mkdtemp replaces the X's in
    // place, which is why pattern is returned afterwards.
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        qh::Log::setEcho(false);
        return pattern;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = workDirectory();
    const std::string path = dir + "/profile.sqlite";
    {
        // The inner scope closes the stream, so the bytes are written out before the store opens
        // the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        // Scoped so that the store is closed before its files are removed.
        qh::SqliteStore store(path);
        qh::ValueMap all = store.dump();
        for (const auto& [key, value] : all) {
            store.getString(key, "");
            store.getInt(key, 0);
        }
        store.getDouble("gold", 0);
        store.has("gate");
        // Writing comes last, after the reads have seen the file as it was opened.
        store.setInt("gold", 1);
    }
    std::error_code ec;
    // Clears the whole folder, including a damaged file moved aside, so inputs do not affect each
    // other.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
    return 0;
}
