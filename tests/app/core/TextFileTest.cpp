#include "TextFile.h"
#include "FileSizeLimit.h"
#include "Unprivileged.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane::textfile;
using corvane::test::underFileSizeLimit;

TEST(TextFile, Latin1RoundTrip) {
    const std::string utf8 = "\xC2\xB1"
                             "3 sigma \xC2\xB0"
                             "C"; // "±3 sigma °C"
    const std::string latin1 = utf8ToLatin1(utf8);
    EXPECT_EQ(latin1, std::string("\xB1"
                                  "3 sigma \xB0"
                                  "C"));
    EXPECT_EQ(latin1ToUtf8(latin1), utf8);
    EXPECT_EQ(utf8ToLatin1("\xE2\x82\xAC"), "?"); // the euro sign is not Latin-1
    EXPECT_EQ(utf8ToLatin1("\xC3"), "?");         // truncated sequence
}

TEST(TextFile, AnyLineEnd) {
    const auto lines = splitLines("a\r\nb\nc\rd\r\n\r\ne");
    const std::vector<std::string> expected{"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(splitLines("x\n").size(), 1u);
    EXPECT_TRUE(splitLines("").empty());
}

TEST(TextFile, AtomicWriteReplacesWholeAndReadsBack) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.txt").toStdString();
    ASSERT_EQ(writeAtomic(path, "first\r\n"), 0);
    ASSERT_EQ(writeAtomic(path, "second\r\nline\r\n"), 0);
    const ReadResult r = readAll(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, "second\r\nline\r\n");
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(TextFile, FailuresReportErrno) {
    EXPECT_NE(writeAtomic("/nonexistent-folder/x.txt", "x"), 0);
    const ReadResult r = readAll("/nonexistent-folder/x.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOENT);
}

// Saving replaces the contents of the file the path names: a file keeps its mode, and a symbolic link (relative
// or absolute, also through a second link) stays a link while its target gets the new text. Nothing but the
// files the test made is left in the folder.
TEST(TextFile, AtomicWriteKeepsTheModeAndFollowsSymbolicLinks) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(name).toStdString(); };
    const std::string file = at("private.txt");
    ASSERT_EQ(writeAtomic(file, "old\n"), 0);
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0755)}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_EQ(writeAtomic(file, "new\n"), 0);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);

    ASSERT_EQ(::symlink("private.txt", at("relative.lnk").c_str()), 0);
    ASSERT_EQ(::symlink(file.c_str(), at("absolute.lnk").c_str()), 0);
    ASSERT_EQ(::symlink("relative.lnk", at("second.lnk").c_str()), 0);
    for (const char* link : {"relative.lnk", "absolute.lnk", "second.lnk"}) {
        SCOPED_TRACE(link);
        const std::string text = std::string("through ") + link + "\n";
        ASSERT_EQ(writeAtomic(at(link), text), 0);
        struct stat st {};
        ASSERT_EQ(::lstat(at(link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));     // still a link
        EXPECT_EQ(readAll(file).bytes, text); // the linked file has the new text
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 4);
}

// A limit refuses a larger file before reading it: a sparse file of 3 GiB (no disk blocks, and no memory is
// taken) comes back at once as too large with no bytes. A file at the limit is read whole.
TEST(TextFile, ReadWithALimitChecksTheSizeFirst) {
    QTemporaryDir dir;
    const std::string big = dir.filePath("big.dat").toStdString();
    ASSERT_EQ(writeAtomic(big, ""), 0);
    ASSERT_EQ(::truncate(big.c_str(), 3LL << 30), 0);
    const ReadResult r = readAll(big, 16u << 20);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.tooLarge);
    EXPECT_TRUE(r.bytes.empty());

    const std::string small = dir.filePath("small.dat").toStdString();
    ASSERT_EQ(writeAtomic(small, "12345"), 0);
    EXPECT_EQ(readAll(small, 5).bytes, "12345");
    EXPECT_FALSE(readAll(small, 5).tooLarge);
    EXPECT_TRUE(readAll(small, 4).tooLarge);
    // A device whose size is not known ahead stops at the limit.
    const ReadResult zero = readAll("/dev/zero", 1u << 20);
    EXPECT_TRUE(zero.tooLarge);
    EXPECT_TRUE(zero.bytes.empty());
}

// Text fed in two pieces split at every place gives the lines splitLines gives for the whole: a CR LF cut
// between its two bytes is one line end, and a line cut in two is one line.
TEST(LineScan, PiecesSplitAnywhereGiveTheWholeTextsLines) {
    for (const std::string text : {"a\r\nb\nc\rd\r\n\r\ne", "\r\r\n\n", "one long line", "x\r", ""}) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" cut at " << cut);
            std::vector<std::string> lines;
            LineScan scan(SIZE_MAX, [&lines](std::string_view line) {
                lines.emplace_back(line);
                return true;
            });
            scan.feed(std::string_view(text).substr(0, cut));
            scan.feed(std::string_view(text).substr(cut));
            EXPECT_EQ(scan.finish(), LineScan::State::Reading);
            EXPECT_EQ(lines, splitLines(text));
        }
    }
}

// The limit counts the bytes looked at: a sink that stops within it ends the scan normally, also when the piece
// reaches past the limit; a scan that needs more than the limit is too large and hands over no further line.
TEST(LineScan, TheLimitRefusesOnlyWhatItMustRead) {
    const std::string text = "1\n2\n3\n4\n";
    struct Case {
        std::size_t limit;
        std::size_t stopAfter; // lines taken before the sink says stop
        LineScan::State state;
        std::size_t lines;
    } cases[] = {
        {8, 99, LineScan::State::Reading, 4},                                       // the whole text at the limit
        {7, 99, LineScan::State::TooLarge, 3}, {4, 2, LineScan::State::Stopped, 2}, // stopped at the limit's last byte
        {3, 2, LineScan::State::TooLarge, 1},  {0, 99, LineScan::State::TooLarge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit);
        std::size_t taken = 0;
        LineScan scan(c.limit, [&](std::string_view) { return ++taken < c.stopAfter; });
        scan.feed(text);
        EXPECT_EQ(scan.finish(), c.state);
        EXPECT_EQ(taken, c.lines);
    }
}

// A file is read in pieces: a hostile file (blank lines past the limit, one endless line) is refused at the
// limit, and a sink that stops early leaves the rest unread.
TEST(LineScan, FilesAreScannedUpToTheLimit) {
    QTemporaryDir dir;
    const std::string blank = dir.filePath("blank.dat").toStdString();
    ASSERT_EQ(writeAtomic(blank, std::string(300000, '\n')), 0);
    std::size_t lines = 0;
    ScanResult r = scanLines(blank, 200000, [&lines](std::string_view) { return ++lines, true; });
    EXPECT_TRUE(r.tooLarge);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(lines, 200000u);

    const std::string endless = dir.filePath("endless.dat").toStdString();
    std::string number(300001, '9');
    number.front() = '1';
    ASSERT_EQ(writeAtomic(endless, number), 0);
    lines = 0;
    r = scanLines(endless, 200000, [&lines](std::string_view) { return ++lines, true; });
    EXPECT_TRUE(r.tooLarge);
    EXPECT_EQ(lines, 0u);

    lines = 0;
    r = scanLines(blank, 1000, [&lines](std::string_view) { return ++lines < 10; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(lines, 10u);
    EXPECT_EQ(scanLines(dir.filePath("missing").toStdString(), 10, [](std::string_view) { return true; }).error,
              ENOENT);
}

// A loop of symbolic links is refused (ELOOP): the links stay links and no file appears.
TEST(TextFile, AtomicWriteRefusesALoopOfLinks) {
    QTemporaryDir dir;
    const std::string a = dir.filePath("a.lnk").toStdString(), b = dir.filePath("b.lnk").toStdString();
    ASSERT_EQ(::symlink("b.lnk", a.c_str()), 0);
    ASSERT_EQ(::symlink("a.lnk", b.c_str()), 0);
    EXPECT_EQ(writeAtomic(a, "text"), ELOOP);
    EXPECT_EQ(appendAtomic(a, "text"), ELOOP);
    struct stat st {};
    ASSERT_EQ(::lstat(a.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

// A file with two hard links is written in place: both names still are one file and show the new contents,
// longer or shorter than the old, and no temporary file is left.
TEST(TextFile, AtomicWriteKeepsHardLinksOneFile) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("data.txt").toStdString(), other = dir.filePath("other.txt").toStdString();
    ASSERT_EQ(writeAtomic(file, "old contents\n"), 0);
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    for (const std::string& text : {std::string("a longer text than the one before\n"), std::string("short\n")}) {
        ASSERT_EQ(writeAtomic(file, text), 0);
        EXPECT_EQ(readAll(other).bytes, text);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
    }
    ASSERT_EQ(appendAtomic(other, "more\n"), 0);
    EXPECT_EQ(readAll(file).bytes, "short\nmore\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The present contents are copied ahead of the appended bytes; a missing file starts empty.
TEST(TextFile, AppendAtomicKeepsWhatTheFileHeld) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("log.txt").toStdString();
    ASSERT_EQ(appendAtomic(file, "one\n"), 0);
    const std::string big(200000, 'x'); // more than one piece of the copy
    ASSERT_EQ(appendAtomic(file, big), 0);
    ASSERT_EQ(appendAtomic(file, "two\n"), 0);
    EXPECT_EQ(readAll(file).bytes, "one\n" + big + "two\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// The program ignores SIGXFSZ (the test main runs the program's application object): a save past the file-size
// limit fails with EFBIG instead of ending the program, the old file stays whole and no temporary file is left.
// A live-data append past the limit is taken back to the end of the last whole row.
TEST(TextFile, WritesPastTheFileSizeLimitFailAndLeaveTheOldFile) {
    struct sigaction sa {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &sa), 0);
    EXPECT_EQ(sa.sa_handler, SIG_IGN);

    QTemporaryDir dir;
    const std::string file = dir.filePath("saved.txt").toStdString();
    const std::string old(1000, 'o');
    ASSERT_EQ(writeAtomic(file, old), 0);
    EXPECT_EQ(underFileSizeLimit(4096, [&] { return writeAtomic(file, std::string(10000, 'n')); }), EFBIG);
    EXPECT_EQ(readAll(file).bytes, old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    EXPECT_EQ(underFileSizeLimit(4096, [&] { return appendWhole(file, std::string(5000, 'r')); }), EFBIG);
    EXPECT_EQ(readAll(file).bytes, old);
    EXPECT_EQ(appendWhole(file, "row\r\n"), 0);
    EXPECT_EQ(readAll(file).bytes, old + "row\r\n");
    EXPECT_EQ(appendWhole("/dev/full", "row\r\n"), ENOSPC);
}

namespace {
// How many of this process's descriptors are open on the file at path (by the name it was opened under).
int descriptorsOn(const std::string& path) {
    int n = 0;
    for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const std::string link = ("/proc/self/fd/" + fd).toStdString();
        std::string target(4096, '\0');
        const ssize_t len = ::readlink(link.c_str(), target.data(), target.size());
        if (len > 0 && target.substr(0, static_cast<std::size_t>(len)) == path)
            ++n;
    }
    return n;
}
} // namespace

// Rows go to one descriptor kept open between appends; the path is followed whatever happens to the file under
// it: replaced by a save, renamed away or removed, the next row goes to the file the path names (created anew
// when missing), and nothing more to the old one.
TEST(TextFile, AppendFileStaysOpenAndFollowsThePath) {
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).canonicalPath().toStdString() + "/live.dat";
    const std::string moved = file + ".old", other = file + ".other";
    AppendFile f;
    ASSERT_EQ(f.append(file, "row 1\r\n"), 0);
    ASSERT_EQ(f.append(file, "row 2\r\n"), 0);
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(descriptorsOn(file), 1);
    EXPECT_EQ(readAll(file).bytes, "row 1\r\nrow 2\r\n");

    ASSERT_EQ(writeAtomic(file, "edited\r\n"), 0); // an editor saves the file meanwhile
    ASSERT_EQ(f.append(file, "row 3\r\n"), 0);
    EXPECT_EQ(readAll(file).bytes, "edited\r\nrow 3\r\n");

    ASSERT_EQ(::rename(file.c_str(), moved.c_str()), 0);
    ASSERT_EQ(f.append(file, "row 4\r\n"), 0);
    EXPECT_EQ(readAll(file).bytes, "row 4\r\n");
    EXPECT_EQ(readAll(moved).bytes, "edited\r\nrow 3\r\n");

    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(f.append(file, "row 5\r\n"), 0);
    EXPECT_EQ(readAll(file).bytes, "row 5\r\n");

    ASSERT_EQ(f.append(other, "first\r\n"), 0); // another file: the first is closed
    EXPECT_EQ(descriptorsOn(file), 0);
    EXPECT_EQ(descriptorsOn(other), 1);
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(descriptorsOn(other), 0);
    EXPECT_EQ(readAll(other).bytes, "first\r\n");
}

// An append to the open file that does not fit (the file-size limit standing in for a full disk) is taken back
// whole and closes the file; the file ends at the last whole row, and the next append opens it again. A full
// device fails with ENOSPC.
TEST(TextFile, AppendFileTakesAFailedRowBackWhole) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("live.dat").toStdString();
    const std::string rows = "        0.15        69.0\r\n        0.30        78.0\r\n";
    AppendFile f;
    ASSERT_EQ(f.append(file, rows), 0);
    ASSERT_TRUE(f.isOpen());
    const int outcome = underFileSizeLimit(rows.size() + 10, [&] {
        const int err = f.append(file, "        0.45        87.0\r\n");
        return err == EFBIG && !f.isOpen() ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readAll(file).bytes, rows);
    ASSERT_EQ(f.append(file, "        0.45        87.0\r\n"), 0);
    EXPECT_EQ(readAll(file).bytes, rows + "        0.45        87.0\r\n");

    EXPECT_EQ(f.append("/dev/full", rows), ENOSPC);
    EXPECT_FALSE(f.isOpen());
}

// What a save may do is decided as an ordinary user decides it (root may write any file, so the saves run in a
// child that gave up root): a file the user may not write is refused before anything is made and keeps its text
// and mode, whatever the folder allows; a folder that can be written and searched but not read takes the save
// (there is nothing the program can flush); a name up to the system's limit of 255 bytes is saved, its
// temporary file's name cut to fit. Nothing but the target is left in the folder.
TEST(TextFile, SavesAsTheUserMayDoThem) {
    const corvane::test::UnprivilegedUser user = corvane::test::unprivilegedUser();
    if (!user.available)
        GTEST_SKIP() << "no ordinary user to run the saves as";
    struct Case {
        const char* what;
        mode_t folderMode;
        std::size_t nameLength; // 0: "data.txt"
        mode_t fileMode;        // 0: no file yet
        bool append;
        int expected;
    } cases[] = {
        {"read-only file", 0755, 0, 0444, false, EACCES},
        {"read-only file, appended", 0755, 0, 0444, true, EACCES},
        {"read-only file in a folder that is not read", 0333, 0, 0444, false, EACCES},
        {"folder written and searched, not read", 0333, 0, 0644, false, 0},
        {"new file in a folder written and searched", 0333, 0, 0, false, 0},
        {"name of 249 bytes", 0755, 249, 0644, false, 0},
        {"name of 250 bytes", 0755, 250, 0, false, 0},
        {"name of 254 bytes", 0755, 254, 0644, true, 0},
        {"name of 255 bytes", 0755, 255, 0644, false, 0},
    };
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.filePath(QString::number(++n)).toStdString();
        const std::string name = c.nameLength ? std::string(c.nameLength, 'n') : std::string("data.txt");
        const std::string file = folder + "/" + name;
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        if (c.fileMode) {
            ASSERT_EQ(writeAtomic(file, "old\n"), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
        }
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
            if (c.fileMode)
                ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const int result = corvane::test::asUnprivilegedUser(
            [&] { return c.append ? appendAtomic(file, "new\n") : writeAtomic(file, "new\n"); });
        ASSERT_NE(result, corvane::test::kCannotDropPrivileges);
        EXPECT_EQ(result, c.expected) << errorDescription(result);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        const std::string old = c.fileMode ? "old\n" : "";
        EXPECT_EQ(readAll(file).bytes, c.expected ? old : c.append ? old + "new\n" : "new\n");
        struct stat st {};
        if (c.fileMode) {
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        }
        EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::System).size(),
                  c.fileMode || !c.expected ? 1 : 0);
    }
}
