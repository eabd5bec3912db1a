#pragma once
// The text editor: shows one text file, lets the user edit it, save it, save a copy, open another file, and
// cut, copy and paste through the clipboard. Files are read and written as Latin-1; a file keeps the line
// ends it came with, and saving writes exactly the text shown (no line end is added).
#include <QByteArray>
#include <QDialog>
#include <array>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace corvane {

class frmEditor : public QDialog {
    Q_OBJECT
  public:
    explicit frmEditor(QWidget* owner = nullptr);

    // Caption "Text Editor: Untitled"; then loads EditorFilePath unless it is "NoneSelected". Returns the load's
    // failure number (reported already), 0 when it loaded or there was nothing to load; the caller shows the
    // window only on 0.
    int Form_Load();
    // File items: 0 Open, 1 Save, 2 Save As, 4 Exit.
    void mnuFileItem_Click(int Index);
    // The Edit menu opens: Cut and Copy only with a selection.
    void mnuEdit_Click();
    // Edit items: 0 Cut, 1 Copy, 2 Paste.
    void mnuEditItem_Click(int Index);

    // The loader's work: reads the file into the text box and sets the caption, or reports why it cannot
    // (53 not found, 7 too large, 75 access, 57 any other read failure) and leaves text and caption as
    // they were. Returns the failure number, 0 on success.
    int loadFile(const QString& path);
    // The text as the file's bytes: Latin-1, each line end written as the loaded file had them.
    QByteArray fileBytes() const;

    QPlainTextEdit* editBox() const { return txtEdit; }
    QAction* fileItem(int Index) const { return mnuFileItem.at(static_cast<std::size_t>(Index)); }
    QAction* editItem(int Index) const { return mnuEditItem.at(static_cast<std::size_t>(Index)); }

    // The load's failure number of a file that does not exist.
    static constexpr int kNotFound = 53;
    // Files larger than this are refused as too large for the editor.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

  private:
    void saveTo(const QString& path);
    void saveAs();

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    std::array<QAction*, 5> mnuFileItem{};
    std::array<QAction*, 3> mnuEditItem{};
    QPlainTextEdit* txtEdit = nullptr;
    // Line end of the loaded file; CR LF for a new text.
    QByteArray lineEnd = QByteArrayLiteral("\r\n");
};

namespace EditorDeclaresAndConstants {
// Loads the file into the editor unless its caption already names it (so unsaved edits stay). Returns the
// failure number (frmEditor::loadFile's), 0 on success; a failure has been reported to the user when it returns.
int LoadFileIntoEditor(frmEditor& editor, const std::string& path);
} // namespace EditorDeclaresAndConstants

} // namespace corvane
