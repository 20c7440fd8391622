/*
 * Runs the preferences window around two copies of the settings: the live ones, which the pages
 * edit, and a snapshot taken once the pages have loaded. Apply runs the pages' commits on the live
 * copy, saves it and renews the snapshot; an import renews it too. A close other than OK copies
 * the snapshot back over the live settings. A collaborator's operation is written into the
 * snapshot as well, so that this restore does not undo it. The pages do the work on their own
 * fields, and the window decides when and in which order they are called.
 */
#include "ui/preferences/settings_dialog.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "i18n/i18n.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

namespace {

std::filesystem::path to_path(const QString& text) { return std::filesystem::path(text.toStdString()); }

// The text is translated with its {error} mark still in it, so each language can place the reason
// where it likes.
QString with_error(const char* text, const std::string& error) {
  return i18n::tr(text).replace(QStringLiteral("{error}"), QString::fromStdString(error));
}

template <class R>
std::vector<std::string> ids_of(const RecordList<R>& records) {
  std::vector<std::string> ids;
  ids.reserve(records.size());
  for (const auto& record : records) ids.push_back(record->id);
  return ids;
}

}  // namespace

// One value at 0 or below discards both: a stored {1200, 0} opens at 1040 x 780, not at 1200 x
// 780.
QSize opening_size(const std::array<int, 2>& stored, const std::optional<QRect>& area, QSize minimum) {
  QSize size = SettingsDialog::_TAILLE_DEFAUT;
  if (stored[0] > 0 && stored[1] > 0) size = QSize(stored[0], stored[1]);
  return bound_to_screen(area, minimum, size.width(), size.height());
}

// The running state wins over the settings: a server that runs while the settings disable it is
// still ticked. Enabled but stopped without a start error gives an unticked box and no reason.
ServerBox server_box(bool enabled_in_settings, const ServerStatus& status) {
  if (status.running) return {true, {}};
  if (enabled_in_settings && !status.start_error.empty()) return {true, status.start_error};
  return {false, {}};
}

// The order matters: pages are built, then loaded, then the snapshot is taken, and only then does
// the window listen to the host, whose callback needs both the pages and the snapshot.
SettingsDialog::SettingsDialog(PreferencesServices services, QWidget* parent)
    : FramelessDialog(parent), services_(std::move(services)) {
  init_frameless(i18n::tr("Préférences - Torvaline"), true);
  setMinimumSize(MINIMUM);
  if (services_.screen) frame().set_screen_provider(services_.screen);

  auto* layout = new QVBoxLayout(content());
  layout->setSpacing(8);
  layout->setContentsMargins(8, 8, 8, 8);
  _tabs = new QTabWidget;
  layout->addWidget(_tabs);

  PreferencesContext context{services_.settings, services_.prompts, *this};
  const PreferencesPages& pages = services_.pages ? *services_.pages : preferences_pages();
  for (const auto& [tab, builder] : pages.builders()) {  // the map keeps the tabs' order
    std::unique_ptr<PreferencesPage> page = builder(context);
    // A builder may return null; its tab is then left out and page() answers null for it.
    if (!page) continue;
    // The tab widget becomes the parent of the page's widget, while the page object itself stays
    // owned by pages_.
    _tabs->addTab(page->widget(), page->title());
    pages_.push_back({tab, std::move(page)});
  }

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton* apply = buttons_->addButton(i18n::tr("Appliquer"), QDialogButtonBox::ApplyRole);
  buttons_->button(QDialogButtonBox::Cancel)->setText(i18n::tr("Annuler"));
  connect(apply, &QPushButton::clicked, this, [this] { _apply_changes(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &SettingsDialog::_save_and_accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  peer_line_ = new QLabel;
  // Made after the pages: a builder that called peer_changes() would dereference a null pointer.
  // From load() on, it can be used.
  peer_changes_ = std::make_unique<PeerChangeNotes>(peer_line_);
  layout->addWidget(peer_line_);
  layout->addWidget(buttons_);

  _load_current_values();
  _restaurer_taille();
  // Taken after load(), so anything a page puts into the settings while loading belongs to the
  // state that Cancel restores.
  _instantane = services_.settings.instantane();
  if (services_.links.external_routing) {
    external_routing_ = services_.links.external_routing([this](const Json& op) {
      // The snapshot takes the operation before the pages are asked to show the live settings.
      noter_routing_externe(op);
      refresh_from_settings();
    });
  }
}

// Members are destroyed before the base class deletes the child widgets, so each page object goes
// while its widget still exists. The routing subscription is declared last and therefore released
// first, ahead of the notes and pages its callback uses.
SettingsDialog::~SettingsDialog() = default;

PreferencesPage* SettingsDialog::page(PreferencesTab tab) const {
  for (const auto& built : pages_) {
    if (built.tab == tab) return built.page.get();
  }
  return nullptr;
}

// A name not listed here, or a tab that was not built, leaves the current tab as it is: the first
// one in a new window, the operator's own in a window already open.
void SettingsDialog::open_to(const std::string& jump_to) {
  std::optional<PreferencesTab> tab;
  if (jump_to == "osc") tab = PreferencesTab::Osc;
  if (jump_to == "mcp") tab = PreferencesTab::Mcp;
  if (jump_to == "shortcuts") tab = PreferencesTab::Shortcuts;
  PreferencesPage* target = tab ? page(*tab) : nullptr;
  if (!target) return;
  _tabs->setCurrentWidget(target->widget());
  target->show_part(jump_to);
}

// The area owns the page from here on. It is returned without a parent, so the caller has to place
// it in a layout or a tab.
QScrollArea* SettingsDialog::_scrollable(QWidget* page) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

void SettingsDialog::_load_current_values() {
  const Settings& s = services_.settings;
  const SettingsDialogLinks& links = services_.links;
  // Both boxes are worked out before any page loads, because a page may read them from its load().
  // Without a link to the server, a default status stands in.
  osc_box_ = server_box(s.osc_server_enabled, links.osc_server ? links.osc_server() : ServerStatus{});
  mcp_box_ = server_box(s.mcp_server_enabled, links.mcp_server ? links.mcp_server() : ServerStatus{});
  for (auto& built : pages_) built.page->load();
}

void SettingsDialog::_restaurer_taille() {
  resize(opening_size(services_.settings.prefs_dialog_size, dl_ecran_disponible(), minimumSize()));
}

// The commits of every page are collected before the first one runs, then ordered by step across
// pages. If the audio page gave steps 12 and 16 and the video page 13 and 15, they would run as
// 12, 13, 15, 16.
bool SettingsDialog::_apply_changes() {
  std::vector<std::pair<ApplyStep, std::function<void()>>> steps;
  for (auto& built : pages_) {
    for (auto& commit : built.page->commits()) steps.emplace_back(commit.step, std::move(commit.run));
  }
  // The stable sort keeps commits of the same step in the order of the tabs, and within a page in
  // the order it listed them.
  std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& step : steps) step.second();

  Settings& s = services_.settings;
  if (const auto error = s.save()) {
    // The file keeps the former values: nothing goes on as if it held the new ones.
    services_.prompts.message(this, PromptIcon::Warning, i18n::tr("Préférences"),
                              with_error("Les réglages n'ont pas pu être enregistrés : {error}", *error));
    // The live settings already hold the new values, but the snapshot is still the former one, so
    // Cancel can take them back. The marks stay, nobody is notified, and OK leaves the window
    // open.
    return false;
  }
  _instantane = s.instantane();
  // A running pattern follows its surface as applied: another output's screen included.
  if (services_.test_patterns) {
    // The settings are saved by now, so a window that fails to repaint is only logged and does not
    // turn the Apply into a failure.
    try {
      services_.test_patterns->repaint(s);
    } catch (...) {
      debug_log("Appliquer : rafraîchissement des fenêtres de sortie");
    }
  }
  // What the operator kept over a collaborator's change is stored now.
  peer_changes_->clear();
  // Sent once the file, the snapshot and the marks agree, so a listener finds the window in its
  // applied state.
  emit settings_changed();
  if (services_.links.applied) services_.links.applied();
  return true;
}

void SettingsDialog::_save_and_accept() {
  if (_apply_changes()) accept();
}

// Both accept() and reject() end here. Pages are told first, while the settings are still those
// they worked on; the restore must come before the save below, or cancelled live edits would be
// written to the file.
void SettingsDialog::done(int result) {
  for (auto& built : pages_) built.page->closing();
  peer_changes_->clear();
  if (result != QDialog::Accepted) _annuler_modifications();
  if (!isMaximized()) {
    // Set after the restore, so that the snapshot cannot bring the former size back. A maximized
    // window stores nothing, and the next opening uses the size known before.
    services_.settings.prefs_dialog_size = {width(), height()};
    (void)services_.settings.save();  // a comfort: a failure is logged by the save
  }
  FramelessDialog::done(result);
}

void SettingsDialog::_annuler_modifications() {
  if (!_instantane) return;
  Settings& s = services_.settings;
  s.restaurer(*_instantane);
  if (!services_.test_patterns) return;
  // Surfaces and outputs created since the snapshot have just lost their records, so their
  // patterns are closed by comparing with the restored ids. Those that remain are then repainted
  // with the restored values.
  services_.test_patterns->close_missing(ids_of(s.video_surfaces), ids_of(s.video_outputs));
  try {
    services_.test_patterns->repaint(s);
  } catch (...) {
    debug_log("Annuler : rafraîchissement des fenêtres de sortie");
  }
}

bool SettingsDialog::event(QEvent* event) {
  // Not modal, yet the program's shortcuts stay out of this window (Space here is no
  // GO): every key not claimed by a field below is claimed here, and then reaches the
  // focused widget and this window as a plain key.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return FramelessDialog::event(event);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter in a field, a spin box or a list never closes the window.
    if (!qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
      event->accept();
      return;
    }
  } else if (key == Qt::Key_Escape) {
    // With test patterns on screen, the first Escape stops them and a second cancels.
    if (services_.test_patterns && services_.test_patterns->stop_all()) {
      for (auto& built : pages_) built.page->test_patterns_stopped();
      event->accept();
      return;
    }
  }
  // Enter arrives here only with a button focused, and Escape only when no pattern was stopped.
  FramelessDialog::keyPressEvent(event);
}

void SettingsDialog::reload_pages() {
  for (auto& built : pages_) built.page->reload();
}

// Exports the live settings: values still waiting in the fields are not in the file until they are
// applied.
void SettingsDialog::_export_settings() {
  const QString path = services_.prompts.save_file(this, i18n::tr("Exporter les réglages"),
                                                   QStringLiteral("torvaline_settings_export.json"),
                                                   QStringLiteral("JSON (*.json)"));
  if (path.isEmpty()) return;
  try {
    services_.settings.export_portable(to_path(path));
  } catch (const std::exception& e) {
    services_.prompts.message(this, PromptIcon::Warning, i18n::tr("Export"),
                              with_error("Échec de l'export : {error}", e.what()));
    return;
  }
  services_.prompts.message(this, PromptIcon::Information, i18n::tr("Export"), i18n::tr("Réglages exportés."));
}

void SettingsDialog::_import_settings() {
  const QString path = services_.prompts.open_file(this, i18n::tr("Importer les réglages"), QString(),
                                                   QStringLiteral("JSON (*.json)"));
  if (path.isEmpty()) return;
  Settings& s = services_.settings;
  auto failed = [this](const std::string& error) {
    services_.prompts.message(this, PromptIcon::Warning, i18n::tr("Import"),
                              with_error("Échec de l'import : {error}", error));
  };
  PortableCheck check;
  try {
    // The file is examined before the question is asked, since the question has to list the server
    // changes it would bring.
    check = s.check_portable(to_path(path));
  } catch (const std::exception& e) {
    failed(e.what());
    return;
  }

  // A file that would open a server to others says so before anything changes.
  Question question;
  question.title = i18n::tr("Importer les réglages");
  question.text = i18n::tr("Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces "
                           "vidéo). Continuer ?");
  question.icon = PromptIcon::Question;
  question.buttons = {{i18n::tr("Oui"), QMessageBox::YesRole}, {i18n::tr("Non"), QMessageBox::NoRole}};
  if (!check.exposure.empty()) {
    question.text += QStringLiteral("\n\n") + i18n::tr("Ce fichier change l'accès aux serveurs de cette machine :");
    for (const auto& change : check.exposure) {
      question.text += QStringLiteral("\n%1 : %2 → %3")
                           .arg(QString::fromStdString(change.key), QString::fromStdString(change.current),
                                QString::fromStdString(change.proposed));
    }
    question.buttons.insert(question.buttons.begin() + 1,
                            {i18n::tr("Importer sans changer les serveurs"), QMessageBox::ActionRole});
  }
  // "Non" is last in either case: index 1 of two buttons, or index 2 of three when the file
  // changes server access.
  question.default_button = static_cast<int>(question.buttons.size()) - 1;
  const int answer = services_.prompts.ask(this, question);
  // Answer 1 has two meanings: the import that keeps the servers when three buttons are shown,
  // "Non" when there are two. The test on the exposure list tells them apart; any answer other
  // than these two imports ends here.
  const bool keep_exposure = !check.exposure.empty() && answer == 1;
  if (answer != 0 && !keep_exposure) return;

  try {
    // The result of the import replaces that of the check, and its rejected keys are the ones
    // named in the final message.
    check = s.import_portable(to_path(path), keep_exposure);
  } catch (const std::exception& e) {
    failed(e.what());  // the core applies a file whole or not at all
    return;
  }
  // From here Cancel returns to the imported settings, not to those from before the import.
  _instantane = s.instantane();
  // The pages show what came in, so that OK does not write the old fields back over it.
  reload_pages();
  emit settings_changed();
  if (services_.links.applied) services_.links.applied();
  QString text = i18n::tr("Réglages importés.");
  if (!check.rejected.empty()) {
    QStringList keys;
    for (const auto& key : check.rejected) keys << QString::fromStdString(key);
    text += QStringLiteral("\n") + i18n::tr("Valeurs ignorées (type ou plage incorrects) : {keys}")
                                        .replace(QStringLiteral("{keys}"), keys.join(QStringLiteral(", ")));
  }
  services_.prompts.message(this, PromptIcon::Information, i18n::tr("Import"), text);
}

// Without this, closing by Cancel would copy back a snapshot that lacks the collaborator's change.
// A failure is logged and goes no further, so the refresh that follows in the host's callback
// still takes place.
void SettingsDialog::noter_routing_externe(const Json& op) {
  if (!_instantane || !services_.apply_routing_op) return;
  try {
    // The host validated it already: a later Cancel keeps it.
    services_.apply_routing_op(*_instantane, op);
  } catch (...) {
    debug_log("Annuler : op de coworking sur l'instantané");
  }
}

void SettingsDialog::refresh_from_settings() {
  // Shown at once, whatever the operator is typing: each page keeps the fields the
  // operator changed. Video routing first, then audio, then the protocol pages, as
  // the host publishes them.
  for (PreferencesTab tab : {PreferencesTab::Video, PreferencesTab::Audio, PreferencesTab::Osc,
                             PreferencesTab::PJLink, PreferencesTab::Visca, PreferencesTab::Onvif,
                             PreferencesTab::Mqtt}) {
    // A tab that was not built is skipped; tabs outside this list keep what they show.
    if (PreferencesPage* p = page(tab)) p->refresh();
  }
}

QWidget* run_settings_dialog(PreferencesServices services, QWidget* parent) {
  // Copied first, because the services are moved into the new window further down.
  const std::string jump_to = services.links.jump_to;
  // One window per parent: asked again, the open one comes forward.
  if (parent) {
    for (SettingsDialog* open : parent->findChildren<SettingsDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
      // A window already closed can still be a child until the event loop deletes it; being
      // hidden, it is passed over and a new one is made.
      if (!open->isVisible()) continue;
      // The open window keeps the services it was built with; of the new ones, only the tab asked
      // for is used.
      open->open_to(jump_to);
      open->raise();
      open->activateWindow();
      return open;
    }
  }
  auto* dialog = new SettingsDialog(std::move(services), parent);
  // Deleted when it closes, with its timers and listeners.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // done() emits finished for OK and Cancel alike, so both lead to deletion. It waits for the
  // event loop, which lets done() return first, and a second request has no further effect.
  QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  dialog->setWindowModality(Qt::NonModal);
  dialog->open_to(jump_to);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace tvx::ui
