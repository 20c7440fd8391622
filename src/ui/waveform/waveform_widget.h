// The waveform panel of the audio and video pages: the view with a control row (file
// information, zoom buttons, the envelope toggle and its clearing), a scroll bar kept
// in step with the view's window, a hint line, and the play cursor that follows the
// attached cue. It loads a file's peaks from the shared cache, or off the GUI thread
// through its own loader, and never writes into a cue: the page listens to the
// signals and writes the cue itself.
//
// GUI thread only; the loader's results come back queued.
#pragma once

#include <memory>

#include <QString>

#include "media_info/peaks.h"
#include "ui/inspector_media/waveform_interface.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace tvx::media_info {
class PeaksLoader;
struct PeaksResult;
}  // namespace tvx::media_info

namespace tvx::ui {

class Prompts;
class WaveformView;

class WaveformWidget final : public WaveformInterface {
  Q_OBJECT

 public:
  static constexpr int CURSOR_INTERVAL_MS = 40;
  static constexpr double SCROLL_SCALE = 1000.0;  // scroll-bar units per whole media

  // `prompts` asks before the whole envelope is cleared; it outlives the widget.
  explicit WaveformWidget(Prompts& prompts, QWidget* parent = nullptr);
  ~WaveformWidget() override;

  void load_file(const QString& path, double start_time = 0.0, double end_time = -1.0) override;
  // Shows `path` again, markers kept, when it is the one shown (peaks newly cached).
  void reload_path(const QString& path) override;
  void set_cue(std::shared_ptr<const Cue> cue) override;
  void set_envelope(const EnvPoints& points) override;
  void set_markers(double start_time, double end_time) override;

  // What tests and the page's owner look at.
  WaveformView* view() const { return _view; }
  QLabel* info_label() const { return _info_lbl; }
  QPushButton* envelope_button() const { return _env_btn; }
  QPushButton* clear_button() const { return _env_clear; }
  QScrollBar* scrollbar() const { return _scrollbar; }
  QLabel* hint_label() const { return _hint; }
  const QString& file_path() const { return _file_path; }
  bool cursor_running() const;

 private:
  void _load_worker(const QString& path);
  void _on_peaks_loaded(const media_info::PeakArray& peaks, double duration);
  // A loader's result back on the GUI thread; dropped unless its path is still shown.
  void on_result(const media_info::PeaksResult& result);
  void _on_envelope_changed(const EnvPoints& points);
  void _on_env_mode(bool actif);
  void _on_env_clear();
  void _fit();
  void _sync_scrollbar(double view_start, double view_end);
  void _on_scrollbar_changed(int value);
  void _update_cursor();

  Prompts& prompts_;
  QString _file_path;
  std::weak_ptr<const Cue> _cue;  // never kept alive by the panel
  QTimer* _cursor_timer = nullptr;
  QLabel* _info_lbl = nullptr;
  QPushButton* _env_btn = nullptr;
  QPushButton* _env_clear = nullptr;
  WaveformView* _view = nullptr;
  bool _updating_scrollbar = false;
  QScrollBar* _scrollbar = nullptr;
  QString _hint_marqueurs;
  QString _hint_env;
  QLabel* _hint = nullptr;
  std::unique_ptr<media_info::PeaksLoader> loader_;  // made at the first load that misses the cache
};

}  // namespace tvx::ui
