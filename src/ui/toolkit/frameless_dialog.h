// Secondary windows without the system frame: a 30-pixel title bar of their own with
// the title and three window buttons, moved by that bar and maximised or restored by a
// double-click on it, an optional resize grip in the bottom-right corner, opening sizes
// bounded to the screen, and on Windows the system shadow and rounded corners.
//
// A window class derives from FramelessDialog (a QDialog) or FramelessWidget (a plain
// QWidget), calls init_frameless first in its constructor, sets its minimum size, then
// builds its whole interface inside content(), with a layout of its own on content().
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QSizeGrip>
#include <QString>

#include "ui/toolkit/frameless_window.h"

class QMouseEvent;
class QResizeEvent;
class QShowEvent;

namespace tvx::ui {

// Side of the resize grip, in pixels.
inline constexpr int DL_GRIP_SIZE = 16;
// Pixels of the available screen width and height kept free when a size is bounded
// (40 in all, not per side).
inline constexpr int DL_MARGE_ECRAN = 40;
// Height of the title bar; a press above it drags the window.
inline constexpr int DL_TITLE_HEIGHT = 30;

// Circles on the left (the default), or squares on the right when the screenshot-mode
// variable TVX_STORE_SCREENSHOT_MODE holds exactly "1" when the bar is built. The
// variable acts the same way on every platform.
enum class TitleBarVariant { Circles, Squares };
TitleBarVariant title_bar_variant();

// (largeur, hauteur) bounded to `area` less the margin, then raised to `minimum`: the
// window's minimum wins over the screen. Without an area only the minimum applies.
QSize bound_to_screen(const std::optional<QRect>& area, QSize minimum, int largeur, int hauteur);

// The resize grip: Qt's own resizing, drawn as three diagonal strokes.
class DialogSizeGrip : public QSizeGrip {
 public:
  explicit DialogSizeGrip(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// State and behaviour of one frameless secondary window, shared by the window classes
// below. GUI thread; owned by its window.
class DialogFrame {
 public:
  explicit DialogFrame(QWidget* window) : window_(window) {}

  void init(const QString& title, bool resizable);
  QWidget* content() const { return content_; }
  QWidget* title_bar() const { return title_bar_; }
  QSizeGrip* grip() const { return grip_; }
  bool dragging() const { return drag_.active(); }

  void toggle_maximize();
  std::optional<QRect> available_screen() const;
  QSize bounded_size(int largeur, int hauteur) const;
  void place_grip();
  // Replaces the screen lookup (tests give a fixed geometry; nullptr restores it).
  void set_screen_provider(std::function<std::optional<QRect>()> provider) { screen_provider_ = std::move(provider); }

  void mouse_press(QMouseEvent* event);
  void mouse_move(QMouseEvent* event);
  void mouse_release();
  void mouse_double_click(QMouseEvent* event);
  void shown();

 private:
  QWidget* make_title_bar(const QString& title);

  QWidget* window_;
  QWidget* content_ = nullptr;
  QWidget* title_bar_ = nullptr;
  DialogSizeGrip* grip_ = nullptr;
  ManualMove drag_;
  bool shown_once_ = false;
  std::function<std::optional<QRect>()> screen_provider_;
};

// The frameless behaviour over a Qt window class; each handler hands the event on to
// the window class: mouse handlers after their own work, resize and show before it.
template <class Base>
class FramelessDialogBase : public Base {
 public:
  explicit FramelessDialogBase(QWidget* parent = nullptr) : Base(parent), frame_(this) {}

  void init_frameless(const QString& title = {}, bool resizable = false) { frame_.init(title, resizable); }
  QWidget* content() const { return frame_.content(); }
  void toggle_maximize_dl() { frame_.toggle_maximize(); }
  std::optional<QRect> dl_ecran_disponible() const { return frame_.available_screen(); }
  std::pair<int, int> dl_borner_a_l_ecran(int largeur, int hauteur) const {
    const QSize size = frame_.bounded_size(largeur, hauteur);
    return {size.width(), size.height()};
  }
  void dl_resize_borne(int largeur, int hauteur) { this->resize(frame_.bounded_size(largeur, hauteur)); }
  DialogFrame& frame() { return frame_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    frame_.mouse_press(event);
    Base::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    frame_.mouse_move(event);
    Base::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    frame_.mouse_release();
    Base::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    frame_.mouse_double_click(event);
    Base::mouseDoubleClickEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    frame_.place_grip();
  }
  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    frame_.shown();
  }

 private:
  DialogFrame frame_;
};

using FramelessDialog = FramelessDialogBase<QDialog>;
using FramelessWidget = FramelessDialogBase<QWidget>;

}  // namespace tvx::ui
