/*
 * Passes labelled raw columns through the shared design state to the fitting library, stopping
 * before the hand-over if the copy fails. Two helpers build text from their arguments alone.
 * Neither helper checks a file or its size.
 */
#include "DesignDataLoad.h"

#include "CorvToolsApi.h"
#include "FilePreProcessorImport.h"
#include "GeneralFunctions.h"
#include "ProgramState.h"

namespace corvane::DesignDataLoad {

bool LoadLabelledData() {
    if (!FilePreProcessor::CopyLabelledColumns())
        return false;
    // Must run between the copy and SETDATA, which receives pointers to the ranges of the copied
    // columns.
    FilePreProcessor::FindColumnExtrema();
    DesignToolsState& d = designTools();
    double rows = d.NumDataRows;
    double spare = 3.0;
    // rows and spare are locals, so their addresses are valid only until this function returns.
    corvTools().SETDATA(d.DesignData.data(), &rows, &spare, &d.DataTMin, &d.DataTMax, &d.DataCOMin, &d.DataCOMax,
                        &d.DataPVMin, &d.DataPVMax);
    return true;
}

std::string GetAName(std::string_view path) {
    const auto cut = path.find_last_of("/\\");
    // "runs/a.txt" has its cut at 4 and gives "a.txt"; a path ending in a separator gives an empty
    // string.
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string tooLittleDataMessage(const std::string& title, int rows, int cols) {
    // The limits are spelled out in words, so changing kMinRows or kMinCols means editing this
    // text too.
    return "The File : " + title + " is not a valid data file.\n\n" +
           "Data File must have at least ten rows and three columns\n" + "of valid data for model fitting.\n\n" +
           "Number of rows detected   : " + GeneralFunctions::FormatByMagnitude(rows) + "\n" +
           "Number of columns detected : " + GeneralFunctions::FormatByMagnitude(cols) + "\n\n" +
           "Please open another data file.";
}

} // namespace corvane::DesignDataLoad
