/*
 * Builds a title bar and an empty content area inside a window, then turns the events the window
 * class forwards into moves, maximising and grip placement. DialogFrame::init has to run first,
 * since the content, bar and grip pointers are null until then. A press in the bar either hands
 * the move to the window system or arms drag_, which later moves follow and the release clears.
 * Opening sizes go through available_screen and bound_to_screen, and each show places the grip
 * again.
 */
#include "ui/toolkit/frameless_dialog.h"

#include "ui/toolkit/accessible_names.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/toolkit/hit_test.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// A colour of the active theme's palette.
QString palette_colour(std::string_view key) {
  const std::string_view colour = c(key);
  return QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()));
}

// Rounds to the nearest pixel before the comparison with the bar height: 29.4 gives 29 and is in
// the bar, 29.5 gives 30 and is not.
int rounded_y(const QMouseEvent* event) { return static_cast<int>(std::lround(event->position().y())); }

// The label stays the untranslated key, which make_button passes to i18n::tr for both the tooltip
// and the accessible name.
struct TitleButton {
  const char* label;
  QString glyph;
  QString background;
  QString hover;
  std::function<void()> action;
};

// Returns the button without a parent; the layout it is added to gives it an owner. The glyph is
// drawn only on squares, so circles leave it empty.
QPushButton* make_button(const TitleButton& title_button, bool square) {
  auto* button = new QPushButton;
  // In a dialog a push button is pressed by Enter once it is the default: Enter in a
  // field must never minimise, maximise or close the window.
  button->setAutoDefault(false);
  const QString label = i18n::tr(title_button.label);
  button->setToolTip(label);
  button->setAccessibleName(label);
  button->setFixedSize(square ? 20 : 13, square ? 20 : 13);
  if (square) {
    button->setText(title_button.glyph);
    button->setStyleSheet(QStringLiteral("QPushButton { background:%1; color:#ffffff; border-radius:4px; border:none; "
                                         "font-size:11px; font-weight:bold; padding:0; }"
                                         "QPushButton:hover { background:%2; }")
                              .arg(title_button.background, title_button.hover));
  } else {
    button->setStyleSheet(
        QStringLiteral("QPushButton { background:%1; border-radius:6px; border:none; }QPushButton:hover { background:%2; }")
            .arg(title_button.background, title_button.hover));
  }
  // Connected without a context object: the action lives as long as the button, so whatever it
  // captures must last as long as clicks can arrive.
  QObject::connect(button, &QPushButton::clicked, title_button.action);
  return button;
}

}  // namespace

TitleBarVariant title_bar_variant() {
  const char* value = std::getenv("TVX_STORE_SCREENSHOT_MODE");
  return value != nullptr && std::string_view(value) == "1" ? TitleBarVariant::Squares : TitleBarVariant::Circles;
}

// For an 800x600 area, a 900x500 minimum and a 1000x700 request, the margin first gives 760x560,
// then the minimum widens it to 900x560. Swapping the two steps would let the screen cut below the
// minimum.
QSize bound_to_screen(const std::optional<QRect>& area, QSize minimum, int largeur, int hauteur) {
  if (area) {
    largeur = std::min(largeur, area->width() - DL_MARGE_ECRAN);
    hauteur = std::min(hauteur, area->height() - DL_MARGE_ECRAN);
  }
  return {std::max(minimum.width(), largeur), std::max(minimum.height(), hauteur)};
}

DialogSizeGrip::DialogSizeGrip(QWidget* parent) : QSizeGrip(parent) {}

void DialogSizeGrip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Read at every paint, so that the grip follows a change of theme.
  QPen pen{QColor(palette_colour("bg_border2"))};
  pen.setWidthF(1.2);
  painter.setPen(pen);
  const double w = width();
  const double h = height();
  // On a 16-pixel grip the strokes run from (10, 14) to (14, 10) for 4, and from (2, 14) to (14,
  // 2) for 12, the longest.
  for (const int i : {4, 8, 12}) painter.drawLine(QPointF(w - i - 2, h - 2), QPointF(w - 2, h - i - 2));
}

void DialogFrame::init(const QString& title, bool resizable) {
  // Added to the existing flags, so a dialog keeps its window type. Qt hides a visible widget when
  // its flags change, hence the call before the first show.
  window_->setWindowFlags((window_->windowFlags() | Qt::FramelessWindowHint) & ~Qt::WindowTitleHint);
  drag_.stop();
  shown_once_ = false;
  if (resizable) {
    // A direct child of the window outside any layout, so only place_grip positions it.
    grip_ = new DialogSizeGrip(window_);
    grip_->setFixedSize(DL_GRIP_SIZE, DL_GRIP_SIZE);
    grip_->setToolTip(QStringLiteral("Redimensionner"));
  }
  // With no margins or spacing the bar fills exactly the top DL_TITLE_HEIGHT pixels, the zone the
  // mouse handlers test by y alone.
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(make_title_bar(title));
  content_ = new QWidget;
  layout->addWidget(content_, 1);
}

QWidget* DialogFrame::make_title_bar(const QString& title) {
  const bool square = title_bar_variant() == TitleBarVariant::Squares;
  title_bar_ = new QWidget;
  title_bar_->setObjectName(QStringLiteral("frameless_titlebar"));
  title_bar_->setFixedHeight(DL_TITLE_HEIGHT);
  auto* bar_layout = new QHBoxLayout(title_bar_);
  bar_layout->setContentsMargins(8, 0, 8, 1);
  bar_layout->setSpacing(0);

  auto* buttons = new QWidget;
  auto* buttons_layout = new QHBoxLayout(buttons);
  buttons_layout->setContentsMargins(0, 0, 0, 0);
  buttons_layout->setSpacing(square ? 6 : 7);
  QWidget* window = window_;
  const auto close = [window] { window->close(); };
  const auto minimise = [window] { window->showMinimized(); };
  // Captures the frame itself, unlike the other two actions, so the DialogFrame must not change
  // address once the bar is built.
  const auto maximise = [this] { toggle_maximize(); };
  if (square) {
    const QString elevated = palette_colour("bg_elevated");
    const QString hover = palette_colour("bg_hover");
    // Left to right: closing comes last here, next to the right edge, and first among the circles,
    // next to the left edge.
    for (const TitleButton& title_button : {TitleButton{"Réduire", QStringLiteral("\u2500"), elevated, hover, minimise},
                                    TitleButton{"Agrandir / Restaurer", QStringLiteral("\u25A1"), elevated, hover, maximise},
                                    TitleButton{"Fermer", QStringLiteral("\u2715"), palette_colour("red"),
                                                QStringLiteral("#e81123"), close}}) {
      buttons_layout->addWidget(make_button(title_button, true));
    }
  } else {
    for (const TitleButton& title_button :
         {TitleButton{"Fermer", {}, QStringLiteral("#ff5f57"), QStringLiteral("#ff3b30"), close},
          TitleButton{"Réduire", {}, QStringLiteral("#febc2e"), QStringLiteral("#f5a623"), minimise},
          TitleButton{"Agrandir / Restaurer", {}, QStringLiteral("#28c840"), QStringLiteral("#1daa31"), maximise}}) {
      buttons_layout->addWidget(make_button(title_button, false));
    }
  }

  // Label and spacer let presses through to the window, which drags on them.
  auto* label = new QLabel(title);
  label->setObjectName(QStringLiteral("frameless_title"));
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Balances the button box so that the title stays centred.
  auto* spacer = new QWidget;
  // For squares, 72 is three buttons of 20 plus two gaps of 6; a new button size or spacing must
  // be carried over here.
  spacer->setFixedWidth(square ? 72 : 55);
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);

  if (square) {
    bar_layout->addWidget(spacer);
    bar_layout->addWidget(label, 1);
    bar_layout->addWidget(buttons);
  } else {
    bar_layout->addWidget(buttons);
    bar_layout->addWidget(label, 1);
    bar_layout->addWidget(spacer);
  }
  return title_bar_;
}

void DialogFrame::toggle_maximize() {
  if (window_->isMaximized()) {
    window_->showNormal();
  } else {
    window_->showMaximized();
  }
}

std::optional<QRect> DialogFrame::available_screen() const {
  // An installed provider decides alone: its nullopt leaves sizes unbounded, with no fallback to
  // the real screen.
  if (screen_provider_) return screen_provider_();
  // The window's own screen is not reliable before its first show.
  const QScreen* screen = window_->parentWidget() != nullptr ? window_->parentWidget()->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return screen->availableGeometry();
}

QSize DialogFrame::bounded_size(int largeur, int hauteur) const {
  // The minimum is read at this moment, so a window sets its minimum size before asking for a
  // bounded one.
  return bound_to_screen(available_screen(), window_->minimumSize(), largeur, hauteur);
}

// In a 600x400 window the 16-pixel grip goes to (584, 384). Raising it matters because content_ is
// created after it and would otherwise be stacked on top.
void DialogFrame::place_grip() {
  if (grip_ == nullptr) return;
  grip_->move(window_->width() - grip_->width(), window_->height() - grip_->height());
  grip_->raise();
}

void DialogFrame::mouse_press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || rounded_y(event) >= DL_TITLE_HEIGHT) return;
  // The system move first (Wayland moves only that way, and it snaps); by hand where
  // the window system cannot.
  if (start_system_move(window_)) {
    // Clears any manual move still armed, so that the window is not moved by hand as well.
    drag_.stop();
  } else {
    drag_.start(event->globalPosition().toPoint());
  }
}

void DialogFrame::mouse_move(QMouseEvent* event) {
  // Called for every move; follow does nothing unless a press in the bar has armed the drag.
  drag_.follow(window_, event->globalPosition().toPoint(), event->buttons());
}

void DialogFrame::mouse_release() { drag_.stop(); }

void DialogFrame::mouse_double_click(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rounded_y(event) < DL_TITLE_HEIGHT) toggle_maximize();
}

// Runs after the base show handling, when the native window needed by restore_dwm_frame exists.
void DialogFrame::shown() {
  place_grip();
  // Fields added since the last show get their screen-reader names too.
  accessibility::nommer_champs(window_);
  if (!shown_once_ && PLATFORM == "win32") {
    // Once per window, also when the calls fail.
    shown_once_ = true;
    // False keeps a missing shadow function out of the log.
    restore_dwm_frame(window_, false);
  }
}

}  // namespace tvx::ui
