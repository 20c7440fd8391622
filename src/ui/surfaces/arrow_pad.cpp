/*
 * Builds a pad of four arrow buttons around a ×1/×10 toggle and returns its widgets and layout to
 * the caller. An arrow reports a step of one pixel through the move callback whatever the toggle
 * shows; the toggle changes only its own label here.
 */
#include "ui/surfaces/arrow_pad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "i18n/i18n.h"

namespace tvx::ui {
namespace {

// A cell of the 3 by 3 grid and the step it stands for. y grows downwards, so up is dy -1.
struct Arrow {
  int row, column;
  const char* text;
  int dx, dy;
  const char* tooltip;
};
// In the order of ArrowPad::arrows.
constexpr std::array<Arrow, 4> ARROWS{{
    {0, 1, "↑", 0, -1, "Monter d'un pixel"},
    {1, 0, "←", -1, 0, "Décaler d'un pixel à gauche"},
    {1, 2, "→", 1, 0, "Décaler d'un pixel à droite"},
    {2, 1, "↓", 0, 1, "Descendre d'un pixel"},
}};
constexpr int BUTTON_W = 44;
constexpr int BUTTON_H = 32;

}  // namespace

ArrowPad build_arrow_pad(QObject* context, const QString& x10_tooltip, std::function<void(int dx, int dy)> move) {
  ArrowPad pad;
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < ARROWS.size(); ++i) {
    const Arrow& a = ARROWS[i];
    auto* b = new QPushButton(QString::fromUtf8(a.text));
    b->setFixedSize(BUTTON_W, BUTTON_H);
    b->setToolTip(i18n::tr(a.tooltip));
    // Holding an arrow down repeats clicked, and with it the move.
    b->setAutoRepeat(true);
    // The step is copied into the lambda, and the connection ends when context is destroyed.
    QObject::connect(b, &QPushButton::clicked, context, [move, dx = a.dx, dy = a.dy] { move(dx, dy); });
    grid->addWidget(b, a.row, a.column);
    pad.arrows[i] = b;
  }
  QPushButton* x10 = pad.x10 = new QPushButton(QStringLiteral("×1"));
  x10->setCheckable(true);
  x10->setFixedSize(BUTTON_W, BUTTON_H);
  x10->setToolTip(x10_tooltip);
  // Captures the button pointer itself, since pad is a local that is returned.
  QObject::connect(x10, &QPushButton::toggled, context,
                   [x10](bool on) { x10->setText(on ? QStringLiteral("×10") : QStringLiteral("×1")); });
  // The centre cell, which the four arrows leave free.
  grid->addWidget(x10, 1, 1);
  pad.row = new QHBoxLayout;
  pad.row->addStretch();
  pad.row->addLayout(grid);
  pad.row->addStretch();
  return pad;
}

}  // namespace tvx::ui
