// The diagnostic archive: the five newest logs and the system information, redacted,
// in one ZIP on the user's desktop, made on a worker thread and then revealed in the
// file manager. The interface shows the message of the outcome.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "diagnostics/redaction.h"
#include "diagnostics/system_info.h"

class QObject;

namespace tvx {
struct SettingsValues;
}

namespace tvx::diagnostics {

inline constexpr std::size_t LOGS_TAKEN = 5;
inline constexpr std::string_view ARCHIVE_PREFIX = "Torvaline_diagnostic_";
inline constexpr std::string_view SYSTEM_INFO_ENTRY = "system_info.txt";

struct ExportRequest {
  std::filesystem::path log_dir;  // read, never created
  std::filesystem::path desktop;  // created when missing
  // "%Y%m%d_%H%M%S" of the archive's name; empty: the local time when the export starts.
  std::string stamp;
  RedactionTerms terms;
  SystemInfoSources system;
  // Shows the archive in the file manager, on the worker thread; empty: not shown.
  std::function<void(const std::filesystem::path& archive)> reveal;
};

struct ExportOutcome {
  enum class Kind { NoLogs, Created, Failed };
  Kind kind = Kind::Failed;
  std::filesystem::path archive;  // Created: the archive's path
  std::string error;              // Failed: the error's own message
};

// Every secret the settings hold (the assistant's token, the devices' passwords and
// passcodes, the tokens joined collaboration hosts gave), and the session code the
// environment gives (TVX_COWORK_CODE).
std::vector<std::string> known_secrets(const SettingsValues& settings);

// The program's request: the real log folder (get_log_dir), the desktop and the file
// manager's reveal of the platform, this account's and machine's terms with `secrets`,
// the machine's sound devices. The caller adds the screens.
ExportRequest machine_export_request(std::vector<std::string> secrets);

// The `count` files of `folder` named "tvx_*.log" modified last, newest first; none
// when the folder is missing or cannot be read.
std::vector<std::filesystem::path> newest_logs(const std::filesystem::path& folder, std::size_t count = LOGS_TAKEN);

// The whole export on the calling thread (a worker): never throws.
ExportOutcome run_export(const ExportRequest& request);

// The message box of an outcome, in the interface's language; a created archive's
// names the build's support address, or none when the build has none. Any thread.
struct DiagnosticMessage {
  enum class Icon { Information, Warning };
  Icon icon = Icon::Information;
  QString title;
  QString text;
};
DiagnosticMessage outcome_message(const ExportOutcome& outcome, const std::string& support_email);

// GUI thread: runs the export on a thread of its own ("tvx-diag-export") that `context`
// (not null) owns, then `done` on the GUI thread unless `context` is gone by then. The
// context's end waits JobQueue::STOP_WAIT_S at most for an export under way.
void start_export(ExportRequest request, QObject* context, std::function<void(const ExportOutcome&)> done);

}  // namespace tvx::diagnostics
