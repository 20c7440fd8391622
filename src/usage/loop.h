// The passes of the usage-signal thread: the first one 180 s after start, then one
// 600 s after the end of each; a pass flushes the noted families, rotates the state,
// and when a signal is due builds it, sends it and records it only when accepted.
//
// Threads: the usage-signal thread; the locks are the state file's and the store's.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "usage/calendar.h"
#include "usage/families.h"
#include "usage/platform_facts.h"
#include "usage/sender.h"

namespace tvx::usage {

inline constexpr double DELAI_DEMARRAGE_S = 180.0;
inline constexpr double REESSAI_S = 600.0;
inline constexpr double PAS_S = REESSAI_S;

// The answers of the consent setting; any other value (the empty one first) is "not
// asked yet".
inline constexpr std::string_view CONSENT_YES = "oui";
inline constexpr std::string_view CONSENT_NO = "non";

// Whether a pass may send: switched on and the user's yes recorded. What the
// preferences' box shows.
bool sending_allowed(const SettingsValues& reglages);

// The preferences' box written back: ticked records the user's yes and switches the
// statistics on; unticked switches them off and, where a yes was recorded, withdraws it.
void set_sending(SettingsValues& reglages, bool send);

// Takes a body, returns what the exchange came to; the token asks it to give up.
using Sender = std::function<SendResult(const std::string& body, std::stop_token stop)>;
// Waits that many seconds; true when the thread must stop.
using Wait = std::function<bool(double seconds)>;

// Everything a pass reads, each injected: the settings snapshot (taken once per pass),
// the store of noted families, the state file, the clock, the machine facts and the
// built-in defaults.
struct PassContext {
  SettingsProvider lire_reglages;
  PendingFamilies* pending = nullptr;
  std::filesystem::path chemin;
  Clock clock;
  PlatformFactsProvider facts;
  std::function<std::shared_ptr<const SettingsValues>()> defauts;
};

// The program's own: the published settings, the process's store and state file, the
// local clock, the machine's facts and the built-in defaults. Made on the GUI thread.
PassContext process_context();

// The exact body the next pass would post, from the state as it stands (read only).
// Throws on a failure to build it.
std::string signal_preview(const PassContext& context);

// What a pass did, as its one log line says it.
struct PassOutcome {
  enum class Kind { off, not_asked, not_due, sent } kind = Kind::off;
  SendResult send;  // for `sent`
  std::string line() const;
};

// Empties the noted families and the state's current families and pending report,
// keeping the confirmation marks; the file is written only when it held any.
void purge(PendingFamilies& pending, const std::filesystem::path& chemin, const Clock& clock) noexcept;

// The same on the process's store and state file: the GUI thread's purge when the user
// switches the statistics off or answers no, at once rather than at the next pass.
void purge_now() noexcept;

// One pass: nothing at all before the user's yes; off or refused, the noted families
// and the pending report are purged. May throw; _boucle catches everything.
PassOutcome _un_tour(const PassContext& context, const Sender& envoi, std::stop_token stop = {});

// The thread's body: returns when a wait reports stop (or a wait fails). Each pass
// logs one line; a pass's error is logged by its class and dropped.
void _boucle(const PassContext& context, const Sender& envoi, const Wait& attendre, std::stop_token stop = {});

// A wait of that many seconds on the stop token: true as soon as a stop is asked.
bool wait_on(std::stop_token stop, double seconds);

}  // namespace tvx::usage
