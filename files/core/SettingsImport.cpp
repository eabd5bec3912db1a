#include "SettingsImport.h"

#include "ControllerArrayCells.h"
#include "GeneralFunctions.h"
#include "NumberText.h"
#include "SettingsLimits.h"
#include "TextFile.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace corvane {

namespace {

// The text without the blanks and TABs around it.
std::string_view withoutBlanks(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    line = line.substr(first);
    return line.substr(0, line.find_last_not_of(" \t") + 1);
}

// A line of the file as a message names it: without the blanks around it and cut after 80 characters.
std::string shownLine(std::string_view line) { return GeneralFunctions::shortenedText(withoutBlanks(line), 80); }

} // namespace

namespace FileImportProcess {

namespace {

bool filler(char c) { return c == ' ' || c == '\t' || c == '.'; }

// The characters of the line from the 1-based position, at most n of them.
std::string_view at(std::string_view line, int position, size_t n) {
    const size_t from = static_cast<size_t>(position - 1);
    if (position < 1 || from >= line.size())
        return {};
    return line.substr(from, n);
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
std::string lower(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return u;
}

// The text equals the word as written, in capitals or in small letters (compared on the word's length).
bool matchesWord(std::string_view text, std::string_view word) {
    const std::string_view t = text.substr(0, std::min(text.size(), word.size()));
    return t.size() == word.size() && (t == word || t == upper(word) || t == lower(word));
}

bool equalAnyCase(std::string_view a, std::string_view b) { return a.size() == b.size() && upper(a) == upper(b); }

// Position just after the first blank at or after the position; 0 when there is none.
int afterBlankFrom(std::string_view line, int position) {
    const size_t from = position >= 1 ? static_cast<size_t>(position - 1) : 0;
    const size_t blank = line.find(' ', from);
    return blank == std::string_view::npos ? 0 : static_cast<int>(blank) + 2;
}

} // namespace

int FindFirstNonBlank(std::string_view text) {
    size_t p = 0;
    while (p + 2 < text.size() && filler(text[p]))
        ++p;
    return static_cast<int>(p) + 1;
}

bool IsNumericLine(std::string_view line) {
    size_t p = 0;
    while (p + 2 < line.size() && (filler(line[p]) || line[p] == '-'))
        ++p;
    return p < line.size() && line[p] >= '0' && line[p] <= '9';
}

std::optional<int> ParseModelForm(std::string_view line, int keyPosition) {
    const std::string_view key = at(line, keyPosition, 3);
    int form;
    if (matchesWord(key, "Ove"))
        form = 0;
    else if (matchesWord(key, "Und"))
        form = 2;
    else
        return std::nullopt;
    const int wordPosition = afterBlankFrom(line, keyPosition);
    if (wordPosition == 0)
        return std::nullopt;
    const std::string_view word = at(line, wordPosition, 3);
    if (matchesWord(word, "Lin"))
        return form;
    if (matchesWord(word, "Non"))
        return form + 1;
    return std::nullopt;
}

std::optional<int> ParseIntegratorFlag(std::string_view line, int keyPosition) {
    if (!matchesWord(at(line, keyPosition, 3), "Int"))
        return std::nullopt;
    const int wordPosition = afterBlankFrom(line, keyPosition);
    if (wordPosition == 0)
        return std::nullopt;
    if (matchesWord(at(line, wordPosition, 3), "Off"))
        return 0;
    if (matchesWord(at(line, wordPosition, 2), "On"))
        return 1;
    return std::nullopt;
}

NumberRead GetNumberAfterEquals(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return {line.empty() ? ReadFault::NotANumber : ReadFault::NoEquals, 0.0};
    const std::optional<double> v = numtext::wholeNumber(line.substr(eq + 1));
    if (!v)
        return {ReadFault::NotANumber, 0.0};
    return {ReadFault::None, *v};
}

std::optional<std::string> GetTextAfterColon(std::string_view line) {
    if (line.empty())
        return std::string();
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(colon + 1, 10));
}

namespace {

// A line of blank-separated fields whose first is no number and every later one is.
bool numbersAfterAWord(std::string_view line) {
    int fields = 0;
    size_t i = 0;
    while ((i = line.find_first_not_of(" \t\r", i)) != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(" \t\r", i), line.size());
        const bool number = numtext::wholeNumber(line.substr(i, end - i)).has_value();
        if (number == (fields == 0))
            return false;
        ++fields;
        i = end;
    }
    return fields >= 2;
}

} // namespace

ReadFault ReadTable(const std::vector<std::string>& lines, size_t& line, int count, std::vector<double>& values,
                    std::vector<size_t>* lineOfValue) {
    values.clear();
    if (lineOfValue)
        lineOfValue->clear();
    if (count <= 0)
        return ReadFault::None;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (; line < lines.size(); ++line) {
        const std::string& s = lines[line];
        size_t i = 0;
        for (bool first = true;; first = false) {
            while (i < s.size() && blank(s[i]))
                ++i;
            if (i >= s.size())
                break;
            const size_t start = i;
            while (i < s.size() && !blank(s[i]) && s[i] != ',')
                ++i;
            const auto v = numtext::wholeNumber(std::string_view(s).substr(start, i - start));
            // A line that begins with a word and holds no row of numbers after it (a title, a key line) ends the
            // rows before the table's numbers: a row is missing.
            if (!v)
                return first && !numbersAfterAWord(s) ? ReadFault::RowMissing : ReadFault::BadTableField;
            values.push_back(*v);
            if (lineOfValue)
                lineOfValue->push_back(line);
            while (i < s.size() && blank(s[i]))
                ++i;
            if (i < s.size() && s[i] == ',')
                ++i;
            if (static_cast<int>(values.size()) == count) {
                ++line;
                return ReadFault::None;
            }
        }
    }
    return ReadFault::TableCut;
}

ReadFault ReadModelParameters(const std::vector<std::string>& lines, size_t line, int column, int firstRow,
                              MimoModelRecord& ImportedModel, size_t* stoppedAt,
                              std::vector<std::pair<const double*, size_t>>* stored) {
    const double f = ImportedModel(MM::FormRow, column);
    const bool linear = f == 0 || f == 2;
    const bool schedule = f == 1 || f == 3;
    if (!linear && !schedule)
        return ReadFault::None;
    const bool overdamped = f == 0 || f == 1;
    std::vector<double> v;
    std::vector<size_t> at;
    const auto fault = ReadTable(lines, line, linear ? 6 : 21, v, &at);
    if (stoppedAt)
        *stoppedAt = line;
    if (fault != ReadFault::None)
        return fault;
    using namespace MM;
    // The file's columns after the PV basis: K, then T1, T2, T3 (overdamped) or Tnp, Damp Fac, T
    // (underdamped), then TL and TD.
    const std::array<int, 6> params =
        overdamped ? std::array<int, 6>{Gain, Tau1, Tau2, Tau3, Lead, DeadTime}
                   : std::array<int, 6>{Gain, NaturalPeriod, Damping, UnderdampedTau, Lead, DeadTime};
    const int levels = linear ? 1 : 3;
    size_t k = 0;
    const auto store = [&](double& cell) {
        cell = v[k];
        if (stored)
            stored->emplace_back(&cell, at[k]);
        ++k;
    };
    for (int L = 1; L <= levels; ++L) {
        if (schedule)
            store(ImportedModel(basisRow(column), L));
        for (int p : params)
            store(ImportedModel(firstRow + 1 + ParamsPerLevel * (L - 1) + p, column));
    }
    return ReadFault::None;
}

} // namespace FileImportProcess

namespace settingsfile {

using FileImportProcess::ReadFault;

// Empty lines are not kept: no key, number or table field is found on one.
SettingsReader::SettingsReader(std::string_view bytes) {
    textfile::LineScan scan(SIZE_MAX, [this](std::string_view line) {
        if (!line.empty())
            lines_.emplace_back(line);
        return true;
    });
    scan.feed(bytes);
    scan.finish();
}

namespace {

// A line whose "=" is followed by blanks alone.
bool nothingAfterEquals(std::string_view line) {
    const size_t eq = line.find('=');
    return eq != std::string_view::npos && line.find_first_not_of(" \t", eq + 1) == std::string_view::npos;
}

// The place of a cell within the records, the same in every copy of them.
std::ptrdiff_t offsetIn(const ImportRecords& r, const double& cell) {
    return reinterpret_cast<const char*>(&cell) - reinterpret_cast<const char*>(&r);
}

} // namespace

std::optional<std::string> SettingsReader::lineOf(const ImportRecords& r, const double& cell) const {
    const std::ptrdiff_t at = offsetIn(r, cell);
    // The last line that stored the cell holds the value in force.
    for (auto it = origins_.rbegin(); it != origins_.rend(); ++it) {
        if (it->first != at)
            continue;
        return shownLine(lines_[it->second]);
    }
    return std::nullopt;
}

void SettingsReader::fail(ReadFault f, std::string_view key, size_t line, std::string_view part,
                          std::string_view table) {
    if (fault_ == ReadFault::None) {
        fault_ = f;
        faultKey_ = std::string(key);
        faultLine_ = line < lines_.size() ? lines_[line] : std::string();
        faultPart_ = std::string(part);
        faultTable_ = std::string(table.empty() ? part : table);
    }
}

std::optional<SettingsReader::Found> SettingsReader::search(const std::vector<Key>& keys, std::string_view name) {
    if (!ok())
        return std::nullopt;
    for (size_t i = next_; i < lines_.size(); ++i) {
        const std::string_view line = lines_[i];
        const int p = FileImportProcess::FindFirstNonBlank(line);
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string_view text =
                line.substr(std::min(line.size(), static_cast<size_t>(p - 1)), keys[k].text.size());
            const bool match = keys[k].anyCase ? FileImportProcess::equalAnyCase(text, keys[k].text)
                                               : FileImportProcess::matchesWord(text, keys[k].text);
            if (match) {
                next_ = i + 1;
                return Found{i, p, k};
            }
        }
    }
    fail(ReadFault::MissingKey, name);
    return std::nullopt;
}

bool SettingsReader::readVersion() {
    next_ = 0;
    const auto found = search({{"Ver"}}, "Ver");
    next_ = 0;
    if (!found) {
        // No version line: every gated key is passed over.
        fault_ = ReadFault::None;
        faultKey_.clear();
        faultLine_.clear();
        gate30_ = gate35_ = gate37_ = false;
        return true;
    }
    const auto v = FileImportProcess::GetNumberAfterEquals(lines_[found->index]);
    if (v.fault != ReadFault::None) {
        fail(v.fault, "Version", found->index);
        return false;
    }
    gate30_ = v.value >= 3.0;
    gate35_ = v.value >= 3.5;
    gate37_ = v.value >= 3.7;
    return true;
}

bool SettingsReader::open(Gate g) const {
    switch (g) {
    case Gate::Always:
        return true;
    case Gate::V30:
        return gate30_;
    case Gate::V35:
        return gate35_;
    case Gate::V37:
        return gate37_;
    }
    return false;
}

bool SettingsReader::refusedFor(int runningKind) {
    next_ = 0;
    const auto found = search({{"Sin"}, {"Mul"}}, "process line");
    if (!found)
        return false;
    // The key found at its position decides: a single-loop line in a window other than the single-loop
    // custom process, a multi-loop line in one other than the 2x2 custom process.
    return found->which == 0 ? runningKind != PK::CustomSiso : runningKind != PK::CustomMimo;
}

void SettingsReader::modelBlock(ImportRecords& r, int column, int firstRow, int integratorRow, std::string_view title,
                                std::string_view part) {
    const auto form = search({{"Ove"}, {"Und"}}, "model form");
    if (!form)
        return;
    const auto code = FileImportProcess::ParseModelForm(lines_[form->index], form->keyPosition);
    if (!code)
        return fail(ReadFault::UnknownWord, "model form");
    r.ImportedModel(MM::FormRow, column) = *code;
    const auto integ = search({{"Int"}}, "Integ.");
    if (!integ)
        return;
    const auto flag = FileImportProcess::ParseIntegratorFlag(lines_[integ->index], integ->keyPosition);
    if (!flag)
        return fail(ReadFault::UnknownWord, "Integ.");
    r.ImportedModel(integratorRow, column) = *flag;
    size_t row = next_;
    while (row < lines_.size() && !FileImportProcess::IsNumericLine(lines_[row]))
        ++row;
    // The table follows its heading line: a first row whose first field is a word, numbers after it, is refused
    // as that row; a first row that is missing is refused as missing from this table, not read on from the rows
    // after it or the next part's table.
    if (row > next_ + 1 && next_ + 1 < lines_.size()) {
        if (FileImportProcess::numbersAfterAWord(lines_[next_ + 1]))
            return fail(ReadFault::BadTableField, "model table", next_ + 1, part);
        return fail(ReadFault::RowMissing, "model table", next_ + 1, part, title);
    }
    if (row >= lines_.size())
        return fail(ReadFault::TableCut, "model table");
    size_t stopped = row;
    std::vector<std::pair<const double*, size_t>> stored;
    if (const auto f =
            FileImportProcess::ReadModelParameters(lines_, row, column, firstRow, r.ImportedModel, &stopped, &stored);
        f != ReadFault::None)
        return fail(f, "model table", stopped, part, title);
    for (const auto& [cell, line] : stored)
        origins_.emplace_back(offsetIn(r, *cell), line);
    // The next searches begin after the table's first row.
    next_ = row + 1;
}

void SettingsReader::readRow(ImportRecords& r, const KeyRow& row) {
    using Kind = KeyRow::Kind;
    if (row.kind == Kind::Choice) {
        std::vector<Key> keys;
        for (const auto& w : row.words)
            keys.push_back({w.word});
        if (const auto found = search(keys, row.words.front().word))
            row.store(r, row.words[found->which].code);
        return;
    }
    const auto found = search({{row.key, row.anyCase}}, row.key);
    if (!found)
        return;
    const std::string& line = lines_[found->index];
    switch (row.kind) {
    case Kind::Value: {
        auto v = FileImportProcess::GetNumberAfterEquals(line);
        if (v.fault == ReadFault::NotANumber && row.emptyReadsZero && nothingAfterEquals(line))
            v = {ReadFault::None, 0.0};
        if (v.fault != ReadFault::None)
            return fail(v.fault, row.key, found->index, row.part);
        row.store(r, v.value);
        if (row.origin)
            origins_.emplace_back(offsetIn(r, row.origin(r)), found->index);
        return;
    }
    case Kind::Word: {
        const auto text = FileImportProcess::GetTextAfterColon(line);
        if (!text)
            return fail(ReadFault::NoColon, row.key);
        const std::string_view word =
            std::string_view(*text).substr(static_cast<size_t>(FileImportProcess::FindFirstNonBlank(*text) - 1));
        const auto w = std::find_if(row.words.begin(), row.words.end(),
                                    [&](const WordCode& c) { return FileImportProcess::matchesWord(word, c.word); });
        if (w == row.words.end())
            return fail(ReadFault::UnknownWord, row.key);
        double code = w->code;
        if (code != 0 && !row.followUp.empty()) {
            std::vector<Key> keys;
            for (const auto& f : row.followUp)
                keys.push_back({f.word});
            const auto more = search(keys, row.followUp.front().word);
            if (!more)
                return;
            code += row.followUp[more->which].code;
        }
        row.store(r, code);
        return;
    }
    case Kind::Table: {
        size_t from = found->index + 1;
        std::vector<double> values;
        std::vector<size_t> at;
        if (const auto f = FileImportProcess::ReadTable(lines_, from, row.count(r), values, &at); f != ReadFault::None)
            return fail(f, row.key, from, row.part, row.table);
        const std::vector<double*> cells = row.tableCells(r);
        if (cells.size() == values.size())
            for (size_t k = 0; k < cells.size(); ++k) {
                *cells[k] = values[k];
                origins_.emplace_back(offsetIn(r, *cells[k]), at[k]);
            }
        if (!values.empty())
            next_ = from;
        return;
    }
    case Kind::Choice:
        return;
    }
}

void SettingsReader::readRows(ImportRecords& r, const std::vector<KeyRow>& rows) {
    for (const auto& row : rows) {
        if (!ok())
            return;
        if (open(row.gate))
            readRow(r, row);
    }
}

} // namespace settingsfile

namespace FileImportProcess {

namespace {

using settingsfile::Gate;
using settingsfile::KeyRow;
using Kind = KeyRow::Kind;

double& C(ImportRecords& r, int loop, ControllerCell c) {
    return r.ImportedControllers[static_cast<size_t>(loop)](c.row, c.col);
}

KeyRow value(std::string_view key, Gate gate, std::function<void(ImportRecords&, double)> store,
             std::function<const double&(const ImportRecords&)> origin = {}) {
    KeyRow row;
    row.kind = Kind::Value;
    row.key = key;
    row.gate = gate;
    row.store = std::move(store);
    row.origin = std::move(origin);
    return row;
}
// A value of the settings record stored in its field (and in the further fields given).
KeyRow settingValue(std::string_view key, Gate gate, double ImportedSettingsRecord::*field,
                    std::vector<double ImportedSettingsRecord::*> further = {}) {
    return value(
        key, gate,
        [field, further = std::move(further)](ImportRecords& r, double v) {
            r.ImportedSettings.*field = v;
            for (auto f : further)
                r.ImportedSettings.*f = v;
        },
        [field](const ImportRecords& r) -> const double& { return r.ImportedSettings.*field; });
}
// A value stored in the cell of every listed loop's controller array; the first loop's cell names its line.
KeyRow cellValue(std::string_view key, Gate gate, ControllerCell c, std::vector<int> loops) {
    const auto first = static_cast<size_t>(loops.front());
    return value(
        key, gate,
        [c, loops = std::move(loops)](ImportRecords& r, double v) {
            for (int loop : loops)
                C(r, loop, c) = v;
        },
        [c, first](const ImportRecords& r) -> const double& { return r.ImportedControllers[first](c.row, c.col); });
}
KeyRow word(std::string_view key, Gate gate, std::vector<settingsfile::WordCode> words, ControllerCell c,
            std::vector<int> loops) {
    KeyRow row;
    row.kind = Kind::Word;
    row.key = key;
    row.gate = gate;
    row.words = std::move(words);
    row.store = [c, loops = std::move(loops)](ImportRecords& r, double v) {
        for (int loop : loops)
            C(r, loop, c) = v;
    };
    return row;
}
KeyRow choice(Gate gate, std::vector<settingsfile::WordCode> keys, std::function<void(ImportRecords&, double)> store) {
    KeyRow row;
    row.kind = Kind::Choice;
    row.gate = gate;
    row.words = std::move(keys);
    row.store = std::move(store);
    return row;
}
void append(std::vector<KeyRow>& rows, std::vector<KeyRow> more, std::string_view part = {}) {
    for (auto& row : more) {
        if (!part.empty())
            row.part = part;
        rows.push_back(std::move(row));
    }
}

// The zeros and spans of one variable set: CO, PV and D minimum, maximum and start-up value in the model rows
// from minRow, under keys with the given suffix ("" for the single loop, "1" or "2").
std::vector<KeyRow> spanRows(const std::vector<std::array<std::string_view, 3>>& keys, int minRow) {
    std::vector<KeyRow> rows;
    constexpr std::array<int, 3> columns{MM::COColumn, MM::PVColumn, MM::DColumn};
    for (size_t v = 0; v < keys.size(); ++v)
        for (int k = 0; k < 3; ++k)
            rows.push_back(value(
                keys[v][static_cast<size_t>(k)], Gate::Always,
                [row = minRow + k, col = columns[v]](ImportRecords& r, double x) { r.ImportedModel(row, col) = x; },
                [row = minRow + k, col = columns[v]](const ImportRecords& r) -> const double& {
                    return r.ImportedModel(row, col);
                }));
    return rows;
}

// A controller's tuning from the bias to the filter constant (loop index 0 or 1).
std::vector<KeyRow> tuningRows(int loop) {
    std::vector<KeyRow> rows;
    rows.push_back(cellValue("Bia", Gate::Always, CA::Bias, {loop}));
    rows.push_back(word("Pro", Gate::V30, {{"Rev", 0}, {"Dir", 1}}, CA::Action, {loop}));
    rows.push_back(cellValue("Con", Gate::Always, CA::Gain, {loop}));
    rows.push_back(word("Int", Gate::V30, {{"Off", 0}, {"Ant", 1}, {"Win", 2}}, CA::IntegralMode, {loop}));
    rows.push_back(cellValue("Res", Gate::Always, CA::ResetTime, {loop}));
    KeyRow derivative = word("Der", Gate::V30, {{"Off", 0}, {"Non", 1}, {"Int", 2}}, CA::DerivativeMode, {loop});
    derivative.followUp = {{"Mea", 0}, {"Err", 2}};
    rows.push_back(std::move(derivative));
    rows.push_back(cellValue("Der", Gate::Always, CA::DerivativeTime, {loop}));
    rows.push_back(word("Fil", Gate::V30, {{"On", 0}, {"Of", 1}}, CA::FilterSwitch, {loop}));
    rows.push_back(cellValue("Alp", Gate::V30, CA::FilterConstant, {loop}));
    return rows;
}

// The adaptive schedule and the feed-forward, Smith-predictor or decoupler models of a controller.
std::vector<KeyRow> scheduleAndModelRows(int loop) {
    std::vector<KeyRow> rows;
    rows.push_back(word("Ada", Gate::V30, {{"On", 0}, {"Of", 1}}, CA::ScheduleSwitch, {loop}));
    KeyRow schedule;
    schedule.kind = Kind::Table;
    schedule.key = "PV";
    schedule.anyCase = true;
    schedule.gate = Gate::V30;
    schedule.count = [](const ImportRecords&) { return 15; };
    schedule.tableCells = [loop](ImportRecords& r) {
        std::vector<double*> cells;
        for (int L = 1; L <= 3; ++L)
            for (int k = 0; k < 5; ++k)
                cells.push_back(&C(r, loop, {CA::ScheduleBasisRow + k, L}));
        return cells;
    };
    schedule.table = "Adaptive PID Schedule";
    rows.push_back(std::move(schedule));
    rows.push_back(cellValue("Kp", Gate::Always, CA::ProcessGain, {loop}));
    rows.push_back(cellValue("Tp1", Gate::Always, CA::ProcessTau1, {loop}));
    rows.push_back(cellValue("Tp2", Gate::Always, CA::ProcessTau2, {loop}));
    rows.push_back(cellValue("TpL", Gate::Always, CA::ProcessLead, {loop}));
    rows.push_back(cellValue("TDp", Gate::Always, CA::ProcessDeadTime, {loop}));
    rows.push_back(cellValue("Kd", Gate::Always, CA::DisturbanceGain, {loop}));
    rows.push_back(cellValue("Td1", Gate::Always, CA::DisturbanceTau1, {loop}));
    rows.push_back(cellValue("Td2", Gate::Always, CA::DisturbanceTau2, {loop}));
    rows.push_back(cellValue("TdL", Gate::Always, CA::DisturbanceLead, {loop}));
    rows.push_back(cellValue("TDd", Gate::Always, CA::DisturbanceDeadTime, {loop}));
    return rows;
}

// The saved errors and outputs of a sampled-data controller.
std::vector<KeyRow> coefficientRows(int loop) {
    std::vector<KeyRow> rows;
    rows.push_back(cellValue("E(n)", Gate::Always, CA::errorCoefficient(0), {loop}));
    static constexpr std::array<std::string_view, 8> kE{"E(n-1)", "E(n-2)", "E(n-3)", "E(n-4)",
                                                        "E(n-5)", "E(n-6)", "E(n-7)", "E(n-8)"};
    static constexpr std::array<std::string_view, 8> kU{"U(n-1)", "U(n-2)", "U(n-3)", "U(n-4)",
                                                        "U(n-5)", "U(n-6)", "U(n-7)", "U(n-8)"};
    for (int k = 1; k <= 8; ++k)
        rows.push_back(cellValue(kE[static_cast<size_t>(k - 1)], Gate::Always, CA::errorCoefficient(k), {loop}));
    for (int k = 1; k <= 8; ++k)
        rows.push_back(cellValue(kU[static_cast<size_t>(k - 1)], Gate::Always, CA::outputCoefficient(k), {loop}));
    return rows;
}

// The DMC horizons, move suppressions and weights of `variables` controlled variables and the constraint
// switch, into the listed loops' arrays.
std::vector<KeyRow> dmcRows(int variables, const std::vector<int>& loops, Gate gate) {
    std::vector<KeyRow> rows;
    // A horizon of 0 was written as nothing after the "=" by earlier versions: such a line reads as 0.
    for (const auto& [key, horizon] : {std::pair{"Mod", CA::ModelHorizon}, std::pair{"Pre", CA::PredictionHorizon},
                                       std::pair{"Con", CA::ControlHorizon}}) {
        KeyRow row = cellValue(key, gate, horizon, loops);
        row.emptyReadsZero = true;
        rows.push_back(std::move(row));
    }
    for (int m = 1; m <= variables; ++m)
        rows.push_back(cellValue("Mov", gate, CA::dmc(CA::MoveSuppressionRow, m), loops));
    for (int m = 1; m <= variables; ++m)
        rows.push_back(cellValue("Con", gate, CA::dmc(CA::OutputWeightRow, m), loops));
    rows.push_back(word("Con", gate, {{"On", 1}, {"Of", 0}}, CA::ConstraintsSwitch, loops));
    return rows;
}

// The constraints of DMC variable m.
std::vector<KeyRow> constraintRows(int m, const std::vector<int>& loops, Gate gate) {
    std::vector<KeyRow> rows;
    rows.push_back(cellValue("Del", gate, CA::dmc(CA::LargestMoveRow, m), loops));
    rows.push_back(cellValue("Del", gate, CA::dmc(CA::SmallestMoveRow, m), loops));
    rows.push_back(cellValue("Ran", gate, CA::dmc(CA::FirstRankRow, m), loops));
    rows.push_back(cellValue("U Ma", gate, CA::dmc(CA::LargestOutputRow, m), loops));
    rows.push_back(cellValue("U Mi", gate, CA::dmc(CA::SmallestOutputRow, m), loops));
    rows.push_back(cellValue("Ran", gate, CA::dmc(CA::FirstRankRow + 1, m), loops));
    rows.push_back(cellValue("Y Ma", gate, CA::dmc(CA::LargestCVRow, m), loops));
    rows.push_back(cellValue("Y Mi", gate, CA::dmc(CA::SmallestCVRow, m), loops));
    rows.push_back(cellValue("Ran", gate, CA::dmc(CA::FirstRankRow + 2, m), loops));
    return rows;
}

// The key rows of the single-loop form after the two model blocks, in the order of the file.
std::vector<KeyRow> singleLoopRows() {
    std::vector<KeyRow> rows = spanRows(
        {{"CO Min", "CO Max", "CO Sta"}, {"PV Min", "PV Max", "PV Sta"}, {"D Min", "D Max", "D Sta"}}, SM::MinRow);
    // Noise, settings level and the loop's settings.
    rows.push_back(settingValue("Mea", Gate::V30, &ImportedSettingsRecord::Noise1));
    rows.push_back(choice(Gate::V30, {{"Bas", 0}, {"Adv", 1}},
                          [](ImportRecords& r, double v) { r.ImportedSettings.AdvancedSettings = v != 0; }));
    // Below version 3.7 the PID sample time serves the sampled-data and DMC controllers too; the later rows of a
    // 3.7 file replace those two.
    rows.push_back(settingValue("Sam", Gate::Always, &ImportedSettingsRecord::PIDSampleTime,
                                {&ImportedSettingsRecord::SampleTime, &ImportedSettingsRecord::SampledDataSampleTime,
                                 &ImportedSettingsRecord::DMCSampleTime}));
    rows.push_back(settingValue("Set", Gate::Always, &ImportedSettingsRecord::SetPoint1));
    append(rows, tuningRows(0));
    rows.push_back(settingValue("Hig", Gate::Always, &ImportedSettingsRecord::HiAlarm1));
    rows.push_back(settingValue("Low", Gate::Always, &ImportedSettingsRecord::LowAlarm1));
    append(rows, scheduleAndModelRows(0));
    // DMC.
    KeyRow dmcSampleTime = settingValue("Sam", Gate::V37, &ImportedSettingsRecord::DMCSampleTime);
    dmcSampleTime.store = [](ImportRecords& r, double v) {
        r.ImportedSettings.DMCSampleTime = v;
        C(r, 0, CA::DMCSampleTime) = v;
    };
    rows.push_back(std::move(dmcSampleTime));
    append(rows, dmcRows(1, {0}, Gate::V30));
    append(rows, constraintRows(1, {0}, Gate::V30));
    // The step-response model of the single loop.
    std::vector<KeyRow> stepResponse = stepResponseRows(1, 1, Gate::V30);
    for (KeyRow& row : stepResponse)
        row.table = "Step Response Model";
    append(rows, std::move(stepResponse));
    // The sampled-data controller.
    rows.push_back(settingValue("Sample Time", Gate::V37, &ImportedSettingsRecord::SampledDataSampleTime));
    append(rows, coefficientRows(0));
    return rows;
}

// The key rows of the 2x2 form after the six model blocks, in the order of the file. The 2x2 DMC design is one
// design: its values go into both loops' arrays.
std::vector<KeyRow> multiLoopRows() {
    std::vector<KeyRow> rows =
        spanRows({{"CO1 Min", "CO1 Max", "CO1 Sta"}, {"PV1 Min", "PV1 Max", "PV1 Sta"}, {"D1 Min", "D1 Max", "D1 Sta"}},
                 MM::Var1MinRow);
    append(
        rows,
        spanRows({{"CO2 Min", "CO2 Max", "CO2 Sta"}, {"PV2 Min", "PV2 Max", "PV2 Sta"}, {"D2 Min", "D2 Max", "D2 Sta"}},
                 MM::Var2MinRow));
    rows.push_back(settingValue("Mea", Gate::V30, &ImportedSettingsRecord::Noise1));
    rows.push_back(settingValue("Mea", Gate::V30, &ImportedSettingsRecord::Noise2));
    rows.push_back(choice(Gate::V30, {{"Bas", 0}, {"Adv", 1}},
                          [](ImportRecords& r, double v) { r.ImportedSettings.AdvancedSettings = v != 0; }));
    // The two loops' parts repeat the same keys: each row carries its part's heading.
    static constexpr std::array<std::string_view, 2> kLoopParts{"Controller 1", "Controller 2"};
    for (int loop = 0; loop < 2; ++loop) {
        const bool first = loop == 0;
        std::vector<KeyRow> part;
        // Loop 1's PID sample time also stands for its sampled-data one below version 3.7; SampleTime ends as
        // loop 2's.
        part.push_back(
            first ? settingValue("Sam", Gate::Always, &ImportedSettingsRecord::PIDSampleTime,
                                 {&ImportedSettingsRecord::SampleTime, &ImportedSettingsRecord::SampledDataSampleTime})
                  : settingValue("Sam", Gate::Always, &ImportedSettingsRecord::SampleTime));
        part.push_back(settingValue("Set", Gate::Always,
                                    first ? &ImportedSettingsRecord::SetPoint1 : &ImportedSettingsRecord::SetPoint2));
        append(part, tuningRows(loop));
        part.push_back(settingValue("Hig", Gate::Always,
                                    first ? &ImportedSettingsRecord::HiAlarm1 : &ImportedSettingsRecord::HiAlarm2));
        part.push_back(settingValue("Low", Gate::Always,
                                    first ? &ImportedSettingsRecord::LowAlarm1 : &ImportedSettingsRecord::LowAlarm2));
        append(part, scheduleAndModelRows(loop));
        // Loop 2's sampled-data sample time is read past.
        if (first)
            part.push_back(settingValue("Sam", Gate::V37, &ImportedSettingsRecord::SampledDataSampleTime));
        else
            part.push_back(value("Sam", Gate::V37, [](ImportRecords&, double) {}));
        append(part, coefficientRows(loop));
        append(rows, std::move(part), kLoopParts[static_cast<size_t>(loop)]);
    }
    const std::vector<int> both{0, 1};
    rows.push_back(settingValue("Sam", Gate::V37, &ImportedSettingsRecord::DMCSampleTime));
    append(rows, dmcRows(2, both, Gate::V35));
    static constexpr std::array<std::string_view, 2> kProcessParts{"Process 1", "Process 2"};
    for (int m = 1; m <= 2; ++m)
        append(rows, constraintRows(m, both, Gate::V35), kProcessParts[static_cast<size_t>(m - 1)]);
    for (const MultiLoopStepBlock& b : kMultiLoopStepBlocks)
        append(rows, stepResponseRows(b.i, b.j, Gate::V35), b.title);
    return rows;
}

} // namespace

std::vector<settingsfile::KeyRow> stepResponseRows(int i, int j, settingsfile::Gate gate) {
    std::vector<KeyRow> rows;
    rows.push_back(choice(gate, {{"Ove", 0}, {"Und", 2}},
                          [i, j](ImportRecords& r, double v) { r.ImportedDMCParam(i, j, DMCP::FormCode) = v; }));
    rows.push_back(choice(gate, {{"Integ. Off", 0}, {"Integ. On", 1}},
                          [i, j](ImportRecords& r, double v) { r.ImportedDMCParam(i, j, DMCP::Integrator) = v; }));
    KeyRow table;
    table.kind = Kind::Table;
    table.key = "K";
    table.gate = gate;
    table.count = [i, j](const ImportRecords& r) {
        const double type = r.ImportedDMCParam(i, j, DMCP::FormCode);
        return type == 0 || type == 2 ? 6 : 0;
    };
    table.tableCells = [i, j](ImportRecords& r) {
        using namespace DMCP;
        const bool overdamped = r.ImportedDMCParam(i, j, FormCode) == 0;
        const std::array<int, 6> p =
            overdamped ? std::array<int, 6>{Gain, Tau1, Tau2, Tau3, Lead, DeadTime}
                       : std::array<int, 6>{Gain, NaturalPeriod, Damping, UnderdampedTau, Lead, DeadTime};
        std::vector<double*> cells;
        for (int param : p)
            cells.push_back(&r.ImportedDMCParam(i, j, param));
        return cells;
    };
    rows.push_back(std::move(table));
    return rows;
}

namespace {

std::string faultDescription(const settingsfile::SettingsReader& reader) {
    const char* what = "";
    switch (reader.fault()) {
    case ReadFault::None:
        return {};
    case ReadFault::NoEquals:
        what = "has no \"=\"";
        break;
    case ReadFault::NoColon:
        what = "has no \":\"";
        break;
    case ReadFault::NotANumber:
        what = "holds no number";
        break;
    case ReadFault::MissingKey:
        what = "is missing";
        break;
    case ReadFault::UnknownWord:
        what = "holds an unknown word";
        break;
    case ReadFault::TableCut:
        what = "is cut short";
        break;
    case ReadFault::BadTableField:
        what = "holds a field that is not a number";
        break;
    case ReadFault::RowMissing:
        what = "misses a row";
        break;
    }
    return "The line \"" + reader.faultKey() + "\" " + what + ".";
}

// The conversion failure: its number and description, and the line whose number could not be read, without
// the blanks around it and cut after 80 characters, with the heading of its part where its key recurs.
std::string conversionDescription(std::string_view line, const std::string& part) {
    return "Error #13: Type mismatch\n\nThe number on the line \"" + shownLine(line) + "\"" +
           (part.empty() ? std::string() : " under \"" + part + "\"") + " cannot be read.";
}

// The conversion failure of a table whose rows end before its numbers, named by its title and, where the title
// recurs, its part.
std::string rowMissingDescription(const std::string& table, const std::string& part) {
    return "Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"" + table + "\"" +
           (part.empty() || part == table ? std::string() : " of \"" + part + "\"") + ".";
}

} // namespace

namespace {

// The end of either form's reading: a reading fault fails, a record out of its limits is invalid, else the records
// read are accepted.
template <typename Validate>
ImportResult concludeImport(const settingsfile::SettingsReader& reader, ImportRecords read, Validate validate,
                            ImportResult result) {
    if (reader.fault() == ReadFault::NotANumber || reader.fault() == ReadFault::BadTableField) {
        result.outcome = ImportOutcome::NotANumber;
        result.reason = conversionDescription(reader.faultLine(), reader.faultPart());
        return result;
    }
    if (reader.fault() == ReadFault::RowMissing) {
        result.outcome = ImportOutcome::NotANumber;
        result.reason = rowMissingDescription(reader.faultTable(), reader.faultPart());
        return result;
    }
    if (!reader.ok()) {
        result.outcome = ImportOutcome::Failed;
        result.reason = faultDescription(reader);
        return result;
    }
    const settingslimits::LineOf lineOf = [&reader, &read](const double& cell) { return reader.lineOf(read, cell); };
    if (auto offence = validate(read, lineOf)) {
        result.outcome = ImportOutcome::Invalid;
        result.reason = std::move(*offence);
        return result;
    }
    result.outcome = ImportOutcome::Accepted;
    result.records = std::move(read);
    return result;
}

} // namespace

ImportResult ImportSingleLoopSettings(std::string_view bytes, int runningKind, const ImportRecords& base) {
    ImportResult result;
    result.records = base;
    settingsfile::SettingsReader reader(bytes);
    ImportRecords read = base;
    if (reader.readVersion()) {
        if (reader.refusedFor(runningKind)) {
            result.outcome = ImportOutcome::Refused;
            return result;
        }
        reader.modelBlock(read, SM::ProcessChannel, SM::FirstLevelRow - 1, SM::IntegratorRow, "Process Model Form");
        reader.modelBlock(read, SM::DisturbanceChannel, SM::FirstLevelRow - 1, SM::IntegratorRow,
                          "Disturbance Model Form");
        reader.readRows(read, singleLoopRows());
    }
    return concludeImport(reader, std::move(read), settingslimits::validateSingleLoopImport, std::move(result));
}

namespace {

ImportResult fromFile(const std::string& path, int runningKind, const ImportRecords& base,
                      ImportResult (*read)(std::string_view, int, const ImportRecords&)) {
    // A settings file is a few kilobytes: a larger file is refused by its size, before it is read.
    auto file = textfile::readAll(path, kMaxSettingsFileBytes);
    if (!file.ok) {
        ImportResult result;
        result.records = base;
        result.outcome = ImportOutcome::Unreadable;
        result.reason = file.tooLarge ? tooLargeText() : std::generic_category().message(file.error);
        return result;
    }
    return read(file.bytes, runningKind, base);
}

} // namespace

ImportResult ImportSingleLoopSettingsFile(const std::string& path, int runningKind, const ImportRecords& base) {
    return fromFile(path, runningKind, base, &ImportSingleLoopSettings);
}

ImportResult ImportMultiLoopSettings(std::string_view bytes, int runningKind, const ImportRecords& base) {
    ImportResult result;
    result.records = base;
    settingsfile::SettingsReader reader(bytes);
    ImportRecords read = base;
    if (reader.readVersion()) {
        if (reader.refusedFor(runningKind)) {
            result.outcome = ImportOutcome::Refused;
            return result;
        }
        for (const MultiLoopModelBlock& b : kMultiLoopModelBlocks)
            reader.modelBlock(read, b.column, MM::FirstLevelRow - 1, MM::IntegratorRow, b.title, b.title);
        reader.readRows(read, multiLoopRows());
        // The DMC sample time of a file before version 3.7 is loop 2's PID sample time; it is the DMC design's,
        // held in both loops' arrays.
        if (reader.ok() && reader.open(settingsfile::Gate::V35)) {
            auto& s = read.ImportedSettings;
            if (!reader.open(settingsfile::Gate::V37))
                s.DMCSampleTime = s.SampleTime;
            for (auto& a : read.ImportedControllers)
                cell(a, CA::DMCSampleTime) = s.DMCSampleTime;
        }
    }
    return concludeImport(reader, std::move(read), settingslimits::validateMultiLoopImport, std::move(result));
}

ImportResult ImportMultiLoopSettingsFile(const std::string& path, int runningKind, const ImportRecords& base) {
    return fromFile(path, runningKind, base, &ImportMultiLoopSettings);
}

std::string tooLargeText() {
    return "Warning: A problem has been detected\n\nThe file is too large for a settings file.\nA settings file "
           "holds up to " +
           std::to_string(kMaxSettingsFileBytes >> 20) + " MB.\n\nPlease choose another settings file.";
}

std::string manualModeText() {
    return "Warning: A problem has been detected\n\n"
           "The controller must be in manual mode in order to \n"
           "import the controller and process parameters.\n\n"
           "Please turn the controller to manual mode before \n"
           "attempting to import data.";
}

std::string importMessage(const ImportResult& result, int runningKind) {
    const std::string heading = "Warning: A problem has been detected\n\n";
    const std::string invalid = heading + "The file is not a valid data file for importing \n"
                                          "model parameters to custom process.\n\n"
                                          "Please choose another data file.";
    switch (result.outcome) {
    case ImportOutcome::Accepted:
        return {};
    case ImportOutcome::Refused:
        // The file belongs to the other custom process.
        return heading +
               (runningKind == PK::CustomMimo ? "The file is valid only for the single \nloop custom process."
                                              : "The file is valid only for the multi- \nloop custom process.") +
               "\n\nPlease choose another data file.";
    case ImportOutcome::Failed:
        return invalid;
    case ImportOutcome::Invalid:
        return invalid + "\n\n" + result.reason;
    case ImportOutcome::NotANumber:
        return result.reason;
    case ImportOutcome::Unreadable:
        return result.reason;
    }
    return {};
}

} // namespace FileImportProcess

} // namespace corvane
