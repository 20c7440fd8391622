/*
 * Two process-wide lists map surface ids and output ids to their running pattern windows, and the
 * functions here close, refresh or query those windows. Closing works from a snapshot of the ids:
 * each entry is taken out first, then its window is closed, so a handler that looks the id up
 * finds nothing. close_quietly also cuts the window's `closed` signal, while
 * close_all_test_patterns leaves it connected so that openers hear of the closing.
 */
#include "ui/surfaces/test_pattern_registry.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/surfaces/surface_test_pattern.h"
#include "ui/surfaces/test_pattern_window.h"
#include "ui/toolkit/output_window.h"
#include "video/render/software_output_window.h"

namespace tvx::ui {

// An earlier entry under this id is dropped but its window stays open, so an opener takes and
// closes that one first, as open_surface_test_pattern does.
void PatternWindowRegistry::add(const std::string& id, QWidget* window) {
  (void)take(id);
  _entries.emplace_back(id, window);
}

QWidget* PatternWindowRegistry::get(const std::string& id) const {
  for (const auto& [key, window] : _entries) {
    if (key == id) return window.data();
  }
  return nullptr;
}

// The entry goes even when its window has already deleted itself; the null returned then reads the
// same as an absent id.
QWidget* PatternWindowRegistry::take(const std::string& id) {
  const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == id; });
  if (it == _entries.end()) return nullptr;
  QWidget* window = it->second.data();
  _entries.erase(it);
  return window;
}

// A copy, so that callers can take entries while looping over it; erasing from _entries during a
// loop over _entries itself would invalidate the iterators.
std::vector<std::string> PatternWindowRegistry::ids() const {
  std::vector<std::string> out;
  out.reserve(_entries.size());
  for (const auto& entry : _entries) out.push_back(entry.first);
  return out;
}

PatternWindowRegistry& _active_surface_mires() {
  static PatternWindowRegistry registry;
  return registry;
}

PatternWindowRegistry& _active_routing_mires() {
  static PatternWindowRegistry registry;
  return registry;
}

void close_quietly(QWidget* window) {
  // Best effort: a window that fails to close is forgotten all the same.
  try {
    // QWidget declares no `closed` signal; the string form finds it by name at run time, so one
    // function serves both window classes.
    QObject::disconnect(window, SIGNAL(closed()), nullptr, nullptr);
    window->close();
  } catch (...) {
  }
}

bool stop_all_mires() {
  bool stopped = false;
  for (PatternWindowRegistry* registry : {&_active_surface_mires(), &_active_routing_mires()}) {
    for (const std::string& id : registry->ids()) {
      QWidget* window = registry->take(id);
      // An entry whose window is gone does not count: with nothing but such entries the result is
      // false, and Escape in a TestPatternWindow then closes that window itself.
      if (!window) continue;
      stopped = true;
      close_quietly(window);
    }
  }
  return stopped;
}

void close_patterns_except(PatternWindowRegistry& registry, const std::vector<std::string>& keep) {
  for (const std::string& id : registry.ids()) {
    if (std::find(keep.begin(), keep.end(), id) != keep.end()) continue;
    if (QWidget* window = registry.take(id)) close_quietly(window);
  }
}

std::string motif_de_mire(const QWidget* win) {
  if (!win) return {};
  const QVariant shown = win->property(TEST_PATTERN_PROPERTY);
  if (shown.isValid() && !shown.toString().isEmpty()) return shown.toString().toStdString();
  if (const auto* pattern = qobject_cast<const TestPatternWindow*>(win)) return pattern->pattern();
  return {};
}

void choisir_motif(QComboBox* combo, const std::string& motif) {
  const int index = combo->findData(QString::fromStdString(motif));
  if (index < 0) return;
  combo->blockSignals(true);
  combo->setCurrentIndex(index);
  combo->blockSignals(false);
}

void fill_pattern_combo(QComboBox* combo, const std::string& motif) {
  for (const PatternChoice& choice : TestPatternWindow::PATTERNS) {
    combo->addItem(i18n::tr(choice.label), QString::fromLatin1(choice.key));
  }
  // Qt makes the first item added to an empty combo current, so an unknown `motif` leaves the
  // first pattern chosen.
  choisir_motif(combo, motif);
}

void AppTestPatterns::close_missing(const std::vector<std::string>& surface_ids,
                                    const std::vector<std::string>& output_ids) {
  // Each list names the ids that still exist; an empty list closes every pattern of its kind.
  close_patterns_except(_active_surface_mires(), surface_ids);
  close_patterns_except(_active_routing_mires(), output_ids);
}

std::size_t AppTestPatterns::close_all_test_patterns() {
  std::size_t closed = 0;
  for (PatternWindowRegistry* registry : {&_active_surface_mires(), &_active_routing_mires()}) {
    for (const std::string& id : registry->ids()) {
      // Out of the registry first: its opener's handler finds it stopped.
      QWidget* window = registry->take(id);
      if (!window) continue;
      ++closed;
      window->close();
    }
  }
  return closed;
}

void AppTestPatterns::repaint(const SettingsValues& settings) {
  // A surface's pattern draws a copy of its record: the restored record's, now.
  for (const auto& surface : settings.video_surfaces) (void)show_surface_on_test_pattern(*surface, settings);
  // Runs after the surfaces have handed over their new copies, so that the pictures rebuilt here
  // are drawn from them.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!is_output_window(window) || !window->isVisible()) continue;
    // The picture of a pattern was built from the geometry the Cancel took back.
    if (auto* software = qobject_cast<VideoOutputWindow*>(window); software && !software->is_closed()) {
      software->_build_test_pattern_image();
    }
    window->update();
  }
}

std::shared_ptr<AppTestPatterns> app_test_patterns() {
  static const auto patterns = std::make_shared<AppTestPatterns>();
  return patterns;
}

}  // namespace tvx::ui
