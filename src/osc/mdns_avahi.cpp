// Announces through the Avahi daemon: one entry group per record, so each can be
// withdrawn alone. The daemon publishes the machine's own addresses under its host
// name; the record gives the service's type, instance name and port, and the
// interface it is announced on (that of the address the server listens on).
#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/thread-watch.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "osc/mdns_responder.h"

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
    int rc = group ? avahi_entry_group_add_service(group, interface, protocol, AvahiPublishFlags(0),
                                                   instance.c_str(), avahi_type(service.type).c_str(), nullptr,
                                                   nullptr, static_cast<std::uint16_t>(service.port), nullptr)
                   : avahi_client_errno(client_);
    if (group && rc == 0) rc = avahi_entry_group_commit(group);
    avahi_threaded_poll_unlock(poll_);
    if (!group || rc < 0) {
      if (group) free_group(group);
      throw std::runtime_error(std::string("avahi: ") + avahi_strerror(rc));
    }
    std::unique_lock lock(mutex_);
    const bool settled = cv_.wait_for(lock, std::chrono::seconds(5), [&] { return states_.count(group) > 0; });
    const bool ok = settled && states_[group] == AVAHI_ENTRY_GROUP_ESTABLISHED;
    lock.unlock();
    if (!ok) {
      free_group(group);
      throw std::runtime_error("avahi: enregistrement refusé pour " + service.name);
    }
    std::lock_guard groups(mutex_);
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
    if (state == AVAHI_ENTRY_GROUP_ESTABLISHED || state == AVAHI_ENTRY_GROUP_COLLISION ||
        state == AVAHI_ENTRY_GROUP_FAILURE) {
      std::lock_guard lock(me->mutex_);
      me->states_[group] = state;
      me->cv_.notify_all();
    }
  }
  void free_group(AvahiEntryGroup* group) {
    avahi_threaded_poll_lock(poll_);
    avahi_entry_group_free(group);
    avahi_threaded_poll_unlock(poll_);
    std::lock_guard lock(mutex_);
    states_.erase(group);
  }

  AvahiThreadedPoll* poll_ = nullptr;
  AvahiClient* client_ = nullptr;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::map<AvahiEntryGroup*, AvahiEntryGroupState> states_;
  std::map<std::string, AvahiEntryGroup*> groups_;
};

}  // namespace

std::unique_ptr<MdnsResponder> make_avahi_responder() { return std::make_unique<AvahiResponder>(); }

}  // namespace tvx
