/*
 * Turns a text into numbers and writes them into a grid, with every check made before the first
 * cell is touched. PasteIntoGrid splits the text into rows, has a matrix formed from them, and
 * asks the user about conversion errors. SetUpPaste then measures the selection, lets RoomToPaste
 * compare it with the matrix, and derives the offsets the writing loop adds to the matrix indices.
 * Each stage gives false to stop the paste. An exception is caught in the innermost stage, so the
 * outer ones see a plain refusal, and all stages share one error text.
 */
#include "PasteConversion.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::StringProcessor {

namespace {

// Runs a procedure's body; an unexpected failure is reported under the procedure's name and gives false.
template <typename Body> bool guarded(const char* name, std::string& errorText, PasteQuestions& ui, Body body) {
    bool ok = true;
    const NoticeSink sink = [&ui](const Notice& n) { ui.show(n); };
    try {
        // When body throws, this assignment never happens and ok is still true; the handlers
        // therefore hand ok to ReportError.
        ok = body();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to come first to be
        // reached.
        ReportError(name, 7, "Out of memory", ok, errorText, sink);
    } catch (const std::exception& e) {
        ReportError(name, 5, e.what(), ok, errorText, sink);
    }
    return ok;
}

} // namespace

bool RoomToPaste(int matrixRows, int matrixCols, int areaRows, int areaCols, bool showMessages, std::string& errorText,
                 PasteQuestions& ui) {
    return guarded("RoomToPaste", errorText, ui, [&] {
        // The reason goes into errorText even when showMessages keeps the box away.
        auto refuse = [&](const std::string& message) {
            AddLine(errorText, message);
            if (showMessages)
                ui.show(Notice{"Paste Aborted", message, NoticeIcon::Exclamation});
            return false;
        };
        // Rows are tested before columns, so a 5-by-4 matrix for a 3-by-2 area is refused for its
        // rows alone.
        if (matrixRows > areaRows)
            return refuse("Too many rows (" + signedNumber(matrixRows) + ") to paste into " + signedNumber(areaRows) +
                          " grid rows.");
        if (matrixCols > areaCols)
            return refuse("Too many columns (" + signedNumber(matrixCols) + ") to paste into " +
                          signedNumber(areaCols) + " grid column(s).");
        if (matrixRows == areaRows && matrixCols == areaCols)
            return true;
        // Past the two refusals and the exact fit, the matrix is smaller in at least one
        // direction. This question is asked whatever showMessages says, since the answer decides
        // the result.
        const Notice question{"Small Paste Matrix",
                              "The " + signedNumber(areaRows) + "-by-" + signedNumber(areaCols) +
                                  " paste area is larger than the " + signedNumber(matrixRows) + "-by-" +
                                  signedNumber(matrixCols) +
                                  " matrix to be pasted.\nDo you wish to continue pasting this matrix beginning "
                                  "with the top-left coordinates of the paste matrix and paste area? (Click Yes or "
                                  "No)",
                              NoticeIcon::Information};
        if (ui.ask(question))
            return true;
        AddLine(errorText, "User decided not to continue pasting of a small matrix.");
        return false;
    });
}

bool SetUpPaste(const NumMatrix& matrix, int row, int col, int rowSel, int colSel, int& rowOffset, int& colOffset,
                std::string& errorText, PasteQuestions& ui) {
    rowOffset = colOffset = 0;
    const bool ok = guarded("SetUpPaste", errorText, ui, [&] {
        // The matrix holds no row past its store: a text of more rows reads as too many for any area.
        const int areaRows = std::min(std::abs(row - rowSel) + 1, kMaxStoredRows);
        // The selection may be dragged either way and both ends count: columns 5 to 2 give |5 - 2|
        // + 1 = 4.
        const int areaCols = std::abs(col - colSel) + 1;
        return RoomToPaste(matrix.rowCount(), matrix.colCount(), areaRows, areaCols, true, errorText, ui);
    });
    if (ok) {
        // The smaller coordinate is the top edge whichever corner came first. With row 7, rowSel 4
        // and a first matrix row of 1 the offset is 3, so matrix row 1 lands on grid row 4.
        rowOffset = std::min(row, rowSel) - matrix.firstRow();
        colOffset = std::min(col, colSel) - matrix.firstCol();
    }
    return ok;
}

bool PasteIntoGrid(CellWriter& grid, std::string_view text, int row, int col, int rowSel, int colSel, bool showMessages,
                   PasteQuestions& ui, const NumberLocale& locale) {
    std::string errorText;
    return guarded("PasteIntoGrid", errorText, ui, [&] {
        if (text.empty()) {
            const std::string message = "There is no text to paste.";
            ui.show(Notice{"Nothing to Paste", message, NoticeIcon::Information});
            AddLine(errorText, message);
            return false;
        }
        ConversionState state;
        state.dateTimeColumn = -1;
        const Options options{showMessages, 0, 0, locale, std::nullopt, {}};
        // Nothing is pasted: the box says why.
        const auto aborted = [&ui](const std::string& why, NoticeIcon icon = NoticeIcon::Information) {
            ui.show(Notice{"Paste Aborted", why, icon});
            return false;
        };
        const std::string unformed = "A numerical matrix could not be formed from the text on the clipboard.";
        const TextRows split = SplitText(text, locale);
        // A quoted cell that no quote closes, or that runs on over lines of data: nothing of the text reads as meant.
        if (split.trouble) {
            AddLine(errorText, QuoteTroubleText(*split.trouble));
            return aborted(unformed + "\n\n" + QuoteTroubleText(*split.trouble));
        }
        const std::vector<std::string>& rows = split.rows;
        MatrixResult converted = FormNumMatrix(rows, state, options, [&ui](const Notice& n) { ui.show(n); });
        // Assigning loses nothing, because the earlier branches that add to errorText have
        // returned. SetUpPaste appends to this text later.
        errorText = state.errorText;
        // A refusal names the row by its first line in the text, as the import names a file's line.
        if (converted.unclosedQuoteRow >= 0) {
            // The index is cast only after the test for a negative value, which means no such row.
            // It serves both split.lines and rows, which run in parallel.
            const auto k = static_cast<std::size_t>(converted.unclosedQuoteRow);
            return aborted(unformed + "\n\n" + UnclosedQuoteText(split.lines[k], rows[k]));
        }
        if (converted.contradictingRow >= 0) {
            const auto k = static_cast<std::size_t>(converted.contradictingRow);
            return aborted(ContradictionText("The text on the clipboard", split.lines[k], rows[k]) +
                               "\n\nNothing was pasted.",
                           NoticeIcon::Exclamation);
        }
        // The two refusals above come first because they can name a row; this one covers whatever
        // else left no matrix. The dereference further down relies on this test.
        if (!converted.matrix)
            return aborted(unformed);
        // With showMessages on, a matrix formed despite errors goes on to the room check without
        // this question.
        if (!showMessages && !converted.ok) {
            const Notice question{"Paste Error(s)",
                                  "Converting the text on the clipboard into a numerical matrix\n"
                                  "has caused some paste errors.  Despite these errors, a\n"
                                  "numerical matrix has been created.  Do you wish to\n"
                                  "proceed with the paste despite these paste errors?",
                                  NoticeIcon::Exclamation, true};
            if (!ui.ask(question))
                return false;
            std::string note = "The paste will proceed.  Check the paste area for any\neffects of the paste errors.";
            if (state.replaced > 0)
                note +=
                    "\n\n" + signedNumber(state.replaced) + " non-numeric values were replaced by the value zero (0).";
            ui.show(Notice{"Check Grid After Paste", note, NoticeIcon::Information});
        }
        const NumMatrix& m = *converted.matrix;
        int rowOffset = 0, colOffset = 0;
        if (!SetUpPaste(m, row, col, rowSel, colSel, rowOffset, colOffset, errorText, ui))
            return false;
        // Both bounds are inclusive and belong to the matrix; only the offsets turn them into grid
        // cells. Selected cells beyond a smaller matrix keep their contents.
        for (int i = m.firstRow(); i <= m.lastRow(); ++i)
            for (int j = m.firstCol(); j <= m.lastCol(); ++j)
                grid.writeCell(i + rowOffset, j + colOffset, m.at(i, j));
        grid.setCurrentCell(m.lastRow() + rowOffset, m.lastCol() + colOffset);
        return true;
    });
}

} // namespace corvane::StringProcessor
