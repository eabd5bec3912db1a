#pragma once
// Text-file helpers: Latin-1 on disk, UTF-8 in memory; any line end on reading; atomic replacement on writing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::textfile {

std::string latin1ToUtf8(std::string_view latin1);
// Characters outside Latin-1 become "?".
std::string utf8ToLatin1(std::string_view utf8);

// Splits on CR LF, LF or CR; a final line end does not add an empty line.
std::vector<std::string> splitLines(std::string_view text);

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
// it over the target, so the target is never left half-written. A symbolic link is followed (its target gets the
// new contents, the link stays), and an existing file keeps its mode and, where the process may set them, its
// owner and group. Returns 0 or the errno of the failure (the temporary file is removed).
int writeAtomic(const std::string& path, std::string_view bytes);

} // namespace corvane::textfile
