#pragma once
// The recent-file list's place in the per-user settings store (application "Corvane"): section
// "Recent Files" with the keys "1", "2", ... and section "File Count" with the key "Count". Every operation
// reports a failure of the store as a number and a description instead of raising it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvane::RecentFileSettings {

struct Failure {
    int number = 0;
    QString description;
    // The settings file as the failure met it (its path, size and time): one failure of one state of the file
    // is reported once, however often it is met.
    QString state;
};

struct Entry {
    QString key;
    QString path;
};

// The entries in the order of their keys ("1" first; keys that are not numbers after the numbered ones). When
// the settings file could not be read whole, the failure, and of the entries only those the list writes (a
// numbered key and a path).
std::optional<Failure> readEntries(QList<Entry>& out);
// The stored count, or the empty text when there is none.
std::optional<Failure> readCount(QString& out);
std::optional<Failure> writeCount(const QString& count);
// Replaces every entry with the paths under "1", "2", ... and writes the store to disk. When the store
// cannot be written, the former entries are put back, so the list read afterwards is the old one. Neither
// write touches a settings file that could not be read whole: the failure comes back instead.
std::optional<Failure> replaceEntries(const QStringList& paths);

} // namespace corvane::RecentFileSettings
