// The surface's test pattern: a software output window drawing a copy of the live record
// on the surface's screen (or across its screens), registered under the surface's id;
// and the refresh after each change of the record, which hands the window a new copy,
// paced so that a drag rebuilds the output-sized picture at most once per interval.
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/surface_test_pattern.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/toolkit/prompts.h"
#include "video/player/surfaces.h"
#include "video/render/software_output_window.h"

namespace tvx::ui {
std::chrono::steady_clock::time_point SurfaceEditor::_now() const {
  return services_.clock ? services_.clock() : std::chrono::steady_clock::now();
}

void SurfaceEditor::_show_pattern_stopped() {
  _test_window = nullptr;
  _mire_btn->blockSignals(true);
  _mire_btn->setChecked(false);
  _mire_btn->setText(i18n::tr("Lancer la mire"));
  _mire_btn->blockSignals(false);
}

void SurfaceEditor::_on_mire_toggled(bool checked) {
  if (!_surface) {
    // The toggle this causes comes back here and finds the button released.
    _mire_btn->setChecked(false);
    return;
  }
  // The window shows the output, size and multiscreen choice as they stand. The window
  // being stopped or replaced needs no refresh from this save.
  _test_window = nullptr;
  save_surface();
  const std::string key = _surface->id;
  if (!checked) {
    (void)close_surface_test_pattern(key);
    _show_pattern_stopped();
    return;
  }

  const std::string output_id =
      _output_combo->count() > 0 ? _output_combo->currentData().toString().toStdString() : std::string();
  QString pattern = _mire_combo->currentData().toString();
  if (pattern.isEmpty()) pattern = QStringLiteral("dark");
  services_.settings.mire_pattern = pattern.toStdString();

  VideoOutputWindow* window = nullptr;
  try {
    // One window per surface: a collaborator's goes first.
    window = open_surface_test_pattern(_surface, services_.settings, output_id, pattern.toStdString(),
                                       SurfacePatternServices{services_.screens, services_.make_test_window});
  } catch (const std::exception& e) {
    _show_pattern_stopped();
    services_.prompts.message(this, PromptIcon::Warning, i18n::tr("Erreur"),
                              i18n::tr("Impossible d'ouvrir la mire : {raison}")
                                  .replace(QStringLiteral("{raison}"), QString::fromUtf8(e.what())));
    return;
  }
  QObject::connect(window, &VideoOutputWindow::closed, this, [this, window, key] {
    const QWidget* held = _active_surface_mires().get(key);
    if (!held || held == window) _on_mire_closed(key);
  });
  QObject::connect(window, &QObject::destroyed, this, [this, key](QObject* gone) { _on_pattern_gone(key, gone); });
  _test_window = window;
  _mire_btn->setText(i18n::tr("Arrêter la mire"));
}

void SurfaceEditor::_on_mire_closed(const std::string& surf_id) {
  (void)_active_surface_mires().take(surf_id);
  if (_surface && _surface->id == surf_id) _show_pattern_stopped();
}

void SurfaceEditor::_on_pattern_gone(const std::string& surf_id, const QObject* window) {
  const QWidget* held = _active_surface_mires().get(surf_id);
  if (held && held != window) return;  // replaced: the surface's pattern still runs
  if (_surface && _surface->id == surf_id && _mire_btn->isChecked()) _show_pattern_stopped();
}

void SurfaceEditor::_on_warp_changed() {
  if (!_surface) return;
  // The surface shown changed with a refresh pending: the previous window gets its own.
  if (_refresh_timer && _refresh_timer->isActive() && _refresh_window && _refresh_window != _test_window) {
    _refresh_now();
  }
  const auto now = _now();
  _refresh_surface = _surface;
  if (!_last_refresh || now - *_last_refresh > REFRESH_INTERVAL) {
    _refresh_window = _test_window;
    _refresh_now();
    return;
  }
  _refresh_window = _test_window;
  if (!_refresh_timer) {
    _refresh_timer = new QTimer(this);
    _refresh_timer->setSingleShot(true);
    connect(_refresh_timer, &QTimer::timeout, this, [this] { _refresh_when_due(); });
  }
  if (_refresh_timer->isActive()) return;
  _refresh_when_due();
}

void SurfaceEditor::_refresh_when_due() {
  const auto elapsed = _now() - *_last_refresh;
  if (elapsed > REFRESH_INTERVAL) {
    _refresh_now();
    return;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(REFRESH_INTERVAL - elapsed);
  _refresh_timer->start(std::max(left, std::chrono::milliseconds(1)));
}

void SurfaceEditor::_refresh_now() {
  if (_refresh_timer) _refresh_timer->stop();
  // Renderers on other threads read a copy.
  services_.settings.publish();
  const std::shared_ptr<const VideoSurface> record = std::exchange(_refresh_surface, {}).lock();
  if (QWidget* window = std::exchange(_refresh_window, nullptr).data()) {
    // The window's record is never changed: it gets a copy of the record as it stands.
    if (record && show_surface_on_test_pattern(*record, services_.settings, window)) ++_pattern_rebuilds;
    // Painted now, so that the interval runs from a refresh that is on screen: an
    // output-sized paint can outlast the interval, and a later one would let every
    // move of a fast drag refresh again.
    window->repaint();
  }
  _last_refresh = _now();
}

}  // namespace tvx::ui
