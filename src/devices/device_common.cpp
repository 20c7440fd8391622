/*
 * Turns values and peer bytes into text for reports and logs, runs sends on their own threads, and
 * closes a send on its cue. A report is plain text whose opening word decides the outcome:
 * finish_with_report derives the cue's status from it through is_failure. Standard and unknown
 * exceptions from a job or a completion callback end here as log lines.
 */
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
  // The snapshot is looked up at each call of the provider, not when it is made, so later
  // publications are seen.
  return [] { return Settings::get().published(); };
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  // A first match guarantees a last one: " a b " gives first 1, last 3, so length 3.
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
      // Bytes from 0x80 up pass unchecked, which keeps accented text readable; printable examines
      // them.
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escape = [&out](unsigned char byte) { out += fmt::format("\\x{:02x}", byte); };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      escape(b);
      ++i;
      continue;
    }
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A whole UTF-8 sequence passes, but for the C1 controls (U+0080 to U+009F).
    const std::size_t n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    bool ok = n > 0 && i + n <= text.size() && b >= 0xC2 && b <= 0xF4;
    for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    // C2 85 encodes U+0085: refused here, it comes out as \xc2\x85, since the 85 left alone starts
    // no sequence.
    if (ok && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) ok = false;
    if (ok) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      escape(b);
      ++i;
    }
  }
  return out;
}

std::string host_for_log(std::string_view host) {
  const auto at = host.rfind('@');
  return printable(at == std::string_view::npos ? host : host.substr(at + 1));
}

bool is_failure(std::string_view report) { return report.starts_with("ERREUR"); }

bool SendThreads::start(std::string name, std::function<void()> body) {
  // The prefix is copied, not reached through this: a detached job can outlive the SendThreads
  // object.
  return group_.start(std::move(name), [body = std::move(body), prefix = prefix_](std::stop_token) {
    // A TLS write to a peer that went away must fail, not raise SIGPIPE in the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask applies to this thread alone.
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
  // A cue without report fields only gets its status. The report is written before the status, so
  // a reader that reacts to the new status does not find the previous text.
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
