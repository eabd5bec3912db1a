#include "TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane::textfile;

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
