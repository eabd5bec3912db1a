#pragma once
// One running copy per user: the first copy listens on a local socket; a later copy finds it there, asks it to
// bring its window forward and ends without showing anything.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace corvane {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's full path; changing it stops listening on the old one.
    void setServerName(const QString& fullPath);
    QString serverName() const { return name_; }

    // True when another copy answers on the socket. When none does, this copy starts listening (after
    // clearing a stale socket left by a copy that crashed), so that later copies find it. A copy that already
    // listens is the running one: false.
    bool anotherCopyRunning();
    // Asks the copy found by anotherCopyRunning() to bring its window forward. False when the request could
    // not be written.
    bool askRunningCopyToRaise();

    bool isListening() const;
    void close();

  signals:
    // Another copy asked this one to bring its window forward.
    void raiseRequested();

  private:
    void onNewConnection();

    QString name_;
    QLocalServer* server_ = nullptr;
    std::unique_ptr<QLocalSocket> peer_;
};

// The program's guard.
SingleInstance& instanceGuard();
// The socket path in the user's runtime folder.
QString defaultInstanceSocketPath();

} // namespace corvane
