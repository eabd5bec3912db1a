#pragma once
// What the custom windows' settings-file tests share: the refusal messages as the user reads them and the
// bytes of the files written and read.
#include "DamagedNumbers.h"

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace corvane::test {

inline const QString kImportWarning = QStringLiteral("Warning: A problem has been detected\n\n");
inline const QString kInvalidImport =
    kImportWarning + QStringLiteral("The file is not a valid data file for importing \n"
                                    "model parameters to custom process.\n\n"
                                    "Please choose another data file.");

inline std::string readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

inline void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Imports the exported text with the first number of each line that has one damaged by a letter, line after line
// (every number of every line is the reader's own test): each import is refused with the conversion message
// naming the line, and `unchanged` stays true.
inline void expectEachDamagedLineRefused(const std::string& text, size_t lines, const QString& path,
                                         const std::function<QString(const QString&)>& refusedImport,
                                         const std::function<bool()>& unchanged) {
    const auto damaged = eachNumberDamaged(text, true);
    ASSERT_GE(damaged.size(), lines);
    for (const DamagedNumber& d : damaged) {
        writeBytes(path, d.file);
        EXPECT_EQ(refusedImport(path).toStdString(), typeMismatchMessage(d.line, d.part));
        ASSERT_TRUE(unchanged()) << d.line;
    }
}

} // namespace corvane::test
