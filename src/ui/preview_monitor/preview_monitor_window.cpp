/*
 * Shows the composed picture of one chosen source in a floating window and keeps the engines' link
 * in step with it. Choosing a source, from the menu or through refresh_sources, goes through
 * _select_source, which updates the link, emits the change and draws at once; after that a timer
 * calls _tick, which asks the composer for a frame and turns it into a pixmap and a status line.
 * The timer runs only while the window is visible, not minimised and not closed. The rehearsal
 * button holds the rehearsal state, and its toggled signal passes it on to the link.
 */
#include "ui/preview_monitor/preview_monitor_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <typeinfo>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/preview_monitor/preview_link.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/shown_names.h"
#include "video/player/screens.h"

namespace tvx::ui {
namespace {

constexpr int MIN_W = 480;
constexpr int MIN_H = 320;
constexpr int START_W = 720;
constexpr int START_H = 450;
constexpr int BLACK_MIN_W = 320;
constexpr int BLACK_MIN_H = 180;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString colour(std::string_view key) { return qs(c(key)); }

}  // namespace

std::vector<PreviewSourceEntry> preview_source_entries(const SettingsValues& settings, const Screens& screens) {
  // The empty choice is put in before anything can throw, so the list is never empty and
  // refresh_sources may take its front. After an error, the entries gathered so far are still
  // returned.
  std::vector<PreviewSourceEntry> entries{{i18n::tr("- Aucune source -"), std::nullopt}};
  try {
    const std::vector<QRect> geos = screens.geometries();
    for (const auto& out : settings.video_outputs) {
      if (!out) continue;
      QString label = record_name(out->name);
      // Screen indexes count from 0 but are shown from 1: an unnamed output with index 0 is
      // labelled "Écran 1".
      if (out->name.empty()) label = i18n::tr("Écran") + u' ' + QString::number(out->screen_index + 1);
      // The sign is tested before the cast, since a negative index would become a huge unsigned
      // one. An output whose screen is not connected stays in the list, without a size.
      if (out->screen_index >= 0 && static_cast<std::size_t>(out->screen_index) < geos.size()) {
        const QRect& g = geos[static_cast<std::size_t>(out->screen_index)];
        label += QStringLiteral("  ") + QString::number(g.width()) + QStringLiteral("×") + QString::number(g.height());
      }
      entries.push_back({label, PreviewSource{"output", out->id}});
    }
    for (const auto& surf : settings.video_surfaces) {
      // Matches PreviewComposer::source_configured, so a surface offered here is not reported
      // missing on its first tick.
      if (!surf || !surf->multiscreen || surf->extra_output_ids.empty()) continue;
      entries.push_back(
          {record_name(surf->name) + QStringLiteral(" (multiscreen)"), PreviewSource{"surface", surf->id}});
    }
  } catch (const std::exception& e) {
    spdlog::warn("[Preview] erreur pendant le peuplement de la liste : {}: {}", typeid(e).name(), e.what());
  } catch (...) {
    spdlog::warn("[Preview] erreur pendant le peuplement de la liste : erreur inconnue");
  }
  return entries;
}

PreviewMonitorWindow::PreviewMonitorWindow(PreviewComposer composer, std::shared_ptr<PreviewMonitorLink> link,
                                           PreviewComposer::SettingsRead settings,
                                           std::shared_ptr<const Screens> screens, QWidget* parent,
                                           std::optional<PreviewSource> initial_source)
    : FramelessWidget(parent),
      composer_(std::move(composer)),
      link_(link ? std::move(link) : std::make_shared<PreviewMonitorLink>()),
      settings_(std::move(settings)),
      screens_(screens ? std::move(screens) : app_screens()) {
  init_frameless(i18n::tr("Preview"), true);
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  // The style sheet's background for the window's own class.
  setAttribute(Qt::WA_StyledBackground);
  setMinimumSize(MIN_W, MIN_H);
  resize(START_W, START_H);
  // Only remembered for now: refresh_sources looks it up among the entries and, if it is there,
  // selects it and passes it to the link.
  _current_source = std::move(initial_source);
  _build_ui();
  _apply_style();
  // Created stopped; follow_visibility starts it once the window is shown.
  _tick_timer = new QTimer(this);
  _tick_timer->setInterval(TICK_MS);
  connect(_tick_timer, &QTimer::timeout, this, &PreviewMonitorWindow::_tick);
  link_->set_window(this);
  // The engines see no source until one is selected here.
  link_->set_source(std::nullopt);
}

PreviewMonitorWindow::~PreviewMonitorWindow() {
  // The link is shared and can outlive the window, so it is detached and marked not visible; the
  // latter also clears its preview-only flag.
  link_->set_window(nullptr);
  link_->set_visible(false);
}

void PreviewMonitorWindow::_build_ui() {
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(6);

  auto* bar = new QHBoxLayout;
  bar->setSpacing(8);
  auto* label = new QLabel(i18n::tr("Source :"));
  label->setObjectName(QStringLiteral("pm_label"));
  bar->addWidget(label);
  _source_btn = new QPushButton(i18n::tr("- Aucune source -"));
  // The object names set in this method are the selectors used by _apply_style; a name changed
  // here must be changed there too.
  _source_btn->setObjectName(QStringLiteral("pm_combo"));
  _source_btn->setMinimumWidth(200);
  bar->addWidget(_source_btn, 1);
  _btn_refresh = new QPushButton(QStringLiteral("↺"));
  _btn_refresh->setObjectName(QStringLiteral("pm_btn"));
  _btn_refresh->setFixedSize(28, 28);
  _btn_refresh->setToolTip(i18n::tr("Rafraîchir la liste des sorties"));
  connect(_btn_refresh, &QPushButton::clicked, this, &PreviewMonitorWindow::refresh_sources);
  bar->addWidget(_btn_refresh);
  _rehearsal_btn = new QPushButton(i18n::tr("Aperçu seul (rien sur les écrans)"));
  _rehearsal_btn->setObjectName(QStringLiteral("pm_rehearsal"));
  _rehearsal_btn->setCheckable(true);
  _rehearsal_btn->setToolTip(
      i18n::tr("Les cues lancées ensuite ne s'affichent que dans ce moniteur, pas sur les écrans (répétition)"));
  connect(_rehearsal_btn, &QPushButton::toggled, this, [this](bool on) {
    link_->set_rehearsal(on);
    // The status line's colour depends on the switch, so it is worked out again with the last
    // warning state rather than at the next tick, which may not come while no source is chosen.
    restyle_info(info_warning_);
  });
  bar->addWidget(_rehearsal_btn);
  column->addLayout(bar);

  _display = new QLabel;
  _display->setObjectName(QStringLiteral("pm_display"));
  _display->setAlignment(Qt::AlignCenter);
  _display->setMinimumSize(BLACK_MIN_W, BLACK_MIN_H);
  _display->setScaledContents(false);
  // The pixmap follows the label's size, never the other way round.
  _display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  column->addWidget(_display, 1);
  _show_black();

  _info = new QLabel(i18n::tr("Aucune source sélectionnée"));
  _info->setObjectName(QStringLiteral("pm_info"));
  _info->setAlignment(Qt::AlignCenter);
  column->addWidget(_info);
}

void PreviewMonitorWindow::_apply_style() {
  // Qt style sheets write the :: of a namespaced class as --, so this selector follows the class's
  // full name. The seven values are filled in by one arg call, in the order %1 to %7.
  setStyleSheet(QStringLiteral("tvx--ui--PreviewMonitorWindow { background: %1; }"
                               "#pm_label { color: %2; font-size: 12px; }"
                               "#pm_combo { background: %3; color: %4; border: 1px solid %1; border-radius: 4px;"
                               " padding: 3px 8px; font-size: 12px; }"
                               "#pm_btn { background: %3; color: %2; border: 1px solid %1; border-radius: 4px;"
                               " font-size: 14px; padding: 0; }"
                               "#pm_btn:hover { color: %5; border-color: %5; }"
                               "#pm_rehearsal { background: %3; color: %2; border: 1px solid %1; border-radius: 4px;"
                               " padding: 3px 8px; font-size: 12px; }"
                               "#pm_rehearsal:checked { background: %7; color: #ffffff; border-color: %7; }"
                               "#pm_display { background: #000; border: 1px solid %1; border-radius: 4px; }"
                               "#pm_info { color: %6; font-size: 11px; }")
                    .arg(colour("bg_surface"), colour("text_dim"), colour("bg_elevated"), colour("text_sec"),
                         colour("orange"), colour("bg_border2"), QLatin1String(REHEARSAL_COLOUR)));
}

void PreviewMonitorWindow::refresh_sources() {
  // Copied first, because _select_source overwrites _current_source.
  const std::optional<PreviewSource> previous = _current_source;
  _entries = preview_source_entries(settings_(), *screens_);
  auto* menu = new QMenu(this);
  for (const PreviewSourceEntry& entry : _entries) {
    QAction* action = menu->addAction(entry.label);
    // The source and label are captured by value: _entries is replaced at the next refresh, and a
    // reference into it would dangle.
    connect(action, &QAction::triggered, this,
            [this, source = entry.source, label = entry.label] { _select_source(source, label); });
  }
  _source_btn->setMenu(menu);
  // setMenu does not take ownership, so without this the old menus would pile up as children of
  // the window. The new menu is already in place, and the deletion waits for the event loop.
  if (_source_menu) _source_menu->deleteLater();
  _source_menu = menu;
  // When the previous source is no longer offered, the choice falls back to the empty entry.
  const PreviewSourceEntry* chosen = &_entries.front();
  for (const PreviewSourceEntry& entry : _entries) {
    if (entry.source == previous) {
      chosen = &entry;
      break;
    }
  }
  // A copy, since _select_source emits source_changed, and a slot that refreshes the list would
  // replace _entries while the reference is in use.
  const PreviewSourceEntry picked = *chosen;
  _select_source(picked.source, picked.label);
}

void PreviewMonitorWindow::_select_source(const std::optional<PreviewSource>& data, const QString& label) {
  _current_source = data;
  // The link is updated before the signal, so slots of source_changed already find the new source
  // there.
  link_->set_source(data);
  // Each selection, even of the same source, lets both warnings be logged once more.
  missing_logged_ = false;
  zero_logged_ = false;
  _source_btn->setText(label);
  emit source_changed(data);
  if (!data) {
    _show_black();
    set_info(i18n::tr("Aucune source sélectionnée"));
    restyle_info(false);
  }
  // Draws the new source without waiting for the timer; with no source it returns at once.
  _tick();
}

void PreviewMonitorWindow::_show_black() {
  // Never smaller than 320 x 180, so the image is valid even while the label has no size yet.
  QImage black(std::max(_display->width(), BLACK_MIN_W), std::max(_display->height(), BLACK_MIN_H),
               QImage::Format_RGB32);
  black.fill(QColor("black"));
  _display->setPixmap(QPixmap::fromImage(black));
}

std::vector<OutputWindowPtr> PreviewMonitorWindow::_find_windows(const std::string& kind,
                                                                  const std::string& value) const {
  return composer_.find_windows(PreviewSource{kind, value});
}

// The button's text is the only place the chosen label is kept; the status line and the log read
// it from here.
QString PreviewMonitorWindow::source_label() const { return _source_btn->text().trimmed(); }

void PreviewMonitorWindow::_tick() {
  if (!_current_source) return;
  ++ticks_;
  const PreviewSource source = *_current_source;
  const int w = _display->width();
  const int h = _display->height();
  const QString label = source_label();

  PreviewComposition frame;
  if (w > 0 && h > 0) {
    frame = composer_.compose(source, QSize(w, h));
  } else {
    // Nothing is drawn into an empty display; the waiting state alone is followed.
    frame.source_missing = !composer_.source_configured(source);
    frame.waiting = composer_.find_windows(source).empty();
    // Windows exist but there is no room to draw them: the picture and status line stay as they
    // were.
    if (!frame.waiting) return;
  }

  // Logged once per selection, while the status line goes on showing the state at each tick.
  if (frame.source_missing && !missing_logged_) {
    missing_logged_ = true;
    spdlog::warn("[Preview] la source « {} » n'est plus dans les réglages", label.toStdString());
  }
  if (frame.zero_size_surface && !zero_logged_) {
    zero_logged_ = true;
    spdlog::warn("[Preview] la source « {} » montre une surface de taille nulle", label.toStdString());
  }
  QString notes;
  if (frame.zero_size_surface) notes += QStringLiteral(" - ") + i18n::tr("⚠ Surface de taille nulle");
  if (frame.failed > 0) {
    notes += QStringLiteral(" - ") +
             i18n::tr("⚠ Fenêtres impossibles à composer : {n}").replace(QStringLiteral("{n}"),
                                                                      QString::number(frame.failed));
  }

  if (frame.waiting) {
    // Black is painted only on the change from picture to waiting, not at every tick. A frame in
    // which every window failed also leaves the count at 0, but its canvas was already black.
    if (_last_media_count != 0) {
      _last_media_count = 0;
      _show_black();
    }
    const QString head = frame.source_missing ? i18n::tr("⚠ Source absente des réglages") + QStringLiteral(" - ")
                                              : i18n::tr("⏳") + QStringLiteral(" En attente - ");
    set_info(head + label + notes);
    restyle_info(frame.source_missing || !notes.isEmpty());
    return;
  }
  _display->setPixmap(QPixmap::fromImage(std::move(frame.canvas)));
  // Besides the waiting branch, resizeEvent uses this count to tell whether a picture is on
  // display.
  _last_media_count = frame.media;
  set_info(QStringLiteral("Connecté - ") + QString::number(frame.media) + QStringLiteral(" ") +
           (frame.media == 1 ? QStringLiteral("média") : QStringLiteral("médias")) + QStringLiteral(" - ") + label +
           notes);
  restyle_info(!notes.isEmpty());
}

void PreviewMonitorWindow::set_info(const QString& text) {
  // Called at every tick, mostly with the same text; skipping it spares the label a needless
  // update.
  if (_info->text() != text) _info->setText(text);
}

void PreviewMonitorWindow::restyle_info(bool warning) {
  // Stored even when the rehearsal colour hides it, so that switching rehearsal off brings the
  // orange back.
  info_warning_ = warning;
  // Red while the rehearsal switch holds cues off the screens: the operator always
  // sees that the audience sees nothing new.
  QString style;
  if (rehearsal()) {
    style = QStringLiteral("color: %1; font-size: 11px; font-weight: bold;").arg(QLatin1String(REHEARSAL_COLOUR));
  } else if (warning) {
    style = QStringLiteral("color: %1; font-size: 11px;").arg(colour("orange"));
  }
  // Setting a style sheet makes Qt restyle the label even when the text is identical, so only a
  // change is applied.
  if (_info->styleSheet() != style) _info->setStyleSheet(style);
}

// The button emits toggled only if its state changes, and that handler updates the link; setting
// the current state again does nothing.
void PreviewMonitorWindow::set_rehearsal(bool on) { _rehearsal_btn->setChecked(on); }

bool PreviewMonitorWindow::rehearsal() const { return _rehearsal_btn->isChecked(); }

void PreviewMonitorWindow::follow_visibility() {
  // A window that is minimised can still count as visible in Qt, hence the separate test.
  const bool run = !closed_ && isVisible() && !isMinimized();
  // Calling start on a running timer would begin its interval again and delay the next tick.
  if (run && !_tick_timer->isActive()) _tick_timer->start();
  if (!run && _tick_timer->isActive()) _tick_timer->stop();
}

void PreviewMonitorWindow::resizeEvent(QResizeEvent* event) {
  FramelessWidget::resizeEvent(event);
  // The black image has the label's former size and must be made again. A composed picture is left
  // for the next tick, which fits it to the new size.
  if (_last_media_count == 0) _show_black();
}

void PreviewMonitorWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  _tick_timer->stop();
  // Done before closed is emitted, so its slots already see the monitor as not visible.
  link_->set_visible(false);
  emit closed();
  event->accept();
}

void PreviewMonitorWindow::showEvent(QShowEvent* event) {
  FramelessWidget::showEvent(event);
  // A show after the close does not make the engines see the monitor again while closed_ is set.
  if (!closed_) link_->set_visible(true);
  follow_visibility();
}

void PreviewMonitorWindow::hideEvent(QHideEvent* event) {
  FramelessWidget::hideEvent(event);
  link_->set_visible(false);
  follow_visibility();
}

void PreviewMonitorWindow::changeEvent(QEvent* event) {
  FramelessWidget::changeEvent(event);
  // Minimising or restoring arrives as a window state change, and the timer stops or starts with
  // it. The link's visible flag is not touched here.
  if (event->type() == QEvent::WindowStateChange) follow_visibility();
}

}  // namespace tvx::ui
