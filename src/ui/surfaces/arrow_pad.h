// The surface editor's arrow pad, for a warp point and for the mask's position: four
// arrows that repeat while held, around a ×1 / ×10 step toggle.
#pragma once

#include <QString>

#include <array>
#include <functional>

class QHBoxLayout;
class QObject;
class QPushButton;

namespace tvx::ui {

struct ArrowPad {
  QHBoxLayout* row = nullptr;           // the pad centred between two stretches
  std::array<QPushButton*, 4> arrows{};  // up, left, right, down
  QPushButton* x10 = nullptr;           // checkable, starts off
};

// `move` gets the clicked arrow's direction (each of dx, dy -1, 0 or 1); the
// connections go with `context`.
ArrowPad build_arrow_pad(QObject* context, const QString& x10_tooltip, std::function<void(int dx, int dy)> move);

}  // namespace tvx::ui
