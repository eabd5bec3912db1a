#include "TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using namespace corvane::textfile;

TEST(TextFile, Latin1RoundTrip) {
    const std::string utf8 = "\xC2\xB1" "3 sigma \xC2\xB0" "C"; // "±3 sigma °C"
    const std::string latin1 = utf8ToLatin1(utf8);
    EXPECT_EQ(latin1, std::string("\xB1" "3 sigma \xB0" "C"));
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
