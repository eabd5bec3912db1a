#pragma once
// The message side of the measured-data import and of the grid paste: their boxes and questions go through
// the modal seams.
#include "PasteConversion.h"

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace corvane {

namespace StringProcessor {

// Shows one box of the conversion, the import or the paste.
void showNotice(const Notice& notice, QWidget* parent = nullptr);

// How the user's locale (the application's default locale) writes numbers and dates, read afresh at each call.
NumberLocale userNumberLocale();

// Boxes and Yes/No questions of a paste through the seams.
class SeamPasteQuestions final : public PasteQuestions {
  public:
    explicit SeamPasteQuestions(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const Notice& notice) override;
    bool ask(const Notice& question) override;

  private:
    QWidget* parent_;
};

// Pastes text (the clipboard's) into the grid's selection, asking and telling through the seams. Characters
// outside Latin-1 become "?" and are refused as non-numeric, but for the Unicode minus, a minus sign before a number.
bool PasteIntoGrid(CellWriter& grid, const QString& text, int row, int col, int rowSel, int colSel, bool showMessages,
                   QWidget* parent = nullptr);

} // namespace StringProcessor

namespace FilePreProcessor {

// Reads the data file at path into RawData, showing the import's messages; false (with the path taken off
// the recent-file list) when the file cannot be opened, false after its message when its numbers contradict
// each other. NumDataRows and NumDataCols are 0 after a file that could not be read; a refused file leaves
// everything as it was. Out of memory (the conversion's included) it throws std::bad_alloc and leaves the state
// as it was.
bool ImportDataFile(const std::string& path, QWidget* parent = nullptr);

// Reads the data file at path as ImportDataFile does, messages included, and gives its row and column counts
// without applying anything; none when the file cannot be opened.
struct DataFileCounts {
    int rows = 0;
    int cols = 0;
};
std::optional<DataFileCounts> CheckDataFile(const std::string& path, QWidget* parent = nullptr);

} // namespace FilePreProcessor

} // namespace corvane
