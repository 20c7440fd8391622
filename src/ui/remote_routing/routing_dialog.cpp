/*
 * Shows the host's routing in tabs over one shared mirror and decides when a new state may reach
 * their widgets. refresh() takes a state into the mirror at once, but the parts it changed go on
 * to the tabs only when no gesture is under way; until then they gather in deferred_. The idle
 * timer and focus changes call retry_pending(), which loads what waits. Edits travel the other
 * way, through the callbacks of tab_context() to the window's signals.
 */
#include "ui/remote_routing/routing_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "ui/remote_routing/routing_audio_tab.h"
#include "ui/remote_routing/routing_osc_tab.h"
#include "ui/remote_routing/routing_pjlink_tab.h"
#include "ui/remote_routing/routing_video_tab.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

namespace {

constexpr int IDLE_CHECK_MS = 100;

}  // namespace

CoworkRoutingDialog::CoworkRoutingDialog(QWidget* parent, RoutingDialogServices services)
    : FramelessDialog(parent), services_(std::move(services)) {
  // Filled in before the tabs are built: tab_context() dereferences prompts and would otherwise
  // meet a null pointer.
  if (!services_.prompts) services_.prompts = std::make_shared<WidgetPrompts>();
  if (!services_.timers) services_.timers = make_qt_routing_timer;
  init_frameless(i18n::tr("Routing distant (hôte)"), true);
  // For the window list of the desktop, which the frameless bar does not feed.
  setWindowTitle(i18n::tr("Routing distant (hôte)"));
  setMinimumSize(640, 480);
  dl_resize_borne(960, 680);

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(8);
  read_only_line_ = new QLabel;
  read_only_line_->setWordWrap(true);
  const std::string_view orange = c("orange");
  read_only_line_->setStyleSheet(QStringLiteral("color:%1; font-size:12px;")
                                     .arg(QString::fromUtf8(orange.data(), static_cast<qsizetype>(orange.size()))));
  read_only_line_->hide();
  layout->addWidget(read_only_line_);
  refusal_line_ = new QLabel;
  refusal_line_->setTextFormat(Qt::PlainText);  // it carries the host's words
  refusal_line_->setWordWrap(true);
  refusal_line_->setStyleSheet(read_only_line_->styleSheet());
  refusal_line_->hide();
  layout->addWidget(refusal_line_);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_, 1);

  video_ = new RoutingVideoTab(tab_context());
  add_tab(video_, i18n::tr("Vidéo"));
  audio_ = new RoutingAudioTab(tab_context());
  add_tab(audio_, i18n::tr("Audio"));
  osc_ = new RoutingOscTab(tab_context());
  add_tab(osc_, QStringLiteral("OSC"));
  pjlink_ = new RoutingPjlinkTab(tab_context());
  add_tab(pjlink_, QStringLiteral("PJLink"));

  idle_check_.setInterval(IDLE_CHECK_MS);
  connect(&idle_check_, &QTimer::timeout, this, [this] { retry_pending(); });
  // After the focus events: a field left has sent its edit by then.
  focus_watch_ = connect(qApp, &QApplication::focusChanged, this, [this] {
    if (reload_pending()) QMetaObject::invokeMethod(this, [this] { retry_pending(); }, Qt::QueuedConnection);
  });
}

// Hidden while everything is alive: hiding moves the focus out of a field, which would
// otherwise end its edit in the base's destructor, the mirror gone. Nothing is sent.
CoworkRoutingDialog::~CoworkRoutingDialog() {
  // Cut first, as hide() moves the focus and would run the watch on a window being destroyed.
  disconnect(focus_watch_);
  // Raised with no matching decrement, so the window still counts as being filled while hide()
  // ends a field's edit.
  ++_updating;
  hide();
}

RoutingTabContext CoworkRoutingDialog::tab_context() {
  return RoutingTabContext{mirror_, _updating,
                           [this](const Json& op) {
                             // The refusal shown belongs to an earlier edit, so it goes before the
                             // new one leaves. A test pattern command leaves it in place.
                             refusal_line_->hide();
                             Q_EMIT op_submitted(op);
                           },
                           [this](const Json& cmd) { Q_EMIT mire_cmd_submitted(cmd); }, *services_.prompts,
                           services_.timers,
                           [this](const QString& why) {
                             refusal_line_->setText(why);
                             refusal_line_->show();
                           }};
}

void CoworkRoutingDialog::add_tab(RoutingTab* tab, const QString& title) {
  // Enter ends a field's edit: it must never also press "+ Sortie" or "Supprimer".
  for (QPushButton* button : tab->findChildren<QPushButton*>()) button->setAutoDefault(false);
  pages_.push_back(tab);
  tabs_->addTab(tab, title);
  // A tab added after set_access_level() starts at the level already given.
  tab->set_editable(editable_);
}

void CoworkRoutingDialog::refresh(const Json& routing) {
  // Decided before anything is read, as a drag may end while the state is read.
  const bool gesture = gesture_under_way();
  // A state refused here leaves the mirror and received_ as they were, so the next sound one still
  // counts as the first.
  std::optional<RoutingChanges> taken = take_routing_state(mirror_, routing);
  if (!taken) return;
  // The first state loads every part, even those equal to the mirror's initial values, which would
  // be reported as unchanged.
  const RoutingChanges changed = received_ ? *taken : RoutingChanges::all();
  received_ = true;
  if (gesture) {
    // Added to what waits: an audio change and then an OSC change during one drag are both loaded
    // when it ends.
    deferred_ |= changed;
    idle_check_.start();
    return;
  }
  reload(changed);
}

void CoworkRoutingDialog::host_refused(const QString& op_type, const QString& reason) {
  refusal_line_->setText(i18n::tr("L'hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.")
                             .arg(reason));
  refusal_line_->show();
  // Before the reload, so that it finds the tabs already rid of refused edits, such as the audio
  // tab's unechoed patches.
  for (RoutingTab* tab : pages_) tab->host_refused(op_type);
  // No state follows a refusal: the host's values come back from the last one.
  if (received_) reload(RoutingChanges::all());
}

void CoworkRoutingDialog::reload(const RoutingChanges& changed) {
  // `changed` may be empty, as from retry_pending(). Each tab's load() still runs then, which is
  // what gives a dirty tab another try.
  deferred_ |= changed;
  if (gesture_under_way()) {
    idle_check_.start();
    return;
  }
  const RoutingChanges now = deferred_;
  // Cleared before the tabs load, so a change deferred meanwhile is not wiped along with this
  // batch.
  deferred_ = {};
  {
    const RoutingFillGuard guard(_updating);
    for (RoutingTab* tab : pages_) tab->load(now);
  }
  if (reload_pending()) {
    idle_check_.start();
  } else {
    idle_check_.stop();
  }
}

void CoworkRoutingDialog::retry_pending() {
  if (!reload_pending()) {
    idle_check_.stop();
    return;
  }
  if (!gesture_under_way()) reload({});
}

bool CoworkRoutingDialog::reload_pending() const {
  // Two kinds of wait: deferred_ holds parts not yet handed to the tabs, dirty() tells of parts a
  // tab was handed and has put off.
  return deferred_.any() || std::any_of(pages_.begin(), pages_.end(), [](const RoutingTab* tab) { return tab->dirty(); });
}

void CoworkRoutingDialog::set_access_level(const QString& level) {
  // Matches the edit level exactly, so an empty or unknown level gives read-only tabs.
  editable_ = level == QLatin1String(PERM_EDIT.data(), static_cast<qsizetype>(PERM_EDIT.size()));
  read_only_line_->setVisible(!editable_);
  // Said at the level the host gave: "control" is no read-only access.
  read_only_line_->setText(
      level == QLatin1String(PERM_CONTROL.data(), static_cast<qsizetype>(PERM_CONTROL.size()))
          ? i18n::tr("Contrôle (GO/Stop) : votre niveau d'accès ne permet pas de modifier le routage de l'hôte.")
          : i18n::tr("Lecture seule : votre niveau d'accès ne permet pas de modifier le routage de l'hôte."));
  for (RoutingTab* tab : pages_) tab->set_editable(editable_);
}

void CoworkRoutingDialog::set_gesture_test(std::function<bool()> test) { gesture_test_ = std::move(test); }

bool CoworkRoutingDialog::gesture_under_way() const {
  // A test that is set replaces both default checks, the tabs' own in_gesture() included.
  if (gesture_test_) return gesture_test_();
  return QApplication::mouseButtons() != Qt::NoButton ||
         std::any_of(pages_.begin(), pages_.end(), [](const RoutingTab* tab) { return tab->in_gesture(); });
}

}  // namespace tvx::ui
