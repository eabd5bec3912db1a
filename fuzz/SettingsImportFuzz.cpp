// Feeds arbitrary bytes to the settings-file reader of both custom processes and to the line parsers: no input
// may crash them, read outside a line or a record, or hand back an accepted import that fails its limits.
#include "SettingsImport.h"
#include "SettingsLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ImportRecords base;
    for (int kind : {7, 8}) {
        const auto result = FileImportProcess::ImportSingleLoopSettings(bytes, kind, base);
        if (result.outcome == FileImportProcess::ImportOutcome::Accepted &&
            settingslimits::validateSingleLoopImport(result.records))
            std::abort();
        if (result.outcome != FileImportProcess::ImportOutcome::Accepted && !(result.records == base))
            std::abort();
        (void)FileImportProcess::importMessage(result);
    }
    // The parsers on the input as one line.
    const int p = FileImportProcess::FindFirstNonBlank(bytes);
    (void)FileImportProcess::IsNumericLine(bytes);
    (void)FileImportProcess::ParseModelForm(bytes, p);
    (void)FileImportProcess::ParseIntegratorFlag(bytes, p);
    (void)FileImportProcess::GetNumberAfterEquals(bytes);
    (void)FileImportProcess::GetTextAfterColon(bytes);
    return 0;
}
