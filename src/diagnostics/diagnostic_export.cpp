/*
 * Packs the newest logs and a system summary into a redacted archive on the desktop. run_export
 * adds each log to an ArchiveWriter as a LogSource, but their contents are read only during the
 * commit, on the writer's compression threads, through a Redactor they share. start_export runs
 * this on a job thread and brings the outcome back to the GUI thread, where outcome_message can
 * word it. The request carries everything the export needs, so the export itself does not touch
 * the caller's objects.
 */
#include "diagnostics/diagnostic_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <utility>

#include <QObject>

#include <spdlog/spdlog.h>

#include "core/job_queue.h"
#include "core/logging.h"
#include "core/settings.h"
#include "diagnostics/archive_writer.h"
#include "diagnostics/log_text.h"
#include "i18n/i18n.h"
#include "platform/desktop_folders.h"

namespace tvx::diagnostics {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t READ_CHUNK = std::size_t{1} << 20;
// A "line" longer than this is redacted in pieces, so that memory stays bounded.
constexpr std::size_t LONGEST_LINE = std::size_t{8} << 20;

// The shortest name accepted is "tvx_.log", 8 characters; "tvx_a.log.1" is refused because the
// suffix must come last.
bool is_log_name(const std::string& name) {
  return name.size() >= 8 && name.starts_with("tvx_") && name.ends_with(".log");
}

// One log, read in pieces, turned into UTF-8 with line feeds and redacted line by line
// while the archive pulls it.
class LogSource final : public EntrySource {
 public:
  // Takes ownership of `fd` but only refers to `redactor`, which must outlive this source.
  LogSource(int fd, std::string name, const Redactor& redactor)
      : fd_(fd), name_(std::move(name)), redactor_(redactor) {
    raw_.resize(READ_CHUNK);
  }
  ~LogSource() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  LogSource(const LogSource&) = delete;
  LogSource& operator=(const LogSource&) = delete;

  // A return of 0 means the end to the archive, so this keeps refilling while a piece yields no
  // output, as happens inside a long line. Only `ended_` with nothing left in `out_` gives 0.
  std::size_t read(char* data, std::size_t size) override {
    while (done_ == out_.size() && !ended_) refill();
    // What does not fit waits for the next call: with 3,000,000 bytes ready and room for
    // 1,048,576, three calls empty `out_`, the last giving 902,848.
    const std::size_t count = std::min(size, out_.size() - done_);
    std::copy_n(out_.data() + done_, count, data);
    done_ += count;
    return count;
  }

 private:
  // Called only once `out_` has been given in full, so clearing it loses nothing. It may leave
  // `out_` empty without being at the end.
  void refill() {
    out_.clear();
    done_ = 0;
    ssize_t got = 0;
    // A signal can interrupt the read before any byte arrives; that is retried, not taken for a
    // fault.
    do {
      got = ::read(fd_, raw_.data(), raw_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      // The entry keeps what was read: a log that fails half-way says so and ends there.
      spdlog::warn("[Diagnostic] lecture de {} interrompue : {}", name_, std::strerror(errno));
      // A fault takes the same path as the end of the file, so the text still held is redacted and
      // given too.
      got = 0;
    }
    if (got == 0) {
      // The last line may have no line feed; it is still in `text_` and goes through the redactor
      // here.
      decoder_.finish(text_);
      out_ = redactor_._redact(text_);
      text_.clear();
      ended_ = true;
      return;
    }
    decoder_.feed(std::string_view(raw_.data(), static_cast<std::size_t>(got)), text_);
    // Only whole lines go to the redactor, since a secret split between two pieces would be
    // recognised in neither. With "a\nb\nto" the cut is at index 3: four characters go out and
    // "to" waits for the rest of its line.
    std::size_t cut = text_.rfind('\n');
    if (cut == std::string::npos) {
      if (text_.size() < LONGEST_LINE) return;
      cut = text_.size() - 1;
    }
    out_ = redactor_._redact(std::string_view(text_).substr(0, cut + 1));
    // Only after the redaction, which reads a view into this same string.
    text_.erase(0, cut + 1);
  }

  int fd_;
  std::string name_;
  const Redactor& redactor_;
  LogTextDecoder decoder_;
  std::string raw_;
  std::string text_;  // decoded, not yet redacted: the start of a line
  std::string out_;   // redacted, not yet given
  // Position in `out_` of the next byte to give; equal to its size when nothing is left.
  std::size_t done_ = 0;
  bool ended_ = false;
};

}  // namespace

// Collects the values the redactor must hide, wherever the settings keep them. Empty ones are
// skipped, and so are null entries in the lists. A new kind of password in the settings has to be
// added here to be hidden as a known value.
std::vector<std::string> known_secrets(const SettingsValues& settings) {
  std::vector<std::string> secrets;
  const auto add = [&](const std::string& secret) {
    if (!secret.empty()) secrets.push_back(secret);
  };
  add(settings.mcp_server_token);
  for (const auto& patch : settings.osc_patches) if (patch) add(patch->passcode);
  for (const auto& target : settings.pjlink_targets) if (target) add(target->password);
  for (const auto& target : settings.onvif_targets) if (target) add(target->password);
  for (const auto& broker : settings.mqtt_brokers) if (broker) add(broker->password);
  for (const auto& [fingerprint, token] : settings.cowork_tokens) add(token);
  // getenv returns null for an unset variable, from which no string may be built.
  if (const char* code = std::getenv("TVX_COWORK_CODE")) add(code);
  return secrets;
}

ExportRequest machine_export_request(std::vector<std::string> secrets) {
  ExportRequest request;
  request.log_dir = get_log_dir();
  const std::shared_ptr<platform::DesktopFolders> folders = platform::desktop_folders();
  request.desktop = folders->desktop_folder();
  // The callable shares ownership of the folders object, which therefore lives as long as any copy
  // of the request.
  request.reveal = [folders](const fs::path& archive) { folders->reveal(archive); };
  request.terms = machine_redaction_terms(std::move(secrets));
  request.system.audio = system_audio_backend;
  return request;
}

std::vector<fs::path> newest_logs(const fs::path& folder, std::size_t count) {
  std::vector<std::pair<fs::file_time_type, fs::path>> logs;
  std::error_code error;
  // The error-code forms do not throw for a missing or unreadable folder: the loop ends, and what
  // was listed so far is used.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!is_log_name(it->path().filename().string())) continue;
    std::error_code entry_error;
    if (!it->is_regular_file(entry_error)) continue;
    const fs::file_time_type time = it->last_write_time(entry_error);
    if (entry_error) continue;  // gone since the listing
    logs.emplace_back(time, it->path());
  }
  std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) {
    // Newest first; equal times fall back on the name in descending order, so "tvx_b.log" comes
    // before "tvx_a.log" and the choice does not depend on the listing order.
    return a.first != b.first ? a.first > b.first : a.second.filename() > b.second.filename();
  });
  std::vector<fs::path> newest;
  for (std::size_t i = 0; i < logs.size() && i < count; ++i) newest.push_back(logs[i].second);
  return newest;
}

// Every failure while building the archive becomes an outcome, so the caller needs no handler for
// it. With no logs it returns before the writer exists, leaving the desktop untouched.
ExportOutcome run_export(const ExportRequest& request) {
  ExportOutcome outcome;
  try {
    const std::vector<fs::path> logs = newest_logs(request.log_dir);
    if (logs.empty()) {
      outcome.kind = ExportOutcome::Kind::NoLogs;
      return outcome;
    }
    // Declared before the writer so that it is destroyed after it: the sources the writer owns
    // refer to this object.
    const Redactor redactor(request.terms);
    const std::string stamp = request.stamp.empty() ? local_file_stamp() : request.stamp;
    ArchiveWriter writer(request.desktop, std::string(ARCHIVE_PREFIX) + stamp);
    for (const fs::path& log : logs) {
      const int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;  // a log that cannot be read is left out
      struct stat info {};
      const std::time_t mtime = ::fstat(fd, &info) == 0 ? info.st_mtime : std::time(nullptr);
      const std::string name = log.filename().string();
      // The source now owns the descriptor, which stays open until the commit has read it; a log
      // renamed or deleted in between can still be read. If the export fails earlier, the writer's
      // destruction closes it.
      writer.add(name, std::make_unique<LogSource>(fd, name, redactor), mtime);
    }
    writer.add(std::string(SYSTEM_INFO_ENTRY), text_source(redactor._redact(_gather_system_info(request.system))),
               std::time(nullptr));
    outcome.archive = writer.commit();
    outcome.kind = ExportOutcome::Kind::Created;
    spdlog::info("[Diagnostic] archive créée : {}", outcome.archive.filename().string());
  } catch (const std::exception& e) {
    outcome.kind = ExportOutcome::Kind::Failed;
    outcome.error = e.what();
    spdlog::warn("[Diagnostic] archive impossible : {}", outcome.error);
    return outcome;
  } catch (...) {
    outcome.kind = ExportOutcome::Kind::Failed;
    outcome.error = "erreur inconnue";
    return outcome;
  }
  // Reached only for a created archive, and kept outside the block above so that a fault here
  // cannot turn a success into a failure.
  if (request.reveal) {
    try {
      request.reveal(outcome.archive);
    } catch (...) {
      // The archive is there; a file manager that cannot show it changes nothing.
    }
  }
  return outcome;
}

DiagnosticMessage outcome_message(const ExportOutcome& outcome, const std::string& support_email) {
  switch (outcome.kind) {
    case ExportOutcome::Kind::NoLogs:
      return {DiagnosticMessage::Icon::Information, i18n::tr("Aucun log"),
              i18n::tr("Aucun fichier de log n'a été trouvé pour le moment.")};
    case ExportOutcome::Kind::Created: {
      // The address is filled in only in the second text; the name is filled in below for both, as
      // the bare file name without its folder.
      const QString text =
          support_email.empty()
              ? i18n::tr("Fichier créé sur le Bureau :\n{name}\n\nJoignez-le à votre demande d'aide en décrivant le "
                         "problème rencontré.")
              : i18n::tr("Fichier créé sur le Bureau :\n{name}\n\nEnvoyez-le en pièce jointe à {adresse} en décrivant "
                         "le problème rencontré.")
                    .replace(QStringLiteral("{adresse}"), QString::fromStdString(support_email));
      return {DiagnosticMessage::Icon::Information, i18n::tr("Fichier créé"),
              QString(text).replace(QStringLiteral("{name}"),
                                    QString::fromStdString(outcome.archive.filename().string()))};
    }
    case ExportOutcome::Kind::Failed:
      break;
  }
  return {DiagnosticMessage::Icon::Warning, i18n::tr("Erreur"),
          i18n::tr("Impossible de créer le fichier de diagnostic : ") + QString::fromStdString(outcome.error)};
}

namespace {

// One export on a thread of its own, owned by the caller's context: the context going
// first stops it, and no outcome is handed over once that stop has returned. The
// export itself keeps only its own request, so it may end on its own after the stop's
// wait (its archive still appears).
class ExportRun : public QObject {
 public:
  ExportRun(QObject* context, std::function<void(const ExportOutcome&)> done)
      : QObject(context), done_(std::move(done)) {}

  // GUI thread, once.
  void start(ExportRequest request) {
    jobs_.post([request = std::move(request), self = this](JobQueue::Run& run) {
      const ExportOutcome outcome = run_export(request);
      run.hand_over([&] {
        // Queued to this object's own thread, with a copy of the outcome. Qt drops the call if the
        // object is destroyed before it is delivered.
        QMetaObject::invokeMethod(self, [self, outcome] { self->finish(outcome); }, Qt::QueuedConnection);
      });
    });
  }

 private:
  // GUI thread: `done` may delete the context, this with it.
  void finish(const ExportOutcome& outcome) {
    // Moved to a local first, because `done` may destroy this object while it runs; no member is
    // touched after the call. deleteLater comes before it for the same reason.
    std::function<void(const ExportOutcome&)> done = std::move(done_);
    deleteLater();
    if (done) done(outcome);
  }

  std::function<void(const ExportOutcome&)> done_;
  // Declared last, so it is destroyed first, while the other members still exist.
  JobQueue jobs_{"[Diagnostic] ", "tvx-diag-export"};
};

}  // namespace

// The new object has the context as its parent and deletes itself after handing over the outcome,
// so nobody keeps a pointer to it. Call it on the context's thread, as Qt requires of a child
// object.
void start_export(ExportRequest request, QObject* context, std::function<void(const ExportOutcome&)> done) {
  (new ExportRun(context, std::move(done)))->start(std::move(request));
}

}  // namespace tvx::diagnostics
