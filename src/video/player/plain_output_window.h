// The simplest real window that honours the output-window contract: it paints its
// current image scaled into its surface's rectangle (the whole window without a
// surface), at the cue's opacity, and nothing of the surface's geometry. It lets the
// contract, the player and the black background run before the renderers exist.
#pragma once

#include <QWidget>
#include <string>

#include "video/player/output_common.h"

namespace tvx {

class PlainOutputWindow final : public QWidget, public OutputCommonMixin {
  Q_OBJECT

 public:
  // Shown (or placed out of sight) when it returns; throws NoScreenError without a screen.
  explicit PlainOutputWindow(const OutputWindowArgs& args, OutputWindowServices services = {});

  void _convertir_frame_en_attente() override;
  // The pending frame converted as a paint would, for the preview monitor's pull.
  QImage render_preview();
  using OutputCommonMixin::render_preview;

  std::string _test_pattern;  // the test pattern shown; empty for none

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void emit_closed() override { emit closed(); }
  std::string test_pattern() const override { return _test_pattern; }

 private:
  void _commit_frame(const QImage& img, bool repeindre = true) override;
};

}  // namespace tvx
