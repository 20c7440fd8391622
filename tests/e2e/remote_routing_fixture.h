// Two real programs sharing a show, the client admitted at full edit, whose operator
// opens "Routing distant" from the client's transport toolbar. One fixture for every
// test of the client's routing window, so that they run under one filter.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>
#include <optional>
#include <vector>

#include "cowork_program_fixture.h"

namespace tvx {

namespace cowork_e2e {

// From the client's main window's corner: the transport toolbar's "🖥 Routing distant",
// added after the other transport buttons once the client has joined.
constexpr int ROUTING_X = 1155;
constexpr int ROUTING_Y = 72;
// The routing window's title and smallest size.
constexpr const char* ROUTING_TITLE = "Routing distant (hôte)";
constexpr int ROUTING_MIN_WIDTH = 640;
constexpr int ROUTING_MIN_HEIGHT = 480;

// The selected tab's label: the accent's orange.
inline bool accent(QRgb c) { return qRed(c) > 180 && qGreen(c) > 100 && qGreen(c) < 190 && qBlue(c) < 80; }
// A tab's label pixel: the accent or a light grey.
inline bool label(QRgb c) { return accent(c) || std::min({qRed(c), qGreen(c), qBlue(c)}) > 110; }

// The labels of the routing window's tab bar, left to right: the selected tab's label
// (in the accent colour) in the window's top rows gives the bar's line of text, and
// each run of label pixels along it, split by a gap wider than a letter's, a tab. A
// line of text crosses the accent in several strokes, the title bar's round buttons
// in one.
inline std::vector<QRect> tab_labels(const QImage& shot) {
  QRect band;
  for (int y = 0; y < std::min(shot.height(), 120); ++y) {
    int strokes = 0;
    for (int x = 1; x < shot.width(); ++x) strokes += accent(shot.pixel(x, y)) && !accent(shot.pixel(x - 1, y));
    if (strokes >= 3) {
      band = band.isNull() ? QRect(0, y, shot.width(), 1) : band.united(QRect(0, y, shot.width(), 1));
    } else if (!band.isNull()) {
      break;
    }
  }
  std::vector<QRect> labels;
  if (band.height() < 3) return labels;
  int gap = 1000;
  for (int x = 0; x < shot.width(); ++x) {
    bool any = false;
    for (int y = band.top(); y <= band.bottom() && !any; ++y) any = label(shot.pixel(x, y));
    if (!any) {
      ++gap;
      continue;
    }
    if (gap > 12 || labels.empty()) {
      labels.emplace_back(x, band.top(), 1, band.height());
    } else {
      labels.back().setRight(x);
    }
    gap = 0;
  }
  std::erase_if(labels, [](const QRect& r) { return r.width() < 12; });  // a border, not a word
  return labels;
}

class XvfbRemoteRouting : public XvfbCoworkProgram {
 protected:
  // scripts/test.sh's RandR server: a second monitor right of the first.
  bool two_monitors() { return !driver_.screen_image(1920, 0, 1, 1).isNull(); }

  // The client's operator presses "Routing distant" (again while the toolbar may not
  // show it yet); its window once shown at its size.
  std::optional<test::X11Window> open_routing() {
    std::optional<test::X11Window> routing;
    for (auto until = std::chrono::steady_clock::now() + STEP; !routing && std::chrono::steady_clock::now() < until;) {
      driver_.raise(*client_window_);
      driver_.click(client_window_->x + ROUTING_X, client_window_->y + ROUTING_Y);
      driver_.move(client_window_->x + REST_X, client_window_->y + REST_Y);
      for (auto shown = std::chrono::steady_clock::now() + 5s; !routing && std::chrono::steady_clock::now() < shown;) {
        routing = driver_.wait_for_shown(ROUTING_TITLE, 1s, std::nullopt, client_->pid());
        if (routing && (routing->width < ROUTING_MIN_WIDTH || routing->height < ROUTING_MIN_HEIGHT)) routing.reset();
      }
    }
    return routing;
  }

  // Where the routing window stands once placed and sized (`routing` as it was, while
  // it is not yet): clicks are made from it.
  test::X11Window placed(const test::X11Window& routing) {
    auto now = driver_.wait_for_shown(ROUTING_TITLE, 1s, std::nullopt, client_->pid());
    return now && now->width >= ROUTING_MIN_WIDTH && now->height >= ROUTING_MIN_HEIGHT ? *now : routing;
  }
};

}  // namespace cowork_e2e

using cowork_e2e::XvfbRemoteRouting;

}  // namespace tvx
