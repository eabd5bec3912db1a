// The text editor and Edit File: byte-exact round trips, saving, Save As, Open, failures, the clipboard
// items and the recent-file list afterwards.
#include "FileChoosers.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::platform;
using namespace corvane::platform::testing;

namespace {

// Replaces whatever the file held, since WriteOnly truncates. The bytes are on disk once this
// returns, because the QFile destructor closes the file. A failed ASSERT_TRUE leaves only this
// helper; the calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one, which is a valid
// expected result in the round-trip test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Keeps the order of the list, so front() is its top entry and a comparison with a whole vector
// checks order as well as content.
std::vector<std::string> recentPaths() {
    std::vector<std::string> out;
    for (const RecentFileEntry& e : RecentFileList::GetRecentFiles())
        out.push_back(e.path);
    return out;
}

// An editor loaded with a file, as Edit File loads it.
struct LoadedEditor {
    frmEditor editor;
    int loadFailure = 0;
    explicit LoadedEditor(const QString& path) {
        // The path goes to the editor through the shared shell state, so it must be set before
        // Form_Load. Each further LoadedEditor overwrites it for the whole program.
        shell().EditorFilePath = path.toStdString();
        loadFailure = editor.Form_Load();
    }
    QPlainTextEdit& text() { return *editor.editBox(); }
};

} // namespace

TEST(frmEditor, SavingAnUneditedFileGivesBackTheSameBytes) {
    // Latin-1 letters, a non-breaking blank, tabs; CR LF, LF and CR files, with and without a last line end.
    const QByteArray latin = "Time\tCO\r\nGr\xfc\xdf"
                             "e\xa0"
                             "caf\xe9\r\n\r\n  last";
    // The literal above is broken after \xdf and \xa0 because a hex escape swallows every hex
    // digit that follows, and the e and c that come next are such digits. Below, replace() works
    // in place, so it is given copies and latin keeps its CR LF ends.
    const QByteArray files[] = {latin,
                                latin + "\r\n",
                                QByteArray(latin).replace("\r\n", "\n") + "\n",
                                QByteArray(latin).replace("\r\n", "\r"),
                                QByteArray(),
                                QByteArray("one line")};
    int n = 0;
    for (const QByteArray& bytes : files) {
        // n goes up here, so the number printed on a mismatch is one above the one in the name: 1
        // for round0.txt.
        const QString path = test::tempDir() + QString("/round%1.txt").arg(n++);
        writeFile(path, bytes);
        LoadedEditor ed(path);
        ASSERT_EQ(ed.loadFailure, 0);
        EXPECT_EQ(ed.editor.windowTitle(), "Text Editor: " + path);
        ed.editor.mnuFileItem_Click(1); // Save
        EXPECT_EQ(readFile(path), bytes) << n;
    }
}

TEST(frmEditor, EditFileRoundTripThroughTheWindow) {
    const QString path = test::tempDir() + "/live.dat";
    writeFile(path, "  Process:  Tanks\r\n\r\n        1.00        2.00\r\n");
    shell().FileToEdit = path.toStdString();
    // EditFile does not return until the editor is closed, so the user's part has to be queued
    // before the call and runs inside it.
    pushResponder("frmEditor", [](QWidget& w) {
        auto& ed = static_cast<frmEditor&>(w);
        test::screenshot(ed);
        QPlainTextEdit* box = ed.editBox();
        // textCursor() returns a copy; moving it has no effect on the box until setTextCursor
        // hands it back.
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
        QTest::keyClicks(box, "note");
        // Return adds a bare line break to the text. The save turns it into CR LF, as in the rest
        // of this file, hence "note\r\n" on disk.
        QTest::keyClick(box, Qt::Key_Return);
        ed.fileItem(1)->trigger(); // Save
        // Exit comes last, after the save, because it is what lets the waiting EditFile call
        // return.
        ed.fileItem(4)->trigger(); // Exit
    });
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Done);
    EXPECT_EQ(readFile(path), QByteArray("  Process:  Tanks\r\n\r\n        1.00        2.00\r\nnote\r\n"));
    // The request is used up by the call; left set, it would make the next EditFile open this file
    // again instead of asking.
    EXPECT_EQ(shell().FileToEdit, "NoneSelected");
    EXPECT_EQ(recentPaths(), std::vector<std::string>{path.toStdString()});

    // Reloaded, the file shows exactly what was saved and saves to the same bytes again.
    LoadedEditor again(path);
    // toPlainText() gives every line end as \n, so only the byte comparison after the next save
    // can show that CR LF was kept.
    EXPECT_EQ(again.text().toPlainText(), "  Process:  Tanks\n\n        1.00        2.00\nnote\n");
    again.editor.mnuFileItem_Click(1);
    EXPECT_EQ(readFile(path), QByteArray("  Process:  Tanks\r\n\r\n        1.00        2.00\r\nnote\r\n"));
}

// The editor opens over the window that opened it, wherever that window stands.
TEST(frmEditor, OpensOverTheWindowThatOpenedIt) {
    const QString path = test::tempDir() + "/over.dat";
    writeFile(path, "1\r\n");
    QWidget owner;
    // Placed well away from the screen's corner, so that an editor opened at a fixed default spot
    // there would not pass by chance.
    owner.setGeometry(600, 400, 640, 480);
    owner.show();
    shell().FileToEdit = path.toStdString();
    QPoint centre, ownerCentre = owner.frameGeometry().center();
    pushResponder("frmEditor", [&](QWidget& w) {
        // Measured before Exit, while the window is still up. Capturing by reference works because
        // the responder runs during EditFile, when both locals still exist.
        centre = w.frameGeometry().center();
        static_cast<frmEditor&>(w).fileItem(4)->trigger(); // Exit
    });
    EXPECT_EQ(VexloFunctions::EditFile(&owner), FileOutcome::Done);
    // manhattanLength() is |dx| + |dy|, so an offset of 25 across and 15 down just passes. The
    // slack leaves room for window frames and placement.
    EXPECT_LE((centre - ownerCentre).manhattanLength(), 40) << centre.x() << "," << centre.y();
}

TEST(frmEditor, EditFileAsksForAFileWhenNoneIsSet) {
    const QString path = test::tempDir() + "/chosen.txt";
    writeFile(path, "x");
    // FileToEdit is not set here, so the file dialog comes first and the editor follows with the
    // chosen file.
    pushResponder(kOpenFile, chooseFile(path));
    pushResponder("frmEditor", [](QWidget& w) { static_cast<frmEditor&>(w).fileItem(4)->trigger(); });
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Done);
    EXPECT_EQ(shell().EditorFilePath, path.toStdString());
    EXPECT_EQ(recentPaths(), std::vector<std::string>{path.toStdString()});

    // A cancelled dialog is not an error: no editor, no message, no list change.
    pushResponder(kOpenFile, cancelDialog());
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Cancelled);
    EXPECT_EQ(shell().FileToEdit, "NoneSelected");
    EXPECT_EQ(recentPaths(), std::vector<std::string>{path.toStdString()});
}

TEST(frmEditor, AFileThatIsGoneLeavesTheRecentList) {
    const QString kept = test::tempDir() + "/kept.txt";
    const QString gone = test::tempDir() + "/gone.txt";
    // Neither file is ever created. That kept.txt stays listed shows that only the entry whose
    // load failed is dropped, not every entry missing from the disk.
    RecentFileList::UpdateRecentFiles(kept.toStdString(), false);
    RecentFileList::UpdateRecentFiles(gone.toStdString(), false);
    shell().FileToEdit = gone.toStdString();
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    // The editor is never shown: no responder for it.
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Failed);
    EXPECT_EQ(text, "The file (" + gone + ") cannot be found.");
    EXPECT_EQ(recentPaths(), std::vector<std::string>{kept.toStdString()});
    EXPECT_EQ(shell().FileToEdit, "NoneSelected");
}

TEST(frmEditor, OtherLoadFailuresSayWhyAndGoToTheTopOfTheList) {
    const QString folder = test::tempDir() + "/afolder";
    // A folder exists but cannot be read as a file, which leads to the "cannot be read" message
    // rather than "cannot be found".
    QDir().mkpath(folder);
    shell().FileToEdit = folder.toStdString();
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Failed);
    EXPECT_TRUE(text.startsWith("The file (" + folder + ") cannot be read.\n\n")) << text.toStdString();
    // The wording of the reason may vary with the system, so it is enough that something follows
    // the blank line.
    EXPECT_GT(text.size(), QString("The file (" + folder + ") cannot be read.\n\n").size());
    EXPECT_EQ(recentPaths(), std::vector<std::string>{folder.toStdString()});

    // A file beyond the editor's size gets the "too large" text.
    const QString big = test::tempDir() + "/big.dat";
    // One byte over the limit, the smallest size that must be refused.
    writeFile(big, QByteArray(frmEditor::kMaxFileBytes + 1, 'x'));
    shell().EditorFilePath = "NoneSelected";
    frmEditor ed;
    ed.Form_Load();
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    // Called directly rather than through EditFile, so the result code itself can be checked: 7
    // here, against 0 for success. The caption checked below must still be that of an untitled
    // editor.
    EXPECT_EQ(EditorDeclaresAndConstants::LoadFileIntoEditor(ed, big.toStdString()), 7);
    EXPECT_EQ(text, "The file is too large for the default editor.\n\nPlease use Wordpad or some other\neditor to "
                    "view this file.");
    EXPECT_EQ(ed.windowTitle(), "Text Editor: Untitled");

    // A file of 3 GiB (sparse: no disk blocks) is refused by its size before any of it is read, and Edit File
    // puts it at the top of the recent list as with any other load failure.
    const QString huge = test::tempDir() + "/huge.dat";
    writeFile(huge, QByteArray());
    // 3 << 30 is 3221225472, above the signed 32-bit maximum of 2147483647, so a size cut to 32
    // bits would turn negative and slip under the limit. The qint64 cast keeps the shift itself
    // from overflowing. Without the resize the empty file would load and open an editor that no
    // responder closes, hence the ASSERT.
    ASSERT_TRUE(QFile::resize(huge, qint64(3) << 30));
    shell().FileToEdit = huge.toStdString();
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    EXPECT_EQ(VexloFunctions::EditFile(nullptr), FileOutcome::Failed);
    EXPECT_TRUE(text.startsWith("The file is too large for the default editor.")) << text.toStdString();
    // Only the top is compared, as the folder from the first part is still in the list.
    EXPECT_EQ(recentPaths().front(), huge.toStdString());
}

TEST(frmEditor, TheFileShownIsNotReadAgain) {
    const QString path = test::tempDir() + "/a.txt";
    writeFile(path, "first");
    LoadedEditor ed(path);
    ed.text().setPlainText("unsaved edit");
    writeFile(path, "changed on disk");
    // Loading the path already shown reports success but leaves the box alone; reading it again
    // would throw away the unsaved edit. Three different texts make it clear which one survived.
    EXPECT_EQ(EditorDeclaresAndConstants::LoadFileIntoEditor(ed.editor, path.toStdString()), 0);
    EXPECT_EQ(ed.text().toPlainText(), "unsaved edit");
}

TEST(frmEditor, OpenSaveAsAndSaveWithoutAFile) {
    const QString first = test::tempDir() + "/first.txt";
    const QString second = test::tempDir() + "/second.txt";
    writeFile(first, "one\r\n");
    writeFile(second, "two\n");
    LoadedEditor ed(first);

    // Open: the second file becomes the editor's file; Save writes it, the first is unchanged.
    pushResponder(kOpenFile, chooseFile(second));
    ed.editor.mnuFileItem_Click(0);
    EXPECT_EQ(ed.editor.windowTitle(), "Text Editor: " + second);
    EXPECT_EQ(shell().EditorFilePath, second.toStdString());
    ed.text().setPlainText("two\nmore\n");
    ed.editor.mnuFileItem_Click(1);
    // The line ends follow the file now open: second.txt came with LF and keeps it, although the
    // editor held a CR LF file before.
    EXPECT_EQ(readFile(second), QByteArray("two\nmore\n"));
    EXPECT_EQ(readFile(first), QByteArray("one\r\n"));

    // Save As writes a copy ("txt" added); caption and file stay, so Save writes the second file again.
    pushResponder(kSaveFile, chooseFile(test::tempDir() + "/copy"));
    ed.editor.mnuFileItem_Click(2);
    EXPECT_EQ(readFile(test::tempDir() + "/copy.txt"), QByteArray("two\nmore\n"));
    EXPECT_EQ(ed.editor.windowTitle(), "Text Editor: " + second);
    // The text now differs from the copy, so the next Save shows which file it goes to.
    ed.text().setPlainText("two\n");
    ed.editor.mnuFileItem_Click(1);
    EXPECT_EQ(readFile(second), QByteArray("two\n"));

    // Cancelled dialogs change nothing.
    pushResponder(kOpenFile, cancelDialog());
    ed.editor.mnuFileItem_Click(0);
    pushResponder(kSaveFile, cancelDialog());
    ed.editor.mnuFileItem_Click(2);
    EXPECT_EQ(ed.text().toPlainText(), "two\n");

    // An untitled editor's Save asks like Save As; a new text gets CR LF line ends.
    shell().EditorFilePath = "NoneSelected";
    frmEditor untitled;
    untitled.Form_Load();
    EXPECT_EQ(untitled.windowTitle(), "Text Editor: Untitled");
    untitled.editBox()->setPlainText("a\nb");
    pushResponder(kSaveFile, chooseFile(test::tempDir() + "/new.txt"));
    untitled.mnuFileItem_Click(1);
    // Only the break between the lines is converted; no line end is added after the last line.
    EXPECT_EQ(readFile(test::tempDir() + "/new.txt"), QByteArray("a\r\nb"));
}

TEST(frmEditor, AFailedSaveKeepsTheText) {
    QDir().mkpath(test::tempDir() + "/sub");
    const QString path = test::tempDir() + "/sub/file.txt";
    writeFile(path, "old");
    LoadedEditor ed(path);
    ed.text().setPlainText("new text");
    // With a plain file standing where the folder was, the path cannot be opened for writing
    // whatever rights the user has, so the save is sure to fail.
    ASSERT_TRUE(QDir(test::tempDir() + "/sub").removeRecursively());
    writeFile(test::tempDir() + "/sub", "a file where the folder was");
    QString text;
    pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
    ed.editor.mnuFileItem_Click(1);
    EXPECT_TRUE(text.startsWith("The file (" + path + ") cannot be saved.")) << text.toStdString();
    EXPECT_EQ(ed.text().toPlainText(), "new text");
    EXPECT_EQ(ed.editor.windowTitle(), "Text Editor: " + path);
}

TEST(frmEditor, CutCopyAndPaste) {
    frmEditor ed;
    shell().EditorFilePath = "NoneSelected";
    ed.Form_Load();
    QPlainTextEdit* box = ed.editBox();
    box->setPlainText("alpha\nbeta");
    // The items' enabled state is worked out when the Edit menu is opened. The handler is called
    // by hand here, and again after the selection changes, since the state would otherwise be out
    // of date.
    ed.mnuEdit_Click();
    EXPECT_FALSE(ed.editItem(0)->isEnabled());
    EXPECT_FALSE(ed.editItem(1)->isEnabled());
    EXPECT_TRUE(ed.editItem(2)->isEnabled());

    box->selectAll();
    ed.mnuEdit_Click();
    EXPECT_TRUE(ed.editItem(0)->isEnabled());
    EXPECT_TRUE(ed.editItem(1)->isEnabled());
    ed.mnuEditItem_Click(1);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha\nbeta");
    EXPECT_EQ(box->toPlainText(), "alpha\nbeta");

    QTextCursor c = box->textCursor();
    c.setPosition(0);
    // Positions 0 to 6 cover the five letters of "alpha" and the line break, so the cut joins the
    // lines and leaves just "beta".
    c.setPosition(6, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    ed.mnuEditItem_Click(0);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha\n");
    EXPECT_EQ(box->toPlainText(), "beta");
    c = box->textCursor();
    // Pasting at the place of the cut would only restore the old text; at the end it gives
    // "betaalpha\n", which proves the paste happened.
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
    ed.mnuEditItem_Click(2);
    EXPECT_EQ(box->toPlainText(), "betaalpha\n");
}

TEST(frmEditor, FileMenuSeparatorIsALineWithoutText) {
    frmEditor ed;
    const char* const captions[5] = {"&Open...", "Save", "Save &As...", "", "E&xit"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ed.fileItem(i)->text(), QString::fromLatin1(captions[i])) << i;
        // The separator takes up index 3, which is why Exit is item 4 throughout these tests.
        EXPECT_EQ(ed.fileItem(i)->isSeparator(), i == 3) << i;
        EXPECT_EQ(ed.fileItem(i)->objectName(), QStringLiteral("mnuFileItem(%1)").arg(i));
    }
    auto* menu = ed.findChild<QMenu*>("mnuFile");
    ASSERT_NE(menu, nullptr);
    // The menu has not been popped up, so it is given its proper size before the picture is taken.
    menu->adjustSize();
    corvane::test::screenshot(*menu);
}
