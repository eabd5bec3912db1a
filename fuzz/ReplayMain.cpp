// Runs a fuzz harness without a fuzzer: every file of the folders (or the files) named on the command line is
// fed to LLVMFuzzerTestOneInput, whole and cut after each of its lines, so the ordinary build compiles the
// harnesses against the current interfaces and the suite replays their corpora. A harness that finds a fault
// aborts; an argument that names no readable input fails the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void feed(const std::string& bytes) {
    // A copy of exactly the input's size, so that a read past its end is a read past the allocation.
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
}

bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    feed(bytes);
    for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', end + 1))
        feed(bytes.substr(0, end + 1));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder-or-file...\n", argv[0]);
        return 2;
    }
    int inputs = 0;
    for (int a = 1; a < argc; ++a) {
        const std::filesystem::path arg(argv[a]);
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        int read = 0;
        for (const auto& f : files)
            if (replay(f))
                ++read;
        if (read == 0) {
            std::fprintf(stderr, "%s: no input to replay\n", argv[a]);
            return 1;
        }
        inputs += read;
    }
    std::printf("%d inputs replayed\n", inputs);
    return 0;
}
