#pragma once
// A small stand-in for a simulation window: the two loops' controller settings and types as a window would
// hand them to the file services, and an appender that keeps what was written in memory.
#include "FileTexts.h"
#include "ProgramState.h"
#include "SimulationFiles.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace corvane::test {

class TestHost : public SimulationFileHost {
  public:
    ControllerArray loop1{"TestHostLoop1"};
    ControllerArray loop2{"TestHostLoop2"};
    int saves = 0;

    void saveControllerState(int loop, ControllerArray& settings) override {
        ++saves;
        settings = loop == 1 ? loop1 : loop2;
    }
    // The type the loop's controller runs, as the window's controller reports it: cell (6, 1) of its settings.
    int controllerType(int loop) override { return static_cast<int>((loop == 1 ? loop1 : loop2)(6, 1)); }
};

class MemoryAppender : public TextAppender {
  public:
    std::map<std::string, std::string> files;
    int calls = 0;
    // When set, every append fails with this description.
    std::string failWith;

    std::optional<std::string> append(const std::string& path, std::string_view bytes) override {
        ++calls;
        if (!failWith.empty())
            return failWith;
        files[path] += bytes;
        return std::nullopt;
    }
    bool beginsFile(const std::string& path) override {
        const auto f = files.find(path);
        return f == files.end() || f->second.empty();
    }
};

// Lines joined with CR LF, each line ended by one.
inline std::string crlfLines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}
inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// n blanks.
inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

} // namespace corvane::test
