// Feeds arbitrary bytes to the settings-file readers of both custom processes (the single-loop and the 2x2
// form, each for both running kinds) and to the line parsers: no input may crash them, read outside a line or a
// record, hand back an accepted import that fails its limits, or change the records of one it refuses.
#include "SettingsImport.h"
#include "SettingsLimits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace corvane;

namespace {

using Reader = FileImportProcess::ImportResult (*)(std::string_view, int, const ImportRecords&);
using Validator = std::optional<std::string> (*)(const ImportRecords&, const settingslimits::LineOf&);

void check(Reader read, Validator validate, std::string_view bytes, const ImportRecords& base) {
    for (int kind : {7, 8}) {
        const auto result = read(bytes, kind, base);
        if (result.outcome == FileImportProcess::ImportOutcome::Accepted && validate(result.records, {}))
            std::abort();
        if (result.outcome != FileImportProcess::ImportOutcome::Accepted && !(result.records == base))
            std::abort();
        (void)FileImportProcess::importMessage(result, kind);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ImportRecords base;
    check(&FileImportProcess::ImportSingleLoopSettings, &settingslimits::validateSingleLoopImport, bytes, base);
    check(&FileImportProcess::ImportMultiLoopSettings, &settingslimits::validateMultiLoopImport, bytes, base);
    // The parsers on the input as one line.
    const int p = FileImportProcess::FindFirstNonBlank(bytes);
    (void)FileImportProcess::IsNumericLine(bytes);
    (void)FileImportProcess::ParseModelForm(bytes, p);
    (void)FileImportProcess::ParseIntegratorFlag(bytes, p);
    (void)FileImportProcess::GetNumberAfterEquals(bytes);
    (void)FileImportProcess::GetTextAfterColon(bytes);
    return 0;
}
