/*
 * Reads and writes whole files and reports failures as FileResult values carrying an error number
 * and a message. A write goes to a temporary file beside its target, is flushed, given its
 * permissions and renamed over the target, so a failure before the rename leaves the old contents
 * in place. Reading loads the file into memory first and splits it into lines afterwards. The
 * injected failure limit is shared state that lasts for one write.
 */
#include "platform/core/TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Negative means no injected failure; otherwise the number of bytes a write may store before it
// fails.
long long gFailAfterBytes = -1;

FileResult failure(int error, const std::string& what)
{
    FileResult r;
    r.ok = false;
    r.error = error;
    r.message = what + ": " + std::strerror(error);
    return r;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // The root keeps its slash: "/a" gives "/", while "a/b" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to `path` replaces: the end of its chain of symbolic links, so that a link stays a link
// and its target gets the new text. Empty, with `error` set, for a chain that does not end.
std::string linkTarget(const std::string& path, int& error)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        // A path that does not exist also ends the chain, so writing through a dangling link
        // creates its target.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // readlink cuts a long target silently, so a completely filled buffer is taken as too
        // long.
        std::string target(PATH_MAX + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the folder holding the link, not the working directory:
        // /a/link pointing to b/c gives /a/b/c.
        current = !target.empty() && target[0] == '/' ? target : folderOf(current) + "/" + target;
    }
    error = ELOOP;
    return {};
}

// The rename is in the folder's own data: without this a power loss could still bring back the old file.
void flushFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename has already happened by now, so a failed flush is logged and not returned.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        devLog("the folder " + folder + " could not be flushed: " + std::strerror(errno));
    ::close(fd);
}

} // namespace

void injectWriteFailureAfter(long long bytes) { gFailAfterBytes = bytes; }

FileResult writeFileAtomic(const std::string& path, std::string_view contents)
{
    int linkError = 0;
    const std::string target = linkTarget(path, linkError);
    if (target.empty()) return failure(linkError, "cannot follow the link " + path);
    struct stat existing{};
    const bool replacing = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string temp = target + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return failure(errno, "cannot create a file in " + folderOf(target));

    long long failAfter = gFailAfterBytes;
    // Cleared at once so that later writes are unaffected.
    gFailAfterBytes = -1;
    std::size_t toWrite = contents.size();
    // For 10 bytes of contents a limit of 4 stores 4 and then fails, while a limit of 10 injects
    // nothing.
    bool injected = failAfter >= 0 && static_cast<unsigned long long>(failAfter) < toWrite;
    if (injected) toWrite = static_cast<std::size_t>(failAfter);

    std::size_t done = 0;
    // write may store less than asked, so each round continues from done.
    while (done < toWrite) {
        ssize_t n = ::write(fd, contents.data() + done, toWrite - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close and unlink can change errno.
            int e = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return failure(e, "cannot write " + path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (injected) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(EIO, "cannot write " + path);
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name
    // with incomplete contents.
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(e, "cannot flush " + path);
    }
    // mkstemp makes the file private: a file replaced keeps its own mode, a new one is the user's ordinary file.
    mode_t mode = existing.st_mode & 07777;
    if (!replacing) {
        // The mask can be read only by setting it, so it is put back at once. With mask 022 a new
        // file gets 0666 & ~022 = 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return failure(e, "cannot close " + path);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return failure(e, "cannot replace " + path);
    }
    flushFolder(folderOf(target));
    return {};
}

std::string joinLinesCR(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\r';
    }
    return text;
}

FileResult readWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes)
{
    contents.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return failure(errno, "cannot open " + path);
    char buffer[65536];
    while (true) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n == 0) break;
        if (contents.size() + n > maxBytes) {
            // The size never exceeds maxBytes here, so the subtraction cannot wrap; the caller
            // gets the first maxBytes bytes along with the error.
            contents.append(buffer, maxBytes - contents.size());
            std::fclose(f);
            return failure(EFBIG, "file too large: " + path);
        }
        contents.append(buffer, n);
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose.
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return failure(EIO, "cannot read " + path);
    return {};
}

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLineLength)
{
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            cut = false;
            // CR LF is one break, so "a\r\n\r\nb" gives "a", "" and "b".
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
            continue;
        }
        // Bytes past the limit are dropped but still scanned, so the rest of a long line does not
        // become a line of its own.
        if (line.size() < maxLineLength) line += c;
        else cut = true;
    }
    (void)cut;
    // A final break adds no empty line, which matches the CR that joinLinesCR puts after its last
    // line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

FileResult readTextLines(const std::string& path, std::vector<std::string>& lines,
                         std::size_t maxLineLength)
{
    std::string contents;
    FileResult r = readWholeFile(path, contents);
    // Emptied before the test, so a failed read leaves no old lines behind.
    lines.clear();
    if (!r) return r;
    lines = splitLines(contents, maxLineLength);
    return r;
}

bool fileExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileResult makeFolders(const std::string& path)
{
    if (path.empty() || folderExists(path)) return {};
    std::string parent = folderOf(path);
    // folderOf returns "/" and "." unchanged, and this test ends the recursion there.
    if (parent != path) {
        FileResult r = makeFolders(parent);
        if (!r) return r;
    }
    // EEXIST is passed over because another process may create the folder after the test above.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return failure(errno, "cannot create " + path);
    return {};
}

FileResult removeFile(const std::string& path)
{
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure(errno, "cannot remove " + path);
    return {};
}

} // namespace platform
