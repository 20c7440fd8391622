#include "ui/shell/bundle_command.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <fstream>
#include <mutex>
#include <vector>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/project_bundle.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

// What one run shares between the GUI thread and its worker. The worker never
// reaches the command: it queues what happened here, under `mutex`, and the command's
// poll timer (GUI thread) takes it.
struct BundleJob {
  struct Event {
    enum Kind { Log, Progress, Done, Failed } kind;
    int percent = 0;
    std::string text;
  };
  BundlePlan plan;
  std::filesystem::path folder;
  std::string file_name;
  std::filesystem::path assets;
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
    return std::exchange(events, {});
  }
};

namespace {

constexpr const char* MAKER = "Kestrovane";
constexpr const char* PRODUCT = "Torvaline";

QString col(std::string_view key) {
  const std::string_view v = c(key);
  return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

std::filesystem::path fs_path(const QString& text) { return std::filesystem::path(text.toStdString()); }

void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("impossible d'écrire " + path.string());
  out << text;
  out.close();
  if (!out) throw std::runtime_error("impossible d'écrire " + path.string());
}

// The folder's icon: copied with its times, and named in "desktop.ini".
void add_folder_icon(const std::filesystem::path& assets, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path icon = assets / "icon_folder.ico";
  if (!std::filesystem::exists(icon, ec)) icon = assets / "icon.ico";
  if (!std::filesystem::exists(icon, ec)) return;
  const std::filesystem::path target = folder / icon.filename();
  std::filesystem::copy_file(icon, target, std::filesystem::copy_options::overwrite_existing);
  const auto when = std::filesystem::last_write_time(icon, ec);
  if (!ec) std::filesystem::last_write_time(target, when, ec);  // times are a courtesy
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

BundleCommand::BundleCommand(QWidget* window, Prompts& prompts, std::filesystem::path assets)
    : window_(window), prompts_(prompts), assets_(std::move(assets)) {
  ask_names = [this](const Names& proposed) { return run_naming_dialog(proposed); };
  poll_.setInterval(POLL_MS);
  connect(&poll_, &QTimer::timeout, this, &BundleCommand::poll);
}

BundleCommand::~BundleCommand() {
  if (job_) job_->cancel = true;
  // The worker stops before its next file; a copy under way is waited for a while,
  // then left to end on its own (it holds all it uses).
  (void)thread_.join_for(10.0);
  if (progress_) delete progress_.data();
}

BundleCommand::Names BundleCommand::proposed_names(const QString& current_project_path) {
  // The file name without its last extension; a show without a file gets a stand-in.
  QString base = QStringLiteral("MonSpectacle");
  if (!current_project_path.isEmpty()) {
    const QString name = QFileInfo(current_project_path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    base = dot > 0 ? name.left(dot) : name;
  }
  return {base + QStringLiteral("_bundle"), base};
}

BundleCommand::Names BundleCommand::final_names(const Names& typed, const Names& proposed) {
  Names out;
  out.folder = typed.folder.trimmed();
  if (out.folder.isEmpty()) out.folder = proposed.folder;
  out.file = typed.file.trimmed();
  if (out.file.isEmpty()) out.file = proposed.file;
  if (!out.file.toLower().endsWith(QStringLiteral(".tvx"))) out.file += QStringLiteral(".tvx");
  return out;
}

std::optional<BundleCommand::Names> BundleCommand::run_naming_dialog(const Names& proposed) {
  QDialog dialog(window_);
  dialog.setWindowTitle(i18n::tr("Créer un bundle"));
  dialog.setFixedSize(420, 180);
  if (window_) dialog.setStyleSheet(window_->styleSheet());
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(10);
  layout->addWidget(new QLabel(i18n::tr("Nommer le bundle :"), &dialog));
  auto* form = new QFormLayout();
  form->setSpacing(8);
  auto* folder = new QLineEdit(proposed.folder, &dialog);
  auto* file = new QLineEdit(proposed.file, &dialog);
  form->addRow(QStringLiteral("Nom du dossier :"), folder);
  form->addRow(QStringLiteral("Nom du fichier .tvx :"), file);
  layout->addLayout(form);
  auto* row = new QHBoxLayout();
  row->addStretch();
  auto* cancel = new QPushButton(i18n::tr("Annuler"), &dialog);
  auto* create = new QPushButton(i18n::tr("Créer"), &dialog);
  create->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(create, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addWidget(cancel);
  row->addWidget(create);
  layout->addLayout(row);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Names{folder->text(), file->text()};
}

bool BundleCommand::confirm_existing_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  if (std::filesystem::directory_iterator(folder, ec) == std::filesystem::directory_iterator()) return true;
  Question q;
  q.title = i18n::tr("Créer un bundle");
  q.text = i18n::tr("Ce dossier existe déjà et n'est pas vide : les fichiers de même nom y seront remplacés. "
                    "Continuer ?") +
           QStringLiteral("\n") + QString::fromStdString(folder.string());
  q.buttons = {{i18n::tr("Créer"), QMessageBox::AcceptRole}, {i18n::tr("Annuler"), QMessageBox::RejectRole}};
  q.default_button = 1;
  q.icon = PromptIcon::Warning;
  return prompts_.ask(window_, q) == 0;
}

bool BundleCommand::run(const Project& project, const QString& current_project_path) {
  if (running_) return false;
  const Names proposed = proposed_names(current_project_path);
  const std::optional<Names> typed = ask_names ? ask_names(proposed) : std::optional<Names>(proposed);
  if (!typed) return false;
  const Names names = final_names(*typed, proposed);
  const QString parent = prompts_.existing_folder(window_, QStringLiteral("Emplacement du bundle"), QString());
  if (parent.isEmpty()) return false;
  const std::filesystem::path folder = fs_path(parent) / fs_path(names.folder);
  if (!confirm_existing_folder(folder)) return false;

  auto job = std::make_shared<BundleJob>();
  job->plan = prepare_bundle(project);  // a snapshot: the show may be edited meanwhile
  job->folder = folder;
  job->file_name = names.file.toStdString();
  job->assets = assets_;
  folder_ = folder;
  job_ = job;
  running_ = true;
  show_progress_window();
  thread_ = OwnedThread([job] { work(job); });
  poll_.start();
  return true;
}

void BundleCommand::work(const std::shared_ptr<BundleJob>& job) {
  using Event = BundleJob::Event;
  try {
    const BundleResult result = write_bundle(
        job->plan, job->folder, job->file_name,
        [&job](const std::string& line) { job->push({Event::Log, 0, line}); },
        [&job](int percent) { job->push({Event::Progress, percent, {}}); }, &job->cancel);
    add_folder_icon(job->assets, job->folder);
    write_text(job->folder / "README.txt",
               bundle_readme(job->file_name, result.medias.size(), QDate::currentDate().year()));
    job->push({Event::Done, 0, {}});
  } catch (const std::exception& e) {
    spdlog::warn("[Bundle] {}", e.what());
    job->push({Event::Failed, 0, e.what()});
  }
}

void BundleCommand::poll() {
  if (!job_) return;
  const std::shared_ptr<BundleJob> job = job_;  // on_finished drops job_
  for (BundleJob::Event& event : job->take()) {
    switch (event.kind) {
      case BundleJob::Event::Log:
        emit logged(QString::fromStdString(event.text));
        break;
      case BundleJob::Event::Progress:
        emit progressed(event.percent);
        break;
      case BundleJob::Event::Done:
        on_finished(true, QString());
        return;
      case BundleJob::Event::Failed:
        on_finished(false, QString::fromStdString(event.text));
        return;
    }
  }
}

void BundleCommand::cancel() {
  if (job_) job_->cancel = true;
}

void BundleCommand::show_progress_window() {
  if (progress_) delete progress_.data();
  auto* dialog = new QDialog(window_);
  progress_ = dialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setWindowTitle(i18n::tr("Créer un bundle"));
  dialog->setFixedSize(500, 300);
  if (window_) dialog->setStyleSheet(window_->styleSheet());
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(10);
  status_ = new QLabel(QStringLiteral("Création :\n") + QString::fromStdString(folder_.string()), dialog);
  status_->setWordWrap(true);
  status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("text_sec"))));
  layout->addWidget(status_);
  bar_ = new QProgressBar(dialog);
  bar_->setRange(0, 100);
  layout->addWidget(bar_);
  log_ = new QTextEdit(dialog);
  log_->setReadOnly(true);
  log_->setStyleSheet(QStringLiteral("background: %1; color: %2; font-size: 10px;")
                          .arg(col(("bg_surface")), col(("text_dim"))));
  layout->addWidget(log_, 1);
  auto* row = new QHBoxLayout();
  row->addStretch();
  cancel_btn_ = new QPushButton(i18n::tr("Annuler"), dialog);
  close_btn_ = new QPushButton(i18n::tr("Fermer"), dialog);
  close_btn_->setEnabled(false);
  row->addWidget(cancel_btn_);
  row->addWidget(close_btn_);
  layout->addLayout(row);
  connect(cancel_btn_, &QPushButton::clicked, this, [this] {
    cancel();
    cancel_btn_->setEnabled(false);
  });
  connect(close_btn_, &QPushButton::clicked, dialog, &QDialog::accept);
  connect(this, &BundleCommand::progressed, bar_, &QProgressBar::setValue);
  connect(this, &BundleCommand::logged, log_, [this](const QString& line) { log_->append(line); });
  // Not modal: GO and Stop stay at hand while the media are copied.
  dialog->setModal(false);
  if (window_ && window_->isVisible()) dialog->show();
}

void BundleCommand::on_finished(bool ok, const QString& error) {
  poll_.stop();
  (void)thread_.join_for(1.0);  // its body has queued this as its last act
  running_ = false;
  job_.reset();
  const QString path = QString::fromStdString(folder_.string());
  if (ok) {
    bar_->setValue(100);
    log_->append(QStringLiteral("\nBundle créé dans :\n") + path);
    status_->setText(QStringLiteral("Bundle créé :\n") + path);
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("green_bright"))));
  } else {
    log_->append(QStringLiteral("\nERREUR : ") + error);
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(col(("red_soft"))));
  }
  cancel_btn_->setEnabled(false);
  close_btn_->setEnabled(true);
  emit finished(ok, error);
}

}  // namespace tvx::ui
