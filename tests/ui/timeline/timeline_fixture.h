// Cues and a shown timeline view for the painting and screen-reader tests: a fixed
// font, the dark theme, and the viewport rendered into an image.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "ui/timeline/timeline_widget.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui::test {

// Each cue goes through Cue::from_dict, so keys a record leaves out are filled in, or not, by
// from_dict.
inline CuePtr make(Json record) { return Cue::from_dict(record); }

inline CuePtr wait(double seconds, bool auto_continue = false, double pre_wait = 0.0) {
  return make({{"cue_type", "Wait"}, {"wait_duration", seconds}, {"pre_wait", pre_wait},
               {"auto_continue", auto_continue}});
}

// auto_continue defaults to true here but to false in wait(), so a list mixing both kinds must
// pass the flag wherever it matters.
inline CuePtr video(const std::string& surface_id, double seconds, bool auto_continue = true) {
  return make({{"cue_type", "Video"}, {"surface_id", surface_id}, {"start_time", 0.0}, {"end_time", seconds},
               {"auto_continue", auto_continue}});
}

inline CueListPtr list_of(CueVector cues) {
  auto list = std::make_shared<CueList>();
  list->cues = std::move(cues);
  return list;
}

inline QColor pal(std::string_view key) { return QColor(QString::fromLatin1(c(key).data(), c(key).size())); }

// `top` laid with alpha `alpha` over the opaque `under`.
inline QColor blend(QColor top, QColor under, int alpha) {
  // Adding 127 before the division rounds to nearest: 200 over 101 at alpha 128 is 38427 / 255 =
  // 150.69, which gives 151 instead of 150. Alpha 255 returns `top`, alpha 0 returns `under`.
  auto mix = [&](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
  return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

// The tolerance is inclusive and applies to each channel on its own: three channels off by 3 pass,
// one off by 4 fails. Alpha is not compared.
inline bool near(QColor a, QColor b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A test calls view() first, since shot() and body() dereference view_.
class TimelineFixture : public ::testing::Test {
 protected:
  void SetUp() override { set_theme("dark"); }

  // The widget belongs to view_, so a second call destroys the first one and leaves earlier
  // references dangling.
  TimelineWidget& view(CueVector cues, int width = 700, int height = 300) {
    view_ = std::make_unique<TimelineWidget>(list_of(std::move(cues)));
    // The resolver is copied here; a test assigns resolver_ before calling view(), as a later
    // change does not reach this widget.
    view_->make_resolver = [r = resolver_] { return r; };
    view_->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    view_->resize(width, height);
    view_->show();
    view_->refresh();
    return *view_;
  }
  QImage shot() const { return view_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The body of the i-th clip in layout order, viewport coordinates.
  QRect body(int i) const {
    const auto& blocks = view_->timeline_layout()._blocks;
    for (const Block& block : blocks) {
      for (const Clip& clip : block.clips) {
        // The index counts down across blocks: with blocks of 2 and 3 clips, body(2) passes two
        // clips and returns the first of the second block.
        if (i-- == 0) return view_->_to_viewport(view_->_clip_rect(clip, block.index));
      }
    }
    // A non-fatal failure, as gtest's fatal ones need a void function. The null rectangle returned
    // then makes count() loop zero times.
    ADD_FAILURE() << "no such clip";
    return {};
  }
  static QColor at(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }
  // How many pixels of `area` satisfy `pred`.
  template <typename Pred>
  static int count(const QImage& img, const QRect& area, Pred pred) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += pred(QColor(img.pixel(x, y))) ? 1 : 0;
    }
    return n;
  }

  SurfaceResolver resolver_;
  std::unique_ptr<TimelineWidget> view_;
};

}  // namespace tvx::ui::test
