#include "RecentFileSettings.h"

#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

namespace corvane::RecentFileSettings {

namespace {

const QString kEntriesGroup = QStringLiteral("Corvane/Recent Files");
const QString kCountKey = QStringLiteral("Corvane/File Count/Count");

// Path/file access error.
constexpr int kAccessError = 75;

// A view of the program's settings file; every QSettings on the same file shares one cache, so what the
// program's store holds and what is written here are always the same.
std::unique_ptr<QSettings> openStore() {
    return std::make_unique<QSettings>(platform::settingsStore().filePath(), QSettings::IniFormat);
}

// Whether the settings file can be written, tried before anything is changed: a store that cannot be
// written then keeps no pending changes that would fail again at every later access.
bool writable(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) {
        QFile f(path);
        return f.open(QIODevice::ReadWrite);
    }
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QTemporaryFile probe(path);
    return probe.open();
}

Failure notWritable(const QString& path) {
    return Failure{kAccessError, QStringLiteral("The settings file %1 cannot be written").arg(path)};
}

std::optional<Failure> statusOf(const QSettings& s) {
    switch (s.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::AccessError:
        return Failure{kAccessError,
                       QStringLiteral("The settings file %1 cannot be read or written").arg(s.fileName())};
    case QSettings::FormatError:
        return Failure{kAccessError,
                       QStringLiteral("The settings file %1 is not in a readable form").arg(s.fileName())};
    }
    return std::nullopt;
}

// The failure with the state of the settings file it met.
std::optional<Failure> withState(std::optional<Failure> failure, const QString& fileName) {
    if (failure) {
        const QFileInfo info(fileName);
        failure->state = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                         QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    return failure;
}

// The failure of reading the settings file whole, asked of a view that has only read. Every view of one file
// shares one cache, and only the view that read the file into it hears of a failure, so a failure is remembered
// with the file's size and time until the file changes. A file that failed to read is never written back: it
// would lose whatever could not be read.
std::optional<Failure> readFailure(const QSettings& s) {
    struct Seen {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        Failure failure;
    };
    static Seen seen;
    (void)s.allKeys(); // the view reads the file at its first question
    const QFileInfo info(s.fileName());
    if (auto failure = statusOf(s)) {
        seen = Seen{info.absoluteFilePath(), info.size(), info.lastModified(), *failure};
        return failure;
    }
    if (seen.path == info.absoluteFilePath() && seen.size == info.size() && seen.modified == info.lastModified())
        return seen.failure;
    return std::nullopt;
}

// An entry the list writes: a key of decimal digits from "1" on and a path.
bool wellFormed(const Entry& e) {
    const bool digits =
        !e.key.isEmpty() && std::all_of(e.key.begin(), e.key.end(), [](QChar c) { return c.isDigit(); });
    return digits && e.key.toULongLong() > 0 && !e.path.isEmpty();
}

// Numbered keys in their numeric order, any other key after them in text order.
void sortKeys(QStringList& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        bool okA = false, okB = false;
        const qlonglong na = a.toLongLong(&okA);
        const qlonglong nb = b.toLongLong(&okB);
        if (okA && okB)
            return na < nb;
        if (okA != okB)
            return okA;
        return a < b;
    });
}

QList<Entry> entriesOf(QSettings& s) {
    QList<Entry> out;
    s.beginGroup(kEntriesGroup);
    QStringList keys = s.childKeys();
    sortKeys(keys);
    for (const QString& k : keys)
        out.append(Entry{k, s.value(k).toString()});
    s.endGroup();
    return out;
}

void writeEntries(QSettings& s, const QList<Entry>& entries) {
    s.remove(kEntriesGroup);
    s.beginGroup(kEntriesGroup);
    for (const Entry& e : entries)
        s.setValue(e.key, e.path);
    s.endGroup();
}

} // namespace

std::optional<Failure> readEntries(QList<Entry>& out) {
    auto s = openStore();
    out = entriesOf(*s);
    const auto failure = readFailure(*s);
    if (failure)
        out.removeIf([](const Entry& e) { return !wellFormed(e); });
    return withState(failure, s->fileName());
}

std::optional<Failure> readCount(QString& out) {
    auto s = openStore();
    out = s->value(kCountKey).toString();
    // A count is read from what could be read; only this view's own failure is reported (a file that failed to
    // read once is still remembered, so that nothing writes it back).
    (void)readFailure(*s);
    return withState(statusOf(*s), s->fileName());
}

std::optional<Failure> writeCount(const QString& count) {
    auto s = openStore();
    // Reading the list rewrites the count; a count that is already right is not written again.
    const auto failure = [&]() -> std::optional<Failure> {
        if (auto failure = readFailure(*s))
            return failure;
        if (s->contains(kCountKey) && s->value(kCountKey).toString() == count)
            return std::nullopt;
        if (!writable(s->fileName()))
            return notWritable(s->fileName());
        s->setValue(kCountKey, count);
        s->sync();
        return statusOf(*s);
    }();
    return withState(failure, s->fileName());
}

std::optional<Failure> replaceEntries(const QStringList& paths) {
    auto s = openStore();
    const QList<Entry> old = entriesOf(*s);
    if (auto failure = readFailure(*s))
        return failure;
    if (!writable(s->fileName()))
        return notWritable(s->fileName());
    QList<Entry> fresh;
    for (int i = 0; i < paths.size(); ++i)
        fresh.append(Entry{QString::number(i + 1), paths.at(i)});
    writeEntries(*s, fresh);
    s->sync();
    if (auto failure = statusOf(*s)) {
        // The file still holds the old list; the store's cache is made to hold it again too.
        writeEntries(*s, old);
        return failure;
    }
    return std::nullopt;
}

} // namespace corvane::RecentFileSettings
