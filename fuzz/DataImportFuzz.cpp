// Arbitrary bytes as a measured data file and as clipboard text pasted into a grid, on an English or a German
// desktop whose short dates put the month or the day first (the last byte): nothing may crash, read or write outside
// the stores, or put a NaN or infinity into a matrix or a cell. The file's bounded reading (in pieces, under a byte
// limit) must keep exactly the lines the whole text gives where it read to the end or stopped itself, and the first of
// them where the limit cut it. These run on every input.
// Twins: each input also drives one family of twins, the one its first byte picks (every family an equal share): from
// its bytes the family builds a small clean file (a few rows of values, a separator, a decimal mark, a heading or none,
// a stamp column or seconds, a text column or none; headings as people write them: times, counters and channels under
// their names in any case or under none, from the harness's own table of names in ten languages; channels at random,
// or noisy with the first reading at the top, the bottom or the middle of the noise, random walks, noisy trends) and a
// twin that must read alike; and every file a family reads, run again under each name's plain one, reads as its twin
// there: a time under any name of the table as under "Time" (its word inside a compound or CamelCase word or beside a
// counter's word too, "Day" over fractions), a counter as under "Nr.", a channel (a time's word inside another word, a
// rate per minute, "T [K]", "Temp", "Probe 1 [K]", a capital alone) as under "PV". The families:
// - one change that must not change its reading (a failure word where the twin has "NaN", a value with its unit where
//   the twin has the value, a note holding the separator where the twin's note says "ok", a stopwatch's "-1:30" under
//   a heading that says minutes and seconds, after the day's date too, where the twin has "-90" under "Time"...);
// - a line that holds no sample put in (a total, a row commented out, an average, a lone stamp, a note padded to the
//   rows' width), where the twin has none;
// - an empty text column first with a word in one row, or event numbers first in some rows, where the twin has the
//   column empty or "0";
// - dates that only the file's own lines or the desktop tell how to read (two-digit slash dates whose clock passes
//   midnight, monthly dates, undated clock times that repeat, go back or pause over midnight, slash dates of a log with
//   several lines a day stopped overnight, over a weekend or over a month's end in each order, also written newest
//   first, slash dates that show no order, a date column written only where the day changes), where the twin has the
//   same times in ISO stamps on every line; the file's time-zero box names the order and time zero as read ("read day
//   first as 2026-03-03 08:00:00") where the desktop's order decided or another order also reads a log's every change
//   of date forward, and no reading elsewhere (but where the dates go backward); the same file with a zone's name after
//   every slash stamp reads as the file;
// - a row of missing values after row names or an index, where the twin has none; a measured time (from any start;
//   every step alike, with jitter or a pause, read by hand at widening intervals or logged on change) after pandas'
//   index, R's row names, a counter (numbering the rows whatever its numbers do), or an index or row names and then a
//   counter, with rows of missing values (a few, or most: a grid filled on one row in two or four, a sheet filled part
//   way) and a channel empty on some lines, where the twin has no index, counter or rows of missing values; also with a
//   channel of whole numbers that step and hold before the time (a valve 0 0 1 1 2 2 ...), where the twin has it last;
// - a column of dates without a clock after the time (a run's date, a lot or part code), also after a time in seconds
//   that repeats a value on the next line, where the twin has "ok" (a note: same labels and time-zero boxes);
// - a date column before a clock column whose times carry a zone's name, AM/PM or "Uhr", where the twin has the same
//   stamps in ISO in one column;
// - logs of several lines a date every other day, on Mondays, Wednesdays and Fridays, monthly (within a year, or
//   across a year's end), every other month, also written newest first, or of two runs on two dates, where the twin
//   has the times in ISO stamps as the dates read: in the only order that reads every change of date one way, or of
//   several the one over the shortest span (of two runs, the forward one that alone puts them within a week, else the
//   desktop's within a year, else one within a year); the time-zero box names the order read wherever another order
//   also reads every change forward, and no reading elsewhere (but where the dates go backward);
// - an index or row names, a row counter (named, whatever its numbers do; or without a name, by one), channels (named
//   or not, noisy, falling, a pH, a step test's CO and PV) before dates alone (daily, three a day, three on one day,
//   weekly across a year's end), where the twin has the dates first and those columns after the values: the dates are
//   the time.
// - a channel that only looks like a time (a time's word inside another word or before a unit that is no time's, R's
//   dotted units, a counter's word inside a meter's name; from the table's own list) rising unevenly on every line
//   after pandas' index, R's row names or a counter, the other channels empty on some lines: every line stays; and
//   the same channel before daily dates: the dates are the time (its twin under "Meter" by the names' twins);
// - runs after a counter, with their dates and a time by its plain name that starts again at each run, where one run
//   passes midnight, where the twin has "ok" for the dates: the dates are a note;
// - a prepared sheet whose first column numbers the lines by one under a heading with a unit, brackets, R's dots or
//   two words (after pandas' index or R's row names too; its twin under "Nr."), lines filled part way or anywhere:
//   the lines that hold only their number and time go.
// In these families the property holds on every input: a line that holds a value outside the key columns (the row
// numbers, the stamps, the time) stays, and no other.
#include "../tests/designtools/core/GermanMonths.h"
#include "FilePreProcessorImport.h"
#include "PasteConversion.h"
#include "TextFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace corvane;

constexpr int kGridRows = 5000, kGridCols = 35;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The desktop as the messages name it: its decimal mark and its date order.
std::string desktopOf(const StringProcessor::NumberLocale& locale) {
    return std::string("the desktop with the decimal mark ") + locale.decimal + " and dates " +
           (locale.dates == StringProcessor::DateOrder::DayFirst ? "day first" : "month first");
}

struct CheckedGrid final : StringProcessor::CellWriter {
    void writeCell(int row, int col, double value) override {
        check(row >= 0 && row < kGridRows && col >= 0 && col < kGridCols && std::isfinite(value));
    }
    void setCurrentCell(int row, int col) override {
        check(row >= 0 && row < kGridRows && col >= 0 && col < kGridCols);
    }
};

struct YesToAll final : StringProcessor::PasteQuestions {
    void show(const StringProcessor::Notice&) override {}
    bool ask(const StringProcessor::Notice&) override { return true; }
};

void checkMatrix(const StringProcessor::NumMatrix& m) {
    for (int i = m.firstRow(); i <= m.lastRow() && i < m.firstRow() + 50; ++i)
        for (int j = m.firstCol(); j <= m.lastCol() && j < m.firstCol() + 40; ++j)
            check(std::isfinite(m.at(i, j)));
}

// The data lines taken from the bytes in two pieces (cut where the input says) under a limit taken from the
// input, against those taken from the whole text at once.
void checkBoundedReading(std::string_view bytes, std::size_t cut, std::size_t limit,
                         const StringProcessor::NumberLocale& locale) {
    FilePreProcessor::DataLines pieces(locale);
    textfile::LineScan scan(limit, [&pieces](std::string_view line) { return pieces.take(line); });
    scan.feed(bytes.substr(0, cut));
    scan.feed(bytes.substr(cut));
    const textfile::LineScan::State state = scan.finish();
    // As the import reads a file: a text cut at the limit has not ended, and the lines still held wait on the rest.
    if (state != textfile::LineScan::State::TooLarge)
        pieces.finish();
    FilePreProcessor::DataLines whole(locale);
    for (const std::string& line : textfile::splitLines(bytes))
        if (!whole.take(line))
            break;
    whole.finish();
    check(pieces.lines.size() <= whole.lines.size() &&
          std::equal(pieces.lines.begin(), pieces.lines.end(), whole.lines.begin()));
    std::size_t kept = 0;
    for (const std::string& line : pieces.lines)
        kept += line.size() + 1;
    check(kept <= limit + 1);
    if (state == textfile::LineScan::State::TooLarge)
        check(bytes.size() > limit);
    else
        check(pieces.lines == whole.lines && pieces.tooManyRows == whole.tooManyRows);
}

// The input's bytes taken one at a time, round and round; 0 from an empty input. The choices added after a family was
// written (names, noise, a log's order) take theirs from the other end, from the last byte but one back (the last
// picks the desktop), so that an input from before makes the same file where those choices pick what it wrote then.
class ByteSource {
  public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return size_ == 0 ? 0u : data_[at_++ % size_]; }
    unsigned below(unsigned n) { return next() % n; }
    unsigned later(unsigned n) { return size_ == 0 ? 0u : data_[(2 * size_ - 2 - back_++ % size_) % size_] % n; }
    // A choice apart from both (whether a name is drawn among those drawn before more came in): the bytes from the
    // middle on, so that taking it moves no other choice.
    unsigned aside(unsigned n) { return size_ == 0 ? 0u : data_[(size_ / 2 + aside_++) % size_] % n; }

  private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0, back_ = 0, aside_ = 0;
};

// What the import and the paste make of a text: the import's rows and replaced values, and every cell the paste wrote.
struct TwinReading {
    bool refused = false;
    int rows = 0, cols = 0, replaced = 0;
    std::vector<double> imported;
    std::vector<std::tuple<int, int, double>> pasted;
    bool operator==(const TwinReading&) const = default;
};

struct RecordingGrid final : StringProcessor::CellWriter {
    std::vector<std::tuple<int, int, double>> cells;
    void writeCell(int row, int col, double value) override { cells.emplace_back(row, col, value); }
    void setCurrentCell(int, int) override {}
};

// The boxes of a reading that name time zero ("Date/Time format found and converted to seconds from time zero
// (03/03/2026 08:00, read day first as 2026-03-03 08:00:00)."): the import's and the paste's, in order.
struct ZeroBoxes {
    std::vector<std::string> imported, pasted;
};

bool namesTimeZero(const StringProcessor::Notice& notice) {
    return notice.text.rfind("Date/Time format found and converted to ", 0) == 0;
}

struct YesToAllKeepingZero final : StringProcessor::PasteQuestions {
    std::vector<std::string>* zero = nullptr;
    void show(const StringProcessor::Notice& notice) override {
        if (zero && namesTimeZero(notice))
            zero->push_back(notice.text);
    }
    bool ask(const StringProcessor::Notice&) override { return true; }
};

// The columns the import labels: the time, the manipulated and the process variable, and the column of stamps.
struct ImportLabels {
    int time = 0, co = 0, pv = 0, stamps = 0;
    bool operator==(const ImportLabels&) const = default;
};

// A text a family read and what the import and the paste made of it, with the import's time and stamp columns and its
// time-zero boxes: kept while checkNameTwins runs a family.
struct KeptReading {
    std::string text;
    TwinReading reading;
    int time = 0, stamps = 0;
    std::vector<std::string> boxes;
};
std::vector<KeptReading>* gKeptReadings = nullptr;

TwinReading twinReadingOf(const std::string& text, const StringProcessor::NumberLocale& locale,
                          ZeroBoxes* zero = nullptr, ImportLabels* labels = nullptr) {
    TwinReading r;
    const FilePreProcessor::ImportResult i = FilePreProcessor::importDataBytes(text, 0, "", locale);
    if (labels)
        *labels = {i.timeColumn, i.coColumn, i.pvColumn, i.dateTimeColumn};
    r.refused = i.refused;
    r.replaced = i.replaced;
    if (i.matrix && !i.refused) {
        r.rows = i.numDataRows;
        r.cols = i.numDataCols;
        for (int row = 1; row <= i.numDataRows; ++row)
            for (int col = 1; col <= i.numDataCols; ++col)
                r.imported.push_back(i.matrix->at(row, col));
    }
    RecordingGrid grid;
    YesToAllKeepingZero ui;
    if (zero) {
        for (const StringProcessor::Notice& notice : i.messages)
            if (namesTimeZero(notice))
                zero->imported.push_back(notice.text);
        ui.zero = &zero->pasted;
    }
    if (StringProcessor::PasteIntoGrid(grid, text, 0, 0, kGridRows - 1, kGridCols - 1, false, ui, locale))
        r.pasted = std::move(grid.cells);
    if (gKeptReadings) {
        KeptReading& kept = gKeptReadings->emplace_back(KeptReading{text, r, i.timeColumn, i.dateTimeColumn, {}});
        for (const StringProcessor::Notice& notice : i.messages)
            if (namesTimeZero(notice))
                kept.boxes.push_back(notice.text);
    }
    return r;
}

// A clean file as cells: the first cell of a row is its time, then the value and text cells.
struct TwinSheet {
    std::vector<std::string> heading;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> valueCells;
    std::size_t textCell = 0; // 0: none
};

std::string twoDigits(unsigned v) { return std::string{char('0' + v / 10 % 10), char('0' + v % 10)}; }

// The cells parted by the separator; with alignTab, two TABs after that cell in every line.
std::string writeSheet(const TwinSheet& s, const std::string& separator, std::size_t alignTab = std::size_t(-1)) {
    std::string out;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (j > 0)
                out += j - 1 == alignTab ? "\t\t" : separator;
            out += cells[j];
        }
        out += "\r\n";
    };
    if (!s.heading.empty())
        line(s.heading);
    for (const std::vector<std::string>& row : s.rows)
        line(row);
    return out;
}

std::string stampAt(unsigned t) { return "2026-09-21 14:" + twoDigits(t / 60) + ":" + twoDigits(t % 60); }

// The time t seconds after a file's first in one of its forms: seconds; ISO stamps; clock times from 40 s before
// midnight; dates day first (the 21st, or the 9th past midnight); two-digit years month first with PM, or dotted.
std::string timeAt(unsigned form, unsigned t) {
    const unsigned night = 86400 - 40 + t, s = night % 86400;
    const std::string clock = twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
    const std::string afternoon = twoDigits(t / 60) + ":" + twoDigits(t % 60);
    switch (form) {
    case 0:
        return std::to_string(t);
    case 2:
        return clock;
    case 3:
        return "21/09/2026 14:" + afternoon;
    case 4:
        return twoDigits(8 + night / 86400) + "/03/2026 " + clock;
    case 5:
        return "9/21/26 2:" + afternoon + " PM";
    case 6:
        return "21.09.26 14:" + afternoon;
    default:
        return stampAt(t);
    }
}

// The harness's own table of headings, written from what labs write (not from the import's lists): the names of a time,
// of a row counter and of a channel, in English, German, Spanish, French, Italian, Portuguese, Dutch, the Scandinavian
// languages, Polish and Finnish. Times: the word for time, durations, elapsed and time-since words, a clock or a timer,
// units of time alone and in words (microcontrollers' too), and any name before a unit of time: in brackets, after "_"
// or "/", as R's make.names writes it ("Tiempo..s."), a capital before it ("T [s]"). Counters: the words a sheet
// numbers its rows under. Channels: any other name, also one that holds a time's word inside another ("Multimeter [V]",
// "Zentimeter"), a rate per unit of time ("Drehzahl [1/min]"), or one that begins like a time or a counter ("T [K]",
// "Temp", "Probe 1 [K]"), and a capital alone ("T", "N"). Each list begins with the names the families drew before the
// rest came in (`before` of them), then those drawn before the last names came in (`then` of them): the times whose
// word stands inside a compound or CamelCase word or beside a counter's word ("Messzeitpunkt", "ElapsedTimeSec", "Time
// point"). Apart: a counter's word that days take ("Day", "Tag"), a time's name only over fractions; and whole-number
// channels (a valve's position, a setpoint in whole degrees, a stage, a power in whole kW) under a channel's name.
struct NameList {
    std::span<const char* const> names;
    std::size_t before, then;
    const char* plain; // the name the twin of every name of the list has
};

// clang-format off
constexpr const char* kTimeNames[] = {
    "Time", "t", "Zeit", "s", "sec", "Sekunden", "min", "h", "Elapsed", "Laufzeit", "Dauer", "Time (s)", "t_s",
    "Zeit [min]", "t/s", "Zeit [s]", "Time [min]", "Elapsed_s",
    // English
    "Elapsed time", "Elapsed (s)", "Time elapsed [min]", "Time since start (s)", "Duration", "Duration (s)",
    "Duration [min]", "Clock", "Clock (s)", "Timer", "Runtime", "Uptime", "Seconds", "Minutes", "Hours", "Days",
    "T [s]", "T (min)", "t (in s)", "time_ms", "Time/min", "Time..s.", "Elapsed.time..min.",
    // microcontrollers and loggers
    "ts", "ms", "millis", "micros", "us", "\u00b5s", "msec", "t_us", "Time (\u00b5s)", "Timer [ms]",
    // German
    "Zeit/s", "Zeit..s.", "Messzeit [s]", "Zeitpunkt", "Messdauer", "Versuchsdauer [min]", "Zeit seit Start (s)",
    "Minuten", "Stunden", "Tage",
    // Spanish
    "Tiempo", "Tiempo (s)", "Tiempo..s.", "Tiempo [min]", "Tiempo transcurrido (s)", "Duraci\u00f3n",
    "Duraci\u00f3n (s)", "Segundos", "Minutos", "Horas",
    // French
    "Temps", "Temps (s)", "Temps \u00e9coul\u00e9 (s)", "Temps.\u00e9coul\u00e9..s.", "temps_s", "Dur\u00e9e",
    "Dur\u00e9e (min)", "Secondes", "Heures", "Jours",
    // Italian
    "Tempo", "Tempo [s]", "Tempo trascorso (s)", "Durata", "Durata [min]", "Secondi", "Minuti",
    // Portuguese
    "Tempo (min)", "Tempo decorrido (s)", "Dura\u00e7\u00e3o", "Dura\u00e7\u00e3o (s)",
    // Dutch
    "Tijd", "Tijd (s)", "Tijd [min]", "Verstreken tijd (s)", "Duur", "Duur (s)", "Seconden",
    // Danish, Norwegian, Swedish
    "Tid", "Tid (s)", "Tid [min]", "Tid/s", "Forl\u00f8bet tid (s)", "F\u00f6rfluten tid (s)", "Varighed (s)",
    "Varaktighet [min]", "Sekunder",
    // Polish
    "Czas", "Czas [s]", "Czas (min)", "Czas_s", "Czas trwania [s]", "Sekundy",
    // Finnish
    "Aika", "Aika (s)", "Aika [min]", "Kulunut aika (s)", "Kesto (s)", "Sekunnit",
    // a time's word inside a compound or CamelCase word, or beside a counter's word, in the languages above
    "Time point", "Time step", "time_step", "Time index", "Time No.", "Sample time", "ElapsedTimeSec",
    "SampleTimestamp", "RunTime_s", "Zeitpunkt Messung", "Messzeitpunkt", "Messzeitpunkt [s]", "Zeitstempel",
    "Zeitschritt", "Zeit Nr.", "Versuchszeit", "Punto de tiempo", "Paso de tiempo", "Pas de temps",
    "Temps de mesure (s)", "Tempo di campionamento (s)", "Ponto de tempo", "Meettijdstip", "Tijdstap",
    "Punkt czasowy", "Znacznik czasu", "Aikaleima", "Mittausaika (s)", "Aika-askel",
};
// A counter's word that days take: over fractions that rise (0, 0.25, 0.5 ...), a time's name.
constexpr const char* kDayNames[] = {"Day", "Tag"};
// Channels of whole numbers that step and hold: a valve's position, a setpoint, a stage, a power.
constexpr const char* kSteppedNames[] = {
    "Valve", "Setpoint", "Power [kW]", "Ventil", "Sollwert [\u00b0C]", "Stufe", "Leistung [kW]", "Heizstufe",
    "V\u00e1lvula", "Consigna (\u00b0C)", "Vanne", "Consigne [\u00b0C]", "Valvola", "Klep", "Zaw\u00f3r", "Venttiili",
};
constexpr const char* kCounterNames[] = {
    "#", "No.", "Nr.", "Lfd. Nr.", "ID", "Index", "Sample", "Record", "Batch", "KW", "n", "Run", "Day", "No", "Nr",
    // English
    "Count", "Counter", "Item", "idx", "Sample No.", "Pos.", "Pos", "Num", "Number",
    // German
    "Z\u00e4hler", "Probe", "Probe Nr.", "Versuch", "Versuch Nr.", "Messung Nr.", "Lfd.Nr.",
    // Spanish
    "N\u00b0", "N\u00ba", "N\u00famero", "N\u00fam.", "Muestra",
    // French
    "Num\u00e9ro", "N\u00b0 \u00e9chantillon", "\u00c9chantillon", "Essai",
    // Italian
    "Numero", "Campione", "N. campione", "Prova",
    // Portuguese
    "Amostra", "N\u00ba amostra",
    // Dutch
    "Nummer", "Monster", "Volgnr.",
    // Danish, Norwegian, Swedish
    "Pr\u00f8ve", "Prov", "L\u00f8benr.", "L\u00f6pnummer",
    // Polish
    "Lp.", "Lp", "Numer", "Pr\u00f3bka",
    // Finnish
    "Nro", "N\u00e4yte",
};
constexpr const char* kChannelNames[] = {
    "PV", "CO", "Level", "Temp", "T1", "pH", "Power", "Stellgr\u00f6\u00dfe", "Flow", "Heater",
    "Temperatur [\u00b0C]", "Stellgr\u00f6\u00dfe [%]", "Regelgr\u00f6\u00dfe", "Druck [bar]",
    // a time's word inside another word
    "Multimeter [V]", "Zentimeter", "Centimeter", "Zentimeter [cm]",
    // a rate per unit of time
    "Drehzahl [1/min]", "Durchfluss [l/min]", "Flow (m\u00b3/h)",
    // like a time or a counter at first: a capital alone or before a unit that is no time's, a word
    "T", "N", "T [\u00b0C]", "T [K]", "T_ist", "Temp [\u00b0C]", "Probe 1 [\u00b0C]", "Probe 2 [\u00b0C]",
    "Minimum [\u00b0C]", "Sekund\u00e4rluft [%]", "H\u00f6he [m]",
    // in the other languages
    "Temperatura (\u00b0C)", "Temp\u00e9rature (\u00b0C)", "Temperatuur", "Niveau [%]", "Nivel (%)", "Livello",
    "Press\u00e3o (bar)", "Tryck [bar]", "Niv\u00e5", "Poziom [%]", "L\u00e4mp\u00f6tila [\u00b0C]", "Paine",
};
// Channels that only look like a time, each a word of no list of the import: a time's word inside another word, a time's
// word before a unit that is no unit of time, R's dotted units and a viscosity's, a counter's word inside a meter's
// name. Their plain twin: "Meter".
constexpr const char* kRisingNames[] = {
    "Tempsonde", "Clockdrift", "Heizzeitsumme", "Zeitkonto", "Kestomagneetti", "Tempolimit", "Epochenz\u00e4hler",
    "Aikakerroin", "Dauerstrom [A]", "Clock rate [kHz]", "ts [mbar]", "Tempo (m/min)", "Temporal [mm]",
    "Dur\u00e9e de vie [%]", "Czas\u00f3wka [km/h]", "Geschw..m.s.", "u..m.s.", "Flux..mol.s.", "Durchsatz..kg.s.",
    "Viscosidad (mPa.s)", "Vitesse (m.s-1)", "Gasz\u00e4hler", "Z\u00e4hlerstand", "Wasserz\u00e4hler",
    "Laskurilukema", "Meter reading",
};
// A first column that numbers the lines by one, under a heading with a unit, brackets, R's dots or two words. Their
// plain twin: "Nr.".
constexpr const char* kNumberingNames[] = {
    "Nr. [-]", "Probe (Nr.)", "Lfd..Nr.", "No. [-]", "Nummer [-]", "Lfd. Nr. (-)", "Pos..Nr.", "Punkt [Nr.]",
    "Sample (#)", "Index (-)", "Muestra (n.\u00ba)", "N\u00b0 [-]", "Lp. [-]", "Nro (-)", "Sample number",
    "Laufende Nummer", "N\u00famero de muestra", "Volgnummer (-)", "Pr\u00f8ve nr. [-]", "Probe..Nr..", "Nr....",
    "Sample..No..", "Run (No.)", "Essai [n\u00b0]",
};
// The plain names of a time: a time's word alone or before a unit of time.
constexpr const char* kPlainTimeNames[] = {"Time (s)", "Zeit [s]", "Time", "t [s]", "Tiempo (s)", "Czas [s]"};
// The names above whose time's word stands only inside another word (no unit of time after it): the time only where
// its steps are alike.
constexpr const char* kInsideTimeNames[] = {
    "Laufzeit", "Runtime", "Uptime", "Zeitpunkt", "Messdauer", "SampleTimestamp", "Zeitpunkt Messung", "Messzeitpunkt",
    "Zeitstempel", "Zeitschritt", "Versuchszeit", "Meettijdstip", "Tijdstap", "Aikaleima", "Punkt czasowy",
    "Znacznik czasu"};
// The names above whose time's word is a CamelCase part: written in one case, it stands inside a word.
constexpr const char* kCamelTimeNames[] = {"ElapsedTimeSec", "RunTime_s"};
// A meter's steps, in hundredths: no two in a row alike, none of three in a row within a sixth of another.
constexpr long long kUnevenSteps[] = {137, 52, 311, 89, 203, 61, 174, 29, 96, 258};
// The names of a run's date.
constexpr const char* kDateNames[] = {"Date", "Datum", "Fecha", "Data", "Dato", "Pvm"};
// clang-format on
constexpr NameList kTimes{kTimeNames, 18, 120, "Time"}, kCounters{kCounterNames, 15, std::size(kCounterNames), "Nr."},
    kChannels{kChannelNames, 14, std::size(kChannelNames), "PV"}, kDays{kDayNames, 2, 2, "Time"},
    kStepped{kSteppedNames, std::size(kSteppedNames), std::size(kSteppedNames), "PV"},
    kRising{kRisingNames, std::size(kRisingNames), std::size(kRisingNames), "Meter"},
    kNumbering{kNumberingNames, std::size(kNumberingNames), std::size(kNumberingNames), "Nr."};
static_assert(std::string_view(kTimeNames[kTimes.then]) == "Time point");

// Whether the families write each name they draw as its list's plain name ("Time", "Nr.", "PV"), for the twin of a
// file under the table's names (checkNameTwins); and whether a family drew a name that is not its list's plain one.
bool gPlainNames = false, gDrewName = false;

// A name in lower or upper case, its letters with accents too (the Latin-1 letters' UTF-8, C3 80 to C3 9E and C3 A0
// to C3 BE; the sharp s, the micro sign and the rest keep theirs).
std::string inCase(std::string name, bool upper) {
    for (std::size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        if (c < 0x80) {
            name[k] = char(upper ? std::toupper(c) : std::tolower(c));
        } else if (c == 0xc3 && k + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[++k]);
            if (upper && next >= 0xa0 && next <= 0xbe && next != 0xb7)
                name[k] = char(next - 0x20);
            else if (!upper && next >= 0x80 && next <= 0x9e && next != 0x97)
                name[k] = char(next + 0x20);
        }
    }
    return name;
}

// A name from a list, as listed, in lower case or in upper case: among the names drawn before the rest came in, as an
// input drew then, or (as a byte apart says) among those drawn before the last came in, or among all. Written as
// listed in every form: one letter alone ("T" is a temperature, "t" a time) or before its unit ("t_s", "T [s]"), and a
// name of two letters in lower case ("ms", "us", micro-s: "MS", or micro-S, would be another unit).
std::string nameFrom(ByteSource& bytes, const NameList& list) {
    const unsigned among = bytes.aside(4), drawn = bytes.later(256);
    std::string name = list.names[drawn % (among % 2 == 0 ? list.before : among == 1 ? list.then : list.names.size())];
    const unsigned form = bytes.later(3); // as listed, lower case, upper case
    std::size_t letters = 0;
    for (const char c : name)
        letters += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    const bool asListed =
        letters == 1 || name.find_first_of(" ([_/-,.") == 1 || (letters <= 2 && inCase(name, false) == name);
    if (form != 0 && !asListed)
        name = inCase(name, form == 2);
    gDrewName = gDrewName || name != list.plain;
    return gPlainNames ? list.plain : name;
}

// A value in a column's form: 10 to 99 and one or two decimals after the mark.
std::string valueFrom(ByteSource& bytes, char mark, unsigned decimals) {
    // (Each byte taken in its own statement: the order of a call's arguments is the compiler's, and a corpus input must
    // make the same file in every build.)
    const unsigned whole = 10 + bytes.below(90);
    std::string value = std::to_string(whole) + mark + twoDigits(bytes.next());
    value.resize(value.size() - (2 - decimals));
    return value;
}

// A time in hundredths of a second as a logger writes it, with the decimal mark given and the decimals given (0 to 2).
std::string hundredthsText(long long t, char mark, unsigned decimals) {
    std::string text = std::to_string(t / 100);
    if (decimals > 0)
        text += mark + twoDigits(unsigned(t % 100)).substr(0, decimals);
    return text;
}

// A channel's readings in hundredths, 1.00 to 999.99: noise around a level with the first reading at the top, the
// bottom or the middle of the noise; a random walk; a noisy trend up or down; a rise without noise (a first-order
// response to a step). Each reading is cut to the decimals the column writes.
class Channel {
  public:
    enum Shape { Top, Bottom, Middle, Walk, TrendUp, TrendDown, Rise, Shapes };
    Channel(Shape shape, long long level, long long noise, unsigned decimals)
        : shape_(shape), level_(level), noise_(std::max(noise, 2LL)), cut_(decimals == 1 ? 10 : 1) {}
    long long next(ByteSource& bytes) {
        const long long n = line_++, noise = static_cast<long long>(bytes.below(unsigned(2 * noise_ + 1))) - noise_;
        long long v = level_;
        switch (shape_) {
        case Top: // the first reading the highest: every later one below it
            v = n == 0 ? level_ + noise_ : level_ + std::min(noise, noise_ - 2 * cut_);
            break;
        case Bottom:
            v = n == 0 ? level_ - noise_ : level_ + std::max(noise, 2 * cut_ - noise_);
            break;
        case Middle:
            v = n == 0 ? level_ : level_ + noise;
            break;
        case Walk:
            walk_ += n == 0 ? 0 : noise;
            v = level_ + walk_;
            break;
        case TrendUp:
        case TrendDown:
            v = level_ + (shape_ == TrendUp ? 1 : -1) * n * (noise_ / 2 + 1) + noise;
            break;
        default:
            v = level_ + std::llround(20.0 * double(noise_) * (1.0 - std::exp(-double(n) / 2.5)));
            break;
        }
        v = std::clamp(v, 100LL, 99999LL);
        return v - v % cut_;
    }

  private:
    Shape shape_;
    long long level_, noise_, cut_, walk_ = 0;
    long long line_ = 0;
};

// A small clean time-first file from the bytes: a separator, a decimal mark, a heading or none, a time in one of its
// forms (timeAt) rising down the rows and, in six rows or more, starting again from the middle row or not, and a text
// column ("ok") before the values, after them or none. The file as written before names and noise came in (its time
// "Time", its channels "V1", "V2"..., values 10 to 99 at random), or (asBefore false) with the headings people write:
// the time under a time's name in any case (stamps also under another name or none), each channel under a channel's
// name or none; and each channel's values at random as before or noisy (Channel).
struct CleanFile {
    TwinSheet sheet;
    std::vector<std::string> names; // the heading's cells (unquoted), whether the file has the heading or not
    std::string separator;
    char mark = '.';
    bool blanksPart = false, heading = false;
    bool seconds = false;  // the time in plain seconds (no stamp)
    bool asBefore = false; // the file as written before names and noise came in; the families keep their own so too
    unsigned textAt = 0;   // none, before the values, after them
    std::size_t rowCount = 0, valueCount = 0;
    std::vector<unsigned> decimals; // of each value column
    // A cell as the file writes it: quoted where blanks part the cells and it holds one.
    std::string written(const std::string& cell) const {
        return blanksPart && cell.find(' ') != std::string::npos ? "\"" + cell + "\"" : cell;
    }
};

// A channel's name, or none (not where blanks part the cells: an empty cell does not show there).
std::string channelName(ByteSource& bytes, bool blanksPart) {
    return !blanksPart && bytes.later(4) == 0 ? "" : nameFrom(bytes, kChannels);
}

CleanFile cleanFileFrom(ByteSource& bytes, std::size_t minRows) {
    CleanFile f;
    const char* const separators[] = {",", ";", "\t", " ", ", "};
    f.mark = bytes.below(2) ? ',' : '.';
    const char* separator = separators[bytes.below(5)];
    f.separator = f.mark == ',' && separator[0] == ',' ? ";" : separator;
    f.blanksPart = f.separator == " ";
    f.heading = bytes.below(2);
    const unsigned form = bytes.below(7);
    f.seconds = form == 0;
    f.textAt = bytes.below(3);
    f.rowCount = minRows + bytes.below(unsigned(9 - minRows));
    f.valueCount = 2 + bytes.below(2);
    const unsigned step = 1 + bytes.below(9);
    const std::size_t restart = f.rowCount >= 6 && bytes.below(2) ? f.rowCount / 2 : f.rowCount;
    f.asBefore = bytes.later(2) == 0;

    TwinSheet& file = f.sheet;
    for (std::size_t k = 0; k < f.valueCount; ++k)
        f.decimals.push_back(1 + bytes.below(2));
    // Each channel's values at random (none: as before) or noisy.
    std::vector<std::optional<Channel>> channels(f.valueCount);
    for (std::size_t k = 0; k < f.valueCount && !f.asBefore; ++k)
        if (const unsigned shape = bytes.later(Channel::Shapes + 1); shape < Channel::Shapes) {
            const long long level = 1000 + 100 * bytes.later(80), noise = 5 + 5 * bytes.later(60);
            channels[k].emplace(Channel::Shape(shape), level, noise, f.decimals[k]);
        }
    for (std::size_t i = 0; i < f.rowCount; ++i) {
        const unsigned t = unsigned(i < restart ? i : i - restart) * step;
        std::vector<std::string> row = {timeAt(form, t)};
        if (f.textAt == 1)
            row.push_back("ok");
        for (std::size_t k = 0; k < f.valueCount; ++k)
            row.push_back(channels[k] ? hundredthsText(channels[k]->next(bytes), f.mark, f.decimals[k])
                                      : valueFrom(bytes, f.mark, f.decimals[k]));
        if (f.textAt == 2)
            row.push_back("ok");
        file.rows.push_back(row);
    }
    for (std::size_t j = 0; j < file.rows[0].size(); ++j) {
        const bool text = (f.textAt == 1 && j == 1) || (f.textAt == 2 && j + 1 == file.rows[0].size());
        if (text)
            file.textCell = j;
        else if (j > 0)
            file.valueCells.push_back(j);
        std::string name = j == 0 ? "Time" : text ? "Note" : 'V' + std::to_string(j);
        if (!f.asBefore && j == 0) {
            // Stamps are what their cells show, whatever the name.
            const char* const stampNames[] = {"Timestamp", "Date", "Datum", "Zeitstempel", ""};
            const unsigned pick = bytes.later(f.seconds ? 1 : 3);
            name = pick == 0 ? nameFrom(bytes, kTimes) : stampNames[bytes.later(f.blanksPart ? 4 : 5)];
        } else if (!f.asBefore && !text) {
            name = channelName(bytes, f.blanksPart);
        }
        f.names.push_back(name);
    }
    if (f.heading)
        for (const std::string& name : f.names)
            file.heading.push_back(f.written(name));
    return f;
}

// A stopwatch's reading of tenths of a second (below zero where it was started before the sheet) as a sheet writes it:
// minutes and seconds ("-1:30", "75:30"), the minutes in two digits or as they come, with the hour from the hour on
// where asked ("1:02:03"), in tenths with the file's mark ("0:07,5"); and the same time in seconds ("-90", "7,5").
std::string stopwatchAt(long long tenths, bool padded, bool hours, bool withTenths, char mark) {
    const long long s = std::llabs(tenths) / 10;
    const bool hour = hours && s >= 3600;
    const std::string minutes = std::to_string(hour ? s / 60 % 60 : s / 60);
    const std::string text = std::string(tenths < 0 ? "-" : "") + (hour ? std::to_string(s / 3600) + ":" : "") +
                             (minutes.size() < 2 && (padded || hour) ? "0" : "") + minutes + ":" +
                             twoDigits(unsigned(s % 60));
    return withTenths ? text + mark + char('0' + std::llabs(tenths) % 10) : text;
}

std::string secondsAt(long long tenths, bool withTenths, char mark) {
    const std::string s = (tenths < 0 ? "-" : "") + std::to_string(std::llabs(tenths) / 10);
    return withTenths ? s + mark + char('0' + std::llabs(tenths) % 10) : s;
}

// A file and its twin built from the bytes; they must read alike on the desktop given.
void checkTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 1);
    const std::string& separator = clean.separator;
    const char mark = clean.mark;
    const bool blanksPart = clean.blanksPart, heading = clean.heading;
    const std::size_t rowCount = clean.rowCount, valueCount = clean.valueCount;

    TwinSheet file = clean.sheet;
    TwinSheet twin = file;

    // The rows of a value column a change takes: a run that leaves at least one value of the column.
    const auto someRows = [&]() {
        std::vector<std::size_t> rows;
        if (rowCount < 2)
            return rows;
        const std::size_t count = 1 + bytes.below(unsigned(rowCount - 1)),
                          first = bytes.below(unsigned(rowCount - count + 1));
        for (std::size_t i = first; i < first + count; ++i)
            rows.push_back(i);
        return rows;
    };
    const std::size_t column = file.valueCells[bytes.below(unsigned(valueCount))];
    std::size_t alignTab = std::size_t(-1);
    unsigned change = bytes.below(6);
    // (A heading whose last name is none ends in a separator, which may be alignment: it shows no count of columns
    // that would tell a note parted by a TAB or ", " from its cells. Left out.)
    const bool endsUnnamed = heading && clean.names.back().empty() && (separator == "\t" || separator == ", ");
    if ((change == 3 && (file.textCell == 0 || endsUnnamed)) || (change == 4 && rowCount < 3) ||
        (change == 5 && separator != "\t"))
        change = 1;
    // (The stopwatch came in later: its choice from the other end.)
    if (!clean.asBefore && bytes.later(4) == 0)
        change = 6;
    switch (change) {
    case 0: { // failure words where the twin has "NaN": in some cells of a column, or in every value cell of a row
        const char* const words[] = {"I/O Timeout", "Bad", "Comm Fail", "Shutdown", "No Data"};
        const std::string word = clean.written(words[bytes.below(5)]);
        if (bytes.below(2) && rowCount >= 2) {
            const std::size_t row = bytes.below(unsigned(rowCount));
            for (const std::size_t j : file.valueCells) {
                file.rows[row][j] = word;
                twin.rows[row][j] = "NaN";
            }
        } else {
            for (const std::size_t i : someRows()) {
                file.rows[i][column] = word;
                twin.rows[i][column] = "NaN";
            }
        }
        break;
    }
    case 1: { // a unit, changing units or quality words after every value of a column, where the twin has the value
        const char* const units[] = {"%", "\u00b0C", "bar", "kg/h", "K", "kPa"};
        const char* const quality[] = {"Good", "Uncertain", "Bad"};
        // Two or three rows whose unit differs in every row show no unit: such files are left out.
        const unsigned form = rowCount == 2 || rowCount == 3 ? 0 : bytes.below(3);
        const unsigned first = bytes.below(6), then = bytes.below(6);
        for (std::size_t i = 0; i < rowCount; ++i) {
            const std::string after = form == 0   ? units[first]
                                      : form == 1 ? units[i < rowCount / 2 ? first : then]
                                                  : quality[i % 3];
            file.rows[i][column] = clean.written(file.rows[i][column] + " " + after);
        }
        break;
    }
    case 2: { // empty cells and missing marks where the twin has "NaN"
        const char* const marks[] = {"", "NA", "#N/A", "-", "null", "?", "nan", "---"};
        const unsigned pick = bytes.below(8);
        const std::string missing = marks[blanksPart && pick == 0 ? 1 : pick];
        for (const std::size_t i : someRows()) {
            file.rows[i][column] = missing;
            twin.rows[i][column] = "NaN";
        }
        break;
    }
    case 3: { // a note holding the separator (unquoted) where the twin's says "ok", in the rows a bit mask picks
        const std::string note = separator == ";"    ? "Ventil 2; Hand"
                                 : separator == "\t" ? "step\tmanual"
                                 : separator == " "  ? "step manual"
                                                     : "valve 2, manual";
        unsigned mask = bytes.next() | 1u;
        // In every row, a note that a TAB, a blank or ", " parts as the file's cells are parted shows nothing of
        // being one note but where a heading names one column less (never among blanks): one row keeps its "ok".
        const bool partedAlike = separator == " " || ((separator == "\t" || separator == ", ") && !heading);
        bool everyRow = true;
        for (std::size_t i = 0; i < rowCount; ++i)
            everyRow = everyRow && (mask >> (i % 8) & 1u);
        if (partedAlike && everyRow)
            mask &= ~(1u << ((rowCount - 1) % 8));
        for (std::size_t i = 0; i < rowCount; ++i)
            if (mask >> (i % 8) & 1u)
                file.rows[i][file.textCell] = note;
        break;
    }
    case 4: { // a channel at the rows' end that the first rows (a third at most) lack, where the twin has "NaN"
        if (heading) {
            file.heading.push_back("TI");
            twin.heading.push_back("TI");
        }
        const std::size_t lacking = 1 + bytes.below(unsigned(rowCount / 3));
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned whole = 20 + bytes.below(20);
            const std::string value = std::to_string(whole) + mark + twoDigits(bytes.next());
            if (i >= lacking)
                file.rows[i].push_back(value);
            twin.rows[i].push_back(i < lacking ? "NaN" : value);
        }
        break;
    }
    case 5: // two TABs after a cell in every line, where the twin has one
        alignTab = bytes.below(unsigned(file.rows[0].size() - 1));
        break;
    default: { // a stopwatch's minutes and seconds under a heading that says so, where the twin has the seconds
        const char* const names[] = {"Zeit (mm:ss)",   "t [min:sec]",     "Time (m:ss)",
                                     "Time (min:sec)", "Zeit [mm:ss]",    "Zeit (Minuten:Sekunden)",
                                     "Tiempo (mm:ss)", "Temps (min:s)",   "Tempo [mm:ss]",
                                     "Tijd (mm:ss)",   "Tid (mm:ss)",     "Czas [mm:ss]",
                                     "Aika (min:s)",   "Elapsed (mm:ss)", "mm:ss"};
        const std::string name = names[bytes.below(15)];
        const bool tenths = bytes.below(2), padded = bytes.below(2), hours = bytes.below(2);
        // From 0:00, from before the sheet (-1:30, -0:30), from a few minutes in, or from 55 to 85 minutes in.
        const unsigned startKind = bytes.below(5);
        const long long starts[] = {0, -900, -300, 600LL * (1 + bytes.below(20)) + 10LL * bytes.below(60),
                                    10LL * (3300 + 60 * bytes.below(30))};
        const long long wholeSteps[] = {10, 50, 100, 150, 300, 600, 3000}, tenthSteps[] = {5, 25, 75};
        const long long step = tenths ? tenthSteps[bytes.below(3)] : wholeSteps[bytes.below(7)];
        for (std::size_t i = 0; i < rowCount; ++i) {
            const long long t = starts[startKind] + static_cast<long long>(i) * step;
            file.rows[i][0] = stopwatchAt(t, padded, hours, tenths, mark);
            twin.rows[i][0] = secondsAt(t, tenths, mark);
        }
        file.heading.clear();
        for (const std::string& cell : clean.names)
            file.heading.push_back(clean.written(cell));
        twin.heading = file.heading;
        file.heading[0] = clean.written(name);
        twin.heading[0] = "Time";
        // After the day's date (one date on every line: a note), as a lab sheet writes it; not between blanks, where a
        // date and the clock after it are one stamp.
        if (rowCount >= 2 && separator.find_first_not_of(' ') != std::string::npos && bytes.below(2)) {
            const char* const dateNames[] = {"Datum", "Date", "Fecha", "Dato"};
            const char* const dates[] = {"2026-03-17", "17.03.2026", "17/03/2026", "3/17/2026"};
            const std::string dateName = dateNames[bytes.below(4)], date = dates[bytes.below(4)];
            for (TwinSheet* sheet : {&file, &twin}) {
                sheet->heading.insert(sheet->heading.begin(), dateName);
                for (std::vector<std::string>& row : sheet->rows)
                    row.insert(row.begin(), date);
            }
        }
        break;
    }
    }
    const std::string fileText = writeSheet(file, separator, alignTab), twinText = writeSheet(twin, separator);
    if (twinReadingOf(fileText, locale) == twinReadingOf(twinText, locale))
        return;
    std::fprintf(stderr, "Read otherwise than its twin on %s:\n%s\nThe twin:\n%s\n", desktopOf(locale).c_str(),
                 fileText.c_str(), twinText.c_str());
    std::abort();
}

// A file with a line that holds no sample in its row lineRow against its twin without that line: the two import
// alike, and paste alike but for the line's row. The paste writes every line into its row: the line's row left out,
// the rest is the twin's paste, and a column the line adds holds zeros.
bool readAlikeButTheLine(const std::string& fileText, const std::string& twinText, std::size_t lineRow,
                         const StringProcessor::NumberLocale& locale) {
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading twin = twinReadingOf(twinText, locale);
    int twinCols = 0;
    for (const auto& [row, col, value] : twin.pasted)
        twinCols = std::max(twinCols, col + 1);
    std::vector<std::tuple<int, int, double>> pasted;
    bool extraZeros = true;
    for (const auto& [row, col, value] : read.pasted) {
        if (row == int(lineRow))
            continue;
        if (col >= twinCols && !twin.pasted.empty()) {
            extraZeros = extraZeros && value == 0.0;
            continue;
        }
        pasted.emplace_back(row > int(lineRow) ? row - 1 : row, col, value);
    }
    read.pasted = std::move(pasted);
    return read == twin && extraZeros;
}

// A clean file and the same file with a line that holds no sample put in before, between or after its data rows: a
// data row's copy with a word where its time was, a data row commented out, an average row whose first cell is empty,
// a lone stamp, or one cell padded with empty ones ("40 rows,,"). The two must import alike on the desktop given, and
// paste alike but for the line's own row. The time column has to be seen to rise for its lines without a time to be
// told from data, so the file has two rows at least.
void checkLineTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    const TwinSheet& sheet = clean.sheet;
    const std::size_t before = bytes.below(unsigned(clean.rowCount + 1)); // the data rows above the line
    const std::vector<std::string>& copied = sheet.rows[bytes.below(unsigned(clean.rowCount))];
    unsigned kind = bytes.below(5);
    // Where blanks part the cells an empty first cell does not show: the row would be its values one column left; nor
    // does a line padded with empty cells.
    if ((kind == 2 || kind == 4) && clean.blanksPart)
        kind = 0;
    const auto lineOf = [&clean](const std::vector<std::string>& cells) {
        TwinSheet one;
        one.rows.push_back(cells);
        return writeSheet(one, clean.separator);
    };
    std::string line;
    switch (kind) {
    case 0: { // a data row's copy with a word in place of its time
        const char* const labels[] = {"Total", "Average", "Step applied", "Bad"};
        std::vector<std::string> cells = copied;
        cells[0] = clean.written(labels[bytes.below(4)]);
        line = lineOf(cells);
        break;
    }
    case 1: { // a data row commented out
        const char* const marks[] = {"#", "# ", "//", "%"};
        line = marks[bytes.below(4)] + lineOf(copied);
        break;
    }
    case 2: { // an average row: the first cell empty, values in their columns' form, "ok", a word or nothing as text
        std::vector<std::string> cells = copied;
        cells[0].clear();
        for (std::size_t k = 0; k < clean.valueCount; ++k)
            cells[sheet.valueCells[k]] = valueFrom(bytes, clean.mark, clean.decimals[k]);
        if (sheet.textCell != 0) {
            const char* const texts[] = {"ok", "Average", ""};
            cells[sheet.textCell] = texts[bytes.below(3)];
        }
        line = lineOf(cells);
        break;
    }
    case 3: // a lone stamp (one cell, blanks parting the cells or not)
        line = stampAt(bytes.below(3600)) + "\r\n";
        break;
    default: { // one cell padded with empty ones to the rows' width, as a spreadsheet writes a note or a footer
        const char* const notes[] = {"40 rows", "2 pumps on", "20 min test", "12", "2026-03-10 08:00:00"};
        std::vector<std::string> cells(copied.size());
        cells[0] = notes[bytes.below(5)];
        line = lineOf(cells);
        break;
    }
    }
    const std::string twinText = writeSheet(sheet, clean.separator);
    std::size_t at = 0;
    for (std::size_t n = (clean.heading ? 1 : 0) + before; n > 0; --n)
        at = twinText.find("\r\n", at) + 2;
    const std::string fileText = twinText.substr(0, at) + line + twinText.substr(at);
    const std::size_t lineRow = (clean.heading ? 1 : 0) + before;
    if (readAlikeButTheLine(fileText, twinText, lineRow, locale))
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with the line %s on %s:\n%s\n"
                 "The twin:\n%s\n",
                 line.substr(0, line.size() - 2).c_str(), desktopOf(locale).c_str(), fileText.c_str(),
                 twinText.c_str());
    std::abort();
}

// The clean file's sheet with an empty column "Event" first. Blanks show no empty first cell: a TAB parts its cells.
TwinSheet eventColumnFirst(CleanFile& clean) {
    if (clean.blanksPart)
        clean.separator = "\t";
    TwinSheet sheet = clean.sheet;
    if (!sheet.heading.empty())
        sheet.heading.insert(sheet.heading.begin(), "Event");
    for (std::vector<std::string>& row : sheet.rows)
        row.insert(row.begin(), "");
    return sheet;
}

// A clean file with a text column first that every row leaves empty, and the same file with a word in that column in
// one row (an event the operator marked): the time is the next column, so the row keeps its sample and the two import
// alike; the paste alike too, or with the word's column as a column of zeros before the twin's. Blanks show no empty
// first cell: a TAB parts those files' cells.
void checkFirstColumnTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    TwinSheet twin = eventColumnFirst(clean);
    TwinSheet file = twin;
    const char* const words[] = {"step", "Event", "Comm Fail", "valve opened", "Good"};
    const char* const word = words[bytes.below(5)];
    file.rows[bytes.below(unsigned(clean.rowCount))][0] = word;
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading want = twinReadingOf(twinText, locale);
    if (read.pasted != want.pasted) {
        // The word's column, zeros, before the twin's columns.
        std::vector<std::tuple<int, int, double>> shifted;
        bool zeros = true;
        for (const auto& [row, col, value] : read.pasted)
            if (col == 0)
                zeros = zeros && value == 0.0;
            else
                shifted.emplace_back(row, col - 1, value);
        if (zeros)
            read.pasted = std::move(shifted);
    }
    if (read == want)
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with a word first on %s:\n%s\n"
                 "The twin:\n%s\n",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A clean file with event numbers first, counted in the rows a bit mask picks and left empty (nothing, "" or NA) in the
// others, and the
// same file with "0" in those: the time is the next column, so every row keeps its sample and the two import and paste
// alike, but for the empty cells counted as replaced. Left out: no numbered row (no line begins with a number), and
// where the numbers may be a time whose stamps are missing (no empty row above a numbered one, and at least as many
// numbered as empty; or one empty row alone).
void checkEventNumberTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    TwinSheet file = eventColumnFirst(clean);
    TwinSheet twin = file;
    const unsigned mask = bytes.next();
    // An empty cell as writers spell it: nothing, "" or NA.
    const char* const nothing[] = {"", "\"\"", "NA"};
    const std::string blank = nothing[bytes.below(3)];
    std::size_t empty = 0, counted = 0;
    bool above = false;
    for (std::size_t i = 0; i < clean.rowCount; ++i) {
        const bool numbered = (mask >> i) & 1;
        above = above || (numbered && empty > 0);
        const std::string cell = numbered ? std::to_string(++counted) : blank;
        empty += numbered ? 0 : 1;
        file.rows[i][0] = cell;
        twin.rows[i][0] = numbered ? cell : "0";
    }
    if (empty == 0 || counted == 0 || (!above && empty <= counted) || empty == 1)
        return;
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    TwinReading read = twinReadingOf(fileText, locale);
    const TwinReading want = twinReadingOf(twinText, locale);
    if (!read.refused)
        read.replaced -= int(empty);
    if (read == want)
        return;
    std::fprintf(stderr,
                 "Read otherwise than its twin with event numbers first on %s:\n%s\n"
                 "The twin:\n%s\n",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A time of day as hh:mm:ss, from the seconds after a midnight.
std::string clockAt(unsigned seconds) {
    const unsigned s = seconds % 86400;
    return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

// A date as ISO writes it.
std::string isoDate(unsigned year, unsigned month, unsigned day) {
    return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

// A time of day as a log writes it: hh:mm:ss, hh:mm, or h:mm:ss or h:mm with AM/PM (the seconds after a midnight).
std::string clockIn(unsigned form, unsigned seconds) {
    if (form < 2)
        return form == 0 ? clockAt(seconds) : clockAt(seconds).substr(0, 5);
    const unsigned s = seconds % 86400, hour = s / 3600 % 12 == 0 ? 12 : s / 3600 % 12;
    return std::to_string(hour) + ":" + twoDigits(s / 60 % 60) + (form == 2 ? ":" + twoDigits(s % 60) : "") +
           (s < 43200 ? " AM" : " PM");
}

// The days of a month, and the date some days after another.
unsigned daysInMonth(unsigned year, unsigned month) {
    using namespace std::chrono;
    return unsigned(year_month_day_last{std::chrono::year{int(year)} / std::chrono::month{month} / last}.day());
}

std::tuple<unsigned, unsigned, unsigned> dateAfter(unsigned year, unsigned month, unsigned day, unsigned days) {
    using namespace std::chrono;
    const year_month_day date{
        sys_days{std::chrono::year{int(year)} / std::chrono::month{month} / std::chrono::day{day}} +
        std::chrono::days{days}};
    return {unsigned(int(date.year())), unsigned(date.month()), unsigned(date.day())};
}

// The seconds of an ISO stamp (2026-09-21 or 2026-09-21 14:05:00) after 1970.
long long secondsOfIso(const std::string& iso) {
    using namespace std::chrono;
    const auto number = [&iso](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t k = at; k < at + digits && k < iso.size(); ++k)
            n = n * 10 + (iso[k] - '0');
        return n;
    };
    const sys_days day{std::chrono::year{number(0, 4)} / std::chrono::month{unsigned(number(5, 2))} /
                       std::chrono::day{unsigned(number(8, 2))}};
    const long long clock = iso.size() < 19 ? 0 : number(11, 2) * 3600LL + number(14, 2) * 60LL + number(17, 2);
    return day.time_since_epoch().count() * 86400LL + clock;
}

// A twin in ISO stamps reads its times as written: a row for each, the first column its seconds from the first.
bool timesRead(const TwinReading& twin, const std::vector<std::string>& isoTimes) {
    if (twin.refused || twin.cols < 1 || std::size_t(twin.rows) != isoTimes.size())
        return false;
    for (std::size_t i = 0; i < isoTimes.size(); ++i)
        if (twin.imported[i * std::size_t(twin.cols)] != double(secondsOfIso(isoTimes[i]) - secondsOfIso(isoTimes[0])))
            return false;
    return true;
}

// A time-zero box in its parts: its text up to time zero, time zero as written, and the reading named after it
// ("read day first as 2026-03-03 08:00:00"; empty where none is named).
struct ZeroBox {
    std::string opening, written, reading;
};

std::optional<ZeroBox> zeroBoxOf(const std::string& text) {
    const std::string from = " from time zero (", end = ").";
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.size() < at + from.size() + end.size() ||
        text.compare(text.size() - end.size(), end.size(), end) != 0)
        return std::nullopt;
    ZeroBox box;
    box.opening = text.substr(0, at + from.size());
    const std::string inner = text.substr(box.opening.size(), text.size() - end.size() - box.opening.size());
    const std::size_t reading = inner.find(", read ");
    box.written = inner.substr(0, reading);
    if (reading != std::string::npos)
        box.reading = inner.substr(reading + 2);
    return box;
}

// The time-zero boxes of a file against its twin's in ISO stamps (which names no reading): as many, each alike up to
// time zero, and naming the reading given after it (none where it is empty; that or none where it may be omitted). A
// reading to name needs a box.
bool zeroBoxesAlike(const ZeroBoxes& file, const ZeroBoxes& twin, const std::string& readAs, bool mayOmit = false) {
    const auto alike = [&readAs, mayOmit](const std::vector<std::string>& read, const std::vector<std::string>& want) {
        if (read.size() != want.size() || (!readAs.empty() && want.empty()))
            return false;
        for (std::size_t k = 0; k < read.size(); ++k) {
            const std::optional<ZeroBox> r = zeroBoxOf(read[k]), w = zeroBoxOf(want[k]);
            if (!r || !w || r->opening != w->opening || (r->reading != readAs && !(mayOmit && r->reading.empty())) ||
                !w->reading.empty())
                return false;
        }
        return true;
    };
    return alike(file.imported, twin.imported) && alike(file.pasted, twin.pasted);
}

// The time-zero boxes of a file whose stamps a zone's name follows against its twin's without the name: as many, each
// alike but for time zero as written, which is the twin's with the zone's name after it or without.
bool zoneBoxesAlike(const ZeroBoxes& file, const ZeroBoxes& twin, const std::string& zone) {
    const auto alike = [&zone](const std::vector<std::string>& read, const std::vector<std::string>& want) {
        if (read.size() != want.size())
            return false;
        for (std::size_t k = 0; k < read.size(); ++k) {
            const std::optional<ZeroBox> r = zeroBoxOf(read[k]), w = zeroBoxOf(want[k]);
            if (!r || !w || r->opening != w->opening || r->reading != w->reading ||
                (r->written != w->written && r->written != w->written + " " + zone))
                return false;
        }
        return true;
    };
    return alike(file.imported, twin.imported) && alike(file.pasted, twin.pasted);
}

// A sheet of n rows: its first n, or its own and copies of them in turn after them.
void rowsFor(TwinSheet& sheet, std::size_t n) {
    const std::size_t own = sheet.rows.size();
    for (std::size_t i = own; i < n; ++i) {
        std::vector<std::string> copy = sheet.rows[i % own];
        sheet.rows.push_back(std::move(copy));
    }
    sheet.rows.resize(n);
}

// A line of a log: the days after its first line's day and the seconds after that day's midnight.
struct LogLine {
    unsigned day = 0, second = 0;
};

// A log that stops overnight, of rowCount lines (four or more): either an evening run of two lines or more up to a
// last line, then, after the pause, a run of two lines or more from the next morning on; or two lines a day, in the
// morning and later. At each change of day the clock comes back by `back` seconds (below half a day) and the date
// moves on by dayStep days.
std::vector<LogLine> stoppedLog(ByteSource& bytes, std::size_t rowCount, unsigned back, bool twiceADay,
                                unsigned dayStep) {
    const unsigned steps[] = {1, 5, 30, 60, 300, 600};
    const unsigned step = steps[bytes.below(6)];
    const unsigned morningHour = 5 + bytes.below(6);
    const unsigned morning = morningHour * 3600 + bytes.below(60) * 60;
    const std::size_t at = 2 + bytes.below(unsigned(rowCount - 3)); // the first line of the next morning
    std::vector<LogLine> log;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const unsigned n = unsigned(i);
        if (twiceADay)
            log.push_back({n / 2 * dayStep, morning + n % 2 * back});
        else if (i < at)
            log.push_back({0, morning + back - unsigned(at - 1 - i) * step});
        else
            log.push_back({dayStep, morning + unsigned(i - at) * step});
    }
    return log;
}

// A slash date as written: its three fields, and the digits of its last one.
struct SlashDate {
    std::array<unsigned, 3> fields{};
    std::size_t lastDigits = 4;
};

using StringProcessor::DateOrder;

// The date an order reads a slash date as, where it reads one: day first (d/m/y) and month first (m/d/y) with a year
// of two or four digits last, year first (yy/m/d) with two digits or one last; a two-digit year is 1930-2029.
std::optional<std::chrono::sys_days> slashDateIn(const SlashDate& date, DateOrder order) {
    using namespace std::chrono;
    const auto& [a, b, c] = date.fields;
    const auto fullYear = [](unsigned yy) { return int(yy < 30 ? 2000 + yy : 1900 + yy); };
    if (order == DateOrder::YearFirst && date.lastDigits > 2)
        return std::nullopt;
    // (A day of one digit last is read year first only.)
    if (order != DateOrder::YearFirst && date.lastDigits == 1)
        return std::nullopt;
    const int y = order == DateOrder::YearFirst ? fullYear(a) : date.lastDigits == 2 ? fullYear(c) : int(c);
    const unsigned m = order == DateOrder::MonthFirst ? a : b;
    const unsigned d = order == DateOrder::DayFirst ? a : order == DateOrder::MonthFirst ? b : c;
    const year_month_day read{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
    if (!read.ok())
        return std::nullopt;
    return sys_days{read};
}

// The order a log is written in, by the number the families pick it with: day first, month first, year first.
DateOrder writtenOrder(unsigned order) {
    return order == 0 ? DateOrder::DayFirst : order == 1 ? DateOrder::MonthFirst : DateOrder::YearFirst;
}

// A date (year, month, day) as a slash date written in that order: a year of four digits or two, and as many digits of
// the day as given where it is last (year first).
SlashDate writtenSlashDate(unsigned order, unsigned year, unsigned month, unsigned day, bool longYear,
                           std::size_t dayDigits) {
    const unsigned y = longYear ? year : year % 100;
    SlashDate date;
    date.fields = order == 0   ? std::array{day, month, y}
                  : order == 1 ? std::array{month, day, y}
                               : std::array{y, month, day};
    date.lastDigits = order == 2 ? dayDigits : longYear ? 4 : 2;
    return date;
}

// The box's words for an order read: "read day first as ".
std::string readingOf(DateOrder order) {
    return order == DateOrder::DayFirst     ? "read day first as "
           : order == DateOrder::MonthFirst ? "read month first as "
                                            : "read year first as ";
}

// The ISO stamp of a slash date read in an order, at the seconds after its midnight.
std::string isoIn(const SlashDate& date, DateOrder order, unsigned second) {
    const std::chrono::year_month_day ymd{*slashDateIn(date, order)};
    return isoDate(unsigned(int(ymd.year())), unsigned(ymd.month()), unsigned(ymd.day())) + " " + clockAt(second);
}

// How the slash dates of a log of several lines a date, whose clock never passes midnight, read (its dates in the
// order written, each once): an order that reads every change of date one way, all forward or all backward (a log
// written newest first), is a way the dates go; of those, the one over the shortest span from the first date to the
// last. Of one change of date (two runs) only an order that reads it forward is a way: the one that alone puts the
// two dates within a week; else the desktop's where it puts them within a year; else one that does. The orders the
// file may read in (more than one where nothing decides between them: equally short spans, two runs that no order
// puts within a year, or the desktop's order a year apart to the day or a day more). No order where none reads the
// dates one way, or where a span of exactly a week would decide.
struct LogReading {
    std::vector<DateOrder> orders;
    std::vector<std::pair<DateOrder, int>> ways; // each order that reads the dates one way: 1 forward, -1 backward
    // Whether the time-zero box names the order read: it must wherever another order also reads every change
    // forward; where the dates go backward, or another order only reads them all backward, it may or may not (left
    // open); elsewhere it names none.
    enum Box { Unnamed, Either, Named };
    Box box(DateOrder read) const {
        Box box = Unnamed;
        for (const auto& [order, way] : ways)
            box = std::max(box, order != read && way > 0 ? Named : order != read || way < 0 ? Either : Unnamed);
        return box;
    }
};

LogReading logReading(const std::vector<SlashDate>& dates, DateOrder desktop) {
    std::vector<std::tuple<DateOrder, long long, int>> ways; // the orders, their spans in days and their way
    for (const DateOrder order : {DateOrder::MonthFirst, DateOrder::DayFirst, DateOrder::YearFirst}) {
        std::optional<std::chrono::sys_days> before;
        long long span = 0;
        int way = 0;
        bool oneWay = true;
        for (const SlashDate& date : dates) {
            const std::optional<std::chrono::sys_days> day = slashDateIn(date, order);
            const int step = !day || !before ? 0 : *day > *before ? 1 : *day < *before ? -1 : 0;
            oneWay = oneWay && day && (!before || (step != 0 && (way == 0 || step == way)));
            if (!oneWay)
                break;
            span += before ? std::abs((*day - *before).count()) : 0;
            way = before ? step : way;
            before = day;
        }
        if (oneWay && (way > 0 || (way < 0 && dates.size() > 2)))
            ways.emplace_back(order, span, way);
    }
    LogReading reading;
    for (const auto& [order, span, way] : ways)
        reading.ways.emplace_back(order, way);
    if (ways.size() > 1 && dates.size() == 2) {
        // Two runs: the order that alone puts them within a week (seven days or less), else the desktop's within a
        // year, else those within a year (a year to the day, or a day more, may be within or not), else any.
        const auto within = [&ways](long long most) {
            return std::count_if(ways.begin(), ways.end(), [most](const auto& w) { return std::get<1>(w) <= most; });
        };
        const auto desktops =
            std::find_if(ways.begin(), ways.end(), [desktop](const auto& w) { return std::get<0>(w) == desktop; });
        const long long mine = desktops == ways.end() ? 1000000 : std::get<1>(*desktops);
        for (const auto& [order, span, way] : ways)
            if (within(7) == 1    ? span <= 7
                : mine <= 364     ? order == desktop
                : within(366) > 0 ? span <= 366 && (order != desktop || mine >= 365)
                                  : true)
                reading.orders.push_back(order);
        return reading;
    }
    for (const auto& [order, span, way] : ways)
        if (std::none_of(ways.begin(), ways.end(), [span = span](const auto& w) { return std::get<1>(w) < span; }))
            reading.orders.push_back(order);
    return reading;
}

// Where a file of dates reads otherwise than its twin with the same times in ISO stamps on the desktop given, what
// differs: the twin reads as the times written (where they are given: a date column apart gives no one column to
// check), the file as the twin, and the file's time-zero boxes, in the import and the paste, are the twin's but for
// time zero as written and the reading named after it (readAs; none where it is empty; that or none where it may be
// omitted). Null where they read alike.
const char* isoTwinFailure(const std::string& fileText, const std::string& twinText,
                           const std::vector<std::string>* isoTimes, const std::string& readAs,
                           const StringProcessor::NumberLocale& locale, ZeroBoxes& fileZero, ZeroBoxes& twinZero,
                           bool mayOmit = false) {
    const TwinReading read = twinReadingOf(fileText, locale, &fileZero),
                      want = twinReadingOf(twinText, locale, &twinZero);
    return isoTimes && !timesRead(want, *isoTimes) ? "its twin of ISO dates reads otherwise than written"
           : read != want                          ? "read otherwise than its twin of ISO dates"
           : !zeroBoxesAlike(fileZero, twinZero, readAs, mayOmit)
               ? "the time-zero box differs from its twin's (the reading named where another order also reads the "
                 "dates forward or the desktop decided)"
               : nullptr;
}

[[noreturn]] void reportIsoTwin(const char* failure, const std::string& fileText, const std::string& twinText,
                                const std::string& readAs, const char* family, const ZeroBoxes& fileZero,
                                const ZeroBoxes& twinZero, const StringProcessor::NumberLocale& locale) {
    std::fprintf(stderr, "%s (%s) on %s:\n%s\nThe twin:\n%s\n", failure, family, desktopOf(locale).c_str(),
                 fileText.c_str(), twinText.c_str());
    for (const std::string& box : fileZero.imported)
        std::fprintf(stderr, "The file's box: %s\n", box.c_str());
    for (const std::string& box : twinZero.imported)
        std::fprintf(stderr, "The twin's box: %s\n", box.c_str());
    if (!readAs.empty())
        std::fprintf(stderr, "The reading to name: %s\n", readAs.c_str());
    std::abort();
}

// A file of dates and its twin with the same times in ISO stamps must read alike on the desktop given (isoTwinFailure).
void checkIsoTwin(const std::string& fileText, const std::string& twinText, const std::vector<std::string>* isoTimes,
                  const std::string& readAs, const char* family, const StringProcessor::NumberLocale& locale,
                  bool mayOmit = false) {
    ZeroBoxes fileZero, twinZero;
    if (const char* failure = isoTwinFailure(fileText, twinText, isoTimes, readAs, locale, fileZero, twinZero, mayOmit))
        reportIsoTwin(failure, fileText, twinText, readAs, family, fileZero, twinZero, locale);
}

// A clean file whose dates only its own lines or the desktop tell how to read, and its twin with the same times as ISO
// stamps on every line: the two must import and paste alike on the desktop given. The clean file's times are written
// - as two-digit slash dates with their clock, year first, day first or month first, the clock passing midnight
//   between two lines (the field that steps by one there is the day). Year first, the year is any two digits (a month's
//   or not) and the days stay below 29; day or month first, the days stay below 13, so no field shows the order;
// - as monthly dates on the 1st without a time, from a month and year the bytes choose, in the desktop's order: month
//   first on a desktop that writes dates so (1/1/2010, 2/1/2010...: months, though the first field steps by one), day
//   first on one that writes the day first (1/1/2010, 1/2/2010...);
// - as undated clock times short of midnight where one line repeats the time before it or from where the clock was put
//   back two minutes; or before midnight and, after a pause, on the next morning (the twin's date the next day);
// - as slash dates with their clock of a log with several lines a day, stopped overnight (the clock comes back by
//   less than half a day where the date changes), read twice a day, over a weekend or over a month's end, written day
//   first, month first or year first (yy/mm/dd): most changes of date step exactly one day in the file's own order, so
//   it reads in that order on every desktop, whether a field above 12 shows it or not;
// - as slash dates that show no order (day and month 12 or below): one line a day, with a clock or as dates alone, or
//   lines of one date; the desktop's own order reads them (on the other desktop a day-first file's dates lie a month
//   apart);
// - as a date column apart before a clock column, the date written in the first line and where the day changes only
//   (ISO, dotted, or slash dates with days above 12), the other lines' date cell empty, "", NA or NaN: past midnight,
//   stopped overnight or twice a day, the date moving on by one day or two; the twin has the date on every line;
// - as undated clock times that stop in the evening and go on the next morning, the clock come back by more than an
//   hour and less than half a day (each run two lines at least): the morning's lines lie on the next day.
// The twin reads as its times written. The file's time-zero box, in the import and the paste, is the twin's but for
// time zero as written and, where the desktop's order read dates that change (monthly dates, slash dates that show no
// order) or another order also reads every change of date of a log with several lines a day forward, the order and
// time zero as read after it ("read day first as 2026-03-03 08:00:00"); no reading elsewhere.
// Slash dates with their clock may then be written with a zone's name after each stamp (" EDT", " MESZ"..., after
// AM/PM too): the file reads as the same file without the name, its box alike but for time zero as written (with the
// name or without it).
void checkDateTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    const std::size_t rowCount = clean.rowCount;
    TwinSheet file = clean.sheet;
    TwinSheet twin = file;
    const bool dayFirstDesktop = locale.dates == StringProcessor::DateOrder::DayFirst;
    unsigned family = bytes.below(9);
    // A log stopped overnight needs two lines on each side of its pause to be one: shorter files pause over midnight.
    if ((family == 6 || family == 7) && rowCount < 4)
        family = 4;
    std::vector<std::string> times, isoTimes;
    std::string readAs;   // where the desktop's order reads the dates: the box's reading ("read day first as ...")
    bool mayOmit = false; // the box may name that reading or none
    bool slash = false;   // slash dates with their clock (a zone's name may follow)
    bool quoted = false;  // the stamps quoted where blanks part the cells
    if (family <= 2) {    // two-digit slash dates past midnight: year first, day first, month first
        slash = true;
        const unsigned steps[] = {1, 5, 10, 20, 30, 60, 600, 3600};
        const unsigned step = steps[bytes.below(8)];
        const unsigned late = bytes.below(step); // the first line past midnight: its seconds after it
        const std::size_t past = 1 + bytes.below(unsigned(rowCount - 1));
        const unsigned shortYear = bytes.below(100);
        const unsigned month = 1 + bytes.below(12);
        const unsigned firstDay = 1 + bytes.below(family == 0 ? 27 : 11);
        // Day or month first, the fields with a leading zero or without one.
        const bool padded = family == 0 || bytes.below(2);
        const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
        const unsigned year = shortYear + (shortYear < 30 ? 2000 : 1900);
        for (std::size_t i = 0; i < rowCount; ++i) {
            // Seconds from the midnight before the first line.
            const unsigned t = unsigned(86400 + late + (long(i) - long(past)) * long(step));
            const unsigned day = firstDay + t / 86400;
            const std::string date = family == 0 ? twoDigits(shortYear) + "/" + twoDigits(month) + "/" + twoDigits(day)
                                     : family == 1 ? field(day) + "/" + field(month) + "/" + twoDigits(shortYear)
                                                   : field(month) + "/" + field(day) + "/" + twoDigits(shortYear);
            times.push_back(date + " " + clockAt(t));
            isoTimes.push_back(isoDate(year, month, day) + " " + clockAt(t));
        }
    } else if (family == 3) { // monthly dates in the desktop's order, without a time
        const unsigned firstMonth = bytes.below(12);
        const unsigned firstYear = 1990 + bytes.below(40);
        const bool padded = bytes.below(2);
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned months = firstMonth + unsigned(i), month = 1 + months % 12, year = firstYear + months / 12;
            const std::string first = padded ? "01" : "1",
                              monthText = padded ? twoDigits(month) : std::to_string(month);
            times.push_back((dayFirstDesktop ? first + "/" + monthText : monthText + "/" + first) + "/" +
                            std::to_string(year));
            isoTimes.push_back(isoDate(year, month, 1));
        }
        if (rowCount > 1)
            readAs = std::string(dayFirstDesktop ? "read day first as " : "read month first as ") + isoTimes[0] +
                     " 00:00:00";
    } else if (family == 4) {
        // Undated clock times: a time repeated, the clock put back two minutes, a pause over midnight.
        unsigned kind = bytes.below(3);
        const unsigned step = 1 + bytes.below(60);
        // The line that repeats the time before it, the first after the clock was put back, or the first after the
        // pause.
        const std::size_t at = 1 + bytes.below(unsigned(rowCount - 1));
        const unsigned hour = bytes.below(11);
        const unsigned minute = bytes.below(60);
        // Two lines that repeat a time or step back leave no rise to tell the time column by: those pause over
        // midnight.
        if (rowCount < 3)
            kind = 2;
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned n = unsigned(i);
            unsigned t = 0; // seconds from the first line's midnight
            if (kind == 0)
                t = (7 + hour) * 3600 + minute * 60 + (i < at ? n : n - 1) * step;
            else if (kind == 1)
                t = (7 + hour) * 3600 + minute * 60 + n * step - (i < at ? 0 : 120);
            else
                t = i < at ? 23 * 3600 + 50 * 60 + minute + n * step
                           : 86400 + hour * 3600 + minute * 60 + (n - unsigned(at)) * step;
            times.push_back(clockAt(t));
            isoTimes.push_back(isoDate(2026, 9, 21 + t / 86400) + " " + clockAt(t));
        }
    } else if (family == 5) {
        // Slash dates of a log with several lines a day: two to five days of two or three lines each (two: read twice a
        // day), stopped overnight (the clock comes back by less than half a day where the date changes), the date
        // moving on by one day or, in one of three changes or more, by three over a weekend; over a month's end or not;
        // of three days or more, also written newest first (the lines in the other order).
        // Written day first or month first (a four-digit year, or two digits above 12) or year first (yy/mm/dd, any
        // two digits); with seconds or without, month first also with AM/PM. Most changes of date step exactly one day
        // in the file's own order (and in no other): of the orders that read every change forward, its own goes over
        // the shortest span (of two days, it alone puts them within a week), so the file reads in its own order on
        // every desktop. Where another order also reads every change forward (the same day of each month, years on
        // year first), the box names the order read.
        const unsigned order = bytes.below(3); // day first, month first, year first
        slash = quoted = true;
        const std::size_t days = 2 + bytes.below(4);
        std::vector<std::size_t> lines(days, 2);
        for (std::size_t extra = bytes.below(unsigned(days) + 1); extra > 0; --extra)
            lines[bytes.below(unsigned(days))] = 3;
        const std::size_t weekend = days >= 4 && bytes.below(2) ? bytes.below(unsigned(days - 1)) : days;
        const bool monthsEnd = bytes.below(2), shown = bytes.below(4) == 0;
        const unsigned span = days - 1 + (weekend < days ? 2 : 0); // the days from the first date to the last
        const bool longYear = order != 2 && bytes.below(2);
        // (Two digits of 29 are left out: the next year's 30 reads as 1930.)
        const unsigned yearPick = bytes.below(40), shortPick = order == 2 ? bytes.below(99) : 13 + bytes.below(85);
        const unsigned shortYear = shortPick < 29 ? shortPick : shortPick + 1;
        const unsigned year = longYear ? 1990 + yearPick : shortYear + (shortYear < 30 ? 2000 : 1900);
        const unsigned month = 1 + bytes.below(12);
        const unsigned length = unsigned(daysInMonth(year, month));
        // Over a month's end: the last day of the month among the first dates. Else day and month 12 or below, where
        // the order shows in no field (a day above 12 in some line where shown), any day year first.
        const unsigned firstDay = monthsEnd    ? length - bytes.below(span)
                                  : order == 2 ? 1 + bytes.below(length - span)
                                  : shown      ? 13 + bytes.below(16 - span)
                                               : 1 + bytes.below(12 - span);
        const unsigned clockForm = bytes.below(order == 1 ? 4 : 2); // seconds, minutes; AM/PM with or without seconds
        const unsigned seconds = clockForm % 2 == 0 ? bytes.below(60) : 0;
        const unsigned hour = 5 + bytes.below(6);
        const unsigned morning = hour * 3600 + bytes.below(60) * 60 + seconds;
        const unsigned daySpan = (30 + bytes.below(661)) * 60; // from the day's first line to its last: 30 min to 11:30
        const bool padded = bytes.below(2);
        const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
        unsigned dayAfter = 0;
        std::vector<SlashDate> dates;
        for (std::size_t d = 0; d < days; ++d) {
            if (d > 0)
                dayAfter += d - 1 == weekend ? 3 : 1;
            const auto [y, m, dd] = dateAfter(year, month, firstDay, dayAfter);
            const std::string yy = longYear ? std::to_string(y) : twoDigits(y % 100);
            const std::string written = order == 0   ? field(dd) + "/" + field(m) + "/" + yy
                                        : order == 1 ? field(m) + "/" + field(dd) + "/" + yy
                                                     : yy + "/" + field(m) + "/" + field(dd);
            dates.push_back(writtenSlashDate(order, y, m, dd, longYear, field(dd).size()));
            // The day's first line a few minutes either side of the morning's time.
            const unsigned start = morning + bytes.below(11) * 60 - 300;
            for (std::size_t k = 0; k < lines[d]; ++k) {
                const unsigned t = start + unsigned(k) * (daySpan / unsigned(lines[d] - 1) / 60 * 60);
                times.push_back(written + " " + clockIn(clockForm, t));
                isoTimes.push_back(isoDate(y, m, dd) + " " + clockAt(t));
            }
        }
        // Newest first (three days or more: one change of date reads forward only): the lines in the other order.
        if (days >= 3 && !clean.asBefore && bytes.later(2)) {
            std::reverse(times.begin(), times.end());
            std::reverse(isoTimes.begin(), isoTimes.end());
            std::reverse(dates.begin(), dates.end());
        }
        const LogReading reading = logReading(dates, locale.dates);
        if (reading.orders != std::vector{writtenOrder(order)})
            return;
        if (const LogReading::Box box = reading.box(writtenOrder(order)); box != LogReading::Unnamed) {
            readAs = readingOf(writtenOrder(order)) + isoTimes[0];
            mayOmit = box == LogReading::Either;
        }
        rowsFor(file, times.size());
        rowsFor(twin, times.size());
    } else if (family == 8) {
        // Slash dates that show no order, read in the desktop's: one line a day (a clock that stays or moves on later
        // each day, or dates alone) or lines of one date only. Days and months 1 to 12 (the first day's day and month
        // alike or not), written day first or month first, a four-digit year or two digits above 12; month first also
        // with AM/PM. Where the date changes, the time-zero box names the desktop's order and time zero as read.
        const unsigned kind = bytes.below(3); // a clock daily, dates alone daily, one date
        slash = kind != 1;
        quoted = true;
        const bool dayFirstWritten = bytes.below(2);
        const bool longYear = bytes.below(2);
        const unsigned yearPick = bytes.below(40), shortYear = 13 + bytes.below(87);
        const unsigned year = longYear ? 1990 + yearPick : shortYear + (shortYear < 30 ? 2000 : 1900);
        const std::string yearText = longYear ? std::to_string(year) : twoDigits(shortYear);
        const unsigned month = 1 + bytes.below(12);
        const unsigned last = kind == 2 ? 12 : 13 - unsigned(rowCount); // the first day: 1 to last
        const unsigned firstDay = bytes.below(2) && month <= last ? month : 1 + bytes.below(last);
        const unsigned clockForm = bytes.below(dayFirstWritten ? 2 : 4);
        const unsigned hour = bytes.below(11);
        const unsigned minute = bytes.below(60);
        const unsigned morning = hour * 3600 + minute * 60 + (clockForm % 2 == 0 ? bytes.below(60) : 0);
        const unsigned later = kind == 2 ? 60 * (1 + bytes.below(60)) : 60 * bytes.below(60);
        const bool padded = bytes.below(2);
        const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned day = kind == 2 ? firstDay : firstDay + unsigned(i);
            const unsigned t = morning + unsigned(i) * later;
            const unsigned a = dayFirstWritten ? day : month, b = dayFirstWritten ? month : day;
            const std::string date = field(a) + "/" + field(b) + "/" + yearText;
            // Read in the desktop's order: the first field the day on a day-first desktop, the month on another.
            const std::string iso = dayFirstDesktop ? isoDate(year, b, a) : isoDate(year, a, b);
            times.push_back(kind == 1 ? date : date + " " + clockIn(clockForm, t));
            isoTimes.push_back(kind == 1 ? iso : iso + " " + clockAt(t));
        }
        if (kind != 2 && rowCount > 1)
            readAs = std::string(dayFirstDesktop ? "read day first as " : "read month first as ") + isoTimes[0] +
                     (kind == 1 ? " 00:00:00" : "");
    } else if (family == 6) {
        // A date column apart, written where the day changes: stopped overnight, twice a day or past midnight. (Where
        // blanks part the cells, its "" or NA beside a clock is not yet read as an empty date: not checked here.)
        if (clean.blanksPart)
            return;
        const unsigned pattern = bytes.below(3);
        std::vector<LogLine> log;
        if (pattern == 2) {
            const unsigned steps[] = {1, 10, 30, 60, 600};
            const unsigned step = steps[bytes.below(5)];
            const unsigned late = bytes.below(step);
            const std::size_t past = 1 + bytes.below(unsigned(rowCount - 1));
            for (std::size_t i = 0; i < rowCount; ++i) {
                const unsigned t = unsigned(86400 + late + (long(i) - long(past)) * long(step));
                log.push_back({t / 86400, t % 86400});
            }
        } else {
            const unsigned dayStep = 1 + bytes.below(2);
            const unsigned backHours = bytes.below(12);
            const unsigned back = backHours * 3600 + (1 + bytes.below(59)) * 60;
            log = stoppedLog(bytes, rowCount, back, pattern == 1, dayStep);
        }
        const unsigned form = bytes.below(4); // ISO, dotted, slash day first, slash month first
        const unsigned firstDay = 13 + bytes.below(8), month = 1 + bytes.below(12), year = 1990 + bytes.below(40);
        const char* const empties[] = {"", "\"\"", "NA", "NaN"};
        const unsigned pick = bytes.below(4);
        // Where blanks part the cells, an empty cell does not show.
        const std::string empty = empties[clean.blanksPart && pick == 0 ? 1 : pick];
        const auto dateOf = [&](unsigned day, unsigned f) {
            const std::string y = std::to_string(year);
            return f == 0   ? isoDate(year, month, day)
                   : f == 1 ? twoDigits(day) + "." + twoDigits(month) + "." + y
                   : f == 2 ? twoDigits(day) + "/" + twoDigits(month) + "/" + y
                            : twoDigits(month) + "/" + twoDigits(day) + "/" + y;
        };
        if (!file.heading.empty()) {
            file.heading.insert(file.heading.begin(), "Date");
            twin.heading.insert(twin.heading.begin(), "Date");
        }
        for (std::size_t i = 0; i < rowCount; ++i) {
            const LogLine& line = log[i];
            const bool dated = i == 0 || line.day != log[i - 1].day;
            file.rows[i][0] = clockAt(line.second);
            twin.rows[i][0] = clockAt(line.second);
            file.rows[i].insert(file.rows[i].begin(), dated ? dateOf(firstDay + line.day, form) : empty);
            twin.rows[i].insert(twin.rows[i].begin(), isoDate(year, month, firstDay + line.day));
        }
    } else {
        // Undated clock times of a log stopped overnight, the clock come back by 1 to 12 hours.
        const unsigned backHours = 1 + bytes.below(11);
        const unsigned back = backHours * 3600 + (1 + bytes.below(59)) * 60; // 1 h 1 min to 11 h 59 min
        for (const LogLine& line : stoppedLog(bytes, rowCount, back, false, 1)) {
            times.push_back(clockAt(line.second));
            isoTimes.push_back(isoDate(2026, 9, 21 + line.day) + " " + clockAt(line.second));
        }
    }
    const auto cell = [&](const std::string& stamp) { return quoted ? clean.written(stamp) : stamp; };
    for (std::size_t i = 0; i < times.size(); ++i) {
        file.rows[i][0] = cell(times[i]);
        twin.rows[i][0] = cell(isoTimes[i]);
    }
    const char* const families[] = {"year-first dates past midnight",
                                    "day-first dates past midnight",
                                    "month-first dates past midnight",
                                    "monthly dates",
                                    "undated times that repeat, go back or pause over midnight",
                                    "slash dates of a log with several lines a day",
                                    "a date column written where the day changes",
                                    "undated times of a log stopped overnight",
                                    "slash dates that show no order"};
    // The twin's time column against the times written (a date column apart gives no one column to check).
    checkIsoTwin(writeSheet(file, clean.separator), writeSheet(twin, clean.separator),
                 family != 6 ? &isoTimes : nullptr, readAs, families[family], locale, mayOmit);
    // A zone's name after every slash stamp ("03/09/2026 23:58:00 EDT", R's and pandas' %Z): the stamps as written
    // without it are the twin, read alike, with the same time-zero box but for time zero as written. The zone's name
    // is not applied as an offset.
    if (!slash || !bytes.below(2))
        return;
    const char* const zones[] = {"EDT", "EST", "CST", "PST", "CET", "CEST", "MEZ", "MESZ", "BST", "GMT", "UTC"};
    const std::string zone = zones[bytes.below(11)];
    TwinSheet zoned = file, bare = file;
    for (std::size_t i = 0; i < times.size(); ++i) {
        zoned.rows[i][0] = clean.written(times[i] + " " + zone);
        bare.rows[i][0] = clean.written(times[i]);
    }
    const std::string zonedText = writeSheet(zoned, clean.separator), bareText = writeSheet(bare, clean.separator);
    ZeroBoxes zonedZero, bareZero;
    if (twinReadingOf(zonedText, locale, &zonedZero) == twinReadingOf(bareText, locale, &bareZero) &&
        zoneBoxesAlike(zonedZero, bareZero, zone))
        return;
    std::fprintf(stderr, "Read otherwise than its twin without the zone's name (%s) on %s:\n%s\nThe twin:\n%s\n",
                 families[family], desktopOf(locale).c_str(), zonedText.c_str(), bareText.c_str());
    for (const std::string& box : zonedZero.imported)
        std::fprintf(stderr, "The file's box: %s\n", box.c_str());
    for (const std::string& box : bareZero.imported)
        std::fprintf(stderr, "The twin's box: %s\n", box.c_str());
    std::abort();
}

// The property every file of lines numbered, timed or metered must keep: a line that holds a value outside the key
// columns (the row numbers, the stamps, the time) is a sample, and a line that holds none is none; the import keeps
// the lines given.
void checkKeptLines(const TwinReading& read, std::size_t lines, const std::string& text, const char* family,
                    const StringProcessor::NumberLocale& locale) {
    if (!read.refused && read.rows == int(lines))
        return;
    std::fprintf(stderr, "Read %d rows where %zu lines hold a value outside the key columns (%s) on %s:\n%s\n",
                 read.refused ? -1 : read.rows, lines, family, desktopOf(locale).c_str(), text.c_str());
    std::abort();
}

// Who wrote a sheet: the sheet's own author, pandas (its index from 0 first, under an empty heading cell) or R (its row
// names from 1 first, quoted, under ""; its names and notes quoted, a missing value NA).
enum class Writer { Own, Pandas, R };

// A sheet of names and cells (an empty cell a missing value; textCell its note column, 0: none) as a writer writes it.
// A missing value is NA where the input says, or where blanks part the cells; a TAB parts pandas' cells instead.
TwinSheet writtenBy(Writer writer, const TwinSheet& cells, CleanFile& clean, bool na) {
    const auto quoted = [](const std::string& cell) { return "\"" + cell + "\""; };
    const bool r = writer == Writer::R;
    if (writer == Writer::Pandas && clean.blanksPart)
        clean.separator = "\t";
    const std::string missing = r || na || clean.separator == " " ? "NA" : "";
    TwinSheet out;
    for (const std::string& name : cells.heading)
        out.heading.push_back(r ? quoted(name) : clean.written(name));
    for (std::size_t i = 0; i < cells.rows.size(); ++i) {
        std::vector<std::string>& row = out.rows.emplace_back();
        for (std::size_t j = 0; j < cells.rows[i].size(); ++j) {
            const std::string& cell = cells.rows[i][j];
            row.push_back(cell.empty()                                      ? missing
                          : r && cells.textCell != 0 && j == cells.textCell ? quoted(cell)
                                                                            : clean.written(cell));
        }
        if (writer != Writer::Own)
            row.insert(row.begin(), r ? quoted(std::to_string(i + 1)) : std::to_string(i));
    }
    if (writer != Writer::Own)
        out.heading.insert(out.heading.begin(), r ? quoted("") : "");
    return out;
}

// A clean file after row names as R writes them ("1", "2"... quoted, under a heading cell "" or a heading one cell
// short) or an index as pandas
// writes it (0, 1, 2... under an empty heading cell), with a row of missing values before, between or after its data
// rows: put in (its name or index in its place, every other cell NA or empty), or one of its own rows whose values
// are all missing while its time stays; and the same file without that row. The row holds no sample: the two import
// alike and paste alike but for its row. Blanks show no empty heading cell: a TAB parts the cells of a file with an
// index.
void checkRowNameTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    const bool rowNames = bytes.below(2);
    std::size_t before = bytes.below(unsigned(clean.rowCount + 1)); // the data rows above the missing row
    const bool writtenNA = bytes.below(2);
    // The row keeps its time: one of three rows or more (two stay). Without a heading, an index is no counter (whole
    // numbers under no name are the file's first column), and seconds after R's names could be the first value column
    // of a file whose time the names are: the time is then a stamp.
    const bool keepsTime = bytes.below(2) && clean.rowCount >= 3 && (clean.heading || (rowNames && !clean.seconds));
    if (!rowNames && clean.blanksPart)
        clean.separator = "\t";
    // Where blanks part the cells, an empty cell does not show: a missing value is NA.
    const std::string missing = writtenNA || clean.separator == " " ? "NA" : "";
    const auto quoted = [](const std::string& cell) { return "\"" + cell + "\""; };
    TwinSheet file = clean.sheet;
    if (keepsTime) {
        before = std::min(before, clean.rowCount - 1);
        std::vector<std::string>& row = file.rows[before];
        std::fill(row.begin() + 1, row.end(), missing);
    } else {
        file.rows.insert(file.rows.begin() + std::ptrdiff_t(before),
                         std::vector<std::string>(file.rows[0].size(), missing));
    }
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        std::vector<std::string>& row = file.rows[i];
        // R quotes its text cells.
        if (rowNames && file.textCell != 0 && row[file.textCell] != missing)
            row[file.textCell] = quoted(row[file.textCell]);
        row.insert(row.begin(), rowNames ? quoted(std::to_string(i + 1)) : std::to_string(i));
    }
    if (!file.heading.empty()) {
        if (rowNames)
            for (std::size_t j = 0; j < file.heading.size(); ++j)
                file.heading[j] = quoted(clean.names[j]);
        // R's write.table writes no heading cell above the row names (the next column's name then first: not where
        // it is none, which would read as the row names' own).
        if (!rowNames || clean.asBefore || clean.names[0].empty() || !bytes.later(2))
            file.heading.insert(file.heading.begin(), rowNames ? quoted("") : "");
    }
    TwinSheet twin = file;
    twin.rows.erase(twin.rows.begin() + std::ptrdiff_t(before));
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    if (readAlikeButTheLine(fileText, twinText, (clean.heading ? 1 : 0) + before, locale))
        return;
    std::fprintf(stderr, "Read otherwise than its twin without the row of missing values%s on %s:\n%s\nThe twin:\n%s\n",
                 keepsTime ? " (its time kept)" : "", desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// How the measured time after an index steps: every step alike (with a logger's jitter, a pause, a skipped sample);
// or also, where the steps vary, as readings taken by hand at widening intervals or by a logger that writes on change.
enum class MeasuredSteps { Alike, Varied };

// The seconds at which a step response is read by hand: ever wider intervals.
constexpr int kHandReadings[] = {0,  5,   10,  15,  20,  30,  40,  50,  60,  70,  80,
                                 90, 100, 110, 120, 150, 180, 240, 300, 360, 480, 600};

// A clean file of four rows or more after pandas' index (under an empty heading cell), R's row names (quoted, under
// "", or under a heading one cell short as R's write.table writes it) or a counter (a counter's name in any case; every
// cell quoted as Python's QUOTE_ALL writes them, or none), counting from 0, from 1, from elsewhere or skipping some
// numbers, the counter also repeating a number, starting again at 1 or counting in tens; where the steps vary, also
// after pandas' index or R's row names and then a counter "Sample" or another counter's name (from 0 or 1, on every
// line, or numbered as a counter is above); then a measured time under a time's name in any case, or, where its
// values are not all whole, none (by its shape) or a counter's word that days take ("Day", "Tag"): from 120 s, from
// some steps (a trimmed frame), from a step, in Unix seconds, from anywhere or from 0 (whole seconds counted by one
// where the step is 1 s); every step alike, or with a logger's jitter (a twentieth of a step either way), a pause of 3
// to 10 steps and a skipped sample (where most steps stay alike); where the steps vary, also read by hand at widening
// intervals (0, 5, 10, 15, 20, 30 ... 120, 150, 180, 240, 300, 360, 480, 600 s, from any of them on) or by a logger on
// change (each step 0.5 to 6 s); and rows of missing values (every value column empty, NA or "" as the writer writes
// them) whose time goes on: up to two, or, where every step is alike, most of them: a grid with values on one row in
// two or one in four, or a sheet prepared for more readings than it was filled with. One channel may be empty on a few
// lines of the samples, or written only where it changes (a heater beside a temperature): those lines are samples all
// the same. Before the time may stand a channel of whole numbers that step and hold over two lines or more (a
// valve's 0 0 1 1 2 2 ..., a setpoint in whole degrees, a power in whole kW; under a whole-number channel's name, the
// time then under a plain one), empty on the rows of missing values: it neither keys nor counts the rows, and the
// lines where every channel after the time is empty but it is written are samples, their empty cells replaced. The
// file reads as its twin: the same rows without the index or counter and without the rows of missing values, the time
// first and that channel last (its import less the columns before the time; its paste less those columns and those
// rows' lines); the twin as written. Blanks show no empty heading cell: a TAB parts the cells but of R's.
void checkMeasuredTimeTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale,
                            MeasuredSteps steps) {
    if (size < 6)
        return;
    const bool varied = steps == MeasuredSteps::Varied;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 4);
    const bool asBefore = clean.asBefore;
    enum Writer { Pandas, R, Counter, PandasThenSample, RThenSample };
    const Writer writer = Writer(bytes.below(varied ? 5 : 3));
    const bool rowNames = writer == R || writer == RThenSample;
    const bool sampleCounter = writer == PandasThenSample || writer == RThenSample;
    const std::size_t before = sampleCounter ? 2 : 1; // the columns before the time
    const unsigned sampleStart = sampleCounter ? bytes.below(2) : 0;
    const char* const names[] = {"#", "No", "Nr", "Index", "Sample", "Record"};
    std::string name = names[bytes.below(6)];
    const unsigned nameCase = bytes.below(3); // as written, lower case, upper case
    for (char& c : name)
        c = nameCase == 1   ? char(std::tolower(static_cast<unsigned char>(c)))
            : nameCase == 2 ? char(std::toupper(static_cast<unsigned char>(c)))
                            : c;
    const bool quoteAll = writer == Counter && bytes.below(2);
    const unsigned numbering = bytes.below(4); // from 0, from 1, from elsewhere, skipping
    const unsigned numberStart = numbering < 2 ? numbering : 2 + bytes.below(60);
    if (!rowNames && clean.blanksPart)
        clean.separator = "\t";
    // A counter's name decides, whatever its numbers do: one repeated on the next line, a start again at 1, tens.
    enum Renumbering { AsCounted, Repeat, Restart, Tens };
    std::string sampleName = "Sample";
    Renumbering renumbering = AsCounted;
    bool shortHeading = false; // R's write.table: no heading cell above the row names
    if (!asBefore) {
        name = nameFrom(bytes, kCounters);
        sampleName = nameFrom(bytes, kCounters);
        renumbering = Renumbering(bytes.later(4));
        shortHeading = rowNames && bytes.later(2);
    }
    const std::size_t renumberAt = 2 + bytes.later(3); // the line that repeats, or starts again at 1

    // The time in hundredths of a second.
    const long long stepsAlike[] = {50, 100, 200, 500, 1000, 3000, 6000};
    const long long step = stepsAlike[bytes.below(7)];
    enum Stepping { Alike, ByHand, OnChange };
    const Stepping stepping = varied ? Stepping(bytes.below(3)) : Alike;
    const unsigned startKind = bytes.below(5);
    long long start = 12000;
    if (startKind == 1) {
        start = step * (2 + bytes.below(200));
    } else if (startKind == 2) {
        start = step;
    } else if (startKind == 3) {
        const unsigned high = bytes.below(256);
        const unsigned low = bytes.next();
        start = 100LL * (1700000000LL + high * 256LL * 256LL + low * 256LL);
    } else if (startKind == 4) {
        // (Never below the jitter: no time is negative.)
        const unsigned high = bytes.next();
        start = step / 10 + high * 100LL + bytes.below(100);
    }
    const bool fromZero = !asBefore && bytes.later(4) == 0;
    if (fromZero)
        start = 0;
    const bool jitter = bytes.below(2) && !fromZero;
    std::size_t missingRows = bytes.below(3);
    // Most rows empty, on a grid whose every step is alike: values on one row in two or in four (from the row given),
    // or a sheet filled part way.
    enum Grid { Few, OneInTwo, OneInFour, PartWay };
    const Grid grid = asBefore || stepping != Alike ? Few : Grid(bytes.later(4));
    const std::size_t every = grid == OneInTwo ? 2 : 4, phase = bytes.later(unsigned(every));
    if (grid == OneInTwo || grid == OneInFour)
        missingRows = clean.rowCount * (every - 1);
    else if (grid == PartWay)
        missingRows = clean.rowCount + 1 + bytes.later(unsigned(2 * clean.rowCount));
    const std::size_t lineCount = clean.rowCount + missingRows;
    // The steps after each line: a pause after one line, a skipped sample after another where six lines or more stand.
    std::vector<long long> gaps(lineCount, step);
    if (bytes.below(2))
        gaps[bytes.below(unsigned(lineCount - 1))] = step * (3 + bytes.below(8));
    if (lineCount >= 6 && bytes.below(2)) {
        const std::size_t at = bytes.below(unsigned(lineCount - 1));
        if (gaps[at] == step)
            gaps[at] = 2 * step;
    }
    std::vector<long long> times;
    long long onTime = start;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const long long most = step / 20;
        const long long off = jitter ? static_cast<long long>(bytes.below(unsigned(2 * most + 1))) - most : 0;
        times.push_back(onTime + off);
        onTime += gaps[i];
    }
    if (stepping == ByHand) {
        const std::size_t from = bytes.below(unsigned(std::size(kHandReadings) - lineCount + 1));
        for (std::size_t i = 0; i < lineCount; ++i)
            times[i] = 100LL * kHandReadings[from + i];
    } else if (stepping == OnChange) {
        for (std::size_t i = 1; i < lineCount; ++i)
            times[i] = times[i - 1] + 50 + 5 * static_cast<long long>(bytes.below(111));
    }
    unsigned decimals = 0;
    for (const long long t : times)
        decimals = std::max(decimals, t % 10 != 0 ? 2u : t % 100 != 0 ? 1u : 0u);
    // The lines of missing values.
    std::vector<bool> missing(lineCount, false);
    if (grid == Few) {
        for (std::size_t k = 0; k < missingRows; ++k) {
            std::size_t at = bytes.below(unsigned(lineCount));
            while (missing[at])
                at = (at + 1) % lineCount;
            missing[at] = true;
        }
    } else {
        for (std::size_t i = 0; i < lineCount; ++i)
            missing[i] = grid == PartWay ? i >= clean.rowCount : i % every != phase;
    }
    const bool noteKept = bytes.below(2); // a missing row's note: "ok" kept, or missing too
    const std::string missingCell = quoteAll                                                                ? "\"\""
                                    : rowNames || clean.blanksPart || (writer == Counter && bytes.below(2)) ? "NA"
                                                                                                            : "";
    const auto quoted = [](const std::string& cell) { return "\"" + cell + "\""; };
    const auto writtenBy = [&](const std::string& cell, bool text) {
        return quoteAll || (rowNames && text) ? quoted(cell) : cell;
    };
    // The time's name: none (by its shape), or a counter's word that days take ("Day": over fractions that rise, a
    // time's), only where the samples' times are not all whole, which could number rows.
    bool wholeSamples = true;
    for (std::size_t i = 0; i < lineCount; ++i)
        wholeSamples = wholeSamples && (missing[i] || times[i] % 100 == 0);
    std::string timeName = "Time";
    if (!asBefore) {
        const unsigned unnamed = !wholeSamples && clean.separator != " " ? bytes.later(8) : 1;
        timeName = unnamed == 0 ? "" : nameFrom(bytes, unnamed == 4 ? kDays : kTimes);
        // A time's word only inside another word, or a counter's word over fractions, names the time only where its
        // steps are alike: steps that vary are written under "Time".
        const auto inside = [&](const char* n) { return inCase(n, false) == inCase(timeName, false); };
        const auto humpsLost = [&](const char* n) { return inside(n) && timeName != n; };
        if (stepping != Alike && (unnamed == 4 || std::ranges::any_of(kInsideTimeNames, inside) ||
                                  std::ranges::any_of(kCamelTimeNames, humpsLost)))
            timeName = "Time";
    }
    // One channel empty on a few lines of the samples, or written only where it changes.
    const unsigned thinned = asBefore ? 0 : bytes.later(3); // none, a few lines, on change
    const std::size_t thinCell = clean.sheet.valueCells[bytes.later(unsigned(clean.valueCount))];
    // A channel of whole numbers that step and hold (a valve 0 0 1 1 2 2 ..., a setpoint in whole degrees, a power in
    // whole kW) between those columns and the time, written on the samples only, the time under a plain name; on the
    // lines where the thinned channel is empty, every channel after the time is. The twin has it last.
    const bool stepped = !asBefore && bytes.aside(3) == 0;
    const std::size_t timeAt = before + (stepped ? 1 : 0); // the time's column
    std::string steppedName;
    unsigned hold = 2, stepBy = 1, level = 0;
    if (stepped) {
        steppedName = nameFrom(bytes, kStepped);
        hold = 2 + bytes.later(3);
        const unsigned rises[] = {1, 1, 5, 10};
        stepBy = rises[bytes.later(4)];
        level = bytes.later(2) ? 0 : 15 + bytes.later(10);
        timeName = kPlainTimeNames[bytes.later(6)];
    }

    TwinSheet file, twin;
    const std::size_t width = clean.sheet.rows[0].size();
    for (std::size_t j = 0; j < width; ++j) {
        const std::string cell = j == 0 ? timeName : clean.names[j];
        file.heading.push_back(writtenBy(cell, true));
        // (Blanks part the twin's cells only where they part R's.)
        twin.heading.push_back(clean.separator == " " && cell.find(' ') != std::string::npos ? quoted(cell) : cell);
    }
    if (stepped) {
        file.heading.insert(file.heading.begin(), writtenBy(steppedName, true));
        twin.heading.push_back(
            clean.separator == " " && steppedName.find(' ') != std::string::npos ? quoted(steppedName) : steppedName);
    }
    if (sampleCounter)
        file.heading.insert(file.heading.begin(), rowNames ? quoted(sampleName) : sampleName);
    // (A heading one cell short whose first name is none would read as one whose row names' cell is that.)
    if (!shortHeading || file.heading[0] == quoted(""))
        file.heading.insert(file.heading.begin(), rowNames            ? quoted("")
                                                  : writer == Counter ? writtenBy(name, true)
                                                                      : "");
    // A counter's number on line i, counted from the start given: by one (or skipping, as numbered), one repeated, a
    // start again at 1, or tens.
    const auto renumbered = [&](int counted, std::size_t i, int first) {
        switch (renumbering) {
        case Repeat:
            return i >= renumberAt ? counted - 1 : counted;
        case Restart:
            return i >= renumberAt ? int(i - renumberAt) + 1 : counted;
        case Tens:
            return first + 10 * (counted - first);
        default:
            return counted;
        }
    };
    std::vector<std::size_t> missingLines; // the file's lines of missing values, from 0
    std::size_t sample = 0;
    int number = int(numberStart);
    for (std::size_t i = 0; i < lineCount; ++i) {
        if (i > 0)
            number += numbering == 3 ? 1 + int(bytes.below(3)) : 1;
        const std::string time = hundredthsText(times[i], clean.mark, decimals);
        std::vector<std::string> row;
        std::string held = missingCell; // the stepped channel's cell
        if (missing[i]) {
            missingLines.push_back(i);
            row.assign(width, missingCell);
            if (clean.sheet.textCell != 0 && noteKept)
                row[clean.sheet.textCell] = writtenBy("ok", true);
        } else {
            row = clean.sheet.rows[sample];
            // The thinned channel: empty on about one sample in four, or but where it changes; never on the first (a
            // column empty in every row that no name names is alignment).
            if (sample > 0 && ((thinned == 1 && bytes.later(4) == 0) || (thinned == 2 && bytes.later(3) != 0)))
                for (const std::size_t j : stepped ? clean.sheet.valueCells : std::vector{thinCell})
                    row[j] = missingCell;
            held = std::to_string(level + unsigned(sample) / hold * stepBy);
            ++sample;
            std::vector<std::string> plain = row;
            plain[0] = time;
            for (std::string& cell : plain)
                if (cell == "\"\"")
                    cell.clear();
            if (stepped)
                plain.push_back(held);
            twin.rows.push_back(plain);
            for (std::size_t j = 1; j < row.size(); ++j)
                if (row[j] != missingCell)
                    row[j] = writtenBy(row[j], j == clean.sheet.textCell);
            held = writtenBy(held, false);
        }
        row[0] = writtenBy(time, false);
        if (stepped)
            row.insert(row.begin(), held);
        if (sampleCounter)
            row.insert(row.begin(), std::to_string(renumbered(int(sampleStart + i), i, int(sampleStart))));
        const std::string counted =
            std::to_string(writer == Counter ? renumbered(number, i, int(numberStart)) : number);
        row.insert(row.begin(), rowNames ? quoted(counted) : writtenBy(counted, false));
        file.rows.push_back(row);
    }
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    const TwinReading read = twinReadingOf(fileText, locale);
    TwinReading want = twinReadingOf(twinText, locale);

    // The twin as written: a row for each sample, its time first.
    bool twinRight = !want.refused && want.rows == int(clean.rowCount) && want.cols >= 1;
    for (std::size_t i = 0, k = 0; twinRight && i < lineCount; ++i)
        if (!missing[i])
            twinRight = std::fabs(want.imported[k++ * std::size_t(want.cols)] - double(times[i]) / 100.0) <
                        1e-6 * std::max(1.0, double(times[i]) / 100.0);
    // The file's import less the columns before the time, and its paste less those columns and the lines of missing
    // values; the stepped channel the last of the columns left (the paste's in the order of the twin's cells).
    const auto twinColumn = [&](int col, int last) {
        return col < int(before) ? -1 : stepped && col == int(before) ? last : col - int(timeAt);
    };
    TwinReading less = read;
    if (!read.refused && read.cols >= int(timeAt)) {
        const std::size_t cols = std::size_t(read.cols);
        less.cols = read.cols - int(before);
        less.imported.assign(read.imported.size() / cols * std::size_t(less.cols), 0.0);
        for (std::size_t k = 0; k < read.imported.size(); ++k)
            if (const int to = twinColumn(int(k % cols), less.cols - 1); to >= 0)
                less.imported[k / cols * std::size_t(less.cols) + std::size_t(to)] = read.imported[k];
    }
    less.pasted.clear();
    for (const auto& [row, col, value] : read.pasted) {
        // The heading is the grid's row 0: line i is row i + 1.
        const std::size_t line = std::size_t(row) - 1;
        if (twinColumn(col, int(width)) < 0 ||
            (row > 0 && std::find(missingLines.begin(), missingLines.end(), line) != missingLines.end()))
            continue;
        const std::size_t above = row == 0 ? 0
                                           : std::size_t(std::count_if(missingLines.begin(), missingLines.end(),
                                                                       [line](std::size_t m) { return m < line; }));
        less.pasted.emplace_back(row - int(above), twinColumn(col, int(width)), value);
    }
    if (stepped) {
        std::sort(less.pasted.begin(), less.pasted.end());
        std::sort(want.pasted.begin(), want.pasted.end());
    }
    if (twinRight && less == want)
        return;
    const char* const writers[] = {"pandas' index", "R's row names", "a counter", "pandas' index and a counter",
                                   "R's row names and a counter"};
    const char* const steppings[] = {"", ", read by hand at widening intervals", ", logged on change"};
    std::fprintf(stderr, "%s (a measured time after %s%s%s) on %s:\n%s\nThe twin:\n%s\n",
                 twinRight ? "Read otherwise than its twin without the index and the rows of missing values"
                           : "Its twin reads otherwise than written",
                 writers[writer], stepped ? " and a channel of whole numbers that step" : "", steppings[stepping],
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str());
    std::abort();
}

// A clean file with a column of dates without a clock after its time, right after it or after every other column
// ("Time,CO,PV,Date"): a run's date, or a lot or part code shaped like one ("03/09/26", "24/03/01", "4/12/07",
// "21/09/2026", "2026-09-21"), day first, month first, year first or ISO, with leading zeros or without, two or four
// digits of year; the same date on every line, or a day on at every line or every few lines (the time's stamps quoted
// where blanks part the cells). The time as the clean file writes it under a time's name (whole seconds counted by one
// from 0 too) or without a heading line (NoteTime::AsWritten; not where it is whole seconds from 0 that rise by one:
// those number the rows, and dates after them may be the time), or in whole seconds from any start that repeat a value
// on the next line once or twice, never on three lines (NoteTime::Repeating: two lines in one tick are no step back;
// without a heading line, not where they step by one: a row counter's shape). Its twin is the same file with "ok" in
// that column: the dates are a note, so the two import and paste alike, the import labels the same columns (the time
// where it was, the default labels where they were) and names the same time zero (but for a day on at every line
// after seconds under a name: those dates are the time, as after a channel "Meter"); a twin in repeating seconds reads
// them as written. Runs (NoteTime::Runs): a counter first (a counter's name, by one from 0 or 1), the dates, then a
// time by its plain name (kPlainTimeNames) in whole seconds from 0 in each run, the lines of a run its date's, or the
// next day's past midnight, where one run passes midnight; two to four runs of three lines or more (a run that rose
// over three lines starts again), each on a later day than the last one ended, the dates with a four-digit year; a twin
// right reads each line's seconds.
enum class NoteTime { AsWritten, Repeating, Runs };

void checkDateNoteTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale,
                        NoteTime time) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    // Whole seconds counted by one from 0 number the rows where no name says they are a time (no heading line).
    bool counts = clean.seconds && !clean.heading;
    for (std::size_t i = 0; i < clean.rowCount; ++i)
        counts = counts && clean.sheet.rows[i][0] == std::to_string(i);
    if (time == NoteTime::AsWritten && counts)
        return;
    const bool runs = time == NoteTime::Runs;
    const unsigned written = bytes.below(4); // day first, month first, year first, ISO; runs: no two-digit year
    const unsigned order = runs && written == 2 ? 3 : written;
    const bool longYear = order < 2 && (bytes.below(2) || runs);
    const bool padded = order >= 2 || bytes.below(2);
    const unsigned firstYear = 1990 + bytes.below(40);
    const unsigned firstMonth = 1 + bytes.below(12);
    const unsigned firstDay = 1 + bytes.below(20);
    const unsigned pattern = bytes.below(3); // one date, a day on at every line, a day on every few lines
    const unsigned every = 2 + bytes.below(3);
    const bool last = bytes.below(2); // after every other column, or right after the time
    const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
    TwinSheet file = clean.sheet, twin = clean.sheet;
    // Repeating seconds: three lines or more, a step of 1 to 9 s, and one line or two (not one after the other) that
    // repeat the time above them.
    std::vector<long long> seconds;
    std::vector<unsigned> dayOf; // runs: each line's days after the first
    std::size_t timeColumn = 1;  // of a twin right, from 1
    if (runs) {
        const unsigned count = 2 + bytes.below(3), step = 60 * (1 + bytes.below(40)), across = bytes.below(count);
        for (unsigned r = 0, day = 0; r < count; ++r, day = dayOf.back() + 1 + bytes.below(3)) {
            const unsigned n = 3 + bytes.below(3), past = 1 + bytes.below(n - 1); // the first line past midnight
            const unsigned clock = r == across ? 86400 - past * step + step / 2 : 28800 + 60 * bytes.below(480);
            for (unsigned k = 0; k < n; ++k) {
                seconds.push_back(k * step);
                dayOf.push_back(day + (clock + k * step) / 86400);
            }
        }
        rowsFor(file, seconds.size());
        rowsFor(twin, seconds.size());
        std::string counterName = nameFrom(bytes, kCounters);
        // (Among blanks, a heading that begins "# " reads as a line commented out.)
        counterName = counterName == "#" && clean.blanksPart ? "No." : counterName;
        const unsigned first = bytes.below(2);
        file.heading.clear();
        for (const std::string& name : clean.names)
            file.heading.push_back(clean.written(name));
        file.heading[0] = clean.written(kPlainTimeNames[bytes.below(std::size(kPlainTimeNames))]);
        file.heading.insert(file.heading.begin(), clean.written(counterName));
        twin.heading = file.heading;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            file.rows[i][0] = twin.rows[i][0] = std::to_string(seconds[i]);
            file.rows[i].insert(file.rows[i].begin(), std::to_string(first + i));
            twin.rows[i].insert(twin.rows[i].begin(), std::to_string(first + i));
        }
        timeColumn = 3;
    } else if (time == NoteTime::Repeating) {
        rowsFor(file, std::max<std::size_t>(3, clean.rowCount));
        rowsFor(twin, file.rows.size());
        const unsigned high = bytes.below(2) ? 0 : bytes.next();
        const long long start = high * 16LL + bytes.below(16);
        const unsigned step = 1 + bytes.below(9);
        // (Without a heading line, seconds counted by one that repeat a value are a row counter's shape: left out.)
        if (step == 1 && !clean.heading)
            return;
        // Seconds under a time's name (the clean file's name for its stamps may be none or another).
        if (clean.heading && !clean.asBefore)
            file.heading[0] = twin.heading[0] = clean.written(nameFrom(bytes, kTimes));
        const std::size_t lines = file.rows.size(), first = 1 + bytes.below(unsigned(lines - 1));
        const std::size_t second =
            bytes.below(2) && first + 2 < lines ? first + 2 + bytes.below(unsigned(lines - first - 2)) : 0;
        long long t = start;
        for (std::size_t i = 0; i < lines; ++i) {
            t += i == 0 || i == first || i == second ? 0 : step;
            seconds.push_back(t);
            file.rows[i][0] = twin.rows[i][0] = std::to_string(t);
        }
    }
    const std::ptrdiff_t at = runs ? 1 : last ? std::ptrdiff_t(file.rows[0].size()) : 1;
    // After seconds under a time's name, the dates are a note only where the seconds show runs or finer steps: they
    // start again at half of the changes of date or more, or rise on through dates of two lines or more each; else the
    // dates are the time, as after a channel ("Meter") that rises as the seconds do.
    std::size_t changes = 0, restarts = 0;
    const auto secondsAt = [&](std::size_t i) {
        std::string text = file.rows[i][0];
        std::replace(text.begin(), text.end(), ',', '.');
        return std::strtod(text.c_str(), nullptr);
    };
    for (std::size_t i = 1; i < file.rows.size(); ++i) {
        changes += pattern == 1 || (pattern == 2 && i % every == 0) ? 1 : 0;
        restarts += secondsAt(i) < secondsAt(i - 1) ? 1 : 0;
    }
    const bool dated = !runs && clean.heading && (clean.seconds || time == NoteTime::Repeating) && changes > 0 &&
                       2 * restarts < changes && (restarts > 0 || file.rows.size() - 1 - changes < changes);
    if (dated)
        twin.heading[0] = clean.written("Meter");
    if (!file.heading.empty()) {
        const std::string dateName = runs ? kDateNames[bytes.below(std::size(kDateNames))] : "Date";
        file.heading.insert(file.heading.begin() + at, dateName);
        twin.heading.insert(twin.heading.begin() + at, dateName);
    }
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        // Where blanks part the cells, a stamp is quoted, as writers do.
        file.rows[i][0] = twin.rows[i][0] = clean.written(file.rows[i][0]);
        const unsigned n = unsigned(i);
        const auto [year, month, day] = runs ? dateAfter(firstYear, firstMonth, firstDay, dayOf[i])
                                             : std::tuple(firstYear, firstMonth,
                                                          firstDay + (pattern == 0   ? 0
                                                                      : pattern == 1 ? n
                                                                                     : n / every));
        const std::string yy = longYear ? std::to_string(year) : twoDigits(year % 100);
        const std::string date = order == 0   ? field(day) + "/" + field(month) + "/" + yy
                                 : order == 1 ? field(month) + "/" + field(day) + "/" + yy
                                 : order == 2 ? yy + "/" + field(month) + "/" + field(day)
                                              : isoDate(year, month, day);
        file.rows[i].insert(file.rows[i].begin() + at, date);
        twin.rows[i].insert(twin.rows[i].begin() + at, dated ? date : "ok");
    }
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    ZeroBoxes fileZero, twinZero;
    ImportLabels fileLabels, twinLabels;
    const TwinReading read = twinReadingOf(fileText, locale, &fileZero, &fileLabels),
                      want = twinReadingOf(twinText, locale, &twinZero, &twinLabels);
    // The twin in repeating seconds or of runs: its time as written (repeating, labelled the time; after a counter, the
    // default labels), where its dates are a note.
    bool twinRight = seconds.empty() || dated ||
                     ((runs || twinLabels.time == 1) && !want.refused && want.rows == int(seconds.size()) &&
                      want.cols >= int(timeColumn));
    for (std::size_t i = 0; twinRight && !dated && i < seconds.size(); ++i)
        twinRight = want.imported[i * std::size_t(want.cols) + timeColumn - 1] == double(seconds[i]);
    if (runs)
        checkKeptLines(read, seconds.size(), fileText, "runs past midnight", locale);
    if (twinRight && read == want && fileLabels == twinLabels && fileZero.imported == twinZero.imported &&
        fileZero.pasted == twinZero.pasted)
        return;
    std::fprintf(stderr,
                 "%s (the dates after %s) on %s:\n%s\nThe twin:\n%s\n"
                 "Labels (time, manipulated, process variable, stamps): the file's %d %d %d %d, the twin's %d %d %d "
                 "%d\n",
                 twinRight ? "Read otherwise than its twin with \"ok\" for the dates"
                           : "Its twin with \"ok\" for the dates reads otherwise than its time written",
                 runs              ? "a counter, before runs' times, one past midnight"
                 : seconds.empty() ? "the time"
                                   : "a time in seconds that repeats a value",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str(), fileLabels.time, fileLabels.co,
                 fileLabels.pv, fileLabels.stamps, twinLabels.time, twinLabels.co, twinLabels.pv, twinLabels.stamps);
    for (const std::string& box : fileZero.imported)
        std::fprintf(stderr, "The file's box: %s\n", box.c_str());
    for (const std::string& box : twinZero.imported)
        std::fprintf(stderr, "The twin's box: %s\n", box.c_str());
    std::abort();
}

// A reading with its columns moved, column j (from 0) to column to[j]; the paste's cells in order.
TwinReading movedColumns(const TwinReading& reading, const std::vector<std::size_t>& to) {
    TwinReading moved = reading;
    const std::size_t cols = std::size_t(reading.cols);
    if (cols == to.size())
        for (std::size_t k = 0; k < reading.imported.size(); ++k)
            moved.imported[k - k % cols + to[k % cols]] = reading.imported[k];
    for (auto& [row, col, value] : moved.pasted)
        col = std::size_t(col) < to.size() ? int(to[std::size_t(col)]) : col;
    std::sort(moved.pasted.begin(), moved.pasted.end());
    return moved;
}

// Whether a column without a name may be read as a rising time by its shape, the rules read as widely as they go: it
// goes up from line to line, a value repeated on the next line no step back, and a run that rose over three lines may
// be followed by one that starts again at the first value or below; never where three lines are equal.
bool mayRise(const std::vector<long long>& v) {
    for (std::size_t i = 1, run = 0; i < v.size(); ++i) {
        if (i >= 2 && v[i] == v[i - 1] && v[i - 1] == v[i - 2])
            return false;
        if (v[i] >= v[i - 1])
            continue;
        if (i - run < 3 || v[i] > std::max(v[0], v[run]))
            return false;
        run = i;
    }
    return true;
}

// Columns that hold no rising time before a column of dates alone, then the values, in turn:
// - pandas' index (under an empty heading cell, by one from 0 or past dropped rows), R's row names (quoted, under ""
//   or a heading one cell short; R quotes the dates and notes too) or neither;
// - a row counter: under a counter's name in any case, whatever its numbers do (by one from 0, 1, 1041 or anywhere, a
//   number repeated, a start again at 1, tens, a gap; calendar weeks across a year's end before weekly dates), or
//   first and without a name (an empty heading cell, or no heading line), by one, a number repeated or a gap;
// - channels: a site code on every line, a level that falls, a step test's CO (flat on three lines or more, then
//   stepped) and PV (flat as long, then rising), and noisy channels (Channel: noise around a level with the first
//   reading at the top, the bottom or the middle of it, a random walk, a noisy trend, a rise), a pH, a PV that rises
//   on every line; each under a channel's name in any case or none, but one whose shape may be a rising time (mayRise).
// The file as written before names and noise came in (asBefore): a counter alone (named "ID", "Lfd. Nr.", "Batch",
// "n", "Run", "Day" or nothing), pandas' index and then "Sample", a site code, a level that falls, or a step test's CO
// and PV, before daily dates. Otherwise also dates three times a day, three readings on one day among daily ones, or
// weekly dates across a year's end. The dates: ISO, dd.mm.yyyy, or slash dates day first or month first, a day above
// 12 or none where one line a day (the desktop's order reads those); of several lines a day or weekly, only slash
// dates that show their order (whether dates alone several lines a day read in their own order or the desktop's is
// left open). The dates are the time: the file
// reads as its twin with the dates first and those columns after the values, column for column (the import's and the
// paste's), with the time and the stamps labelled in the same column and the same time-zero boxes; the twin reads the
// dates as those days. With DatesAfter::RisingChannel, a channel that only looks like a time (kRising) rises unevenly
// on every line among those columns (alone too), under a heading: the dates are the time all the same.
enum class DatesAfter { Columns, RisingChannel };

void checkCounterDateTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale,
                           DatesAfter after) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 3);
    const bool rising = after == DatesAfter::RisingChannel;
    clean.heading = clean.heading || rising;
    const std::size_t rowCount = clean.rowCount;
    const bool asBefore = clean.asBefore;
    enum Before { Counter, IndexThenSample, SiteCode, FallingLevel, StepTest };
    const unsigned pick = bytes.below(8);
    const Before before = pick < 4 ? Counter : Before(pick == 7 && rowCount < 4 ? 0 : pick - 3);
    const char* const names[] = {"ID", "Lfd. Nr.", "Batch", "n", "Run", "Day", ""};
    const std::string name = names[bytes.below(7)];
    const unsigned startPick = bytes.below(4);
    std::string counterName = before == IndexThenSample ? "Sample" : name;
    const unsigned start = startPick < 2 ? startPick : startPick == 2 ? 1041 : 2 + bytes.below(5000);
    const unsigned sampleStart = bytes.below(2);
    enum Lead { NoLead, PandasIndex, RowNames };
    enum Numbering { ByOne, Repeat, Gap, Restart, Tens, Weeks };
    enum Kind { Site, Falling, StepCO, StepPV, Noisy, PH, Rising, Kinds };
    enum Dates { Daily, ThreeADay, ThreeOnOneDay, Weekly };
    Lead lead = before == IndexThenSample ? PandasIndex : NoLead;
    bool counter = before <= IndexThenSample, leadGaps = false;
    Numbering numbering = ByOne;
    Dates dates = Daily;
    std::vector<Kind> kinds = before == SiteCode       ? std::vector{Site}
                              : before == FallingLevel ? std::vector{Falling}
                              : before == StepTest     ? std::vector{StepCO, StepPV}
                                                       : std::vector<Kind>{};
    std::vector<std::string> channelNames = before == SiteCode       ? std::vector<std::string>{"Site"}
                                            : before == FallingLevel ? std::vector<std::string>{"Level"}
                                            : before == StepTest     ? std::vector<std::string>{"CO", "PV"}
                                                                     : std::vector<std::string>{};
    if (!asBefore) {
        dates = rowCount < 4 ? Daily : Dates(bytes.later(4));
        lead = clean.heading ? Lead(bytes.later(3)) : NoLead;
        leadGaps = bytes.later(3) == 0;
        kinds.clear();
        channelNames.clear();
        for (unsigned k = bytes.later(3); k > 0; --k) {
            kinds.push_back(Kind(bytes.later(Kinds)));
            channelNames.push_back(channelName(bytes, clean.blanksPart));
        }
        // A counter's name, or none first (by its shape); at least one column before the dates.
        counter = bytes.later(3) != 0 || (lead == NoLead && kinds.empty() && !rising);
        const bool named = lead != NoLead || (clean.heading && bytes.later(3) != 0);
        counterName = named ? nameFrom(bytes, kCounters) : "";
        // (Among blanks, a heading that begins "# " reads as a line commented out.)
        counterName = counterName == "#" && clean.blanksPart && lead == NoLead ? "No." : counterName;
        numbering = named && dates == Weekly && bytes.later(2) ? Weeks : Numbering(bytes.later(named ? 5 : 3));
        if (numbering == Weeks)
            counterName = "KW";
    }
    if (rising) {
        const std::size_t at = bytes.aside(unsigned(kinds.size() + 1));
        kinds.insert(kinds.begin() + std::ptrdiff_t(at), Rising);
        channelNames.insert(channelNames.begin() + std::ptrdiff_t(at), nameFrom(bytes, kRising));
    }
    const bool rowNames = lead == RowNames, shortHeading = rowNames && bytes.later(2);
    // Blanks show no empty heading cell: a TAB parts those files' cells.
    if (clean.blanksPart && ((lead == NoLead && counter && counterName.empty()) || lead == PandasIndex ||
                             std::count(channelNames.begin(), channelNames.end(), "")))
        clean.separator = "\t";
    const auto quoted = [](const std::string& cell) { return "\"" + cell + "\""; };
    // R quotes its text cells.
    const auto text = [&](const std::string& cell) { return rowNames ? quoted(cell) : clean.written(cell); };

    // The columns before the dates: their heading cells and their cells, line by line.
    std::vector<std::string> beforeHeading;
    std::vector<std::vector<std::string>> beforeCells(rowCount);
    const std::size_t at = 1 + bytes.later(unsigned(rowCount - 1)); // where a counter repeats, skips or starts again
    // The first of three readings on one day; the weekly dates before a new year.
    const std::size_t threeFrom = bytes.later(unsigned(rowCount - 2)),
                      newYear = 1 + bytes.later(unsigned(rowCount - 1));
    if (lead != NoLead) {
        beforeHeading.push_back(rowNames ? quoted("") : "");
        for (std::size_t i = 0, n = rowNames ? 1 : 0; i < rowCount; ++i, ++n) {
            n += leadGaps && i == at ? 2 : 0;
            beforeCells[i].push_back(rowNames ? quoted(std::to_string(n)) : std::to_string(n));
        }
    }
    if (counter) {
        beforeHeading.push_back(counterName.empty() ? "" : text(counterName));
        const unsigned first = before == IndexThenSample ? sampleStart : start;
        for (std::size_t i = 0; i < rowCount; ++i) {
            const unsigned n = unsigned(i);
            const unsigned week = n + 53 - unsigned(newYear); // the weeks up to the 52nd, then from the 1st
            beforeCells[i].push_back(std::to_string(numbering == Repeat               ? first + n - (i >= at ? 1 : 0)
                                                    : numbering == Gap                ? first + n + (i >= at ? 3 : 0)
                                                    : numbering == Restart && i >= at ? 1 + n - unsigned(at)
                                                    : numbering == Tens               ? 10 * (first + n)
                                                    : numbering == Weeks              ? (week - 1) % 52 + 1
                                                                                      : first + n));
        }
    }
    std::size_t flat = 0; // a step test's lines before its step
    unsigned co = 0, stepped = 0;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        const Kind kind = kinds[c];
        std::vector<long long> values; // in hundredths
        if (kind == Site) {
            values.assign(rowCount, 100LL * (100 + bytes.below(900)));
        } else if (kind == Falling) {
            long long level = 5000 + bytes.below(4000);
            for (std::size_t i = 0; i < rowCount; ++i, level -= 1 + bytes.below(50))
                values.push_back(level);
        } else if (kind == StepCO || (kind == StepPV && co == 0)) {
            flat = co == 0 ? 3 + bytes.below(unsigned(std::max<std::size_t>(rowCount, 4) - 3)) : flat;
            co = 10 * (2 + bytes.below(6));
            stepped = co + 5 * (1 + bytes.below(4));
        }
        if (kind == StepCO) {
            for (std::size_t i = 0; i < rowCount; ++i)
                values.push_back(100LL * (i < flat ? co : stepped));
        } else if (kind == StepPV || kind == Rising) {
            long long pv = 2000 + bytes.below(3000);
            const std::size_t from = std::size_t(pv); // (where a meter starts in its table of steps)
            for (std::size_t i = 0; i < rowCount; ++i) {
                const long long step = kind == StepPV && i < flat ? 0
                                       : kind == Rising && i == 0 ? 0
                                                                  : 1 + bytes.below(150);
                // (A channel that only looks like a time rises by its table's uneven steps in turn: a meter.)
                pv += kind == Rising && step > 0 ? kUnevenSteps[(from + i) % std::size(kUnevenSteps)] : step;
                values.push_back(pv);
            }
        } else if (kind == Noisy || kind == PH) {
            const unsigned shape = bytes.below(kind == PH ? 3 : Channel::Shapes);
            const long long level = kind == PH ? 700 : 1000 + 100 * bytes.below(80);
            const long long noise = kind == PH ? 3 + bytes.below(30) : 5 + 5 * bytes.below(60);
            Channel channel(Channel::Shape(shape), level, noise, 2);
            for (std::size_t i = 0; i < rowCount; ++i)
                values.push_back(channel.next(bytes));
        }
        // A channel without a name whose shape may be a rising time takes one; without a heading line, none can.
        std::string name = channelNames[c];
        if ((name.empty() || !clean.heading) && (kind == Rising || mayRise(values))) {
            if (!clean.heading)
                return;
            name = "PV";
        }
        beforeHeading.push_back(text(name));
        for (std::size_t i = 0; i < rowCount; ++i)
            beforeCells[i].push_back(kind == Site || kind == StepCO ? std::to_string(values[i] / 100)
                                                                    : hundredthsText(values[i], clean.mark, 2));
    }
    const unsigned form = bytes.below(4); // ISO, dd.mm.yyyy, slash day first, slash month first
    // A slash date's day above 12; dates alone of several lines a day, or weekly, always show their order.
    bool shown = bytes.below(2) || dates != Daily;
    const bool padded = form < 2 || bytes.below(2);
    // The dates' days after the first: one a day (a weekend skipped or not), three a day, three readings on one day
    // among daily ones, weekly across a year's end.
    const std::size_t weekend = bytes.below(2) ? 1 + bytes.below(unsigned(rowCount - 1)) : rowCount;
    std::vector<unsigned> dayOf;
    for (std::size_t i = 0; i < rowCount; ++i)
        dayOf.push_back(unsigned(dates == Daily       ? i + (i >= weekend ? 2 : 0)
                                 : dates == ThreeADay ? i / 3
                                 : dates == Weekly    ? 7 * i
                                 : i <= threeFrom     ? i
                                                      : std::max(i, threeFrom + 2) - 2));
    const unsigned span = dayOf.back();
    const unsigned year = 1990 + bytes.below(40), month = 1 + bytes.below(12);
    const unsigned firstDay = form < 2 ? 1 + bytes.below(28)
                              : shown  ? 13 + bytes.below(16 - std::min(span, 15u))
                                       : 1 + bytes.below(12 - span);
    const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
    // Weekly dates from a week or more before a new year (newYear of them) to after it.
    const auto dateOn = [&](std::size_t i) {
        return dates == Weekly ? dateAfter(year, 11, 1, 61 - 7 * unsigned(newYear) + unsigned(threeFrom % 7) + dayOf[i])
                               : dateAfter(year, month, firstDay, dayOf[i]);
    };
    // Weekly slash dates whose days stay below 13 show no order: those are written in ISO.
    unsigned written = form;
    if (dates == Weekly && form >= 2) {
        bool above = false;
        for (std::size_t i = 0; i < rowCount; ++i)
            above = above || std::get<2>(dateOn(i)) > 12;
        written = above ? form : 0;
    }
    // Slash dates that show no order, one a day, read in the desktop's: the first field the day on a day-first desktop.
    const bool swapped =
        written >= 2 && !shown && dates == Daily && (locale.dates == DateOrder::DayFirst) != (form == 2);
    TwinSheet file, twin;
    std::vector<std::string> isoTimes;
    const std::size_t b = beforeHeading.size(), width = clean.sheet.rows[0].size();
    for (std::size_t i = 0; i < rowCount; ++i) {
        const auto [y, m, d] = dateOn(i);
        const std::string date = written == 0   ? isoDate(y, m, d)
                                 : written == 1 ? twoDigits(d) + "." + twoDigits(m) + "." + std::to_string(y)
                                 : written == 2 ? field(d) + "/" + field(m) + "/" + std::to_string(y)
                                                : field(m) + "/" + field(d) + "/" + std::to_string(y);
        isoTimes.push_back(swapped ? isoDate(y, d, m) : isoDate(y, m, d));
        std::vector<std::string> values = clean.sheet.rows[i];
        if (rowNames && clean.sheet.textCell != 0)
            values[clean.sheet.textCell] = quoted(values[clean.sheet.textCell]);
        std::vector<std::string> row = beforeCells[i];
        row.push_back(rowNames ? quoted(date) : date);
        row.insert(row.end(), values.begin() + 1, values.end());
        file.rows.push_back(row);
        row.erase(row.begin(), row.begin() + std::ptrdiff_t(b));
        row.insert(row.end(), beforeCells[i].begin(), beforeCells[i].end());
        twin.rows.push_back(row);
    }
    if (clean.heading) {
        std::vector<std::string> after = {text("Date")};
        for (std::size_t j = 1; j < width; ++j)
            after.push_back(text(clean.names[j]));
        file.heading = beforeHeading;
        file.heading.insert(file.heading.end(), after.begin(), after.end());
        // (A heading one cell short whose first name is none would read as one whose row names' cell is that.)
        if (shortHeading && file.heading[1] != quoted(""))
            file.heading.erase(file.heading.begin());
        twin.heading = after;
        twin.heading.insert(twin.heading.end(), beforeHeading.begin(), beforeHeading.end());
    }
    // The file's column j is the twin's to[j].
    std::vector<std::size_t> to;
    for (std::size_t j = 0; j < b + width; ++j)
        to.push_back(j < b ? width + j : j - b);
    const std::string fileText = writeSheet(file, clean.separator), twinText = writeSheet(twin, clean.separator);
    ZeroBoxes fileZero, twinZero;
    ImportLabels fileLabels, twinLabels;
    const TwinReading read = movedColumns(twinReadingOf(fileText, locale, &fileZero, &fileLabels), to),
                      want = movedColumns(twinReadingOf(twinText, locale, &twinZero, &twinLabels), {});
    const auto moved = [&to](int column) {
        return column >= 1 && std::size_t(column) <= to.size() ? int(to[std::size_t(column - 1)]) + 1 : column;
    };
    const bool twinRight = timesRead(want, isoTimes) && twinLabels.time == 1;
    if (twinRight && read == want && moved(fileLabels.time) == twinLabels.time &&
        moved(fileLabels.stamps) == twinLabels.stamps && fileZero.imported == twinZero.imported &&
        fileZero.pasted == twinZero.pasted)
        return;
    std::fprintf(stderr,
                 "%s (dates after %s%s%s) on %s:\n%s\nThe twin:\n%s\n"
                 "Labels (time, manipulated, process variable, stamps): the file's %d %d %d %d, the twin's %d %d %d "
                 "%d\n",
                 twinRight ? "Read otherwise than its twin with the dates first"
                           : "Its twin with the dates first reads otherwise than the days written",
                 lead == PandasIndex ? "pandas' index"
                 : rowNames          ? "R's row names"
                                     : "",
                 counter ? (lead == NoLead ? "a row counter" : ", a row counter") : "",
                 kinds.empty()               ? ""
                 : counter || lead != NoLead ? " and channels"
                                             : "channels",
                 desktopOf(locale).c_str(), fileText.c_str(), twinText.c_str(), fileLabels.time, fileLabels.co,
                 fileLabels.pv, fileLabels.stamps, twinLabels.time, twinLabels.co, twinLabels.pv, twinLabels.stamps);
    for (const std::string& box : fileZero.imported)
        std::fprintf(stderr, "The file's box: %s\n", box.c_str());
    for (const std::string& box : twinZero.imported)
        std::fprintf(stderr, "The twin's box: %s\n", box.c_str());
    std::abort();
}

// A log of a date column and a clock column whose every time carries its zone's name, AM/PM, both, or "Uhr"
// ("03/02/26,08:00:00 EST", "21/09/2026,2:00:05 PM CET", "2026-09-21,14:00 Uhr"): the dates day first, month first or
// ISO, with two or four digits of year and a day above 12 or none, the clock from any hour of the day, passing
// midnight or not. Where no field shows the order and the date does not change, the desktop's order reads it; where
// the clock passes midnight, the field that steps by one is the day. Its twin has the same stamps in ISO in one
// column: the two read alike, and the file's time-zero box names no reading.
void checkZonedClockTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    const std::size_t rowCount = clean.rowCount;
    const unsigned word = bytes.below(4); // a zone's name, AM/PM, AM/PM and a zone's name, "Uhr"
    const char* const zones[] = {"EST", "EDT", "CST", "PST", "CET", "CEST", "MEZ", "MESZ", "BST", "GMT", "UTC"};
    const std::string zone = zones[bytes.below(11)];
    const unsigned order = bytes.below(3); // day first, month first, ISO
    const bool longYear = bytes.below(2), shown = bytes.below(2), padded = bytes.below(2);
    const unsigned steps[] = {1, 5, 10, 30, 60, 600, 3600};
    const unsigned step = steps[bytes.below(7)];
    const bool withSeconds = step < 60 || bytes.below(2);
    const bool midnight = bytes.below(2);
    const unsigned yearPick = bytes.below(40), shortYear = 13 + bytes.below(87);
    const unsigned year = longYear ? 1990 + yearPick : shortYear + (shortYear < 30 ? 2000 : 1900);
    const unsigned month = 1 + bytes.below(12);
    const unsigned firstDay = shown ? 13 + bytes.below(15) : 1 + bytes.below(11);
    // The first line's seconds from the midnight before it: past midnight from the line `past` on, or a day's lines.
    unsigned first = 0;
    if (midnight) {
        const unsigned late = bytes.below(step);
        const unsigned past = 1 + bytes.below(unsigned(rowCount - 1));
        first = 86400 + late - past * step;
    } else {
        const unsigned hour = bytes.below(24);
        const unsigned minute = bytes.below(60);
        first = std::min(hour * 3600 + minute * 60 + bytes.below(60), 86399 - unsigned(rowCount - 1) * step);
    }
    if (!withSeconds)
        first -= first % 60;
    const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
    const bool dayFirstDesktop = locale.dates == StringProcessor::DateOrder::DayFirst;
    TwinSheet file = clean.sheet, twin = clean.sheet;
    if (!file.heading.empty())
        file.heading.insert(file.heading.begin(), "Date");
    std::vector<std::string> isoTimes;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const unsigned t = first + unsigned(i) * step, day = firstDay + t / 86400;
        const std::string yy = longYear ? std::to_string(year) : twoDigits(year % 100);
        const std::string date = order == 0   ? field(day) + "/" + field(month) + "/" + yy
                                 : order == 1 ? field(month) + "/" + field(day) + "/" + yy
                                              : isoDate(year, month, day);
        // One date that shows no order reads in the desktop's: its first field the day on a day-first desktop.
        const bool open = order < 2 && !shown && !midnight;
        const unsigned firstField = order == 0 ? day : month, secondField = order == 0 ? month : day;
        const std::string iso = !open             ? isoDate(year, month, day)
                                : dayFirstDesktop ? isoDate(year, secondField, firstField)
                                                  : isoDate(year, firstField, secondField);
        const std::string clock =
            word == 1 || word == 2 ? clockIn(withSeconds ? 2 : 3, t) : clockIn(withSeconds ? 0 : 1, t);
        const std::string zoned = word == 0 || word == 2 ? clock + " " + zone : word == 3 ? clock + " Uhr" : clock;
        file.rows[i][0] = clean.written(zoned);
        file.rows[i].insert(file.rows[i].begin(), date);
        twin.rows[i][0] = clean.written(iso + " " + clockAt(t));
        isoTimes.push_back(iso + " " + clockAt(t));
    }
    checkIsoTwin(writeSheet(file, clean.separator), writeSheet(twin, clean.separator), &isoTimes, "",
                 "a date column before a clock with its zone's name, AM/PM or Uhr", locale);
}

// The dates of a log of several lines a date: days apart (every other day, on Mondays, Wednesdays and Fridays, monthly
// within a year or across a year's end), two runs on two dates, or every other month.
enum class LogDates { Days, TwoRuns, EveryOtherMonth };

// A log of several lines a date (slash dates with their clock, which never passes midnight: each date's lines lie
// within half a day) and its twin with the same times in ISO stamps on every line, as the dates read:
// - every other day, or on Mondays, Wednesdays and Fridays (a Friday and the Monday after among them), day and month
//   12 or below, written day first, month first or year first (yy/mm/dd); or monthly, on one day (1 to 12) of each
//   month, within a year or across a year's end, written day or month first (LogDates::Days);
// - two runs on two dates (LogDates::TwoRuns): a few days apart (a weekend), weeks or months apart, or on any two dates
//   whose day and month are 12 or below (3 November and 6 December, 7 March and 7 December), written day first, month
//   first or year first;
// - every other month (LogDates::EveryOtherMonth), on the 5th or any day, within a year or across a year's end,
//   written day or month first.
// Four digits of year, or two (any where the order may be year first). Three dates or more may be written newest first
// (the dates and each date's lines in the other order). Only an order that reads every change of date one way (all
// forward, or all backward) is a way the dates go; of those the dates read in the one over the shortest span, on every
// desktop (monthly or every other month within a year, the days read in the other order win); of two runs, read
// forward, in the order that alone puts them within a week, else in the desktop's within a year, else in one within a
// year (logReading). The time-zero box names the order read wherever another order also reads every change forward
// ("read month first as 2025-01-01 08:00:00"), may name it where the dates go backward or another order reads them all
// backward, and names none elsewhere. Where the rules leave more than one order open, the file reads as the twin of one
// of them.
void checkDateLogTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale,
                       LogDates family) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    const CleanFile clean = cleanFileFrom(bytes, 2);
    enum Kind {
        EveryOtherDay,
        MondayWednesdayFriday,
        MonthlyWithinAYear,
        MonthlyOverAYearsEnd,
        TwoRuns,
        EveryOtherMonth
    };
    const Kind kind = family == LogDates::Days      ? Kind(bytes.below(4))
                      : family == LogDates::TwoRuns ? TwoRuns
                                                    : EveryOtherMonth;
    const bool monthly = kind == MonthlyWithinAYear || kind == MonthlyOverAYearsEnd || kind == EveryOtherMonth;
    const unsigned order = bytes.below(monthly ? 2 : 3); // day first, month first, year first
    const bool longYear = order != 2 && bytes.below(2);
    // (Two digits of 29 are left out: the next year's 30 reads as 1930. Days apart written day or month first have two
    // digits above 12.)
    const unsigned yearPick = bytes.below(40);
    const unsigned shortPick = order == 2 || family != LogDates::Days ? bytes.below(99) : 13 + bytes.below(85);
    const unsigned shortYear = shortPick < 29 ? shortPick : shortPick + 1;
    const unsigned year = longYear ? 1990 + yearPick : shortYear + (shortYear < 30 ? 2000 : 1900);
    const unsigned month = 1 + bytes.below(12);
    std::vector<std::tuple<unsigned, unsigned, unsigned>> dates; // as written: year, month, day
    if (kind == EveryOtherDay) {
        const unsigned count = 2 + bytes.below(5);
        const unsigned firstDay = 1 + bytes.below(14 - 2 * count);
        for (unsigned k = 0; k < count; ++k)
            dates.emplace_back(year, month, firstDay + 2 * k);
    } else if (kind == MondayWednesdayFriday) {
        using namespace std::chrono;
        std::vector<unsigned> days; // the Mondays, Wednesdays and Fridays from the 1st to the 12th
        for (unsigned d = 1; d <= 12; ++d) {
            const weekday w{sys_days{std::chrono::year{int(year)} / std::chrono::month{month} / std::chrono::day{d}}};
            if (w == Monday || w == Wednesday || w == Friday)
                days.push_back(d);
        }
        const std::size_t from = bytes.below(unsigned(days.size() - 1));
        const std::size_t count = 2 + bytes.below(unsigned(days.size() - from - 1));
        for (std::size_t k = from; k < from + count; ++k)
            dates.emplace_back(year, month, days[k]);
    } else if (kind == MonthlyWithinAYear || kind == MonthlyOverAYearsEnd) {
        const unsigned day = bytes.below(2) ? (kind == MonthlyWithinAYear ? 1 : 5) : 1 + bytes.below(12);
        const unsigned count = 2 + bytes.below(kind == MonthlyWithinAYear ? 11 : 6);
        // Within a year, or over its end after one date or more.
        const unsigned firstMonth =
            kind == MonthlyWithinAYear ? 1 + bytes.below(13 - count) : 12 - bytes.below(count - 1);
        for (unsigned k = 0; k < count; ++k) {
            const unsigned months = firstMonth - 1 + k;
            dates.emplace_back(year + months / 12, 1 + months % 12, day);
        }
    } else if (kind == EveryOtherMonth) {
        const unsigned day = bytes.below(2) ? 5 : 1 + bytes.below(28);
        const unsigned count = 2 + bytes.below(5);
        for (unsigned k = 0; k < count; ++k) {
            const unsigned months = month - 1 + 2 * k;
            dates.emplace_back(year + months / 12, 1 + months % 12, day);
        }
    } else {
        // A few days apart, 8 days to a year apart, or day and month 12 or below on both dates (the next year's where
        // the second falls before the first).
        const unsigned apart = bytes.below(3);
        const unsigned day = 1 + bytes.below(apart == 2 ? 12 : 28);
        dates.emplace_back(year, month, day);
        if (apart == 2) {
            const unsigned secondMonth = 1 + bytes.below(12);
            const unsigned secondDay = 1 + bytes.below(12);
            const bool nextYear = secondMonth < month || (secondMonth == month && secondDay <= day);
            dates.emplace_back(year + (nextYear ? 1 : 0), secondMonth, secondDay);
        } else {
            const unsigned days = apart == 0 ? 1 + bytes.below(6) : 8 + bytes.below(358);
            dates.push_back(dateAfter(year, month, day, days));
        }
    }
    const unsigned lines = 2 + bytes.below(monthly || kind == TwoRuns ? 5 : 2);
    const unsigned clockForm = bytes.below(order == 1 ? 4 : 2); // seconds, minutes; AM/PM with or without seconds
    const unsigned hour = 5 + bytes.below(6);
    const unsigned minute = bytes.below(60);
    const unsigned morning = hour * 3600 + minute * 60 + (clockForm % 2 == 0 ? bytes.below(60) : 0);
    // From one line of a date to the next: 10 minutes or a multiple, the date's last line before midnight and no more
    // than half a day after its first (a clock that comes back by more where the date steps one day passed midnight).
    const unsigned gap = 600 * (1 + bytes.below(std::min(86399 - morning, 43200u) / 600 / (lines - 1)));
    const bool padded = bytes.below(2);
    const auto field = [padded](unsigned v) { return padded ? twoDigits(v) : std::to_string(v); };
    // Newest first (three dates or more: one change of date reads forward only): the dates and each date's lines in
    // the other order.
    const bool newestFirst = dates.size() >= 3 && !clean.asBefore && bytes.later(2);
    if (newestFirst)
        std::reverse(dates.begin(), dates.end());
    const auto clockOf = [&](unsigned k) { return morning + (newestFirst ? lines - 1 - k : k) * gap; };
    std::vector<std::string> times;
    std::vector<SlashDate> written;
    for (const auto& [y, m, d] : dates) {
        const std::string yy = longYear ? std::to_string(y) : twoDigits(y % 100);
        const std::string date = order == 0   ? field(d) + "/" + field(m) + "/" + yy
                                 : order == 1 ? field(m) + "/" + field(d) + "/" + yy
                                              : yy + "/" + field(m) + "/" + field(d);
        written.push_back(writtenSlashDate(order, y, m, d, longYear, field(d).size()));
        for (unsigned k = 0; k < lines; ++k)
            times.push_back(date + " " + clockIn(clockForm, clockOf(k)));
    }
    const LogReading reading = logReading(written, locale.dates);
    TwinSheet file = clean.sheet;
    rowsFor(file, times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        file.rows[i][0] = clean.written(times[i]);
    const std::string fileText = writeSheet(file, clean.separator);
    const char* const kinds[] = {"slash dates every other day",       "slash dates on Mondays, Wednesdays and Fridays",
                                 "monthly slash dates within a year", "monthly slash dates across a year's end",
                                 "slash dates of two runs",           "slash dates every other month"};
    // The twin of each order the file may read in: it reads as one of them.
    const char* failure = nullptr;
    std::string failedTwin, failedReadAs;
    ZeroBoxes failedFileZero, failedTwinZero;
    for (const DateOrder read : reading.orders) {
        std::vector<std::string> isoTimes;
        for (const SlashDate& date : written)
            for (unsigned k = 0; k < lines; ++k)
                isoTimes.push_back(isoIn(date, read, clockOf(k)));
        const LogReading::Box box = reading.box(read);
        const std::string readAs = box != LogReading::Unnamed ? readingOf(read) + isoTimes[0] : "";
        TwinSheet twin = clean.sheet;
        rowsFor(twin, times.size());
        for (std::size_t i = 0; i < times.size(); ++i)
            twin.rows[i][0] = clean.written(isoTimes[i]);
        const std::string twinText = writeSheet(twin, clean.separator);
        ZeroBoxes fileZero, twinZero;
        const char* const differs = isoTwinFailure(fileText, twinText, &isoTimes, readAs, locale, fileZero, twinZero,
                                                   box == LogReading::Either);
        if (!differs)
            return;
        if (!failure)
            std::tie(failure, failedTwin, failedReadAs, failedFileZero, failedTwinZero) =
                std::tuple(differs, twinText, readAs, fileZero, twinZero);
    }
    if (failure)
        reportIsoTwin(failure, fileText, failedTwin, failedReadAs, kinds[kind], failedFileZero, failedTwinZero, locale);
}

// A channel that only looks like a time (kRising: a time's word inside another word or before a unit that is no time's,
// R's dotted units, a counter's word inside a meter's name) first, rising unevenly on every line (a meter: steps that
// make no grid, with jitter or in whole steps), after pandas' index, R's row names or a counter (a counter's name, by
// one from 1); the other channels, under their names, empty on some lines, on one at least, and filled on one at least.
// Every line holds a value outside the row numbers: every line stays. Its twin under "Meter" (checkNameTwins).
void checkRisingChannelTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 3);
    const std::size_t lines = clean.rowCount;
    const unsigned lead = bytes.below(3); // pandas' index, R's row names, a counter
    // The meter's steps in hundredths, from one of the table's on, times a scale.
    const std::size_t from = bytes.below(std::size(kUnevenSteps));
    const long long scale = 1 + bytes.below(4);
    long long meter = 100LL * (10 + bytes.below(900));
    const std::size_t empty = bytes.below(unsigned(lines)), filled = (empty + 1) % lines;
    const unsigned mask = bytes.next();
    const bool na = bytes.below(2);
    TwinSheet cells;
    cells.textCell = clean.sheet.textCell;
    cells.heading.push_back(nameFrom(bytes, kRising));
    for (std::size_t j = 1; j < clean.names.size(); ++j)
        cells.heading.push_back(clean.names[j].empty() ? "V" + std::to_string(j) : clean.names[j]);
    for (std::size_t i = 0; i < lines; ++i, meter += scale * kUnevenSteps[(from + i) % std::size(kUnevenSteps)]) {
        std::vector<std::string>& row = cells.rows.emplace_back(clean.sheet.rows[i]);
        row[0] = hundredthsText(meter, clean.mark, 2);
        if (i == empty || (i != filled && (mask >> (i % 8) & 1u)))
            for (const std::size_t j : clean.sheet.valueCells)
                row[j].clear();
    }
    if (lead == 2) {
        std::string name = nameFrom(bytes, kCounters);
        // (Among blanks, a heading that begins "# " reads as a line commented out.)
        cells.heading.insert(cells.heading.begin(), name == "#" && clean.blanksPart ? "No." : name);
        for (std::size_t i = 0; i < lines; ++i)
            cells.rows[i].insert(cells.rows[i].begin(), std::to_string(i + 1));
        cells.textCell += cells.textCell != 0 ? 1 : 0;
    }
    const Writer writer = lead == 0 ? Writer::Pandas : lead == 1 ? Writer::R : Writer::Own;
    const std::string text = writeSheet(writtenBy(writer, cells, clean, na), clean.separator);
    checkKeptLines(twinReadingOf(text, locale), lines, text, "a channel that only looks like a time, after row numbers",
                   locale);
}

// A sheet prepared ahead: a first column (or the first after pandas' index or R's row names) that numbers the lines by
// one from 1 or 0, a number skipped after one line or none, under a heading with a unit, brackets, R's dots or two
// words (kNumbering); then a time by its plain name (kPlainTimeNames) in whole seconds on every line (prefilled), on
// the filled lines only, or none; then the channels, filled on two lines or more and empty (NA, or empty as the writer
// writes them) on the others, one at least: at the end (filled part way) or anywhere. A line that holds only its
// number (and its time) goes, every other line stays. Its twin under "Nr." (checkNameTwins).
void checkNumberedLineTwins(const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
    if (size < 6)
        return;
    ByteSource bytes(data + 4, size - 4);
    CleanFile clean = cleanFileFrom(bytes, 2);
    const Writer writer = Writer(bytes.below(3));
    const unsigned timed = bytes.below(3); // on every line, on the filled lines, none
    const unsigned first = bytes.below(2), step = 1 + bytes.below(30);
    const std::size_t lines = clean.rowCount + 1 + bytes.below(unsigned(clean.rowCount + 2));
    const std::size_t skipAfter = bytes.below(2) ? bytes.below(unsigned(lines)) : lines;
    const bool partWay = bytes.below(2), na = bytes.below(2);
    // The filled lines: the first ones, or as many lines anywhere.
    std::vector<bool> filled(lines, false);
    for (std::size_t k = 0, at = bytes.below(unsigned(lines)); k < clean.rowCount;
         ++k, at = bytes.below(unsigned(lines))) {
        while (!partWay && filled[at])
            at = (at + 1) % lines;
        filled[partWay ? k : at] = true;
    }
    TwinSheet cells;
    cells.heading = {nameFrom(bytes, kNumbering)};
    if (timed < 2)
        cells.heading.push_back(kPlainTimeNames[bytes.below(std::size(kPlainTimeNames))]);
    const std::size_t before = cells.heading.size(); // the columns before the channels
    for (std::size_t j = 1; j < clean.names.size(); ++j)
        cells.heading.push_back(clean.names[j].empty() ? "V" + std::to_string(j) : clean.names[j]);
    cells.textCell = clean.sheet.textCell != 0 ? clean.sheet.textCell + before - 1 : 0;
    for (std::size_t i = 0, sample = 0; i < lines; ++i) {
        std::vector<std::string>& row = cells.rows.emplace_back();
        row.push_back(std::to_string(first + i + (i > skipAfter ? 1 : 0)));
        if (timed < 2)
            row.push_back(timed == 0 || filled[i] ? std::to_string(i * step) : "");
        const std::vector<std::string>& values = clean.sheet.rows[filled[i] ? sample++ : 0];
        for (std::size_t j = 1; j < values.size(); ++j)
            row.push_back(filled[i] ? values[j] : "");
    }
    const std::string text = writeSheet(writtenBy(writer, cells, clean, na), clean.separator);
    checkKeptLines(twinReadingOf(text, locale), clean.rowCount, text,
                   "a first column numbering the lines under a heading with a unit", locale);
}

// The families of twins, each driven by the inputs whose first byte picks it (near an equal share each): the first
// fifteen by the byte's remainder by 15 below kLaterFrom, so that an input from before the later families came in
// drives the family it drove then (the corpus' inputs from there on were moved down by a multiple of 15 when they came
// in); the later families by the byte's remainder by their count from kLaterFrom on.
constexpr std::size_t kEarlierFamilies = 15;
constexpr unsigned kLaterFrom = 208;
using Family = void (*)(const std::uint8_t*, std::size_t, const StringProcessor::NumberLocale&);
constexpr Family kFamilies[] = {
    checkTwins,
    checkLineTwins,
    checkFirstColumnTwins,
    checkEventNumberTwins,
    checkDateTwins,
    checkRowNameTwins,
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkMeasuredTimeTwins(data, size, locale, MeasuredSteps::Alike);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkMeasuredTimeTwins(data, size, locale, MeasuredSteps::Varied);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateNoteTwins(data, size, locale, NoteTime::AsWritten);
    },
    checkZonedClockTwins,
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateLogTwins(data, size, locale, LogDates::Days);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkCounterDateTwins(data, size, locale, DatesAfter::Columns);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateLogTwins(data, size, locale, LogDates::TwoRuns);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateLogTwins(data, size, locale, LogDates::EveryOtherMonth);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateNoteTwins(data, size, locale, NoteTime::Repeating);
    },
    // (The families from here on came in later: the first bytes from kLaterFrom on pick them.)
    checkRisingChannelTwins,
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkCounterDateTwins(data, size, locale, DatesAfter::RisingChannel);
    },
    [](const std::uint8_t* data, std::size_t size, const StringProcessor::NumberLocale& locale) {
        checkDateNoteTwins(data, size, locale, NoteTime::Runs);
    },
    checkNumberedLineTwins,
};

// The names' twins: a family run on the input's bytes writes its files under the table's names, and run again on the
// same bytes under each list's plain name ("Time", "Nr.", "PV"; gPlainNames) writes the same files but for their
// names. Each text the first run reads must read as the text the second reads in its place: the same rows, values and
// cells pasted, the time and the stamps in the same columns, the same time-zero boxes. (Each run checks its family's
// own twins too.) Where the first run drew no name but plain ones, there is no twin.
void checkNameTwins(Family family, const std::uint8_t* data, std::size_t size,
                    const StringProcessor::NumberLocale& locale) {
    std::vector<KeptReading> named, plain;
    gKeptReadings = &named;
    gDrewName = false;
    family(data, size, locale);
    gPlainNames = true;
    gKeptReadings = &plain;
    if (gDrewName)
        family(data, size, locale);
    gPlainNames = false;
    gKeptReadings = nullptr;
    for (std::size_t k = 0; k < std::min(named.size(), plain.size()); ++k) {
        const KeptReading &file = named[k], &twin = plain[k];
        if (file.text == twin.text || (file.reading == twin.reading && file.time == twin.time &&
                                       file.stamps == twin.stamps && file.boxes == twin.boxes))
            continue;
        std::fprintf(stderr,
                     "Read otherwise than its twin under the plain names (Time, Nr., PV) on %s:\n%s\nThe twin:\n%s\n"
                     "Rows, columns, values replaced, time and stamp columns: the file's %d %d %d %d %d, the twin's %d "
                     "%d %d %d %d\n",
                     desktopOf(locale).c_str(), file.text.c_str(), twin.text.c_str(), file.reading.rows,
                     file.reading.cols, file.reading.replaced, file.time, file.stamps, twin.reading.rows,
                     twin.reading.cols, twin.reading.replaced, twin.time, twin.stamps);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The desktop: English, or German (its decimal comma and month names), its short dates month first or day first,
    // as the input's last byte says (its lowest bit and the next).
    const unsigned desktop = size > 0 ? data[size - 1] : 0u;
    StringProcessor::NumberLocale locale =
        desktop & 1u ? StringProcessor::NumberLocale{',', '.', &StringProcessor::germanMonthNames()}
                     : StringProcessor::NumberLocale{};
    locale.dates = desktop & 2u ? StringProcessor::DateOrder::DayFirst : StringProcessor::DateOrder::MonthFirst;

    const FilePreProcessor::ImportResult r = FilePreProcessor::importDataBytes(bytes, 0, "", locale);
    check(r.numDataRows >= 0 && r.numDataRows <= FilePreProcessor::kMaxDataRows);
    check(r.numDataCols >= 0 && r.numDataCols <= FilePreProcessor::kMaxDataCols);
    check(r.timeColumn >= 1 && r.coColumn >= 1 && r.pvColumn >= 1);
    if (!r.matrix)
        check(r.numDataRows == 0 && r.numDataCols == 0);
    if (r.matrix)
        checkMatrix(*r.matrix);

    if (size >= 4)
        checkBoundedReading(bytes, data[2] % (size + 1), data[3] & 0x80 ? size : (data[3] * size) / 128, locale);

    // The selection: the whole grid, or a block chosen by the first bytes.
    int rowSel = kGridRows - 1, colSel = kGridCols - 1;
    if (size >= 2) {
        rowSel = data[0] & 0x80 ? kGridRows - 1 : data[0] % 8;
        colSel = data[1] & 0x80 ? kGridCols - 1 : data[1] % 8;
    }
    CheckedGrid grid;
    YesToAll ui;
    StringProcessor::PasteIntoGrid(grid, bytes, 0, 0, rowSel, colSel, false, ui, locale);

    // The family of twins this input drives, as its first byte says (that byte changes nothing else but the raw text
    // and the paste's selection above: the families read the bytes from the fifth on).
    if (size > 0)
        checkNameTwins(
            kFamilies[data[0] < kLaterFrom
                          ? data[0] % kEarlierFamilies
                          : kEarlierFamilies + (data[0] - kLaterFrom) % (std::size(kFamilies) - kEarlierFamilies)],
            data, size, locale);
    return 0;
}
