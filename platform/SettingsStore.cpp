/*
 * Reads and writes text settings in an INI file through QSettings and hands out one store for the
 * whole program. Application, section and key are joined into a single QSettings path, so reads
 * and writes of a value meet at the same entry. The shared store sits in a static slot that
 * setSettingsFile() fills, or settingsStore() on first use.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace corvane::platform {

namespace {
// The slashes are QSettings' group separators: "A", "Recent Files" and "File1" give "A/Recent
// Files/File1".
QString groupKey(const QString& app, const QString& section, const QString& key) {
    return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

std::unique_ptr<SettingsStore>& storeSlot() {
    static std::unique_ptr<SettingsStore> s;
    return s;
}

QString defaultSettingsFile() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/Corvane");
    return dir + QStringLiteral("/Corvane.ini");
}
} // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

// Defaulted here because the header only forward-declares QSettings, and deleting it needs the
// full type.
SettingsStore::~SettingsStore() = default;

bool SettingsStore::has(const QString& app, const QString& section, const QString& key) const {
    return settings_->contains(groupKey(app, section, key));
}

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& defaultValue) const {
    return settings_->value(groupKey(app, section, key), defaultValue).toString();
}

void SettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& value) {
    settings_->setValue(groupKey(app, section, key), value);
}

void SettingsStore::remove(const QString& app, const QString& section, const QString& key) {
    settings_->remove(groupKey(app, section, key));
}

void SettingsStore::removeSection(const QString& app, const QString& section) {
    // Naming the group instead of a key removes the keys beneath it too.
    settings_->remove(app + QLatin1Char('/') + section);
}

// QSettings delays its writes, so a failed write may show here only after sync().
bool SettingsStore::ok() const { return settings_->status() == QSettings::NoError; }

void SettingsStore::sync() { settings_->sync(); }

QString SettingsStore::filePath() const { return settings_->fileName(); }

// Replaces and destroys an earlier store, so references already taken from settingsStore() must
// not be used afterwards.
void setSettingsFile(const QString& filePath) { storeSlot() = std::make_unique<SettingsStore>(filePath); }

SettingsStore& settingsStore() {
    auto& s = storeSlot();
    if (!s)
        s = std::make_unique<SettingsStore>(defaultSettingsFile());
    return *s;
}

} // namespace corvane::platform
