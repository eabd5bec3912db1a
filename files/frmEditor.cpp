/*
 * Builds the editor window and carries text between a file and its box. Form_Load and the Open
 * item go through LoadFileIntoEditor to loadFile, which reads the bytes, notes their line end and
 * fills the box; Save and Save As go back through fileBytes and saveTo. Three pieces of state must
 * stay in step: the caption, which tells the loader what is already shown, the shell's
 * EditorFilePath, which Save writes to, and lineEnd, which fileBytes puts back.
 */
#include "frmEditor.h"

#include "FileChoosers.h"
#include "FileTexts.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "ProgramState.h"
#include "Seams.h"
#include "TextFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cerrno>
#include <system_error>

namespace corvane {

namespace {

// Both writes the caption and recognises it in LoadFileIntoEditor, so the two uses must build the
// same text.
const QString kCaptionPrefix = QStringLiteral("Text Editor: ");

// Error numbers of a failed load.
constexpr int kFileNotFound = frmEditor::kNotFound;
// Set by loadFile itself from the reader's size flag; loadErrorNumber never returns it.
constexpr int kTooLarge = 7;
constexpr int kAccess = 75;
constexpr int kReadFailure = 57;

// Groups system errors into the numbers loadFile returns. A path that runs through something that
// is no directory (ENOTDIR) counts as not found, and a directory given as a file (EISDIR) as an
// access failure.
int loadErrorNumber(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kAccess;
    default:
        return kReadFailure;
    }
}

// The line end that the file uses first; CR LF for a file without any.
QByteArray lineEndOf(const std::string& bytes) {
    const auto pos = bytes.find_first_of("\r\n");
    if (pos == std::string::npos)
        return QByteArrayLiteral("\r\n");
    if (bytes[pos] == '\n')
        return QByteArrayLiteral("\n");
    // The bounds test comes first because a CR may be the last byte. "a\r\nb" gives CR LF;
    // "a\rb\r\n" gives a lone CR, since only the first line end counts.
    if (pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        return QByteArrayLiteral("\r\n");
    return QByteArrayLiteral("\r");
}

// Text of the document with "\n" between its lines (the document keeps paragraph separators and would turn
// non-breaking blanks into plain ones in its plain-text form).
QString plainLines(QString raw) {
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

} // namespace

frmEditor::frmEditor(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmEditor"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // The position here is the Index that mnuFileItem_Click switches on. The separator takes 3, so
    // Exit is 4; a new item in between shifts the later cases.
    const char* const fileCaptions[5] = {"&Open...", "Save", "Save &As...", "-", "E&xit"};
    for (int i = 0; i < 5; ++i) {
        // "-" is a separator line: it carries no text (a separator with text draws it as a heading).
        QAction* a = i == 3 ? mnuFile->addSeparator() : mnuFile->addAction(QString::fromLatin1(fileCaptions[i]));
        a->setObjectName(QStringLiteral("mnuFileItem(%1)").arg(i));
        // The index is captured by value, because the loop variable is gone by the time the item
        // is clicked.
        connect(a, &QAction::triggered, this, [this, i] { mnuFileItem_Click(i); });
        mnuFileItem[static_cast<std::size_t>(i)] = a;
    }
    mnuEdit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    const char* const editCaptions[3] = {"Cu&t", "C&opy", "&Paste"};
    const QKeySequence editKeys[3] = {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
                                      QKeySequence(Qt::CTRL | Qt::Key_V)};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuEdit->addAction(QString::fromLatin1(editCaptions[i]));
        a->setObjectName(QStringLiteral("mnuEditItem(%1)").arg(i));
        a->setShortcut(editKeys[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuEditItem_Click(i); });
        mnuEditItem[static_cast<std::size_t>(i)] = a;
    }
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnuEdit_Click(); });

    // The text box always fills the client area below the menu bar.
    txtEdit = new QPlainTextEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFont(fonts::courierNew());
    txtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(txtEdit);
}

int frmEditor::Form_Load() {
    // Resetting the caption before the load also makes the loader's caption test miss, so a named
    // file is read from disk even if this window showed it before.
    setWindowTitle(kCaptionPrefix + QStringLiteral("Untitled"));
    // Its design size, over the window that opened it (over the screen's middle without one).
    form::setOuterRectTw(*this, TwRect{780, 2055, 7200, 4860});
    form::centreOverOwner(*this, parentWidget());
    const ShellState& sh = shell();
    if (sh.EditorFilePath == kNoneSelected)
        return 0;
    return EditorDeclaresAndConstants::LoadFileIntoEditor(*this, sh.EditorFilePath);
}

int frmEditor::loadFile(const QString& path) {
    // The size is checked before the file is read: a huge file never reaches memory.
    const textfile::ReadResult r = textfile::readAll(path.toStdString(), static_cast<std::size_t>(kMaxFileBytes));
    int number = 0;
    QString message;
    // Tested before r.ok, so an oversized file gets its own number and advice whatever the error
    // field holds.
    if (r.tooLarge) {
        number = kTooLarge;
        message = QStringLiteral("The file is too large for the default editor.\n\nPlease use Wordpad or some "
                                 "other\neditor to view this file.");
    } else if (!r.ok) {
        number = loadErrorNumber(r.error);
        if (number == kFileNotFound)
            message = QStringLiteral("The file (") + path + QStringLiteral(") cannot be found.");
        else
            message = QStringLiteral("The file (") + path + QStringLiteral(") cannot be read.\n\n") +
                      QString::fromStdString(std::generic_category().message(r.error));
    }
    // Everything that can fail lies above this point. Returning here leaves box, caption and
    // lineEnd untouched, so the text shown before can still be saved as it was.
    if (number != 0) {
        platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::None, QString(), this);
        return number;
    }
    // Taken from the raw bytes, because the document keeps only paragraph breaks and forgets which
    // line end made them.
    lineEnd = lineEndOf(r.bytes);
    // Latin-1 gives every byte a character of the same code, so no byte sequence fails to decode.
    // Passing the size keeps a zero byte from ending the text early.
    txtEdit->setPlainText(QString::fromLatin1(r.bytes.data(), static_cast<qsizetype>(r.bytes.size())));
    setWindowTitle(kCaptionPrefix + path);
    return 0;
}

// Undoes the load in two steps: breaks become "\n", then the remembered line end. Lines "a" and
// "b" with CR LF give the four bytes "a\r\nb".
QByteArray frmEditor::fileBytes() const {
    QString text = plainLines(txtEdit->document()->toRawText());
    if (lineEnd != QByteArrayLiteral("\n"))
        text.replace(QLatin1Char('\n'), QString::fromLatin1(lineEnd));
    return text.toLatin1();
}

void frmEditor::saveTo(const QString& path) {
    const QByteArray bytes = fileBytes();
    // The view points into bytes, so that array has to live until the call returns. A result of 0
    // means written; anything else is an error number for the message.
    const int err = textfile::writeAtomic(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
    if (err != 0) {
        // The text stays in the window, so nothing typed is lost.
        platform::MsgBox(QStringLiteral("The file (") + path + QStringLiteral(") cannot be saved.\n\n") +
                             QString::fromStdString(std::generic_category().message(err)),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
    }
}

void frmEditor::saveAs() {
    const QString path = VexloFunctions::chooseSavePath(this, QStringLiteral("Save As"),
                                                        QStringLiteral("Text Files (*.txt *.dat);;All Files (*)"),
                                                        QStringLiteral("txt"));
    // An empty path means that the user chose no file.
    if (path.isEmpty())
        return;
    // A copy: the editor's file and caption stay as they were.
    saveTo(path);
}

void frmEditor::mnuFileItem_Click(int Index) {
    ShellState& sh = shell();
    switch (Index) {
    case 0: {
        const QString path =
            platform::ChooseOpenFile(this, QStringLiteral("Open"),
                                     QStringLiteral("Text Files (*.txt *.dat);;All Files (*);;Batch Files (*.bat)"));
        if (path.isEmpty())
            return;
        // The path is recorded only after a successful load; after a failed Open, Save still
        // writes to the earlier file, whose text is still shown. Picking the file already named in
        // the caption returns 0 without rereading it.
        if (EditorDeclaresAndConstants::LoadFileIntoEditor(*this, path.toStdString()) == 0)
            sh.EditorFilePath = path.toStdString();
        break;
    }
    case 1:
        // Without a file, Save acts as Save As. As saveAs records no path, the next Save asks
        // again.
        if (noFile(sh.EditorFilePath))
            saveAs();
        else
            saveTo(QString::fromStdString(sh.EditorFilePath));
        break;
    case 2:
        saveAs();
        break;
    case 4:
        close();
        break;
    default:
        break;
    }
}

void frmEditor::mnuEdit_Click() {
    const bool selection = txtEdit->textCursor().hasSelection();
    mnuEditItem[0]->setEnabled(selection);
    mnuEditItem[1]->setEnabled(selection);
}

void frmEditor::mnuEditItem_Click(int Index) {
    QClipboard* clipboard = QApplication::clipboard();
    QTextCursor cursor = txtEdit->textCursor();
    switch (Index) {
    case 0:
    case 1:
        clipboard->clear();
        // A selection comes with paragraph separators between its lines; plainLines turns them
        // into "\n" so that other programs see ordinary lines.
        clipboard->setText(plainLines(cursor.selectedText()));
        // Cut is Copy plus removal, done once the text is on the clipboard. The cursor is a copy,
        // so it is handed back to the box to move the visible one.
        if (Index == 0) {
            cursor.removeSelectedText();
            txtEdit->setTextCursor(cursor);
        }
        break;
    case 2:
        // Replaces the selection if there is one, else inserts at the cursor.
        txtEdit->insertPlainText(clipboard->text());
        break;
    default:
        break;
    }
}

namespace EditorDeclaresAndConstants {

int LoadFileIntoEditor(frmEditor& editor, const std::string& path) {
    const QString qpath = QString::fromStdString(path);
    // Compares the path as text: the same file spelled another way, say relative instead of
    // absolute, is loaded again and replaces the edits.
    if (editor.windowTitle() == kCaptionPrefix + qpath)
        return 0;
    return editor.loadFile(qpath);
}

} // namespace EditorDeclaresAndConstants

} // namespace corvane
