#pragma once
// Text-file helpers: Latin-1 on disk, UTF-8 in memory; any line end on reading; atomic replacement on writing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::textfile {

std::string latin1ToUtf8(std::string_view latin1);
// Characters outside Latin-1 become "?".
std::string utf8ToLatin1(std::string_view utf8);

// Splits on CR LF, LF or CR; a final line end does not add an empty line.
std::vector<std::string> splitLines(std::string_view text);

// Splits text that arrives in pieces into lines, as splitLines does, and hands each line (without its end) to the
// sink as soon as it is complete; nothing but the unfinished last line is held. The sink returns false to stop
// the scan. At most maxBytes of text are taken: a piece that would go past them ends the scan as too large.
class LineScan {
  public:
    enum class State { Reading, Stopped, TooLarge };
    using Sink = std::function<bool(std::string_view line)>;
    LineScan(std::size_t maxBytes, Sink sink);
    // The next piece; the state after it (a scan that has ended takes no more).
    State feed(std::string_view piece);
    // The end of the text: an unfinished last line goes to the sink.
    State finish();
    State state() const { return state_; }

  private:
    bool deliver(std::string_view line);
    std::size_t left_;
    Sink sink_;
    std::string carry_;
    bool afterCR_ = false;
    State state_ = State::Reading;
};

struct ScanResult {
    bool ok = false;       // read to its end or until the sink stopped
    bool tooLarge = false; // more than the limit would have been read before the sink stopped
    int error = 0;         // errno of the failure
};
// Reads a file in pieces through a LineScan: memory holds one piece and one line, whatever the file's size.
ScanResult scanLines(const std::string& path, std::size_t maxBytes, LineScan::Sink sink);

struct ReadResult {
    bool ok = false;
    bool tooLarge = false; // the file holds more than the limit: nothing of it was kept
    int error = 0;         // errno of the failure
    std::string bytes;
};
// Reads the whole file. With a limit, a file larger than it is refused before it is read (its size is checked
// first, and reading stops as soon as more than the limit arrived, for files whose size is not known ahead):
// ok stays false and tooLarge is set.
ReadResult readAll(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// The program's error number of a failed file operation, from its errno: 53 file not found, 76 path not
// found, 75 access, 61 disk full, 7 out of memory, 57 any other input/output failure.
int errorNumber(int err);
// The description of an errno, as the error messages quote it.
std::string errorDescription(int err);

// Replaces a file's contents: writes to a temporary file in the target's folder, flushes it to disk and renames
// it over the target, then flushes the folder, so the target is never left half-written and a crash right after
// the save does not lose it. A symbolic link is followed (its target gets the new contents, the link stays); a
// loop of links is refused (ELOOP). An existing file keeps its mode and, where the process may set them, its
// owner and group. A file with more than one hard link is written in place once the new contents are safe in
// the temporary file (see the .cpp), so its links stay one file. Returns 0 or the errno of the failure (the
// temporary file is removed and the target is left as it was).
int writeAtomic(const std::string& path, std::string_view bytes);
// As writeAtomic with the file's present contents (none when it does not exist) followed by the bytes; the old
// contents are copied in pieces, never held whole.
int appendAtomic(const std::string& path, std::string_view bytes);

// Removes the file when it is a regular file holding nothing (as a save chooser left it before a save that failed).
// True when it was removed.
bool removeIfEmpty(const std::string& path);

// Appends the bytes to the file (created when missing) as one whole: a write that fails part way is taken back,
// so the file ends where it ended before. Returns 0 or the errno of the failure.
int appendWhole(const std::string& path, std::string_view bytes);

// A file appended to again and again (the live-data file while it records), kept open between appends. Each
// append goes out as appendWhole's does: whole, handed to the system at once, and a write that fails part way is
// taken back. Before each append the path is looked up: when it no longer names the file kept open (the file was
// replaced, as a save replaces it, renamed or removed) the path is opened afresh, so nothing goes to a file that
// has lost its name. A failed append closes the file.
class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Returns 0 or the errno of the failure.
    int append(const std::string& path, std::string_view bytes);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
    std::uint64_t device_ = 0, inode_ = 0; // of the file kept open
};

} // namespace corvane::textfile
