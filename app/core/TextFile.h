#pragma once
// Text-file helpers: Latin-1 on disk, UTF-8 in memory; any line end on reading; atomic replacement on writing.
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
    int error = 0; // errno of the failure
    std::string bytes;
};
ReadResult readAll(const std::string& path);

// The program's error number of a failed file operation, from its errno: 53 file not found, 76 path not
// found, 75 access, 61 disk full, 7 out of memory, 57 any other input/output failure.
int errorNumber(int err);
// The description of an errno, as the error messages quote it.
std::string errorDescription(int err);

// Writes to a temporary file in the same folder, flushes it to disk and renames it over the target, so the
// target is never left half-written. Returns 0 or the errno of the failure (the temporary file is removed).
int writeAtomic(const std::string& path, std::string_view bytes);

} // namespace corvane::textfile
