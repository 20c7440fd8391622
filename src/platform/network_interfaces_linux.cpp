#include "platform/network_interfaces.h"

#include <QNetworkInterface>

#include <algorithm>

namespace tvx::platform {

std::vector<std::string> local_ipv4_addresses() {
  std::vector<std::string> out;
  for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
    const auto flags = card.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : card.addressEntries()) {
      const QHostAddress& address = entry.ip();
      if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
      std::string text = address.toString().toStdString();
      if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    }
  }
  return out;
}

}  // namespace tvx::platform
