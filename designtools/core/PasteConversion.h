#pragma once
// Pasting a block of text into the selected block of a grid: the text becomes a matrix (StringProcessor),
// the matrix is checked against the selection and written from the selection's top-left cell on.
#include "StringProcessor.h"

namespace corvane::StringProcessor {

// The grid a paste writes into.
class CellWriter {
  public:
    virtual ~CellWriter() = default;
    virtual void writeCell(int row, int col, double value) = 0;
    virtual void setCurrentCell(int row, int col) = 0;
};

// The boxes and questions of a paste.
class PasteQuestions {
  public:
    virtual ~PasteQuestions() = default;
    virtual void show(const Notice& notice) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(const Notice& question) = 0;
};

// Matrix rows and columns against the selection's; true when the paste may go on (asks before pasting a
// smaller matrix into a larger area).
bool RoomToPaste(int matrixRows, int matrixCols, int areaRows, int areaCols, bool showMessages, std::string& errorText,
                 PasteQuestions& ui);

// Checks the room for the matrix in the selection (Row, Col, RowSel, ColSel) and gives the offsets from
// matrix indices to grid cells; false (offsets 0) when the paste may not go on.
bool SetUpPaste(const NumMatrix& matrix, int row, int col, int rowSel, int colSel, int& rowOffset, int& colOffset,
                std::string& errorText, PasteQuestions& ui);

// Converts text (Latin-1), its numbers read in the user's number locale, and writes it into the grid from the
// selection's top-left cell; true when cells were written. The current cell ends on the last cell written.
bool PasteIntoGrid(CellWriter& grid, std::string_view text, int row, int col, int rowSel, int colSel, bool showMessages,
                   PasteQuestions& ui, const NumberLocale& locale = {});

} // namespace corvane::StringProcessor
