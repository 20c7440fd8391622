// What the device engines share: the send threads and the two shapes of a send on
// them, the report written on a cue, quoted literals for report texts, and where the
// engines read the device slots.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "contract/engine_contract.h"
#include "contract/engine_send.h"
#include "core/logging.h"
#include "core/owned_thread.h"
#include "core/settings.h"

namespace tvx::devices {

// Any thread: the settings the published snapshot holds now (the program's default).
SettingsProvider published_settings();

// A text between single quotes, with quotes, backslashes and unprintable bytes escaped.
std::string quoted(std::string_view text);

// A peer's text as a log line may hold it: control characters (C0, DEL, C1), bytes
// that are not UTF-8 and backslashes escaped as \xNN and \\, so that a reply can
// neither forge a line nor drive the terminal that shows the log.
std::string printable(std::string_view text);

// A host as the log shows it: without the user information an address could carry.
std::string host_for_log(std::string_view host);

// The text without its leading and trailing white space.
std::string trim(const std::string& text);

// A setting's value as a report writes it: a text quoted, null as None, else its JSON.
std::string literal(const Json& value);

// Whether a report is a failure: it begins with "ERREUR".
bool is_failure(std::string_view report);

// The send threads of one engine, each named `thread_name`. Each job runs on a thread
// of the group, catches everything it throws and logs it under `prefix`; the group
// detaches what still runs when the engine goes, and each job holds what it uses.
class SendThreads {
 public:
  SendThreads(std::string prefix, std::string thread_name)
      : prefix_(std::move(prefix)), group_(prefix_, 0, std::move(thread_name)) {}
  // Any thread: starts `body` on a send thread; false when no thread could run it.
  bool start(std::string name, std::function<void()> body);
  // Waits for every send under way (tests, shutdown).
  void join_all() { group_.join_all(); }

 private:
  std::string prefix_;
  ThreadGroup group_;
};

// A device engine whose sends run on its send threads. `kind` names its cues: in its
// log prefix "[kind]" and in the refusal of a cue of another kind. A slot engine also
// reads the cue's device slot from `settings` at every send.
class ThreadedEngine : public NetworkEngine {
 public:
  ThreadedEngine(std::string kind, std::string thread_name, SettingsProvider settings = {})
      : settings_(std::move(settings)), kind_(std::move(kind)), thread_name_(std::move(thread_name)),
        threads_("[" + kind_ + "]", thread_name_) {}
  // Waits for every send under way (tests, shutdown).
  void join_all() { threads_.join_all(); }

 protected:
  // Any thread: starts on a send thread an exchange whose report the cue keeps (HTTP,
  // TCP/UDP, MQTT). `exchange` gives the report of the cue's saved fields; what it
  // throws becomes the report "ERREUR: " + its text. `log`, when given, then writes
  // the engine's line (the fields null when they could not be read), and
  // finish_with_report ends the cue, a failing on_done logged as `callback_failure`.
  template <class C>
  void start_report(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done, std::string callback_failure,
                    std::function<std::string(const C&)> exchange,
                    std::function<void(const C*, const std::string&)> log = {});
  // Any thread: starts on a send thread an exchange that only sets the cue's status
  // (PJLink, VISCA, ONVIF): `exchange` gives it from the cue's saved fields. What it
  // throws is logged by the send thread, and the status stays as it was.
  template <class C>
  void start_exchange(const CuePtr& cue, const CueSnapshot& saved, std::function<CueStatus(const C&)> exchange);

  SettingsProvider settings_;

 private:
  // Copied into each job, which never touches the engine: it may go first.
  std::string kind_;
  std::string thread_name_;
  SendThreads threads_;
};

// Send thread: logs the warning line of a send that cannot go on; "error", for the
// cue's status.
template <class... Args>
CueStatus refused(spdlog::format_string_t<Args...> format, Args&&... args) {
  spdlog::warn(format, std::forward<Args>(args)...);
  return CueStatus::ERROR;
}

// Send thread: writes the report on the cue (text, outcome, time), then the status
// (idle on success, error otherwise), then calls `on_done`, whose failure is logged
// under `prefix` as `callback_failure` and goes no further.
void finish_with_report(const CuePtr& cue, const std::string& report, const DoneCallback& on_done,
                        std::string_view prefix, std::string_view callback_failure);

template <class C>
void ThreadedEngine::start_report(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done,
                                  std::string callback_failure, std::function<std::string(const C&)> exchange,
                                  std::function<void(const C*, const std::string&)> log) {
  threads_.start(thread_name_, [cue, saved, kind = kind_, on_done = std::move(on_done),
                                callback_failure = std::move(callback_failure), exchange = std::move(exchange),
                                log = std::move(log)] {
    std::string report;
    try {
      report = exchange(saved_fields<C>(saved, kind));
    } catch (const std::exception& e) {
      report = std::string("ERREUR: ") + e.what();
    }
    if (log) log(dynamic_cast<const C*>(saved.get()), report);
    finish_with_report(cue, report, on_done, "[" + kind + "]", callback_failure);
  });
}

template <class C>
void ThreadedEngine::start_exchange(const CuePtr& cue, const CueSnapshot& saved,
                                    std::function<CueStatus(const C&)> exchange) {
  threads_.start(thread_name_, [cue, saved, kind = kind_, exchange = std::move(exchange)] {
    cue->status.store(exchange(saved_fields<C>(saved, kind)));
  });
}

}  // namespace tvx::devices
