// Whether a peer's bytes wait on a socket that this thread has not read yet: the peer
// spoke, and only this thread, held elsewhere, is late to hear it.
#pragma once

#include <QAbstractSocket>
#include <QSslSocket>

#include <sys/ioctl.h>

namespace tvx {

inline bool peer_bytes_unread(const QAbstractSocket* socket) {
  if (!socket) return false;
  if (socket->bytesAvailable() > 0) return true;
  if (const auto* tls = qobject_cast<const QSslSocket*>(socket); tls && tls->encryptedBytesAvailable() > 0) return true;
  const qintptr fd = socket->socketDescriptor();
  int queued = 0;
  return fd >= 0 && ::ioctl(static_cast<int>(fd), FIONREAD, &queued) == 0 && queued > 0;
}

}  // namespace tvx
