#include "DataImportBoxes.h"

#include "FilePreProcessorImport.h"
#include "ProgramState.h"
#include "RecentFiles.h"
#include "Seams.h"
#include "TextFile.h"

#include <QLocale>
#include <QRegularExpression>
#include <map>
#include <new>
#include <optional>

namespace corvane {

namespace StringProcessor {

namespace {
platform::MsgIcon iconOf(NoticeIcon icon) {
    switch (icon) {
    case NoticeIcon::Exclamation:
        return platform::MsgIcon::Exclamation;
    case NoticeIcon::Information:
        return platform::MsgIcon::Information;
    case NoticeIcon::Critical:
        return platform::MsgIcon::Critical;
    case NoticeIcon::None:
        break;
    }
    return platform::MsgIcon::None;
}
} // namespace

void showNotice(const Notice& notice, QWidget* parent) {
    platform::MsgBox(QString::fromLatin1(notice.text), platform::MsgButtons::OK, iconOf(notice.icon),
                     QString::fromLatin1(notice.title), parent);
}

namespace {
// The order a short date format writes day and month in numbers: day first where a numeric day ("d", "dd") comes
// before a numeric month ("M", "MM"): "dd/MM/yyyy", "dd.MM.yy". Else month first: "M/d/yy", a year-first format
// (which writes the month before the day) and a format with no numeric month (the C locale's "d MMM yyyy", as the C
// library writes its dates), whatever the language.
StringProcessor::DateOrder dateOrderOf(const QString& shortFormat) {
    static const QRegularExpression numericDay(QStringLiteral("(?<!d)dd?(?!d)")),
        numericMonth(QStringLiteral("(?<!M)MM?(?!M)"));
    const qsizetype day = shortFormat.indexOf(numericDay), month = shortFormat.indexOf(numericMonth);
    return day >= 0 && month >= 0 && day < month ? StringProcessor::DateOrder::DayFirst
                                                 : StringProcessor::DateOrder::MonthFirst;
}
} // namespace

NumberLocale userNumberLocale() {
    const QLocale locale;
    // A separator that a Latin-1 text cannot hold (or one of several characters) never occurs in the data.
    auto latin1Char = [](const QString& s) {
        return s.size() == 1 && s.at(0).unicode() <= 0xFF ? static_cast<char>(s.at(0).unicode()) : '\0';
    };
    NumberLocale n;
    n.decimal = latin1Char(locale.decimalPoint());
    n.group = latin1Char(locale.groupSeparator());
    if (n.decimal == '\0')
        n.decimal = '.';
    // The desktop's month names, read once for each locale (kept for the session, so the pointer stays valid); a
    // name that a Latin-1 text cannot hold stays empty.
    static std::map<QString, MonthNames> monthsOfLocale;
    const auto [names, unread] = monthsOfLocale.try_emplace(locale.name());
    if (unread) {
        auto latin1 = [](const QString& s) {
            for (const QChar ch : s)
                if (ch.unicode() > 0xFF)
                    return std::string();
            return s.toLatin1().toStdString();
        };
        for (int k = 1; k <= 12; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            names->second.full[i] = latin1(locale.monthName(k, QLocale::LongFormat));
            names->second.abbreviated[i] = latin1(locale.monthName(k, QLocale::ShortFormat));
        }
    }
    n.months = &names->second;
    // The short date format follows the desktop's date setting (LC_TIME where LC_ALL does not override it).
    n.dates = dateOrderOf(locale.dateFormat(QLocale::ShortFormat));
    return n;
}

void SeamPasteQuestions::show(const Notice& notice) { showNotice(notice, parent_); }

bool SeamPasteQuestions::ask(const Notice& question) {
    return platform::MsgBox(QString::fromLatin1(question.text), platform::MsgButtons::YesNo, iconOf(question.icon),
                            QString::fromLatin1(question.title), parent_,
                            question.noIsDefault ? std::optional(platform::MsgResult::No) : std::nullopt) ==
           platform::MsgResult::Yes;
}

bool PasteIntoGrid(CellWriter& grid, const QString& text, int row, int col, int rowSel, int colSel, bool showMessages,
                   QWidget* parent) {
    SeamPasteQuestions questions(parent);
    // The text as Latin-1, as a file is read, a character outside it as "?"; the Unicode minus (U+2212) as its
    // UTF-8 bytes, which the reader takes for a minus sign before a number as in a file.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text)
        if (ch.unicode() == 0x2212)
            bytes += "\xe2\x88\x92";
        else
            bytes += ch.unicode() <= 0xFF ? static_cast<char>(ch.unicode()) : '?';
    return PasteIntoGrid(grid, bytes, row, col, rowSel, colSel, showMessages, questions, userNumberLocale());
}

} // namespace StringProcessor

namespace FilePreProcessor {

namespace {
// Reads and converts the file, showing the import's messages; none, after its message and with the path taken
// off the recent-file list, when the file cannot be opened. A file too large for the import is refused with
// its message before any of it is kept; a file whose numbers contradict each other, or whose quote no quote
// closes, after its message (refused set).
std::optional<ImportResult> readDataFile(const std::string& path, QWidget* parent, bool* refused = nullptr) {
    const DesignToolsState& d = designTools();
    DataFileImport file = importDataFile(path, d.DateTimeColumn, d.DateTimeUnit, StringProcessor::userNumberLocale());
    if (file.read.tooLarge) {
        platform::MsgBox(QString::fromStdString(tooLargeText()), platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation, QStringLiteral("Corvane"), parent);
        return std::nullopt;
    }
    if (!file.result) {
        const int number = textfile::errorNumber(file.read.error);
        const QString shownPath = QString::fromStdString(path);
        const QString text =
            number == 53 ? QStringLiteral("The File (") + shownPath + QStringLiteral(") cannot be found.")
                         : QStringLiteral("Error #") + QString::number(number) + QStringLiteral(" (") +
                               QString::fromStdString(textfile::errorDescription(file.read.error)) +
                               QStringLiteral(") occurred\nwhen opening the file (") + shownPath + QLatin1Char(')');
        platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Corvane"), parent);
        RecentFileList::UpdateRecentFiles(path, true);
        return std::nullopt;
    }
    // Out of memory the file is not read: the failure goes to the command's error trap, which reports it once,
    // instead of the conversion's boxes and a data set of no rows.
    if (file.result->outOfMemory)
        throw std::bad_alloc();
    for (const StringProcessor::Notice& notice : file.result->messages)
        StringProcessor::showNotice(notice, parent);
    if (file.result->refused) {
        if (refused)
            *refused = true;
        return std::nullopt;
    }
    return std::move(file.result);
}
} // namespace

bool ImportDataFile(const std::string& path, QWidget* parent) {
    // Nothing changes before the file was read: an import that ends part way (out of memory) leaves the loaded
    // data as they were.
    bool refused = false;
    const std::optional<ImportResult> result = readDataFile(path, parent, &refused);
    DesignToolsState& d = designTools();
    if (!result) {
        // A file refused for its contradicting lines changes nothing: the data loaded before stay whole.
        if (!refused) {
            d.NumDataRows = 0;
            d.NumDataCols = 0;
        }
        return false;
    }
    applyImport(*result);
    return true;
}

std::optional<DataFileCounts> CheckDataFile(const std::string& path, QWidget* parent) {
    const std::optional<ImportResult> result = readDataFile(path, parent);
    if (!result)
        return std::nullopt;
    return DataFileCounts{result->numDataRows, result->numDataCols};
}

} // namespace FilePreProcessor

} // namespace corvane
