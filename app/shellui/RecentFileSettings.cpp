#include "RecentFileSettings.h"

#include "SettingsStore.h"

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
    return statusOf(*s);
}

std::optional<Failure> readCount(QString& out) {
    auto s = openStore();
    out = s->value(kCountKey).toString();
    return statusOf(*s);
}

std::optional<Failure> writeCount(const QString& count) {
    auto s = openStore();
    // Reading the list rewrites the count; a count that is already right is not written again.
    if (s->contains(kCountKey) && s->value(kCountKey).toString() == count)
        return statusOf(*s);
    if (!writable(s->fileName()))
        return notWritable(s->fileName());
    s->setValue(kCountKey, count);
    s->sync();
    return statusOf(*s);
}

std::optional<Failure> replaceEntries(const QStringList& paths) {
    auto s = openStore();
    if (!writable(s->fileName()))
        return notWritable(s->fileName());
    const QList<Entry> old = entriesOf(*s);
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
