/*
 * Shows one show read-only: a heading and a tree whose top rows are cue lists, with cues and their
 * children nested below. The constructor starts from an empty Project. _load_project reads a file,
 * swaps it in, has show_project rebuild title, heading and tree from project_ and project_path_,
 * then updates the recent list in Settings. A failed load leaves all of these as they were.
 */
#include "entry/interim_window.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/logging.h"
#include "core/models/cue.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/prompts.h"

namespace tvx::entry {
namespace {

constexpr std::size_t RECENT_KEPT = 10;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Opening a show puts it first among the recent ones, once, and keeps ten.
void remember_recent(const std::string& path) {
  // `path` must not refer to an entry of the list itself, since erase would shift or destroy the
  // text before insert copies it.
  Settings& settings = Settings::get();
  auto& recent = settings.recent_projects;
  std::erase(recent, path);
  recent.insert(recent.begin(), path);
  if (recent.size() > RECENT_KEPT) recent.resize(RECENT_KEPT);
  settings.save();
}

// Recurses depth first, so a cue nested in a group becomes a row under that group's row. Each row
// is owned by its parent item. A cue for which children_of gives null ends its branch.
void add_cues(QTreeWidgetItem* parent, const CueVector& cues) {
  for (const CuePtr& cue : cues) {
    auto* row = new QTreeWidgetItem(parent, {qs(CueList::display_number(*cue)), qs(cue->name)});
    if (const CueVector* children = children_of(*cue)) add_cues(row, *children);
  }
}

}  // namespace

InterimWindow::InterimWindow(ui::Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts), project_(std::make_unique<Project>()) {
  // Closing deletes the window, so it must be created with new and not live on the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("interim_heading"));
  heading_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(heading_);

  auto* notice = new QLabel(i18n::tr("Cette fenêtre n'est pas encore la fenêtre principale de Torvaline : "
                                     "elle montre le spectacle ouvert, sans le jouer, le modifier ni le partager."),
                            this);
  notice->setObjectName(QStringLiteral("interim_notice"));
  notice->setWordWrap(true);
  layout->addWidget(notice);

  cues_ = new QTreeWidget(this);
  cues_->setColumnCount(2);
  cues_->setHeaderLabels({i18n::tr("N°"), i18n::tr("Nom")});
  cues_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  cues_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(cues_, 1);

  // The main window's clean-up runs at quit as well as on close.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { _shutdown_cleanup(); });
  show_project();
}

InterimWindow::~InterimWindow() { _shutdown_cleanup(); }

void InterimWindow::_load_project(const QString& path) {
  const std::filesystem::path file(path.toStdString());
  std::unique_ptr<Project> loaded;
  try {
    // Loaded into a local first: if this throws, project_ still holds the show on screen and the
    // recent list is not touched.
    loaded = std::make_unique<Project>(Project::load(file));
  } catch (const std::exception& error) {
    spdlog::warn("[Projet] Ouverture impossible de {} : {}", file.string(), error.what());
    prompts_.message(this, ui::PromptIcon::Critical, i18n::tr("Erreur"),
                     i18n::tr("Impossible d'ouvrir:") + QStringLiteral("\n") + QString::fromUtf8(error.what()));
    return;
  }
  project_ = std::move(loaded);
  // Made absolute before it is remembered, so a file opened once by a relative and once by an
  // absolute path takes one recent entry, not two.
  project_path_ = QFileInfo(path).absoluteFilePath();
  show_project();
  remember_recent(project_path_.toStdString());
}

void InterimWindow::_shutdown_cleanup() {
  // Nothing is bound yet (no engine, port or server): only the once-only rule holds.
  cleaned_up_ = true;
}

// Rebuilds everything from scratch, so it can be called again after each load. An empty
// project_path_ means a show without a file. Only the last suffix is dropped for the name:
// "gala.v2.tvx" gives "gala.v2".
void InterimWindow::show_project() {
  const QString name = project_path_.isEmpty() ? i18n::tr("Nouveau projet") : QFileInfo(project_path_).completeBaseName();
  setWindowTitle(QStringLiteral("Torvaline - ") + name);
  heading_->setText(project_path_.isEmpty() ? name : name + QStringLiteral("   ·   ") + project_path_);
  cues_->clear();
  for (const auto& [id, list] : project_->cuelists) {
    auto* top = new QTreeWidgetItem(cues_, {QString(), qs(list->name)});
    add_cues(top, list->cues);
    top->setExpanded(true);
  }
}

}  // namespace tvx::entry
