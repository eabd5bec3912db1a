// What every simulation window shares through the template, over the table of windows.
#include "EveryWindow.h"
#include "EntryClicks.h"
#include "ListFiles.h"

#include <QApplication>
#include <memory>

namespace corvane::test {
namespace {

class EveryWindow : public EveryWindowFixture, public ::testing::WithParamInterface<Opening> {
  protected:
    SimulationWindow& openIt() { return openRow(GetParam()); }
};

TEST_P(EveryWindow, RecentFileMenu) {
    SimulationWindow& g = openIt();
    auto owned = std::make_unique<ListFiles>();
    ListFiles& files = *owned;
    g.setFiles(std::move(owned));
    auto item = [this](int i) { return menu(QStringLiteral("mnuSelectRecentFile(%1)").arg(i).toLatin1().constData()); };

    // Five files: five visible items in list order, the separator shown, the placeholder hidden.
    files.set({"/a/one.dat", "/a/two.dat", "/a/three & four.dat", "/a/five.dat", "/a/six.dat"});
    g.Form_Activate();
    EXPECT_FALSE(item(0)->isVisible());
    EXPECT_TRUE(menu("spacer")->isVisible());
    for (int i = 1; i <= 5; ++i) {
        ASSERT_NE(item(i), nullptr) << i;
        EXPECT_TRUE(item(i)->isVisible()) << i;
        EXPECT_EQ(item(i)->data().toString().toStdString(), files.list[static_cast<std::size_t>(i - 1)].path);
    }
    EXPECT_EQ(item(3)->text(), QStringLiteral("/a/three && four.dat")); // shown as written, not as a shortcut

    // The list shrinks to four: the fifth item goes.
    files.set({"/a/one.dat", "/a/two.dat", "/a/three.dat", "/a/five.dat"});
    g.Form_Activate();
    flush();
    EXPECT_EQ(item(5), nullptr);
    EXPECT_EQ(item(4)->data().toString(), QStringLiteral("/a/five.dat"));

    // An entry with an empty path: its item exists but is hidden.
    files.set({"/a/one.dat", ""});
    g.Form_Activate();
    ASSERT_NE(item(2), nullptr);
    EXPECT_FALSE(item(2)->isVisible());
    EXPECT_TRUE(item(1)->isVisible());

    // Choosing an item opens that file, with the run held while the editor is open.
    item(1)->trigger();
    EXPECT_EQ(files.opened, (std::vector<std::string>{"/a/one.dat"}));
    EXPECT_TRUE(g.timer1().isEnabled());

    // No recent files: the separator and every item hidden.
    files.set({});
    g.Form_Activate();
    flush();
    EXPECT_FALSE(menu("spacer")->isVisible());
    EXPECT_EQ(item(1), nullptr);
    EXPECT_FALSE(item(0)->isVisible());
}

// The windows shown once the row's window has opened at its launch size (a window and its partner).
QList<QWidget*> shownWindows() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown << w;
    return shown;
}

// A click at the centre of each shown, enabled entry box gives it the focus and a typed 7 lands in it, in no other
// box; a click on a display box leaves no entry box taking the keys. Whatever lies over a box takes its click.
TEST_P(EveryWindow, ClickedBoxTakesTheKeys) {
    openIt();
    QCoreApplication::sendPostedEvents();
    QStringList faults;
    for (QWidget* w : shownWindows())
        checkEntryClicks(*w, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every shown item of every menu and popup of the window has a mnemonic, none shared within its menu.
TEST_P(EveryWindow, EveryMenuItemHasItsOwnMnemonic) {
    openIt();
    QStringList faults;
    for (QWidget* w : shownWindows())
        checkEveryMenu(*w, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kWindows), openingName);

} // namespace
} // namespace corvane::test
