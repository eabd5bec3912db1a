// The recent-file list over an in-memory store: order, limits, removal, and the old list surviving a failed
// write.
#include "RecentFileList.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Decimal text of a small count.
std::string num(std::size_t n) { return n < 10 ? std::string(1, static_cast<char>('0' + n)) : "many"; }

// Stands in for the real store so that the tests can set up entries directly and see what an
// update left behind. The count is kept apart from the entries, so the two can disagree, as they
// must for the recount test.
class MemoryStore : public RecentFileStore {
  public:
    std::vector<RecentFileEntry> entries;
    // Empty until the first writeCount; readCount then gives "", which lets a test tell a count
    // never written from a written "0".
    std::optional<std::string> count;
    bool failReplace = false;
    // Fails readEntries only; readCount and both writes still succeed, so an update that went on
    // after a failed read would visibly change the entries.
    bool failRead = false;

    std::optional<StoreError> readEntries(std::vector<RecentFileEntry>& out) override {
        if (failRead)
            return StoreError{75, "read failed"};
        out = entries;
        return std::nullopt;
    }
    std::optional<StoreError> readCount(std::string& out) override {
        out = count.value_or("");
        return std::nullopt;
    }
    std::optional<StoreError> writeCount(const std::string& c) override {
        count = c;
        return std::nullopt;
    }
    std::optional<StoreError> replaceEntries(const std::vector<std::string>& paths) override {
        // Returns before the clear below, so a failed replacement leaves the old entries whole.
        if (failReplace)
            return StoreError{61, "Disk full"};
        entries.clear();
        // Entries are named by position from 1, so {"c", "a"} is stored as "1" = c and "2" = a
        // whatever their names were before.
        for (std::size_t i = 0; i < paths.size(); ++i)
            entries.push_back({num(i + 1), paths[i]});
        return std::nullopt;
    }

    // Leaves count as it was, so a test can pair new entries with a stale count.
    void set(std::initializer_list<std::string> paths) {
        entries.clear();
        int k = 0;
        for (const std::string& p : paths)
            entries.push_back({num(static_cast<std::size_t>(++k)), p});
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.path);
        return out;
    }
};

struct Messages {
    std::vector<std::string> shown;
    RecentFileList::Reporter reporter() {
        // The callback holds a pointer to this object, so the Messages must outlive each reporter
        // made from it.
        return [this](const std::string& m) { shown.push_back(m); };
    }
};

using Paths = std::vector<std::string>;

} // namespace

TEST(RecentFileList, AddingMovesThePathToTheTop) {
    MemoryStore store;
    Messages msgs;
    store.set({"a", "b", "c", "d"});
    const auto list = RecentFileList::UpdateRecentFiles(store, msgs.reporter(), "c", false);
    EXPECT_EQ(store.paths(), (Paths{"c", "a", "b", "d"}));
    // The names follow the new order: c, third before, is now "1", while a and b each move down
    // one and d stays "4".
    EXPECT_EQ(list, (std::vector<RecentFileEntry>{{"1", "c"}, {"2", "a"}, {"3", "b"}, {"4", "d"}}));
    EXPECT_EQ(store.count, "4");
    EXPECT_TRUE(msgs.shown.empty());
}

TEST(RecentFileList, LimitsAfterAdditionAndRemoval) {
    MemoryStore store;
    Messages msgs;
    struct Case {
        Paths before;
        std::string path;
        bool remove;
        Paths after;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e"}, "f", false, {"f", "a", "b", "c", "d"}},           // a full list drops its last
        {{"a", "b", "c", "d", "e"}, "b", true, {"a", "c", "d", "e"}},                 // removal moves the rest up
        {{"a", "b", "c", "d", "e"}, "x", true, {"a", "b", "c", "d"}},                 // at most 4 after a removal
        {{"a", "b", "c", "d", "e", "f", "g"}, "c", false, {"c", "a", "b", "d", "e"}}, // too many: cut to 5
        {{}, "a", false, {"a"}},
        {{}, "a", true, {}},
        {{"C:/x.dat"}, "c:/x.dat", false, {"c:/x.dat", "C:/x.dat"}}, // exact text: case counts
        // Empty entries and "NoneSelected" are dropped; neither is ever stored.
        {{"", "a", "NoneSelected", "b"}, "c", false, {"c", "a", "b"}},
        {{"a", "b"}, "NoneSelected", false, {"a", "b"}},
        {{"a", "b"}, "", false, {"a", "b"}},
    };
    for (const Case& c : cases) {
        // One store serves all the cases: the entries are refilled here, but the count carries
        // over from the case before.
        store.entries.clear();
        int k = 0;
        for (const std::string& p : c.before)
            store.entries.push_back({num(static_cast<std::size_t>(++k)), p});
        const auto list = RecentFileList::UpdateRecentFiles(store, msgs.reporter(), c.path, c.remove);
        EXPECT_EQ(store.paths(), c.after) << c.path;
        EXPECT_EQ(list.size(), c.after.size());
        // An optional without a value never equals a string, so this also fails if no count was
        // ever written.
        EXPECT_EQ(store.count, num(c.after.size()));
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST(RecentFileList, ReadingRewritesTheCount) {
    MemoryStore store;
    Messages msgs;
    EXPECT_EQ(RecentFileList::GetRecentFileCount(store, msgs.reporter()), "");
    EXPECT_TRUE(RecentFileList::GetRecentFiles(store, msgs.reporter()).empty());
    // Reading an empty list still writes a count, which turns "" into "0".
    EXPECT_EQ(RecentFileList::GetRecentFileCount(store, msgs.reporter()), "0");
    store.set({"a", "b"});
    // A wrong count on purpose: the read finds two entries and replaces "7" with "2".
    store.count = "7";
    EXPECT_EQ(RecentFileList::GetRecentFiles(store, msgs.reporter()).size(), 2u);
    EXPECT_EQ(RecentFileList::GetRecentFileCount(store, msgs.reporter()), "2");
}

TEST(RecentFileList, AFailedWriteKeepsTheOldList) {
    MemoryStore store;
    Messages msgs;
    store.set({"a", "b", "c"});
    store.failReplace = true;
    // The caller gets an empty list on failure, not the old one, although the store still holds a,
    // b and c.
    EXPECT_TRUE(RecentFileList::UpdateRecentFiles(store, msgs.reporter(), "d", false).empty());
    EXPECT_EQ(store.paths(), (Paths{"a", "b", "c"}));
    // Stops the test here if nothing was reported, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0], "Cannot manage recent file list in the registry due to\nError #61: Disk full");

    store.failReplace = false;
    store.failRead = true;
    EXPECT_TRUE(RecentFileList::GetRecentFiles(store, msgs.reporter()).empty());
    // The write failure's message is still first in the list, so the newest one is checked.
    EXPECT_EQ(msgs.shown.back(), "Cannot collect the list of recent files from the registry due to\nError #75: read "
                                 "failed");
}

TEST(RecentFileList, AListThatCannotBeReadIsNotOverwritten) {
    MemoryStore store;
    Messages msgs;
    store.set({"a", "b", "c"});
    store.failRead = true;
    // Taking the failed read for an empty list would store {"d"} when adding and nothing when
    // removing; either would differ from a, b, c.
    for (bool remove : {false, true}) {
        EXPECT_TRUE(RecentFileList::UpdateRecentFiles(store, msgs.reporter(), "d", remove).empty());
        EXPECT_EQ(store.paths(), (Paths{"a", "b", "c"})) << remove;
    }
    // Only the read failure is shown, once per update.
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0],
              "Cannot collect the list of recent files from the registry due to\nError #75: read failed");
    // Once the store reads again, the next update works on the whole list.
    store.failRead = false;
    RecentFileList::UpdateRecentFiles(store, msgs.reporter(), "d", false);
    // A single d on top of the three old paths shows that the failed updates left nothing behind.
    EXPECT_EQ(store.paths(), (Paths{"d", "a", "b", "c"}));
}
