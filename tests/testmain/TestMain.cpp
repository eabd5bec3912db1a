#include "Guarded.h"
#include "Look.h"
#include "ModuleResets.h"
#include "ProgramState.h"
#include "SettingsStore.h"
#include "TestSupport.h"
#include "Ticker.h"

#include <QApplication>
#include <QDir>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

namespace {
std::unique_ptr<QTemporaryDir>& currentDir() {
    static std::unique_ptr<QTemporaryDir> d;
    return d;
}

QString currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return QStringLiteral("NoTest");
    return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
}

// Puts every test in the same starting state (the program state and every module's own, ResetProgramState)
// and checks that its scripted dialogs were all used.
class StateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetProgramState();
        platform::testing::clearResponders();
        platform::testing::resetRecords();
        currentDir() = std::make_unique<QTemporaryDir>();
        platform::setSettingsFile(currentDir()->filePath(QStringLiteral("settings.ini")));
        platform::setScreenGeometry(QRect(0, 0, 1280, 1024));
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Nothing a test opened (a dialog left loaded) outlives it, also after the last test.
        resetRegisteredModules();
        const int left = platform::testing::pendingResponders();
        platform::testing::clearResponders();
        EXPECT_EQ(left, 0) << "scripted dialogs that never opened";
        currentDir().reset();
    }
};
} // namespace

QString tempDir() {
    if (!currentDir())
        currentDir() = std::make_unique<QTemporaryDir>();
    return currentDir()->path();
}

QString screenshot(QWidget& w, const QString& suffix) {
    QString dir = qEnvironmentVariable("CORVANE_SCREENSHOTS");
    if (dir.isEmpty())
        dir = QStringLiteral(CORVANE_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    QString name = currentTestName();
    if (!suffix.isEmpty())
        name += QLatin1Char('-') + suffix;
    // A parameterised test's name holds slashes: the picture stays in the folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w.grab().save(path);
    return path;
}

} // namespace corvane::test

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports window-system features it lacks; those lines are noise in test output.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(quietMessages);
    // The program's own application object: events are delivered under its error trap.
    corvane::platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    corvane::platform::applyLook(app);
    app.setQuitOnLastWindowClosed(false);
    corvane::platform::Ticker::setManualMode(true);
    corvane::platform::testing::setTestMode(true);
    corvane::platform::testing::setFailureReporter(
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new corvane::test::StateListener);
    return RUN_ALL_TESTS();
}
