// What the device engines share: the send threads, the report written on a cue,
// quoted literals for report texts, and where the engines read the device slots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "contract/engine_contract.h"
#include "core/owned_thread.h"
#include "core/settings.h"

namespace tvx::devices {

// Any thread: the settings the published snapshot holds now (the program's default).
SettingsProvider published_settings();

// A text between single quotes, with quotes, backslashes and unprintable bytes escaped.
std::string quoted(std::string_view text);

// The text without its leading and trailing white space.
std::string trim(const std::string& text);

// A setting's value as a report writes it: a text quoted, null as None, else its JSON.
std::string literal(const Json& value);

// Whether a report is a failure: it begins with "ERREUR".
bool is_failure(std::string_view report);

// The send threads of one engine. Each job runs on a thread of the group, catches
// everything it throws and logs it under `prefix`; the group detaches what still runs
// when the engine goes, and each job holds what it uses.
class SendThreads {
 public:
  explicit SendThreads(std::string prefix) : prefix_(std::move(prefix)), group_(prefix_) {}
  // Any thread: starts `body` on a send thread; false when no thread could run it.
  bool start(std::string name, std::function<void()> body);
  // Waits for every send under way (tests, shutdown).
  void join_all() { group_.join_all(); }

 private:
  std::string prefix_;
  ThreadGroup group_;
};

// A device engine whose sends run on its send threads: a slot engine also reads
// the cue's device slot from `settings` at every send.
class ThreadedEngine : public NetworkEngine {
 public:
  explicit ThreadedEngine(std::string prefix, SettingsProvider settings = {})
      : settings_(std::move(settings)), threads_(std::move(prefix)) {}
  // Waits for every send under way (tests, shutdown).
  void join_all() { threads_.join_all(); }

 protected:
  SettingsProvider settings_;
  SendThreads threads_;
};

// Send thread: writes the report on the cue (text, outcome, time), then the status
// (idle on success, error otherwise), then calls `on_done`, whose failure is logged
// under `prefix` as `callback_failure` and goes no further.
void finish_with_report(const CuePtr& cue, const std::string& report, const DoneCallback& on_done,
                        std::string_view prefix, std::string_view callback_failure);

}  // namespace tvx::devices
