// The recent-file list on the real settings store: what lands in the sections "Recent Files" and
// "File Count", and a store that cannot be written.
#include "FileSizeLimit.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;
using corvane::test::FileSizeLimit;

namespace {

// Flattens the list into "key=path" strings, so one comparison checks the numbering, the order and
// the paths together. It goes through GetRecentFiles, which can itself write the count, so a call
// here is not a pure read of the store.
std::vector<std::string> stored() {
    std::vector<std::string> out;
    for (const RecentFileEntry& e : RecentFileList::GetRecentFiles())
        out.push_back(e.key + "=" + e.path);
    return out;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(RecentFileStore, EntriesAndCountInTheSettingsStore) {
    // The order of these three checks matters: the count is empty until the list is first read,
    // and that read of an empty list stores "0".
    EXPECT_EQ(RecentFileList::GetRecentFileCount(), "");
    EXPECT_TRUE(RecentFileList::GetRecentFiles().empty());
    EXPECT_EQ(RecentFileList::GetRecentFileCount(), "0");

    // Each new path goes in at number 1 and pushes the others down. The list holds five, so the
    // sixth path drops the oldest, /d/a.dat.
    for (const char* p : {"/d/a.dat", "/d/b.dat", "/d/c.dat", "/d/d.dat", "/d/e.dat", "/d/f.dat"})
        RecentFileList::UpdateRecentFiles(p, false);
    EXPECT_EQ(stored(), (Strings{"1=/d/f.dat", "2=/d/e.dat", "3=/d/d.dat", "4=/d/c.dat", "5=/d/b.dat"}));
    SettingsStore& s = settingsStore();
    EXPECT_EQ(s.get("Corvane", "Recent Files", "1"), "/d/f.dat");
    EXPECT_EQ(s.get("Corvane", "Recent Files", "5"), "/d/b.dat");
    EXPECT_FALSE(s.has("Corvane", "Recent Files", "6"));
    EXPECT_EQ(s.get("Corvane", "File Count", "Count"), "5");

    // A path already in the list is moved, not added twice: d goes from 3 to 1, f and e each move
    // down one, and c and b keep their numbers.
    RecentFileList::UpdateRecentFiles("/d/d.dat", false);
    EXPECT_EQ(stored(), (Strings{"1=/d/d.dat", "2=/d/f.dat", "3=/d/e.dat", "4=/d/c.dat", "5=/d/b.dat"}));
    // With true the path is taken out: e leaves number 3, c and b move up to 3 and 4, and the
    // freed key 5 must be deleted, or the next read would still find an entry there.
    RecentFileList::UpdateRecentFiles("/d/e.dat", true);
    EXPECT_EQ(stored(), (Strings{"1=/d/d.dat", "2=/d/f.dat", "3=/d/c.dat", "4=/d/b.dat"}));
    EXPECT_EQ(s.get("Corvane", "File Count", "Count"), "4");
    EXPECT_FALSE(s.has("Corvane", "Recent Files", "5"));

    // Written to disk: a fresh view of the file reads the same list.
    QSettings disk(s.filePath(), QSettings::IniFormat);
    EXPECT_EQ(disk.value("Corvane/Recent Files/1").toString(), "/d/d.dat");
    EXPECT_EQ(disk.value("Corvane/File Count/Count").toString(), "4");
}

TEST(RecentFileStore, EntriesWrittenByOtherMeansAreReadInNumberOrder) {
    SettingsStore& s = settingsStore();
    // Saving directly to the store gets past the limit of five. Eleven entries are enough to tell
    // number order from text order, which would put "10" and "11" before "2".
    for (int k = 1; k <= 11; ++k)
        s.save("Corvane", "Recent Files", QString::number(k), QString("/p%1").arg(k));
    const auto list = RecentFileList::GetRecentFiles();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[1].key, "2");
    EXPECT_EQ(list[10].key, "11");
    // The update keeps to the first five entries: p3 is removed from p1 to p5 and the rest are
    // renumbered 1 to 4. p6 does not move up into the free place, and p6 to p11 are gone.
    RecentFileList::UpdateRecentFiles("/p3", true);
    EXPECT_EQ(stored(), (Strings{"1=/p1", "2=/p2", "3=/p4", "4=/p5"}));
}

TEST(RecentFileStore, AFailedWriteKeepsTheOldList) {
    RecentFileList::UpdateRecentFiles("/d/a.dat", false);
    RecentFileList::UpdateRecentFiles("/d/b.dat", false);
    ASSERT_EQ(stored(), (Strings{"1=/d/b.dat", "2=/d/a.dat"}));
    const QString file = settingsStore().filePath();
    QString text, title;
    {
        // The limit holds only inside this block. Sixteen bytes are too few for the settings file,
        // so saving the new list fails, and the failed update returns an empty list.
        FileSizeLimit full(16);
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        EXPECT_TRUE(RecentFileList::UpdateRecentFiles("/d/c.dat", false).empty());
    }
    EXPECT_TRUE(text.startsWith("Cannot manage recent file list in the registry due to\nError #75: "))
        << text.toStdString();
    EXPECT_EQ(title, "Corvane");
    EXPECT_EQ(stored(), (Strings{"1=/d/b.dat", "2=/d/a.dat"}));
    // stored() answers through the store, so the file's bytes are read separately to show that the
    // disk also kept the old list.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("/d/b.dat"));
    EXPECT_FALSE(bytes.contains("/d/c.dat"));
}

TEST(RecentFileStore, AStoreThatCannotBeCreatedIsReportedOnce) {
    // The settings folder cannot be made: a file stands where it would be.
    const QString blocker = test::tempDir() + "/cfg";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    setSettingsFile(blocker + "/settings.ini");
    QString first, second;
    // Responders are queued before the call because the message boxes open during it, and they are
    // used in the order they were pushed.
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &first));  // the count cannot be written
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &second)); // nor the list
    RecentFileList::UpdateRecentFiles("/d/a.dat", false);
    EXPECT_TRUE(first.startsWith("Cannot collect the list of recent files from the registry due to\nError #75: "));
    EXPECT_TRUE(second.startsWith("Cannot manage recent file list in the registry due to\nError #75: "));
}

// A settings file that cannot be read whole (4 kB of lines without their "=", an entry that is no number) is never
// written back, whether the program's store met it first or a later view did: the list holds the entries it
// writes itself, the message says why, and the file keeps every byte.
TEST(RecentFileStore, AFileThatFailsToReadIsNotWrittenBack) {
    QByteArray damaged;
    {
        RecentFileList::UpdateRecentFiles("/d/a.dat", false);
        RecentFileList::UpdateRecentFiles("/d/b.dat", false);
        QFile f(settingsStore().filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        damaged = f.readAll();
    }
    // Checks how the store spells a key in the file, with the space as %20 and a backslash after
    // the group, since the junk entry added next copies that spelling.
    ASSERT_TRUE(damaged.contains("Recent%20Files\\1=/d/b.dat")) << damaged.toStdString();
    damaged += "Recent%20Files\\zz=/junk\n";
    // Each line adds 26 bytes, so the text ends at 4096 bytes or at most 25 beyond.
    while (damaged.size() < 4096)
        damaged += "a line that is no setting\n";
    for (bool storeFirst : {true, false}) {
        // Each pass has its own file name, so the second does not start from the file the first
        // left behind.
        const QString file = test::tempDir() + (storeFirst ? "/first.ini" : "/later.ini");
        auto writeDamaged = [&] {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        };
        if (storeFirst)
            writeDamaged();
        setSettingsFile(file);
        if (!storeFirst)
            writeDamaged();
        QString collect, update;
        // Reading the list and updating it each raise one message. Both carry the "collect" text,
        // because the update fails while reading the old list and stops before saving.
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &collect));
        const auto list = RecentFileList::GetRecentFiles();
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &update));
        EXPECT_TRUE(RecentFileList::UpdateRecentFiles("/d/c.dat", false).empty());
        EXPECT_EQ(pendingResponders(), 0);
        // The failed read still yields the two good entries, in order and without the zz one.
        ASSERT_EQ(list.size(), 2u) << storeFirst;
        EXPECT_EQ(list[0].key + "=" + list[0].path, "1=/d/b.dat");
        EXPECT_EQ(list[1].key + "=" + list[1].path, "2=/d/a.dat");
        for (const QString& text : {collect, update})
            EXPECT_TRUE(text.startsWith("Cannot collect the list of recent files from the registry due to\nError #75: "
                                        "The settings file "))
                << text.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), damaged) << storeFirst;
    }
}
