// Text files: atomic writes with the program's line ends, and tolerant, bounded reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileResult {
    bool ok = true;
    int error = 0;          // errno of the failure, 0 when none
    std::string message;    // what failed, for the developer log and the error handler
    explicit operator bool() const { return ok; }
};

// Writes `contents` to `path` through a temporary file in the same folder that is flushed and renamed over
// the old file, so that a failed write leaves the old file as it was. The file keeps its mode, a symbolic
// link stays a link (its target is replaced, in the target's folder), and the folder is flushed after the
// rename.
FileResult writeFileAtomic(const std::string& path, std::string_view contents);

// Joins lines, each ended with a carriage return, as the program's text files are written.
std::string joinLinesCR(const std::vector<std::string>& lines);

// Reads the whole file (at most `maxBytes`). A larger file fails with EFBIG, its first `maxBytes` bytes
// left in `contents`, so that a caller can still tell what kind of file it is.
FileResult readWholeFile(const std::string& path, std::string& contents,
                         std::size_t maxBytes = 64u << 20);

// Splits text into lines ended by CR, LF or CRLF; a last line without an end counts. A line longer than
// `maxLineLength` is cut there and the rest of it dropped.
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLineLength = 4096);

// Reads a file as lines (see splitLines).
FileResult readTextLines(const std::string& path, std::vector<std::string>& lines,
                         std::size_t maxLineLength = 4096);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Creates the folder and any missing parents.
FileResult makeFolders(const std::string& path);
FileResult removeFile(const std::string& path);

// Tests make the next atomic write fail after this many bytes (negative: no failure).
void injectWriteFailureAfter(long long bytes);

} // namespace platform
