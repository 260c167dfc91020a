// A shared library opened at its first use rather than at process start. A program links only
// what every run needs; a library some runs never touch (the sound mixer in a headless run, the
// HTTP library in a game that sends nothing) costs those runs nothing, where linking it would load
// it and the dozens of libraries it needs, and bind their symbols, before main. Once open it stays
// open for the rest of the process: its threads and exit handlers may still run after its user.
#pragma once

#include <string>
#include <utility>

namespace qh {

class SharedLibrary {
public:
    /// The library by its file name as the loader finds it ("libfoo.so.1"); nothing is opened yet.
    explicit SharedLibrary(std::string file) : file_(std::move(file)) {}

    /// Opens the library at the first call; false, with one error line naming `user`, when it cannot.
    bool open(const char* user);
    /// Sets `slot` to the library's function of that name; false, with one error line, when it has none.
    template <typename F> bool find(F*& slot, const char* name) const {
        slot = reinterpret_cast<F*>(address(name));
        return slot != nullptr;
    }

private:
    void* address(const char* name) const;

    std::string file_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string user_;
};

} // namespace qh
