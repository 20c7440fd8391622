/*
 * Announces a hosted session over mDNS and keeps the list of sessions heard from others. The
 * advertiser turns its listening address into a service record, registers it and holds on to it
 * for the withdrawal. The browser's callbacks run on another thread and only queue work for the
 * GUI thread, where take_found and take_lost change the list and emit the signals. Both sides cut
 * names by the same rule, so that a session is found and lost under one key.
 */
#include "cowork/discovery.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QSysInfo>

#include <stdexcept>

#include "core/logging.h"

namespace tvx {

namespace {

bool is_wildcard(const std::string& address) {
  return address.empty() || address == "0.0.0.0" || address == "::" || address == "[::]";
}

// The name "localhost" is compared first because QHostAddress parses only numeric addresses; other
// host names give false.
bool is_loopback(const std::string& address) {
  if (address == "localhost") return true;
  QHostAddress parsed;
  return parsed.setAddress(QString::fromStdString(address)) && parsed.isLoopback();
}

// The card that holds `address`, or 0 when none does.
unsigned interface_of(const std::string& address) {
  for (const InterfaceAddress& card : machine_interfaces()) {
    if (card.address == address) return card.index;
  }
  return 0;
}

QString session_name(const std::string& instance) { return session_name_cut(QString::fromUtf8(instance)); }

}  // namespace

QString session_name_cut(const QString& name) {
  // Works on whole code points, so that a cut never splits a surrogate pair.
  QList<uint> chars = name.toUcs4();
  if (chars.size() > kSessionNameMax) chars.resize(kSessionNameMax);
  QString cut = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
  // The byte limit can be tighter than the character limit: 63 times "é" is 126 bytes in UTF-8,
  // and characters are dropped until 31 remain, 62 bytes.
  while (cut.toUtf8().size() > kSessionNameMax) {
    chars.removeLast();
    cut = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
  }
  return cut;
}

CoworkAdvertiser::CoworkAdvertiser(const QString& name, int port, const QString& listen_address)
    : name_(session_name_cut(name.isEmpty() ? QSysInfo::machineHostName() : name)),
      port_(port),
      listen_address_(listen_address.trimmed().toStdString()) {}

CoworkAdvertiser::~CoworkAdvertiser() { stop(); }

void CoworkAdvertiser::start() {
  // After a failed start `zc_` is empty again, so a later call makes a new attempt.
  if (zc_) return;
  try {
    // Every browser would resolve a loopback address to itself.
    if (is_loopback(listen_address_)) {
      spdlog::info("[cowork] session non annoncée : l'hôte n'écoute que sur la boucle locale ({})", listen_address_);
      return;
    }
    const bool wildcard = is_wildcard(listen_address_);
    const unsigned card = wildcard ? 0 : interface_of(listen_address_);
    // Card 0 goes with the wildcard in the record, so an address found on no card must stop here.
    // The throw ends in the same log line as a failed registration.
    if (!wildcard && card == 0) throw std::runtime_error("aucune carte ne porte l'adresse " + listen_address_);
    const std::string type(ZC_SERVICE_TYPE);
    const std::string host = QSysInfo::machineHostName().toStdString();
    MdnsService service{type, name_.toStdString() + "." + type, wildcard ? std::string() : listen_address_,
                        port_, host + ".local.", card, {"v=" + std::to_string(PROTO_VERSION)}};
    std::unique_ptr<MdnsResponder> zc = make_avahi_responder();
    zc->register_service(service);
    // Kept only once register_service has returned, so announced() stays false when it throws.
    zc_ = std::move(zc);
    info_ = std::move(service);
    spdlog::info("[cowork] session « {} » annoncée sur le port {}", name_.toStdString(), port_);
  } catch (const std::exception& e) {
    spdlog::info("[cowork] découverte réseau indisponible (hôte) : {}", e.what());
    zc_.reset();
    info_.reset();
  }
}

void CoworkAdvertiser::stop() noexcept {
  if (zc_) {
    // The record is withdrawn while the responder is still open, which is why `info_` is kept as
    // long as `zc_`.
    if (info_) zc_->unregister_service(*info_);
    zc_->close();
  }
  zc_.reset();
  info_.reset();
}

CoworkBrowser::CoworkBrowser(QObject* parent) : QObject(parent) {}

CoworkBrowser::~CoworkBrowser() { stop(); }

void CoworkBrowser::start() {
  if (browser_) return;
  const quint64 generation = ++generation_;
  MdnsBrowseListener listener;
  // The facility's thread: only posts to the GUI thread. `this` outlives every call,
  // since stop() (and so the destructor) waits for the facility's thread.
  listener.found = [this, generation](const MdnsFound& found) {
    // `found` is copied into the queued call because the reference may be gone by the time it
    // runs. The generation is compared there, on the GUI thread, so a result queued before a
    // stop() and delivered after it is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, generation, found] {
          if (generation == generation_) take_found(found);
        },
        Qt::QueuedConnection);
  };
  listener.lost = [this, generation](const std::string& instance) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, instance] {
          if (generation == generation_) take_lost(instance);
        },
        Qt::QueuedConnection);
  };
  try {
    browser_ = make_avahi_browser(std::string(ZC_SERVICE_TYPE), std::move(listener));
  } catch (const std::exception& e) {
    spdlog::info("[cowork] découverte réseau indisponible (client) : {}", e.what());
    browser_.reset();
  }
}

void CoworkBrowser::stop() noexcept {
  // The list is emptied below without any service_lost, so a receiver that shows the sessions must
  // clear its own view when it stops the browser.
  ++generation_;
  if (browser_) browser_->close();
  browser_.reset();
  sessions_.clear();
  warned_full_ = false;
}

void CoworkBrowser::take_found(const MdnsFound& found) {
  if (found.port <= 0 || found.port > 65535) return;
  const QString name = session_name(found.instance);
  auto it = sessions_.find(name);
  if (it == sessions_.end()) {
    // Only new names meet the limit: a session already listed is still updated when the list is
    // full. The warning comes once until the next stop(), even if places become free meanwhile.
    if (sessions_.size() >= kBrowsedSessionsMax) {
      if (!warned_full_) spdlog::warn("[cowork] plus de {} sessions annoncées : les suivantes ne sont pas listées",
                                      kBrowsedSessionsMax);
      warned_full_ = true;
      return;
    }
    it = sessions_.emplace(name, Session{}).first;
  }
  it->second = {QString::fromStdString(found.address), found.port};
  emit service_found(name, it->second.address, it->second.port);
}

void CoworkBrowser::take_lost(const std::string& instance) {
  const QString name = session_name(instance);
  // A session left out by the limit was never reported as found, so its loss is not reported
  // either.
  if (sessions_.erase(name) == 0) return;
  emit service_lost(name);
}

}  // namespace tvx
