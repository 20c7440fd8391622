/*
 * Builds a self-contained copy of a show on a worker thread and reports on it from the GUI thread.
 * run() asks its questions, fills a Job and starts the thread; work() writes the bundle and queues
 * events in that Job; poll(), driven by a timer, turns them into signals until a Done or Failed
 * event leads to on_finished(). The Job is the only state both threads use, and each holds it by
 * shared_ptr, so it lives as long as either needs it.
 */
#include "session/show_bundle.h"

#include <QDate>
#include <QFileInfo>

#include <atomic>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/project.h"
#include "core/project_bundle.h"
#include "i18n/i18n.h"

namespace tvx {

// What one run shares between the GUI thread and its worker. The worker never
// reaches the bundle object: it queues what happened here, under `mutex`, and the
// poll timer (GUI thread) takes it.
struct ShowBundle::Job {
  // percent counts only for Progress; text carries the line of a Log or the error of a Failed.
  struct Event {
    enum Kind { Log, Progress, Done, Failed } kind;
    int percent = 0;
    std::string text;
  };
  // These four are filled by run() before the thread starts and only read afterwards, so they need
  // no lock.
  BundlePlan plan;
  std::filesystem::path folder;
  std::string file_name;
  std::filesystem::path assets;
  // Set on the GUI thread while the worker runs, outside the mutex, hence atomic.
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::vector<Event> events;  // guarded by mutex

  // Worker thread.
  void push(Event event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  // GUI thread.
  std::vector<Event> take() {
    std::lock_guard lock(mutex);
    // Empties the queue in one move, so the lock is already released when poll() emits its
    // signals.
    return std::exchange(events, {});
  }
};

namespace {

constexpr const char* MAKER = "Kestrovane";
constexpr const char* PRODUCT = "Torvaline";

std::filesystem::path fs_path(const QString& text) { return std::filesystem::path(text.toStdString()); }

void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("impossible d'écrire " + path.string());
  out << text;
  // Closing flushes what is still buffered, so a full disk may show only here; the stream is
  // tested again for that reason.
  out.close();
  if (!out) throw std::runtime_error("impossible d'écrire " + path.string());
}

// The folder's icon: copied with its times, and named in "desktop.ini".
void add_folder_icon(const std::filesystem::path& assets, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path icon = assets / "icon_folder.ico";
  if (!std::filesystem::exists(icon, ec)) icon = assets / "icon.ico";
  // With neither icon present the bundle simply goes without one, but a copy that fails throws and
  // fails the whole run.
  if (!std::filesystem::exists(icon, ec)) return;
  const std::filesystem::path target = folder / icon.filename();
  std::filesystem::copy_file(icon, target, std::filesystem::copy_options::overwrite_existing);
  const auto when = std::filesystem::last_write_time(icon, ec);
  if (!ec) std::filesystem::last_write_time(target, when, ec);  // times are a courtesy
  // The icon is named without a path, so the bundle folder can be moved and still find it.
  write_text(folder / "desktop.ini",
             "[.ShellClassInfo]\nIconResource=" + icon.filename().string() + ",0\nIconIndex=0\n");
}

}  // namespace

std::string bundle_readme(const std::string& file_name, std::size_t media_count, int year) {
  const std::string stem = std::filesystem::path(file_name).stem().string();
  return "Bundle Torvaline - " + stem + "\n" + std::string(40, '=') + "\n\nMedias : " + std::to_string(media_count) +
         "\n\nOuvrir : lancer Torvaline, puis Fichier > Ouvrir et choisir '" + file_name + "' dans ce dossier.\n\n" +
         std::to_string(year) + " " + MAKER + " - " + PRODUCT + "\n";
}

ShowBundle::ShowBundle(ShowPrompts& prompts, std::filesystem::path assets)
    : prompts_(prompts), assets_(std::move(assets)) {
  poll_.setInterval(POLL_MS);
  connect(&poll_, &QTimer::timeout, this, &ShowBundle::poll);
}

ShowBundle::~ShowBundle() {
  if (job_) job_->cancel = true;
  // The worker stops before its next file; a copy under way is waited for a while,
  // then left to end on its own (it holds all it uses).
  (void)thread_.join_for(10.0);
}

BundleNames ShowBundle::proposed_names(const QString& current_project_path) {
  // The file name without its last extension; a show without a file gets a stand-in.
  QString base = QStringLiteral("MonSpectacle");
  if (!current_project_path.isEmpty()) {
    const QString name = QFileInfo(current_project_path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "Gala.v2.tvx" gives "Gala.v2". A name whose only dot comes
    // first, such as ".tvx", is kept whole.
    base = dot > 0 ? name.left(dot) : name;
  }
  return {base + QStringLiteral("_bundle"), base};
}

BundleNames ShowBundle::final_names(const BundleNames& typed, const BundleNames& proposed) {
  BundleNames out;
  out.folder = typed.folder.trimmed();
  if (out.folder.isEmpty()) out.folder = proposed.folder;
  out.file = typed.file.trimmed();
  if (out.file.isEmpty()) out.file = proposed.file;
  // The test ignores case: "Gala.TVX" stays as typed, while "Gala.v2" becomes "Gala.v2.tvx".
  if (!out.file.toLower().endsWith(QStringLiteral(".tvx"))) out.file += QStringLiteral(".tvx");
  return out;
}

bool ShowBundle::confirm_existing_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  // An empty folder has nothing to replace, so no question is asked.
  if (std::filesystem::directory_iterator(folder, ec) == std::filesystem::directory_iterator()) return true;
  ShowQuestion q;
  q.title = i18n::tr("Créer un bundle");
  q.text = i18n::tr("Ce dossier existe déjà et n'est pas vide : les fichiers de même nom y seront remplacés. "
                    "Continuer ?") +
           QStringLiteral("\n") + QString::fromStdString(folder.string());
  q.buttons = {{i18n::tr("Créer"), ShowQuestion::Role::Accept}, {i18n::tr("Annuler"), ShowQuestion::Role::Reject}};
  q.default_button = 1;
  q.icon = ShowQuestion::Icon::Warning;
  // The answer is a position in q.buttons: 0 is the accepting button, and the default above, 1, is
  // the cancelling one. Reordering the buttons means changing both numbers.
  return prompts_.ask(q) == 0;
}

bool ShowBundle::run(const Project& project, const QString& current_project_path) {
  // One run at a time: job_, folder_ and thread_ each hold a single run.
  if (running_) return false;
  const BundleNames proposed = proposed_names(current_project_path);
  const std::optional<BundleNames> typed = prompts_.bundle_names(proposed);
  if (!typed) return false;
  const BundleNames names = final_names(*typed, proposed);
  const QString parent = prompts_.existing_folder(i18n::tr("Emplacement du bundle"), QString());
  if (parent.isEmpty()) return false;
  const std::filesystem::path folder = fs_path(parent) / fs_path(names.folder);
  if (!confirm_existing_folder(folder)) return false;

  auto job = std::make_shared<Job>();
  job->plan = prepare_bundle(project);  // a snapshot: the show may be edited meanwhile
  job->folder = folder;
  job->file_name = names.file.toStdString();
  job->assets = assets_;
  folder_ = folder;
  job_ = job;
  running_ = true;
  // Emitted before the thread and the timer start, so listeners get it ahead of any log or
  // progress.
  emit started(QString::fromStdString(folder_.string()));
  thread_ = OwnedThread("tvx-bundle", [job] { work(job); });
  poll_.start();
  return true;
}

void ShowBundle::work(const std::shared_ptr<Job>& job) {
  using Event = Job::Event;
  try {
    // Both callbacks run on this worker thread, so they only queue; emitting is left to poll().
    const BundleResult result = write_bundle(
        job->plan, job->folder, job->file_name,
        [&job](const std::string& line) { job->push({Event::Log, 0, line}); },
        [&job](int percent) { job->push({Event::Progress, percent, {}}); }, &job->cancel);
    add_folder_icon(job->assets, job->folder);
    write_text(job->folder / "README.txt",
               bundle_readme(job->file_name, result.medias.size(), QDate::currentDate().year()));
    // Must stay the last event queued: poll() drops whatever follows a Done or Failed.
    job->push({Event::Done, 0, {}});
  } catch (const std::exception& e) {
    spdlog::warn("[Bundle] {}", e.what());
    job->push({Event::Failed, 0, e.what()});
  }
}

void ShowBundle::poll() {
  if (!job_) return;
  // Keeps the Job alive until this call returns.
  const std::shared_ptr<Job> job = job_;  // on_finished drops job_
  for (Job::Event& event : job->take()) {
    switch (event.kind) {
      case Job::Event::Log:
        emit logged(QString::fromStdString(event.text));
        break;
      case Job::Event::Progress:
        emit progressed(event.percent);
        break;
      case Job::Event::Done:
        on_finished(true, QString());
        return;
      case Job::Event::Failed:
        on_finished(false, QString::fromStdString(event.text));
        return;
    }
  }
}

void ShowBundle::cancel() {
  if (job_) job_->cancel = true;
}

void ShowBundle::on_finished(bool ok, const QString& error) {
  poll_.stop();
  (void)thread_.join_for(1.0);  // its body has queued this as its last act
  // State is cleared before the signals go out, so a listener of finished() sees running() false
  // and may call run() again.
  running_ = false;
  job_.reset();
  if (ok) {
    emit logged(QStringLiteral("\nBundle créé dans :\n") + QString::fromStdString(folder_.string()));
  } else {
    emit logged(QStringLiteral("\nERREUR : ") + error);
  }
  emit finished(ok, error);
}

}  // namespace tvx
