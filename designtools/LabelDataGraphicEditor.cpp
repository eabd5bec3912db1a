// The labelling window's hand-off to the graphic editor: the plot window set up on the grid's time, PV and CO
// columns, shown modally over the labelling window; it reports whether the user applied an edit.
#include "FileChoosers.h"
#include "FormGeometry.h"
#include "RecentFiles.h"
#include "Seams.h"
#include "ZarPlot.h"
#include "frmLabelData.h"

namespace corvane {

bool openGraphicEditor(frmLabelData& w, int timeCol, int pvCol, int coCol) {
    plot::ZarPlot& z = plot::zarPlot();
    z.NewData = 0;
    z.PlotRequester = 3;
    plot::ZarPlot::EditorOpener opener;
    opener.rowCount = [&w] { return w.grid().rows(); };
    opener.columnCount = [&w] { return w.grid().cols(); };
    opener.cellText = [&w](int row, int col) { return w.cellText(row, col); };
    opener.ownerRect = [&w] { return form::presentOuterRectTw(w); };
    opener.updateRecentFiles = [](const std::string& path) { RecentFileList::UpdateRecentFiles(path, false); };
    // The save dialog belongs to the editor it is asked from, so it stands over the editor and the labelling
    // window stays behind both.
    opener.chooseSavePath = [&z] {
        return VexloFunctions::chooseSavePath(&z, QStringLiteral("Save Bracketed Data"),
                                              VexloFunctions::dataFileFilter(), QStringLiteral("dat"));
    };
    if (!z.SetPlotForGEdit(static_cast<short>(timeCol), static_cast<short>(pvCol), static_cast<short>(coCol),
                           std::move(opener)))
        return false;
    z.AutoRescaleYAxes();
    form::setOwner(z, &w);
    platform::ShowModal(z);
    const bool applied = z.NewData != 0;
    plot::releaseZarPlot();
    return applied;
}

} // namespace corvane
