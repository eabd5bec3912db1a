#include "SingleInstance.h"
#include "FakeModules.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test;

namespace {
// The request travels through the local socket, so the receiving side needs its event loop; the wait ends
// as soon as the signal arrives (the bound is only there so a lost request fails instead of hanging).
constexpr int kDeliveryBoundMs = 10000;
} // namespace

TEST(SingleInstance, SecondCopyFindsTheFirstAndItsRequestArrives) {
    const QString name = tempDir() + "/corvane.instance";
    SingleInstance first, second;
    first.setServerName(name);
    second.setServerName(name);
    EXPECT_FALSE(first.anotherCopyRunning());
    EXPECT_TRUE(first.isListening());
    EXPECT_FALSE(first.anotherCopyRunning()); // the running copy does not find itself

    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    EXPECT_TRUE(second.anotherCopyRunning());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(second.askRunningCopyToRaise());
    EXPECT_TRUE(raised.wait(kDeliveryBoundMs));
    EXPECT_EQ(raised.count(), 1);
}

// A peer is held to the six bytes of a request: one that sends more without a line end is dropped, and a request
// that arrives in pieces still counts.
TEST(SingleInstance, APeerWithoutALineEndIsDropped) {
    const QString name = tempDir() + "/corvane.instance";
    SingleInstance first;
    first.setServerName(name);
    ASSERT_FALSE(first.anotherCopyRunning());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    QLocalSocket flood;
    flood.connectToServer(name);
    ASSERT_TRUE(flood.waitForConnected(kDeliveryBoundMs));
    QSignalSpy dropped(&flood, &QLocalSocket::disconnected);
    flood.write(QByteArray(1 << 20, 'x'));
    EXPECT_TRUE(dropped.wait(kDeliveryBoundMs));
    EXPECT_EQ(raised.count(), 0);

    QLocalSocket pieces;
    pieces.connectToServer(name);
    ASSERT_TRUE(pieces.waitForConnected(kDeliveryBoundMs));
    pieces.write("rai");
    ASSERT_TRUE(pieces.waitForBytesWritten(kDeliveryBoundMs));
    QCoreApplication::sendPostedEvents();
    pieces.write("se\n");
    EXPECT_TRUE(raised.wait(kDeliveryBoundMs));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, StaleSocketIsClearedBeforeListening) {
    const QString name = tempDir() + "/corvane.instance";
    {
        // A file where the socket was, as a copy that crashed may leave it.
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stale");
    }
    SingleInstance guard;
    guard.setServerName(name);
    EXPECT_FALSE(guard.anotherCopyRunning());
    EXPECT_TRUE(guard.isListening());
}

using SecondCopy = MainFixture;

TEST_F(SecondCopy, EndsWhileLoadingWithoutShowingAndRaisesTheRunningCopy) {
    SingleInstance running;
    running.setServerName(instanceGuard().serverName());
    ASSERT_FALSE(running.anotherCopyRunning());
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);

    EXPECT_FALSE(Startup::ShowMainWindow());
    EXPECT_EQ(ended, 1);
    frmFacade* f = mainWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "...duplicateInstance");
    EXPECT_TRUE(raised.wait(kDeliveryBoundMs));
}

TEST_F(SecondCopy, FirstCopyKeepsRunningWhenItsMainWindowLoadsAgain) {
    ASSERT_TRUE(Startup::ShowMainWindow());
    EXPECT_TRUE(instanceGuard().isListening());
    launcher().discard(ModuleId::Main);
    launcher().showMain();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(ended, 0);
}
