/*
 * Finds the socket's frame reader among its children, cuts its error signal from every receiver
 * and routes it to a guard that closes the socket on the first error.
 */
#include "cowork/socket_close_guard.h"

#include <QWebSocket>

#include <spdlog/spdlog.h>

namespace tvx {

namespace {

constexpr const char* READER_CLASS = "QWebSocketDataProcessor";

}  // namespace

SocketCloseGuard::SocketCloseGuard(QWebSocket& socket) : QObject(&socket), socket_(socket) {}

bool SocketCloseGuard::install(QWebSocket& socket) {
  QObject* reader = nullptr;
  for (QObject* child : socket.children()) {
    if (qstrcmp(child->metaObject()->className(), READER_CLASS) == 0) reader = child;
  }
  // Checked before anything is disconnected, so a failed install leaves the existing connections
  // in place.
  if (!reader || reader->metaObject()->indexOfSignal("errorEncountered(QWebSocketProtocol::CloseCode,QString)") < 0) {
    static bool told = false;
    if (!told) spdlog::warn("[cowork] lecteur de trames du socket introuvable : fermeture sur erreur non protégée");
    told = true;
    return false;
  }
  auto* guard = new SocketCloseGuard(socket);
  // Drops all receivers of this signal, so it must come before the connect below, which it would
  // otherwise undo.
  QObject::disconnect(reader, SIGNAL(errorEncountered(QWebSocketProtocol::CloseCode, QString)), nullptr, nullptr);
  QObject::connect(reader, SIGNAL(errorEncountered(QWebSocketProtocol::CloseCode, QString)), guard,
                   SLOT(on_protocol_error(QWebSocketProtocol::CloseCode, QString)));
  return true;
}

void SocketCloseGuard::on_protocol_error(QWebSocketProtocol::CloseCode code, const QString& reason) {
  if (closing_) return;
  // Set before close(), which can re-enter this slot on the same stack.
  closing_ = true;
  socket_.close(code, reason);
}

}  // namespace tvx
