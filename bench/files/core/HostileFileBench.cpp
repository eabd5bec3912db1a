// The settings import and the data import of a hostile 64 MiB file: blank lines, or one endless number. Each
// reader must refuse it with its message in bounded time and memory. The time is the benchmark's; the memory
// is the peak resident size of a child process that runs the reader once (counter peak_rss_MiB, the child's
// whole peak, the program's own code and libraries included).
#include "FilePreProcessorImport.h"
#include "SettingsImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace corvane;

constexpr std::size_t kFileBytes = 64u << 20;

// The two hostile files, written in pieces into a folder of their own that goes with the program.
class HostileFiles {
  public:
    HostileFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-hostile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        write(blankLines(), std::string(1u << 20, '\n'), "");
        write(endlessNumber(), std::string(1u << 20, '9'), "1");
    }
    ~HostileFiles() { std::filesystem::remove_all(dir_); }
    std::string blankLines() const { return dir_ + "/blank-lines.dat"; }
    std::string endlessNumber() const { return dir_ + "/endless-number.dat"; }

  private:
    static void write(const std::string& path, const std::string& piece, const std::string& head) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        std::fwrite(head.data(), 1, head.size(), f);
        for (std::size_t n = head.size(); n < kFileBytes; n += piece.size())
            std::fwrite(piece.data(), 1, std::min(piece.size(), kFileBytes - n), f);
        std::fclose(f);
    }
    std::string dir_;
};

const HostileFiles& files() {
    static const HostileFiles f;
    return f;
}

// The peak resident size, in MiB, of a child process that runs the reader once; negative when the child did
// not end normally.
double childPeakMiB(const std::function<void()>& reader) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        reader();
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// One reader over one file: its refusal message, or empty when it did not refuse the file.
using Reader = std::string (*)(const std::string& path);

std::string settingsImport(const std::string& path) {
    const FileImportProcess::ImportResult r = FileImportProcess::ImportSingleLoopSettingsFile(path, 7, ImportRecords{});
    return r.outcome == FileImportProcess::ImportOutcome::Unreadable ? FileImportProcess::importMessage(r, 7)
                                                                     : std::string();
}

std::string dataImport(const std::string& path) {
    const FilePreProcessor::DataFileImport r = FilePreProcessor::importDataFile(path, 0, "");
    return r.read.tooLarge ? FilePreProcessor::tooLargeText() : std::string();
}

void run(benchmark::State& state, Reader reader, const std::string& path) {
    std::string message;
    for (auto _ : state) {
        message = reader(path);
        benchmark::DoNotOptimize(message.data());
    }
    if (message.empty()) {
        state.SkipWithError("the hostile file was not refused");
        return;
    }
    state.counters["peak_rss_MiB"] = childPeakMiB([&] { (void)reader(path); });
    state.SetLabel(message.substr(0, message.find('\n')));
}

void BM_SettingsImportBlankLines(benchmark::State& state) { run(state, settingsImport, files().blankLines()); }
void BM_SettingsImportEndlessNumber(benchmark::State& state) { run(state, settingsImport, files().endlessNumber()); }
void BM_DataImportBlankLines(benchmark::State& state) { run(state, dataImport, files().blankLines()); }
void BM_DataImportEndlessNumber(benchmark::State& state) { run(state, dataImport, files().endlessNumber()); }

BENCHMARK(BM_SettingsImportBlankLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsImportEndlessNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataImportBlankLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataImportEndlessNumber)->Unit(benchmark::kMillisecond);

} // namespace
