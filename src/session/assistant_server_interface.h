// The assistant server the session starts and stops from the settings, as the session
// sees it: the server itself is a module above the session that acts on it.
#pragma once

#include <functional>
#include <string>

namespace tvx {

// The assistant server the session starts and stops from the settings.
// GUI thread; the server runs its own thread behind this.
class AssistantServerInterface {
 public:
  virtual ~AssistantServerInterface() = default;
  virtual bool is_running() const = 0;
  // The tools act on the session that made the server, through its doors.
  virtual void start(const std::string& host, int port, const std::string& token) = 0;
  // Waits a bounded time for the server's thread.
  virtual void stop() = 0;
  // From now on only `token` is accepted; the old one stops working at once.
  virtual void set_token(const std::string& token) = 0;
  // Set by the session; the server calls them from its start (GUI thread) or, for an
  // error while serving, from its own thread.
  std::function<void(const std::string& text)> on_error;
  std::function<void(const std::string& host, int port)> on_started;
};

}  // namespace tvx
