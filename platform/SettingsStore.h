#pragma once
// Corvane's per-user settings store: each value is addressed by application, section and key and kept in an INI
// file (the recent-file list's "Recent Files" and "File Count" sections among them). The default file is the
// user's Corvane settings; tests give their own path.
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace corvane::platform {

class SettingsStore {
  public:
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    bool has(const QString& app, const QString& section, const QString& key) const;
    QString get(const QString& app, const QString& section, const QString& key,
                const QString& defaultValue = QString()) const;
    void save(const QString& app, const QString& section, const QString& key, const QString& value);
    void remove(const QString& app, const QString& section, const QString& key);
    void removeSection(const QString& app, const QString& section);
    // False when the store cannot be read or written (a locked or unreadable file).
    bool ok() const;
    void sync();
    QString filePath() const;

  private:
    std::unique_ptr<QSettings> settings_;
};

// The program's store; its file is set once at start (tests set their own).
void setSettingsFile(const QString& filePath);
SettingsStore& settingsStore();

} // namespace corvane::platform
