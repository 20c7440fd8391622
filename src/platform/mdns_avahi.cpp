// Announces and browses through the Avahi daemon. Announcing: one entry group per
// record, so each can be withdrawn alone; the daemon publishes the machine's own
// addresses under its host name; the record gives the service's type, instance name,
// port and TXT, and the interface it is announced on (that of the address the server
// listens on). Browsing: every callback runs on the threaded poll's thread with its
// lock held; the owner's thread touches Avahi objects only with that thread stopped.
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <avahi-common/timeval.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "core/logging.h"
#include "platform/mdns.h"

namespace tvx {
namespace {

// "_osc._udp.local." as Avahi writes a type: "_osc._udp".
std::string avahi_type(std::string type) {
  for (const char* suffix : {".local.", ".local"}) {
    const std::string s(suffix);
    if (type.size() > s.size() && type.compare(type.size() - s.size(), s.size(), s) == 0) {
      type.erase(type.size() - s.size());
      break;
    }
  }
  return type;
}

class AvahiResponder : public MdnsResponder {
 public:
  AvahiResponder() {
    poll_ = avahi_threaded_poll_new();
    if (!poll_) throw std::runtime_error("avahi: boucle indisponible");
    int error = 0;
    client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AVAHI_CLIENT_NO_FAIL, nullptr, nullptr, &error);
    if (!client_ || avahi_client_get_state(client_) != AVAHI_CLIENT_S_RUNNING) {
      const std::string text = client_ ? "démon Avahi absent" : avahi_strerror(error);
      if (client_) avahi_client_free(client_);
      avahi_threaded_poll_free(poll_);
      throw std::runtime_error("avahi: " + text);
    }
    avahi_threaded_poll_start(poll_);
  }
  ~AvahiResponder() override { close(); }

  void register_service(const MdnsService& service) override {
    avahi_threaded_poll_lock(poll_);
    AvahiEntryGroup* group = avahi_entry_group_new(client_, &AvahiResponder::on_group, this);
    std::string instance = service.name.substr(0, service.name.size() - std::min(service.name.size(), service.type.size() + 1));
    // On the interface the server listens on, for the address family it listens with.
    const AvahiIfIndex interface =
        service.interface_index == 0 ? AVAHI_IF_UNSPEC : static_cast<AvahiIfIndex>(service.interface_index);
    const AvahiProtocol protocol =
        service.address.find(':') != std::string::npos ? AVAHI_PROTO_INET6 : AVAHI_PROTO_INET;
    AvahiStringList* txt = nullptr;
    for (auto it = service.txt.rbegin(); it != service.txt.rend(); ++it) txt = avahi_string_list_add(txt, it->c_str());
    int rc = group ? avahi_entry_group_add_service_strlst(group, interface, protocol, AvahiPublishFlags(0),
                                                          instance.c_str(), avahi_type(service.type).c_str(),
                                                          nullptr, nullptr, static_cast<std::uint16_t>(service.port),
                                                          txt)
                   : avahi_client_errno(client_);
    avahi_string_list_free(txt);
    if (group && rc == 0) rc = avahi_entry_group_commit(group);
    avahi_threaded_poll_unlock(poll_);
    if (!group || rc < 0) {
      if (group) free_group(group);
      throw std::runtime_error(std::string("avahi: ") + avahi_strerror(rc));
    }
    // Not waiting for the daemon's probes (some 750 ms on the wire): the owner's thread
    // is the interface's. A refusal found later (a name taken) is logged.
    std::lock_guard groups(mutex_);
    names_[group] = service.name;
    groups_[service.name] = group;
  }

  void unregister_service(const MdnsService& service) noexcept override {
    AvahiEntryGroup* group = nullptr;
    {
      std::lock_guard lock(mutex_);
      auto it = groups_.find(service.name);
      if (it == groups_.end()) return;
      group = it->second;
      groups_.erase(it);
    }
    free_group(group);
  }

  void close() noexcept override {
    if (!poll_) return;
    avahi_threaded_poll_stop(poll_);
    // The loop is stopped: the client and its groups are freed from this thread.
    groups_.clear();
    avahi_client_free(client_);
    avahi_threaded_poll_free(poll_);
    client_ = nullptr;
    poll_ = nullptr;
  }

 private:
  // Avahi's loop thread.
  static void on_group(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self) {
    auto* me = static_cast<AvahiResponder*>(self);
    if (state != AVAHI_ENTRY_GROUP_COLLISION && state != AVAHI_ENTRY_GROUP_FAILURE) return;
    std::lock_guard lock(me->mutex_);
    const auto it = me->names_.find(group);
    spdlog::warn("[mDNS] annonce de « {} » refusée par le démon Avahi : {}",
                 it == me->names_.end() ? std::string("?") : it->second,
                 state == AVAHI_ENTRY_GROUP_COLLISION ? "nom déjà pris sur le réseau" : "échec");
  }
  void free_group(AvahiEntryGroup* group) {
    avahi_threaded_poll_lock(poll_);
    avahi_entry_group_free(group);
    avahi_threaded_poll_unlock(poll_);
    std::lock_guard lock(mutex_);
    names_.erase(group);
  }

  AvahiThreadedPoll* poll_ = nullptr;
  AvahiClient* client_ = nullptr;
  std::mutex mutex_;
  std::map<AvahiEntryGroup*, std::string> names_;  // for the log of a later refusal
  std::map<std::string, AvahiEntryGroup*> groups_;
};

// One instance as the daemon reports it: a name is seen once per interface and family.
using InstanceKey = std::tuple<AvahiIfIndex, AvahiProtocol, std::string>;

class AvahiBrowser : public MdnsBrowser {
 public:
  AvahiBrowser(const std::string& type, MdnsBrowseListener listener) : listener_(std::move(listener)) {
    poll_ = avahi_threaded_poll_new();
    if (!poll_) throw std::runtime_error("avahi: boucle indisponible");
    int error = 0;
    client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AVAHI_CLIENT_NO_FAIL, nullptr, nullptr, &error);
    if (!client_ || avahi_client_get_state(client_) != AVAHI_CLIENT_S_RUNNING) {
      const std::string text = client_ ? "démon Avahi absent" : avahi_strerror(error);
      release();
      throw std::runtime_error("avahi: " + text);
    }
    // IPv4 only: a session is joined at a dotted address.
    browser_ = avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, avahi_type(type).c_str(),
                                         nullptr, AvahiLookupFlags(0), &AvahiBrowser::on_browse, this);
    if (!browser_) {
      const std::string text = avahi_strerror(avahi_client_errno(client_));
      release();
      throw std::runtime_error("avahi: " + text);
    }
    if (avahi_threaded_poll_start(poll_) < 0) {
      release();
      throw std::runtime_error("avahi: boucle indisponible");
    }
  }
  ~AvahiBrowser() override { close(); }

  void close() noexcept override {
    if (!poll_) return;
    // Joins the loop's thread: no callback runs after this, so the rest is ours alone.
    avahi_threaded_poll_stop(poll_);
    release();
  }

 private:
  // One instance followed; its node's address is its deadline's tag, so an entry is
  // erased only with its deadline freed.
  struct Instance {
    AvahiBrowser* owner = nullptr;
    InstanceKey key;
    AvahiServiceResolver* resolver = nullptr;
    AvahiTimeout* deadline = nullptr;  // until the first answer
  };

  void release() noexcept {
    for (auto& [key, instance] : instances_) drop(instance);
    instances_.clear();
    if (browser_) avahi_service_browser_free(browser_);
    if (client_) avahi_client_free(client_);
    if (poll_) avahi_threaded_poll_free(poll_);
    browser_ = nullptr;
    client_ = nullptr;
    poll_ = nullptr;
  }

  void drop(Instance& instance) noexcept {
    if (instance.deadline) avahi_threaded_poll_get(poll_)->timeout_free(instance.deadline);
    if (instance.resolver) avahi_service_resolver_free(instance.resolver);
    instance.deadline = nullptr;
    instance.resolver = nullptr;
  }

  // Avahi's loop thread, as every callback below.
  static void on_browse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                        const char* name, const char* type, const char* domain, AvahiLookupResultFlags,
                        void* self) {
    auto* me = static_cast<AvahiBrowser*>(self);
    try {
      if (event == AVAHI_BROWSER_NEW && name && type && domain) {
        me->on_new({interface, protocol, name}, type, domain);
      } else if (event == AVAHI_BROWSER_REMOVE && name) {
        me->on_remove({interface, protocol, name});
      } else if (event == AVAHI_BROWSER_FAILURE) {
        spdlog::info("[mDNS] recherche interrompue : {}", avahi_strerror(avahi_client_errno(me->client_)));
      }
    } catch (const std::exception& e) {
      spdlog::warn("[mDNS] annonce reçue ignorée : {}", e.what());
    }
  }

  void on_new(const InstanceKey& key, const char* type, const char* domain) {
    if (instances_.count(key)) return;
    if (instances_.size() >= kMdnsBrowseLimit) {
      if (!warned_full_) spdlog::warn("[mDNS] plus de {} services annoncés : les suivants sont ignorés", kMdnsBrowseLimit);
      warned_full_ = true;
      return;
    }
    Instance& instance = instances_[key];
    instance.owner = this;
    instance.key = key;
    const auto& [interface, protocol, name] = key;
    instance.resolver = avahi_service_resolver_new(client_, interface, protocol, name.c_str(), type, domain,
                                                   AVAHI_PROTO_INET, AvahiLookupFlags(0), &AvahiBrowser::on_resolve,
                                                   &instance);
    if (!instance.resolver) {
      instances_.erase(key);
      return;
    }
    timeval when{};
    avahi_elapse_time(&when, kMdnsResolveTimeoutMs, 0);
    const AvahiPoll* api = avahi_threaded_poll_get(poll_);
    instance.deadline = api->timeout_new(api, &when, &AvahiBrowser::on_deadline, &instance);
  }

  void on_remove(const InstanceKey& key) {
    auto it = instances_.find(key);
    if (it == instances_.end()) return;
    drop(it->second);
    instances_.erase(it);
    // Another interface may still carry the name.
    const std::string& name = std::get<2>(key);
    for (const auto& [other, instance] : instances_) {
      if (std::get<2>(other) == name) return;
    }
    if (listener_.lost) listener_.lost(name);
  }

  static void on_deadline(AvahiTimeout* timeout, void* tag) {
    auto* instance = static_cast<Instance*>(tag);
    AvahiBrowser* me = instance->owner;
    spdlog::debug("[mDNS] {} non résolu en {} ms : ignoré", std::get<2>(instance->key), kMdnsResolveTimeoutMs);
    avahi_threaded_poll_get(me->poll_)->timeout_free(timeout);
    instance->deadline = nullptr;
    // Kept in the table, without a resolver: the same name is not tried again until
    // it is withdrawn, so a record that never resolves costs one attempt.
    if (instance->resolver) avahi_service_resolver_free(instance->resolver);
    instance->resolver = nullptr;
  }

  static void on_resolve(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const char* name, const char*, const char*, const char*, const AvahiAddress* address,
                         std::uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags, void* tag) {
    auto* instance = static_cast<Instance*>(tag);
    AvahiBrowser* me = instance->owner;
    try {
      if (event != AVAHI_RESOLVER_FOUND) {
        me->drop(*instance);
        return;
      }
      // Answered in time: the resolver stays, to report changes of the record.
      if (instance->deadline) {
        avahi_threaded_poll_get(me->poll_)->timeout_free(instance->deadline);
        instance->deadline = nullptr;
      }
      if (!name || port == 0 || !address || address->proto != AVAHI_PROTO_INET) return;
      char text[AVAHI_ADDRESS_STR_MAX] = {};
      avahi_address_snprint(text, sizeof text, address);
      MdnsFound found{name, text, port, {}};
      for (AvahiStringList* entry = txt; entry; entry = avahi_string_list_get_next(entry)) {
        char* key = nullptr;
        char* value = nullptr;
        std::size_t size = 0;
        if (avahi_string_list_get_pair(entry, &key, &value, &size) != 0) continue;
        found.txt.emplace(key, value ? std::string(value, size) : std::string());
        avahi_free(key);
        avahi_free(value);
      }
      if (me->listener_.found) me->listener_.found(found);
    } catch (const std::exception& e) {
      spdlog::warn("[mDNS] résolution ignorée : {}", e.what());
    }
  }

  MdnsBrowseListener listener_;
  AvahiThreadedPoll* poll_ = nullptr;
  AvahiClient* client_ = nullptr;
  AvahiServiceBrowser* browser_ = nullptr;
  std::map<InstanceKey, Instance> instances_;  // nodes stay put: their addresses are tags
  bool warned_full_ = false;
};

}  // namespace

std::vector<InterfaceAddress> machine_interfaces() {
  std::vector<InterfaceAddress> out;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return out;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP)) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char text[NI_MAXHOST] = {};
    const socklen_t len = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::getnameinfo(i->ifa_addr, len, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    out.push_back({::if_nametoindex(i->ifa_name), text});
  }
  ::freeifaddrs(list);
  return out;
}

std::unique_ptr<MdnsResponder> make_avahi_responder() { return std::make_unique<AvahiResponder>(); }

std::unique_ptr<MdnsBrowser> make_avahi_browser(const std::string& type, MdnsBrowseListener listener) {
  return std::make_unique<AvahiBrowser>(type, std::move(listener));
}

}  // namespace tvx
