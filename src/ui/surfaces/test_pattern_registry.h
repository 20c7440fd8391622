// The running test patterns of the process: those of surfaces (the video engine's
// output windows showing their built-in pattern) and those of outputs. One Escape,
// from any of them or from the preferences, stops them all.
//
// GUI thread only. The registries hold guarded references: a window that deleted
// itself reads as absent.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "video/player/output_common.h"
#include "video/render/test_pattern_hook.h"

class QComboBox;

namespace tvx {
struct SettingsValues;
}  // namespace tvx

namespace tvx::ui {

class TestPatternWindow;

// The running test patterns of outputs and surfaces, which Escape and Cancel clear.
class TestPatternRegistry {
 public:
  virtual ~TestPatternRegistry() = default;
  // Closes every test pattern without running its handlers; true when one was open.
  virtual bool stop_all() = 0;
  // Closes, without their handlers, the test patterns of surfaces and outputs that no
  // longer exist.
  virtual void close_missing(const std::vector<std::string>& surface_ids,
                             const std::vector<std::string>& output_ids) = 0;
  // Every software output window rebuilds its test pattern from the settings, as they
  // stand after an Apply or a Cancel (a surface's pattern drawing a copy of its record
  // in `settings`, on its output's screen there), and repaints.
  virtual void repaint(const SettingsValues& settings) = 0;
};

// Ids to windows, in insertion order, at most one window per id.
class PatternWindowRegistry {
 public:
  // Replaces nothing: the opener drops an existing entry first.
  void add(const std::string& id, QWidget* window);
  // Null when absent, or when the window is gone.
  QWidget* get(const std::string& id) const;
  // Removes the entry; the window it held, or null.
  QWidget* take(const std::string& id);
  std::vector<std::string> ids() const;
  bool empty() const { return _entries.empty(); }

 private:
  std::vector<std::pair<std::string, QPointer<QWidget>>> _entries;
};

PatternWindowRegistry& _active_surface_mires();
PatternWindowRegistry& _active_routing_mires();

// Closes a test-pattern window with its `closed` disconnected first, so that no
// opener's handler runs.
void close_quietly(QWidget* window);
// Closes every registered test pattern, surfaces first, with its `closed` disconnected
// first so that no opener's handler runs; true when a window was open.
bool stop_all_mires();
// Closes, without their handlers, the windows of ids not in `keep`.
void close_patterns_except(PatternWindowRegistry& registry, const std::vector<std::string>& keep);
// The pattern key a test-pattern window of either kind shows; empty for none.
std::string motif_de_mire(const QWidget* win);
// Makes current the item whose data is `motif`, firing nothing; unknown: unchanged.
void choisir_motif(QComboBox* combo, const std::string& motif);
// Fills an empty combo with the test patterns (data: their keys) and chooses `motif`.
void fill_pattern_combo(QComboBox* combo, const std::string& motif);

// The registries as the preferences window and the output windows reach them.
class AppTestPatterns final : public TestPatternRegistry, public TestPatterns {
 public:
  bool stop_all() override { return stop_all_mires(); }
  bool stop_all_mires() override { return ui::stop_all_mires(); }
  std::size_t close_all_test_patterns() override;
  void close_missing(const std::vector<std::string>& surface_ids,
                     const std::vector<std::string>& output_ids) override;
  void repaint(const SettingsValues& settings) override;
};

std::shared_ptr<AppTestPatterns> app_test_patterns();

}  // namespace tvx::ui
