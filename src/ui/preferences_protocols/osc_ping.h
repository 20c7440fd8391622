// The test ping of an outgoing OSC patch: one "/torva_line/ping 1" by UDP or TCP
// (SLIP framing, as the OSC output sends), without blocking the GUI thread. Name
// resolution and the connection run in the event loop; the whole try gives up after
// the time limit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractSocket;
class QHostAddress;
class QHostInfo;
class QTimer;

namespace tvx::ui {

class OscPing final : public QObject {
  Q_OBJECT
 public:
  // ok, and the failure's description when not.
  using Done = std::function<void(bool ok, const QString& error)>;

  explicit OscPing(QObject* parent = nullptr);
  ~OscPing() override;

  // False when a ping is still under way.
  bool start(const QString& protocol, const QString& host, int port, Done done, int limit_ms = 3000);
  bool busy() const { return busy_; }

 private:
  void resolved(const QHostInfo& info);
  void send_to(const QHostAddress& address);
  void finish(bool ok, const QString& error);

  QString protocol_;
  int port_ = 0;
  Done done_;
  bool busy_ = false;
  int lookup_ = -1;
  QTimer* limit_ = nullptr;
  QPointer<QAbstractSocket> socket_;
};

}  // namespace tvx::ui
