#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace corvane::textfile {

std::string latin1ToUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (unsigned char c : in) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        unsigned cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = len > 1 && i + static_cast<size_t>(len) <= in.size();
        for (int k = 1; valid && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += valid && cp < 0x100 ? static_cast<char>(cp) : '?';
        i += valid ? static_cast<size_t>(len) : 1;
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineScan scan(SIZE_MAX, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    scan.feed(text);
    scan.finish();
    return lines;
}

LineScan::LineScan(std::size_t maxBytes, Sink sink) : left_(maxBytes), sink_(std::move(sink)) {}

bool LineScan::deliver(std::string_view line) {
    if (!sink_(line))
        state_ = State::Stopped;
    return state_ == State::Reading;
}

LineScan::State LineScan::feed(std::string_view piece) {
    if (state_ != State::Reading)
        return state_;
    // Only what the limit allows is looked at: a sink that stops within it ends the scan normally.
    const std::string_view text = piece.substr(0, left_);
    left_ -= text.size();
    std::size_t start = 0;
    if (afterCR_ && !text.empty()) {
        afterCR_ = false;
        if (text.front() == '\n')
            start = 1;
    }
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            break;
        bool go = false;
        if (carry_.empty()) {
            go = deliver(text.substr(start, end - start));
        } else {
            carry_.append(text.substr(start, end - start));
            go = deliver(carry_);
            carry_.clear();
        }
        if (!go)
            return state_;
        start = end + 1;
        if (text[end] == '\r') {
            if (start == text.size())
                afterCR_ = true;
            else if (text[start] == '\n')
                ++start;
        }
    }
    carry_.append(text.substr(start));
    if (text.size() < piece.size()) {
        state_ = State::TooLarge;
        carry_ = std::string();
    }
    return state_;
}

LineScan::State LineScan::finish() {
    if (state_ == State::Reading && !carry_.empty()) {
        deliver(carry_);
        carry_ = std::string();
    }
    return state_;
}

namespace {

// Reads the file in pieces and hands each to `take` until the end, or until `take` returns false. Returns 0 or
// the errno of a failed read.
int forEachPiece(int fd, const std::function<bool(std::string_view)>& take) {
    std::string buf(65536, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0 || !take(std::string_view(buf.data(), static_cast<std::size_t>(n))))
            return 0;
    }
}

} // namespace

ScanResult scanLines(const std::string& path, std::size_t maxBytes, LineScan::Sink sink) {
    ScanResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        return r;
    }
    LineScan scan(maxBytes, std::move(sink));
    r.error =
        forEachPiece(fd, [&scan](std::string_view piece) { return scan.feed(piece) == LineScan::State::Reading; });
    ::close(fd);
    if (r.error)
        return r;
    r.tooLarge = scan.finish() == LineScan::State::TooLarge;
    r.ok = !r.tooLarge;
    return r;
}

ReadResult readAll(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.tooLarge = true;
        return r;
    }
    r.error = forEachPiece(fd, [&r, maxBytes](std::string_view piece) {
        r.tooLarge = piece.size() > maxBytes - r.bytes.size();
        if (!r.tooLarge)
            r.bytes.append(piece);
        return !r.tooLarge;
    });
    ::close(fd);
    if (r.error || r.tooLarge)
        r.bytes = std::string();
    r.ok = !r.error && !r.tooLarge;
    return r;
}

int errorNumber(int err) {
    switch (err) {
    case ENOENT:
        return 53;
    case ENOTDIR:
        return 76;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 75;
    case ENOSPC:
        return 61;
    case ENOMEM:
        return 7;
    default:
        return 57;
    }
}

std::string errorDescription(int err) { return std::generic_category().message(err); }

namespace {

// The file a save through path replaces: path itself, or the end of its chain of symbolic links (relative link
// targets are taken from the link's folder). A dangling link gives the file it points at, which the save creates.
// Empty, with ELOOP in err, for a loop of links (or a chain longer than the system follows).
std::string saveTarget(const std::string& path, int& err) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size())
            return target;
        link.resize(static_cast<std::size_t>(n));
        if (!link.empty() && link.front() != '/') {
            const std::size_t slash = target.rfind('/');
            if (slash != std::string::npos)
                link = target.substr(0, slash + 1) + link;
        }
        target = link;
    }
    err = ELOOP;
    return std::string();
}

int writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Copies what is left to read of `from` to `to`, in pieces.
int copyRest(int from, int to) {
    int err = 0;
    const int readErr = forEachPiece(from, [to, &err](std::string_view piece) {
        err = writeAll(to, piece);
        return err == 0;
    });
    return err ? err : readErr;
}

// The folder that holds the file.
std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

// Flushes the folder that holds the file, so a rename in it is on disk. A file system that cannot flush a folder
// (EINVAL) has nothing to flush, and neither has the program a folder it may not open (one that can be written
// and searched but not read): the file in it is saved all the same.
int syncFolderOf(const std::string& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return err;
}

// The name pattern of the temporary file for a save of target, in its folder: the target's name followed by
// ".XXXXXX", with the name cut short where the whole would pass the folder's limit on a name's length.
std::string temporaryNameFor(const std::string& target) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const long limit = ::pathconf(folderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t maxName = limit > static_cast<long>(kSuffix.size()) ? static_cast<std::size_t>(limit) : 255;
    const std::size_t keep = std::min(target.size() - nameStart, maxName - kSuffix.size());
    return target.substr(0, nameStart + keep) + std::string(kSuffix);
}

// Writes the temporary file's contents over the target in place (the target keeps its inode, so every hard link
// sees them). The space is reserved first: a disk that cannot hold the new contents fails before a byte of the
// old ones is overwritten, and the target is set back to its old length.
// touched tells whether the target may have changed.
int copyInPlace(int tmpFd, const std::string& target, off_t oldSize, bool& touched) {
    struct stat st {};
    if (::fstat(tmpFd, &st) != 0)
        return errno;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    if (st.st_size > oldSize) {
        err = ::posix_fallocate(fd, 0, st.st_size);
        if (err) {
            (void)::ftruncate(fd, oldSize);
            ::close(fd);
            return err;
        }
    }
    if (::lseek(tmpFd, 0, SEEK_SET) != 0)
        err = errno;
    touched = !err;
    if (!err)
        err = copyRest(tmpFd, fd);
    if (!err && ::ftruncate(fd, st.st_size) != 0)
        err = errno;
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    return err;
}

// The atomic replacement with the contents `body` writes into the temporary file (given the temporary file and
// the target it replaces).
//
// A file with one name: the temporary file is written, flushed and renamed over it, then the folder is flushed.
// A file with several hard links cannot be renamed over without splitting its links, so it is written in place,
// but only once the new contents are safe: the temporary file is written and flushed first, then copied over the
// target (space reserved beforehand, the target flushed afterwards), and only then is the temporary file removed.
// Should the copy fail after it began, the complete new contents are renamed over the path that was saved, so
// that name never holds a half-written file (its other links may then hold a part of the new contents).
int replaceWith(const std::string& path, const std::function<int(int fd, const std::string& target)>& body) {
    int err = 0;
    const std::string target = saveTarget(path, err);
    if (err)
        return err;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A file the user may not write is not replaced behind its back (the folder alone would allow the rename).
    if (existed && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    const bool inPlace = existed && S_ISREG(old.st_mode) && old.st_nlink > 1;
    std::string tmp = temporaryNameFor(target);
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return errno;
    err = body(fd, target);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (inPlace) {
        if (!err) {
            bool touched = false;
            err = copyInPlace(fd, target, old.st_size, touched);
            if (err && touched && ::rename(tmp.c_str(), target.c_str()) == 0) {
                (void)::fchmod(fd, old.st_mode & 07777);
                ::close(fd);
                (void)syncFolderOf(target);
                return err;
            }
        }
        ::close(fd);
        ::unlink(tmp.c_str());
        return err;
    }
    // An existing file keeps its owner, group and mode (owner first: changing it may clear the set-id bits); a
    // new file gets the usual permissions of a user file rather than mkstemp's 0600.
    if (!err) {
        if (existed) {
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                (void)::fchown(fd, old.st_uid, old.st_gid); // allowed or not, the save goes on
            ::fchmod(fd, old.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(fd, 0666 & ~mask);
        }
    }
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return err;
    }
    return syncFolderOf(target);
}

} // namespace

int writeAtomic(const std::string& path, std::string_view bytes) {
    return replaceWith(path, [bytes](int fd, const std::string&) { return writeAll(fd, bytes); });
}

int appendAtomic(const std::string& path, std::string_view bytes) {
    return replaceWith(path, [bytes](int fd, const std::string& target) {
        const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0 && errno != ENOENT)
            return errno;
        if (in >= 0) {
            const int err = copyRest(in, fd);
            ::close(in);
            if (err)
                return err;
        }
        return writeAll(fd, bytes);
    });
}

namespace {

int openForAppending(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// Appends the bytes to the file open for appending that ends at `size`. A part of the bytes may have gone out
// before a failure: the file is then cut back to where it ended.
int appendAt(int fd, off_t size, std::string_view bytes) {
    const int err = writeAll(fd, bytes);
    if (err)
        (void)::ftruncate(fd, size);
    return err;
}

} // namespace

bool removeIfEmpty(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0)
        return false;
    return ::unlink(path.c_str()) == 0;
}

int appendWhole(const std::string& path, std::string_view bytes) {
    const int fd = openForAppending(path);
    if (fd < 0)
        return errno;
    struct stat st {};
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (!err)
        err = appendAt(fd, st.st_size, bytes);
    if (::close(fd) != 0 && !err)
        err = errno;
    return err;
}

AppendFile::~AppendFile() { close(); }

void AppendFile::close() {
    if (fd_ >= 0)
        (void)::close(fd_);
    fd_ = -1;
    path_.clear();
}

int AppendFile::append(const std::string& path, std::string_view bytes) {
    // The lookup of the path tells whether it still names the file kept open, and where that file ends.
    struct stat st {};
    const bool named = ::stat(path.c_str(), &st) == 0;
    if (fd_ >= 0 && (path != path_ || !named || st.st_dev != device_ || st.st_ino != inode_))
        close();
    if (fd_ < 0) {
        fd_ = openForAppending(path);
        if (fd_ < 0)
            return errno;
        if (::fstat(fd_, &st) != 0) {
            const int err = errno;
            close();
            return err;
        }
        path_ = path;
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    const int err = appendAt(fd_, st.st_size, bytes);
    if (err)
        close();
    return err;
}

} // namespace corvane::textfile
