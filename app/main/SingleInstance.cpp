#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace corvane {

namespace {
const QByteArray kRaise = QByteArrayLiteral("raise\n");
// Local sockets connect or fail at once; the bound only guards against a copy that hangs.
constexpr int kWaitMs = 2000;
} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() { close(); }

void SingleInstance::setServerName(const QString& fullPath) {
    close();
    name_ = fullPath;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

void SingleInstance::close() {
    peer_.reset();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

bool SingleInstance::anotherCopyRunning() {
    if (isListening() || name_.isEmpty())
        return false;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(name_);
    if (socket->waitForConnected(kWaitMs)) {
        peer_ = std::move(socket);
        return true;
    }
    // Nobody answers: a socket file left behind by a copy that ended abnormally is removed before listening.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    if (!server_->listen(name_)) {
        // Without the socket the program still runs; it only cannot be found by a later copy.
        delete server_;
        server_ = nullptr;
    }
    return false;
}

bool SingleInstance::askRunningCopyToRaise() {
    if (!peer_)
        return false;
    const bool ok = peer_->write(kRaise) == kRaise.size() && peer_->waitForBytesWritten(kWaitMs);
    peer_->disconnectFromServer();
    peer_.reset();
    return ok;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // A request is one short line: no more than that is held for a peer, and a peer that sends more without
        // a line end is dropped.
        s->setReadBufferSize(kRaise.size());
        auto readRequest = [this, s] {
            while (s->canReadLine()) {
                if (s->readLine() == kRaise)
                    emit raiseRequested();
            }
            if (s->bytesAvailable() >= kRaise.size())
                s->abort();
        };
        connect(s, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}

SingleInstance& instanceGuard() {
    static SingleInstance guard;
    return guard;
}

QString defaultInstanceSocketPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("corvane.instance"));
}

} // namespace corvane
