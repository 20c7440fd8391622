#include "devices/device_common.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <pthread.h>
#include <exception>

#include "core/models/cue_fields.h"
#include "devices/net.h"

namespace tvx::devices {

SettingsProvider published_settings() {
  return [] { return Settings::get().published(); };
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::string literal(const Json& value) {
  if (value.is_string()) return devices::quoted(value.get<std::string>());
  if (value.is_null()) return "None";
  return value.dump();
}

std::string quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      out += fmt::format("\\x{:02x}", u);
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

bool is_failure(std::string_view report) { return report.starts_with("ERREUR"); }

bool SendThreads::start(std::string name, std::function<void()> body) {
  return group_.start(name, [body = std::move(body), prefix = prefix_, name](std::stop_token) {
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    // A TLS write to a peer that went away must fail, not raise SIGPIPE in the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    try {
      body();
    } catch (const std::exception& e) {
      spdlog::error("{} échec du fil d'envoi : {}", prefix, e.what());
    } catch (...) {
      spdlog::error("{} échec du fil d'envoi", prefix);
    }
  });
}

void finish_with_report(const CuePtr& cue, const std::string& report, const DoneCallback& on_done,
                        std::string_view prefix, std::string_view callback_failure) {
  const bool ok = !is_failure(report);
  if (auto* fields = dynamic_cast<DeviceReportFields*>(cue.get())) fields->publish_report(report, net::wall_now());
  cue->status.store(ok ? CueStatus::IDLE : CueStatus::ERROR);
  if (!on_done) return;
  try {
    on_done(cue);
  } catch (const std::exception& e) {
    spdlog::error("{} {} : {}", prefix, callback_failure, e.what());
  } catch (...) {
    spdlog::error("{} {}", prefix, callback_failure);
  }
}

}  // namespace tvx::devices
