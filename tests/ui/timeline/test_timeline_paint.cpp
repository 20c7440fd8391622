// The timeline's painting, offscreen with a pinned font: the viewport is rendered into
// an image and probed at places taken from the layout; runtime fields are set directly.
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "support/event_pump.h"
#include "support/paint_counter.h"
#include "timeline_fixture.h"
#include "ui/timeline/timeline_paint.h"

namespace tvx::ui {
namespace {

using test::blend;
using test::make;
using test::near;
using test::pal;
using test::video;
using test::wait;

// An empty subclass gives these tests a suite name of their own, while the view, the rendering and
// the pixel helpers come from the shared fixture.
class TimelinePaint : public test::TimelineFixture {};

// For flat colours, with a tolerance of 2. Colours mixed with what lies beneath are compared
// through near() against a computed blend instead.
bool is(QColor colour, QColor wanted) { return test::near(colour, wanted, 2); }

TEST_F(TimelinePaint, EmptyListShowsTheMessageAndNothingElseEvenWithFocus) {
  TimelineWidget& v = view({});
  // A view with clips draws an orange frame when focused, so focus is requested here to show that
  // the empty state leaves it out.
  v.setFocus();
  const QImage img = shot();
  const QColor base = pal("bg_base");
  // No ruler, gutter or focus frame: the edges are background.
  for (const QPoint p : {QPoint(1, 1), QPoint(5, 12), QPoint(img.width() - 2, img.height() - 2), QPoint(40, 150)}) {
    EXPECT_TRUE(is(at(img, p.x(), p.y()), base)) << p.x() << "," << p.y();
  }
  const int text = count(img, img.rect(), [&](QColor c) { return !is(c, base); });
  EXPECT_GT(text, 50);
  // The count above only proves that something is drawn; this one proves that the top 120 rows
  // stay blank, ruler included.
  EXPECT_EQ(count(img, QRect(0, 0, img.width(), 120), [&](QColor c) { return !is(c, base); }), 0)
      << "the message sits in the middle";
}

TEST_F(TimelinePaint, TracksAlternateBandsUnderTheRulerBesideTheGutter) {
  // Video, audio and control tracks; the video track has two rows (two surfaces).
  TimelineWidget& v = view({video("A", 2.0), video("B", 2.0), make({{"cue_type", "Audio"}, {"faders", {{"1", 0.0}}},
                                                                   {"end_time", 2.0}, {"auto_continue", true}}),
                            make({{"cue_type", "MIDI"}})});
  const TimelineLayout& layout = v.timeline_layout();
  ASSERT_EQ(layout._track_y.size(), 3u);
  const QImage img = shot();
  // Five pixels from the right edge the column is clear of the clips, which are 80 px long at 40
  // px/s, so it shows the bare bands.
  const int x = img.width() - 5;
  const char* bands[] = {"bg_surface", "bg_base", "bg_surface"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [track, place] = layout._track_y[i];
    const int top = TimelineWidget::_top() + place.y;
    // A band includes the gap after each of its rows, the last one too. The pad that separates two
    // tracks comes after that and belongs to no band.
    const int height = place.rows * (TimelineWidget::ROW_H + TimelineWidget::ROW_GAP);
    EXPECT_TRUE(is(at(img, x, top), pal(bands[i]))) << track;
    EXPECT_TRUE(is(at(img, x, top + height - 1), pal(bands[i]))) << track;
    EXPECT_TRUE(is(at(img, x, top + height), pal("bg_base"))) << track << ": the pad under a band is not banded";
  }
  EXPECT_EQ(layout._track_y[0].second.rows, 2);
  // The gutter, its separator and the ruler band.
  EXPECT_TRUE(is(at(img, 2, img.height() - 2), pal("bg_elevated")));
  // The separator is the gutter's own last column, so the time area starts exactly at _gutter.
  EXPECT_TRUE(is(at(img, layout._gutter - 1, img.height() - 2), pal("bg_border")));
  EXPECT_TRUE(is(at(img, x, 3), pal("bg_elevated")));
  EXPECT_TRUE(is(at(img, x, TimelineWidget::RULER_H - 1), pal("bg_border")));
}

// The gutter's texts drawn alone, as the gutter draws them, on its background.
QImage gutter_reference(const TimelineWidget& v, const QSize& size, const QRect& rect, const QFont& font,
                        const QString& text, Qt::Alignment align, const char* pen) {
  // The reference has the size of the whole shot, so that one rectangle in viewport coordinates
  // serves to draw the text and to cut both images.
  QImage ref(size, QImage::Format_ARGB32_Premultiplied);
  // The background has to be filled before the text: the smoothed edges of the letters mix with
  // it, and the comparison is pixel by pixel.
  ref.fill(pal("bg_elevated"));
  QPainter p(&ref);
  p.setFont(font);
  p.setPen(pal(pen));
  p.drawText(rect, align, text);
  (void)v;
  // The painter must let go of the image before it is converted and returned. QImage equality also
  // needs equal formats, hence the conversion to RGB32.
  p.end();
  return ref.convertToFormat(QImage::Format_RGB32);
}

TEST_F(TimelinePaint, GutterNamesAreBoldEightPointAndRowLabelsElideInTheMiddle) {
  // The two surfaces are on different screens, 1 and 2, so no shared-screen warning is added to
  // their labels. The names are long enough to force an elision.
  resolver_ = [](const std::string& id) -> std::optional<SurfaceScreens> {
    return SurfaceScreens{"Surface au nom beaucoup trop long " + id, {id == "A" ? 1 : 2}};
  };
  // 216 px wide: the gutter is 72 px, too narrow for a label beside the name on row 0.
  TimelineWidget& v = view({video("A", 2.0), video("B", 2.0)}, 216);
  const TimelineLayout& layout = v.timeline_layout();
  // The expected positions below are built on this width. A third of 216 px is 72, which is also
  // the floor.
  ASSERT_EQ(layout._gutter, TimelineWidget::GUTTER_MIN);
  const QImage img = shot();
  const int y0 = TimelineWidget::_top() + layout._track_y[0].second.y;
  const QString name = i18n::tr(track_label("video"));
  const QFont bold = v._police(8, true);
  const int name_w = QFontMetrics(bold).horizontalAdvance(name);
  // Two pixels wider than the measured advance, so that the edge of the last letter is not cut
  // off.
  const QRect name_rect(8, y0, name_w + 2, TimelineWidget::ROW_H);
  const QImage name_ref =
      gutter_reference(v, img.size(), name_rect, bold, name, Qt::AlignLeft | Qt::AlignVCenter, "text_sec");
  EXPECT_EQ(img.copy(name_rect), name_ref.copy(name_rect));
  QFont regular = bold;
  regular.setBold(false);
  // The counter-check: if bold and regular looked alike in this font, the comparison above would
  // say nothing about the weight.
  EXPECT_NE(img.copy(name_rect),
            gutter_reference(v, img.size(), name_rect, regular, name, Qt::AlignLeft | Qt::AlignVCenter, "text_sec")
                .copy(name_rect));

  // Row 0: 72 - 8 - (8 + name + 8) is under 28 px: no label, the name still shows.
  const QRect row0(8 + name_w + 8, y0, layout._gutter - 8 - (8 + name_w + 8), TimelineWidget::ROW_H);
  // A long translated name can leave no width at all beside it; there is then no area to search
  // for a label.
  if (row0.width() > 0) {
    EXPECT_EQ(count(img, row0.adjusted(2, 0, 0, 0), [](QColor c) { return is(c, pal("text_muted")); }), 0);
  }
  // Row 1 starts at 14 px and is elided in the middle to what is left.
  const int available = layout._gutter - 8 - 14;
  // What is left for row 1 is 72 - 8 - 14 = 50 px. The row has no track name beside it, so its
  // label starts further left than on row 0.
  const QRect row1(14, y0 + TimelineWidget::ROW_H + TimelineWidget::ROW_GAP, available, TimelineWidget::ROW_H);
  const QFont small = v._police(7);
  // Elided with the same font, mode and width that the gutter must use; a difference of one pixel
  // could drop another letter and break the comparison.
  const QString label = QFontMetrics(small).elidedText(QString::fromStdString(layout._row_labels.at({"video", 1})),
                                                       Qt::ElideMiddle, available);
  // Makes sure that the label was really shortened; otherwise the image comparison would not cover
  // the elision.
  ASSERT_TRUE(label.contains(QChar(0x2026)));
  EXPECT_EQ(img.copy(row1),
            gutter_reference(v, img.size(), row1, small, label, Qt::AlignRight | Qt::AlignVCenter, "text_muted")
                .copy(row1));
}

TEST_F(TimelinePaint, KeyboardFocusLinesTheViewportInOrange) {
  TimelineWidget& v = view({wait(2.0)});
  // Taken before focus is requested, so that the orange found later can only come from the focus.
  EXPECT_FALSE(is(at(shot(), 1, 150), pal("orange")));
  v.activateWindow();
  v.setFocus();
  // Activation and focus arrive through the window system's events, not at the call, so the shot
  // has to wait for them.
  ASSERT_TRUE(testing::pump_until([&] { return v.hasFocus(); }));
  const QImage img = shot();
  // The first two points lie side by side, which requires a line at least 2 px thick; the others
  // cover the right and top edges.
  for (const QPoint p : {QPoint(0, 150), QPoint(1, 150), QPoint(img.width() - 2, 150), QPoint(350, 1)}) {
    EXPECT_TRUE(is(at(img, p.x(), p.y()), pal("orange"))) << p.x() << "," << p.y();
  }
}

TEST_F(TimelinePaint, PartlySharedRowCarriesAWarningLabel) {
  // Surface A covers screens 1 and 2 and surface B only screen 2. They overlap in time and share
  // one screen but not the whole set, which gives a warning rather than a conflict.
  resolver_ = [](const std::string& id) -> std::optional<SurfaceScreens> {
    if (id == "A") return SurfaceScreens{"Face", {1, 2}};
    return SurfaceScreens{"Lointain", {2}};
  };
  TimelineWidget& v = view({video("A", 4.0), video("B", 4.0)}, 900);
  const TimelineLayout& layout = v.timeline_layout();
  ASSERT_EQ(layout._shared_screens.size(), 2u);
  for (const Block& block : layout._blocks) {
    for (const Clip& clip : block.clips) EXPECT_FALSE(clip.conflict) << "partly shared screens are no conflict";
  }
  const QString warning = i18n::tr("⚠ Écrans partagés :") + QStringLiteral(" 2");
  // The surface name comes first, then two spaces and the warning. Both rows name screen 2, the
  // one they have in common, and not screen 1.
  EXPECT_EQ(row_label_text(layout, "video", 0), QStringLiteral("Face  ") + warning);
  EXPECT_EQ(row_label_text(layout, "video", 1), QStringLiteral("Lointain  ") + warning);

  // Written in orange in the gutter, and no conflict mark on either clip.
  const QImage img = shot();
  const int y = TimelineWidget::_top() + layout._track_y[0].second.y;
  // Small smoothed text rarely reaches the full colour, so the test accepts a range of orange
  // tones and asks for more than a handful of such pixels.
  EXPECT_GT(count(img, QRect(0, y, layout._gutter, 2 * TimelineWidget::ROW_H),
                  [](QColor c) { return c.red() > 150 && c.green() > 70 && c.blue() < 60; }),
            10);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(count(img, body(i), [](QColor c) { return is(c, Qt::white) || is(c, pal("conflict")); }), 0);
  }
}

// ---- clips ----

struct Probe {
  const char* what;
  // A factory rather than a cue: each probe gets a fresh one, without the status or progress of
  // another.
  std::function<CuePtr()> cue;
  // May be null for a cue that stays as it was built; the loop tests it before calling.
  std::function<void(Cue&)> runtime;
  std::function<void(const QImage&, const QRect&, const QColor& band)> check;
};

TEST_F(TimelinePaint, ClipBodiesByCase) {
  const QColor wit("#cccc66");
  const Probe probes[] = {
      {"armed idle: the kind's colour at alpha 165", [] { return wait(5.0); }, nullptr,
       [&](const QImage& img, const QRect& r, const QColor& band) {
         // The sample is taken near the right end at mid-height, away from the label on the left
         // and inside the rounded edge.
         EXPECT_TRUE(near(at(img, r.right() - 6, r.center().y()), blend(wit, band, 165)));
       }},
      {"playing: alpha 210", [] { return wait(5.0); }, [](Cue& c) { c.status = CueStatus::PLAYING; },
       [&](const QImage& img, const QRect& r, const QColor& band) {
         EXPECT_TRUE(near(at(img, r.right() - 6, r.center().y()), blend(wit, band, 210)));
       }},
      {"a kind without a colour is grey", [] { return make({{"cue_type", "Stream"}, {"end_time", 5.0}}); }, nullptr,
       [&](const QImage& img, const QRect& r, const QColor& band) {
         EXPECT_TRUE(near(at(img, r.right() - 6, r.center().y()), blend(QColor("#8899aa"), band, 165)));
       }},
      {"disarmed: hatched over the raised background, full width",
       [] {
         CuePtr c = wait(5.0);
         c->armed = false;
         return c;
       },
       nullptr,
       [&](const QImage& img, const QRect& r, const QColor&) {
         EXPECT_EQ(r.width(), 200);
         // Skips 60 px on the left, where the label stands, and 4 px on the other sides for the
         // outline.
         const QRect inside = r.adjusted(60, 4, -4, -4);
         // The hatch is checked by amounts, not by places: both the raised background and the
         // darker stripes must show, wherever the pattern happens to start.
         EXPECT_GT(count(img, inside, [](QColor c) { return is(c, pal("bg_elevated")); }), 100);
         EXPECT_GT(count(img, inside, [&](QColor c) { return is(c, wit.darker(130)); }), 50);
       }},
      {"progress: a 3 px bar at the bottom, clipped to the rounded body",
       [] { return wait(101.0 / 40.0); },
       [](Cue& c) {
         // The odd width makes the cut visible: half of 101 px is 50.5, so the bar must reach the
         // pixel at offset 49 and be gone at 51. Offset 50 is left open.
         c.status = CueStatus::PLAYING;
         c._play_progress = 0.5;
       },
       [&](const QImage& img, const QRect& r, const QColor&) {
         ASSERT_EQ(r.width(), 101);
         const QColor green = pal("green_bright");
         for (const int y : {r.bottom() - 3, r.bottom() - 2}) {
           EXPECT_TRUE(is(at(img, r.left() + 10, y), green)) << y;
           EXPECT_TRUE(is(at(img, r.left() + 49, y), green)) << y;
           EXPECT_FALSE(is(at(img, r.left() + 51, y), green)) << y;
         }
         // The bar takes the rows from bottom - 3 to bottom - 1; the row above must keep the
         // body's colour.
         EXPECT_FALSE(is(at(img, r.left() + 10, r.bottom() - 4), green));
         EXPECT_FALSE(is(at(img, r.left(), r.bottom() - 1), green)) << "the corner is rounded off";
       }},
      {"progress above 1 paints no bar", [] { return wait(5.0); },
       [](Cue& c) {
         c.status = CueStatus::PLAYING;
         // Painting has to cope with a progress outside 0 to 1: here the bar is left out, not
         // drawn past the clip's end.
         c._play_progress = 1.7;
       },
       [&](const QImage& img, const QRect& r, const QColor&) {
         // (The playhead stands at the clip's end.)
         const QRect bar(r.left(), r.bottom() - 3, r.width() - 6, 3);
         EXPECT_EQ(count(img, bar, [](QColor c) { return is(c, pal("green_bright")); }), 0);
       }},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.what);
    CuePtr cue = probe.cue();
    view({cue});
    // Applied after the view is laid out and before the shot: status and progress are read when
    // painting, so no refresh is needed.
    if (probe.runtime) probe.runtime(*cue);
    // A lone track always takes the first band colour, which is therefore what shows through the
    // translucent body.
    probe.check(shot(), body(0), pal("bg_surface"));
  }
}

TEST_F(TimelinePaint, InstantCueIsADiamond) {
  struct Case {
    bool armed;
    bool selected;
  };
  for (const Case k : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    CuePtr midi = make({{"cue_type", "MIDI"}});
    midi->armed = k.armed;
    // The auto-following wait puts the instant cue at 1 s, 40 px into the time area. At 0 s its
    // box, centred on the instant, would reach under the gutter.
    TimelineWidget& v = view({make({{"cue_type", "Wait"}, {"wait_duration", 1.0}, {"auto_follow", true}}), midi});
    if (k.selected) v.select_cue(midi->id);
    const QImage img = shot();
    const QPoint c = body(1).center();
    const QColor fill = k.armed ? QColor("#cc88ff") : pal("text_muted");
    EXPECT_TRUE(is(at(img, c.x(), c.y()), fill));
    EXPECT_TRUE(is(at(img, c.x() + 4, c.y()), fill));
    EXPECT_TRUE(is(at(img, c.x(), c.y() - 4), fill));
    // With a half-diagonal of 7 px a point is inside while its horizontal and vertical offsets add
    // up to at most 7. Here they add up to 10, though a square would contain the point.
    EXPECT_FALSE(is(at(img, c.x() + 5, c.y() - 5), fill)) << "a diamond, not a square";
    EXPECT_FALSE(is(at(img, c.x() + 9, c.y()), fill)) << "half-diagonal 7 px";
    // The 17 px square holds the whole diamond and its outline, so a selection shows as bright
    // pixels whatever the fill.
    const int white = count(img, QRect(c.x() - 8, c.y() - 8, 17, 17), [](QColor p) { return p.lightness() > 220; });
    EXPECT_EQ(white > 4, k.selected);
  }
}

TEST_F(TimelinePaint, ConflictHasAStrokeAHatchAndATriangleOnClipsLargeEnough) {
  // A long clip and a short one on one surface at once: both in conflict, the short one
  // inset over the long one.
  for (const double short_px : {16.0, 17.0}) {
    SCOPED_TRACE(short_px);
    CuePtr big = video("S", 10.0);
    // Widths of 16 and 17 px at 40 px/s stand on both sides of the limit from which a clip carries
    // the triangle.
    CuePtr small = video("S", short_px / 40.0);
    TimelineWidget& v = view({big, small});
    // Without both flags the pixel checks below would look for marks that the layout never asked
    // for.
    ASSERT_TRUE(v.timeline_layout()._blocks[0].clips[0].conflict);
    ASSERT_TRUE(v.timeline_layout()._blocks[0].clips[1].conflict);
    const QImage img = shot();
    const QRect r = body(0);
    auto red = [](QColor c) { return c.red() > 180 && c.green() < 110 && c.blue() < 110; };
    EXPECT_TRUE(red(at(img, r.center().x(), r.bottom() - 1))) << "stroke";
    // Counts the pixels that differ from the plain blue body. The 30 px taken off on the left
    // leave out the short clip lying on top, and those on the right the triangle.
    EXPECT_GT(count(img, r.adjusted(30, 4, -30, -4),
                    [&](QColor c) { return !near(c, blend(QColor("#4a9eff"), pal("bg_surface"), 165), 4); }),
              20)
        << "hatch";
    // The triangle: white inside, its exclamation mark in the conflict colour.
    const int tx = r.right() - 14;
    // With tx this is the corner from which the triangle is measured: 14 px in from the right edge
    // and 2 px down.
    const int ty = r.top() + 2;
    EXPECT_TRUE(is(at(img, tx + 3, ty + 9), Qt::white));
    // The mark is only a few pixels wide and blends with the white around it, so a reddish tone is
    // enough.
    EXPECT_TRUE(at(img, tx + 5, ty + 5).red() > 200 && at(img, tx + 5, ty + 5).green() < 170);
    const QRect s = body(1);
    ASSERT_EQ(s.width(), static_cast<int>(short_px));
    const int whites = count(img, s, [](QColor c) { return is(c, Qt::white); });
    // The white of the triangle is the evidence: some at 17 px, none at 16.
    EXPECT_EQ(whites > 0, short_px >= 17.0);
  }
}

TEST_F(TimelinePaint, SelectionOutlineIsWhiteOrDottedInsideAConflict) {
  CuePtr alone = wait(5.0);
  CuePtr a = video("S", 5.0);
  // Same surface and same start as the cue before it, so the two conflict. The wait in front holds
  // the chain, which puts them together in the second block.
  CuePtr b = video("S", 5.0, false);
  TimelineWidget& v = view({alone, a, b});
  v.select_cue(alone->id);
  QImage img = shot();
  QRect r = body(0);
  EXPECT_TRUE(is(at(img, r.center().x(), r.top() + 1), Qt::white));
  EXPECT_TRUE(is(at(img, r.center().x(), r.bottom() - 1), Qt::white));

  v.select_cue(b->id);
  img = shot();
  // body() counts clips across blocks: index 2 is the second clip of block 1.
  r = body(2);
  ASSERT_TRUE(v.timeline_layout()._blocks[1].clips[1].conflict);
  // One row of pixels, 3 px below the top. It starts 8 px in, past the corner, and ends early
  // enough to miss the triangle's white on the right.
  const QRect dotted(r.left() + 8, r.top() + 3, r.width() - 40, 1);
  const int whites = count(img, dotted, [](QColor c) { return c.lightness() > 200; });
  EXPECT_GT(whites, dotted.width() / 4);
  // A solid line would be white nearly throughout and a missing one hardly at all; dots fall
  // between a quarter and three quarters.
  EXPECT_LT(whites, dotted.width() * 3 / 4) << "dotted, not solid";
  EXPECT_FALSE(is(at(img, r.center().x(), r.bottom() - 1), Qt::white)) << "no white 2 px outline";
}

TEST_F(TimelinePaint, LabelsFollowTheBodyWidth) {
  // Dark text over the bright colour of waits: the label's pixels.
  auto dark = [](QColor c) { return c.lightness() < 70; };
  struct Case {
    int width;
    bool label;
  };
  // Carries the reach of the text from the 95 px case to the 96 px case, so those two have to stay
  // in this order.
  int tag_only_right = 0;
  // Two limits, each tested on both sides: the tag appears from 26 px and the name from 96 px.
  for (const Case k : {Case{25, false}, Case{26, true}, Case{95, true}, Case{96, true}}) {
    SCOPED_TRACE(k.width);
    CuePtr cue = wait(k.width / 40.0);
    cue->number = "7";
    cue->name = "Intro du second acte";
    view({cue});
    const QRect r = body(0);
    ASSERT_EQ(r.width(), k.width);
    const QImage img = shot();
    // Leaves out 3 px all round, so that the dark band behind the rounded corners is not taken for
    // text.
    const QRect inside = r.adjusted(3, 3, -3, -3);
    EXPECT_EQ(count(img, inside, dark) > 0, k.label);
    int right = 0;
    // Goes through the columns from left to right and keeps the last one that holds text, which is
    // how far the label reaches.
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (count(img, QRect(x, inside.top(), 1, inside.height()), dark) > 0) right = x - r.left();
    }
    if (k.width == 95) tag_only_right = right;
    if (k.width == 96) {
      // One more pixel of width could not move a bare tag by 20 px; only added text explains it.
      EXPECT_GT(right, tag_only_right + 20) << "the name comes from 96 px";
    }
  }
  // A name of blanks adds nothing; the text is the tag and the number.
  CuePtr blank = wait(5.0);
  blank->number = "7";
  blank->name = "   ";
  view({blank});
  const QImage with_blank = shot();
  blank->name = "";
  // Only the name differs between the two shots, so equal images show that blanks leave no trace,
  // not even a separator.
  EXPECT_EQ(with_blank, shot());
}

TEST_F(TimelinePaint, LeadIsHatchedAndClipsOutOfViewAreSkippedLeadIncluded) {
  // A 2 s pre-wait: hatched from 0 to 2 s; a later clip whose body starts past the
  // viewport's right edge while its 20 s lead would reach into view.
  CuePtr first = wait(2.0, true, 2.0);
  // A lead of 20 s is 800 px at 40 px/s, more than the 700 px view, so the body falls outside
  // while its lead starts inside.
  CuePtr far = wait(3.0, false, 20.0);
  TimelineWidget& v = view({first, wait(30.0, true), far}, 700);
  const TimelineLayout& layout = v.timeline_layout();
  const QImage img = shot();
  const int y = TimelineWidget::_top() + layout._track_y[0].second.y + TimelineWidget::ROW_H / 2;
  // The 2 s lead is 80 px long. The 75 px searched from 2 px in stay within it and touch neither
  // its ends nor the body.
  const int lead_hatch =
      count(img, QRect(layout._gutter + 2, y - 3, 75, 6), [](QColor c) { return is(c, pal("text_muted")); });
  EXPECT_GT(lead_hatch, 10);
  ASSERT_GT(body(2).left(), img.width());
  const Clip& far_clip = layout._blocks[0].clips[2];
  ASSERT_EQ(far_clip.cue, far);
  // Together with the check on the body this proves the situation: the lead would show if it were
  // drawn, so finding none below means that the clip was skipped.
  ASSERT_LT(v._to_viewport(v._lead_rect(far_clip, 0)).left(), img.width() - 100);
  const int row = TimelineWidget::_top() + layout._track_y[0].second.y +
                  (TimelineWidget::ROW_H + TimelineWidget::ROW_GAP) * far_clip.row;
  // The lead strip starts 8 px below the top of its row and is 8 px high; the area searched
  // follows it along the right edge of the view.
  EXPECT_EQ(count(img, QRect(img.width() - 90, row + 9, 85, 8), [](QColor c) { return is(c, pal("text_muted")); }),
            0);
}

TEST_F(TimelinePaint, GoMarkersStandAtTheBlocksOrMidGap) {
  for (const bool cumulative : {true, false}) {
    SCOPED_TRACE(cumulative);
    TimelineWidget& v = view({wait(3.0), wait(3.0)}, 900);
    v.set_cumulative(cumulative);
    const TimelineLayout& layout = v.timeline_layout();
    const int x0 = static_cast<int>(layout._block_x[1]) + layout._gutter;
    // On the per-block ruler the marker moves back by half a gap from the start of its block, into
    // the empty space between the two.
    const int marker = cumulative ? x0 : x0 - TimelineWidget::BLOCK_GAP / 2;
    const QImage img = shot();
    const int lane = TimelineWidget::RULER_H;
    const QColor orange = pal("orange");
    EXPECT_TRUE(is(at(img, marker, lane + 8), orange));
    EXPECT_TRUE(is(at(img, marker, TimelineWidget::_top() - 1), orange));
    // A single column over 200 rows: more than 40 orange pixels rule out a missing line, fewer
    // than 180 a solid one.
    const int dashes = count(img, QRect(marker, TimelineWidget::_top(), 1, 200), [&](QColor c) { return is(c, orange); });
    EXPECT_GT(dashes, 40);
    EXPECT_LT(dashes, 180) << "dashed through the tracks";
    // "GO" right of the line on the continuous ruler, centred in the gap otherwise.
    const QRect right_of(marker + 9, lane + 1, 24, TimelineWidget::GO_LANE_H - 2);
    // Starts 2 px into the 36 px gap and ends before the marker line in its middle, so the line
    // itself is not counted as text.
    const QRect in_gap(x0 - 34, lane + 1, 14, TimelineWidget::GO_LANE_H - 2);
    auto text = [&](const QRect& r) { return count(img, r, [&](QColor c) { return c.red() > 120 && c.blue() < 80; }); };
    // Exactly one of the two places may hold the text in each mode, so a label drawn in both would
    // fail as well.
    EXPECT_EQ(text(right_of) > 5, cumulative);
    EXPECT_EQ(text(in_gap) > 5, !cumulative);
  }
}

TEST_F(TimelinePaint, GroupTintAndDashedEdgesCoverTheDrawnExtent) {
  auto group = std::make_shared<GroupCue>();
  group->mode = GroupMode::SIMULTANEOUS;
  CuePtr disarmed = wait(4.0);
  disarmed->armed = false;
  group->children = {wait(2.0), disarmed};
  // The wait in front moves the group to 1 s, so that its left edge and the plain background
  // before it are clear of the gutter.
  TimelineWidget& v = view({make({{"cue_type", "Wait"}, {"wait_duration", 1.0}, {"auto_follow", true}}), group}, 900, 400);
  const TimelineLayout& layout = v.timeline_layout();
  const auto extent = etendue_groupe(layout._blocks[0].clips, group->id);
  ASSERT_TRUE(extent);
  // The children start together and last 2 s and 4 s. The longer one is disarmed, so an extent
  // that left it out would be 2 s.
  ASSERT_DOUBLE_EQ(extent->second - extent->first, 4.0) << "the disarmed child counts at its drawn width";
  const int x0 = static_cast<int>(layout._block_x[0] + extent->first * v.px_per_sec) + layout._gutter;
  const int x1 = static_cast<int>(layout._block_x[0] + extent->second * v.px_per_sec) + layout._gutter;
  const QImage img = shot();
  const int y = img.height() - 3;  // under every track: the plain background
  const QColor tint = blend(QColor("#88aacc"), pal("bg_base"), 28);
  EXPECT_TRUE(near(at(img, (x0 + x1) / 2, y), tint, 2));
  // Three pixels outside each edge the background is plain again, which fixes both ends of the
  // tint.
  EXPECT_TRUE(near(at(img, x1 + 3, y), pal("bg_base"), 1));
  EXPECT_TRUE(near(at(img, x0 - 3, y), pal("bg_base"), 1));
  // The tint ends left of x1: the right edge lies on the plain background.
  const std::pair<int, QColor> edges[] = {{x0, blend(QColor("#88aacc"), tint, 120)},
                                          {x1, blend(QColor("#88aacc"), pal("bg_base"), 120)}};
  for (const auto& [x, edge] : edges) {
    // Within 58 rows a dashed edge gives more than 10 matching pixels but fewer than 55, which a
    // solid line would exceed.
    const int dashes = count(img, QRect(x, img.height() - 60, 1, 58), [&](QColor c) { return near(c, edge, 3); });
    EXPECT_GT(dashes, 10) << x;
    EXPECT_LT(dashes, 55) << x;
  }
}

// ---- ruler ----

class TimelineRuler : public test::TimelineFixture {
 protected:
  // The painter is never opened on a device: the ticks are computed from the view and returned,
  // and nothing is drawn. Zoom, mode and scroll must be set before the call.
  std::vector<RulerTick> ticks() {
    QPainter none;
    return TimelinePainter(*view_, none).ruler_ticks();
  }
  static QStringList labels(const std::vector<RulerTick>& ticks) {
    QStringList out;
    for (const RulerTick& t : ticks) out << t.label;
    return out;
  }
};

TEST_F(TimelineRuler, StepByZoomAndLabels) {
  const std::pair<double, double> steps[] = {{0.02, 1800}, {0.0966, 1800}, {0.0967, 600}, {40, 2}, {57.9, 2},
                                             {58, 1},      {116, 0.5},     {232, 0.25},   {580, 0.1}, {600, 0.1}};
  // The step is the smallest one that spans at least 58 px: 57.9 px/s x 1 s is too short and gives
  // 2 s, while 58 gives 1 s. Where even 1800 s is too short, as with 36 px at 0.02 px/s, the
  // largest step is kept.
  for (const auto& [zoom, step] : steps) EXPECT_EQ(ruler_step(zoom), step) << zoom;
  const std::pair<double, const char*> labels[] = {{0, "0s"},       {9.9, "9s"},     {59.99, "59s"}, {60, "1:00"},
                                                   {61.5, "1:01"}, {125, "2:05"}, {600, "10:00"}, {3600, "60:00"}};
  // Seconds are cut, not rounded, so 59.99 stays "59s". Minutes run on past the hour: 3600 s is
  // "60:00".
  for (const auto& [seconds, label] : labels) EXPECT_EQ(_fmt_ruler(seconds), QString::fromUtf8(label)) << seconds;
}


TEST_F(TimelineRuler, EachBlockHasItsScaleAndCumulativeLabelsContinue) {
  // Blocks of 7 s, 83.4 - 7 = 76.4 s and 6 s, at 40 px/s (step 2 s).
  TimelineWidget& v = view({wait(7.0), wait(76.4), wait(60.0)}, 1900);
  v.set_cumulative(false);
  const TimelineLayout& layout = v.timeline_layout();
  std::vector<RulerTick> t = ticks();
  const int g = layout._gutter;
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ((std::vector<RulerTick>(t.begin(), t.begin() + 4)),
            (std::vector<RulerTick>{{g, "0s"}, {g + 80, "2s"}, {g + 160, "4s"}, {g + 240, "6s"}}))
      << "no tick at 7 s";
  // The fifth tick already belongs to the second block and stands at that block's start, not at
  // the next multiple of 80 px.
  EXPECT_EQ(t[4], (RulerTick{static_cast<int>(layout._block_x[1]) + g, "0s"})) << "every block restarts";

  v.set_cumulative(true);
  // The 10 px matter: the second block's last tick, at 83.0 s, also reads "1:23". It lies 16 px
  // before the third block, hence 6 px beyond the left edge, and is dropped.
  v.horizontalScrollBar()->setValue(static_cast<int>(layout._block_x[2]) - 10);
  t = ticks();
  ASSERT_FALSE(t.empty());
  // The ticks at 83.4, 85.4, 87.4 and 89.4 s lose their fraction in the labels.
  EXPECT_EQ(labels(t).mid(labels(t).indexOf("1:23"), 4), (QStringList{"1:23", "1:25", "1:27", "1:29"}))
      << labels(t).join(' ').toStdString();
  EXPECT_GE(t.front().x, g) << "nothing left of the name column";
}

TEST_F(TimelineRuler, SubSecondLabelsHaveTenths) {
  TimelineWidget& v = view({wait(40.0)}, 1900);
  const int g = v.timeline_layout()._gutter;
  // The zoom field is written directly here, so the layout has to be refreshed by hand before the
  // ticks are read.
  v.px_per_sec = 232;  // step 0.25 s
  v.refresh();
  // Tenths are rounded, unlike whole seconds: the tick at 0.25 s reads "0.3s" and the one at 0.75
  // s reads "0.8s".
  EXPECT_EQ(labels(ticks()).mid(0, 6), (QStringList{"0.0s", "0.3s", "0.5s", "0.8s", "1.0s", "1.3s"}));
  v.px_per_sec = 600;  // step 0.1 s, 60 px apart, each tick at k x 60 px
  v.refresh();
  const std::vector<RulerTick> t = ticks();
  ASSERT_GE(t.size(), 25u);
  for (std::size_t k = 0; k < t.size(); ++k) {
    // Each tick has to be computed from its index. Adding 0.1 eight times gives just under 0.8,
    // which at 600 px/s would be cut to 479 instead of 480.
    EXPECT_EQ(t[k].x, g + static_cast<int>(60 * k)) << k;
  }
  EXPECT_EQ(t[10].label, "1.0s");
  EXPECT_EQ(t[23].label, "2.3s");
  // The step decides the format: passing 0.5 brings the tenths out behind the minutes as well.
  EXPECT_EQ(_fmt_ruler(60.5, 0.5), "1:00.5");
}

// ---- playhead ----

class TimelinePlayhead : public test::TimelineFixture {};

TEST_F(TimelinePlayhead, PositionFromTheRunningCues) {
  struct Runtime {
    int cue;
    // False stands for paused, not idle. A cue in its pre-wait is set up the same way, so the
    // pre-wait flag alone has to make it count.
    bool playing;
    double progress;
    int loops;
    bool pre_wait_running;
  };
  struct Case {
    const char* what;
    std::vector<Runtime> runtime;
    // The block index and the seconds from that block's start, or nothing when no playhead is due.
    std::optional<std::pair<int, double>> expected;
  };
  // Block 0: a 5 s wait, then (auto-follow) a 10 s wait at 5 s and with it a cue whose
  // 4 s pre-wait runs from 5 s to 9 s; block 1: a 3 s wait at 0 s, then a cue
  // without pre-wait.
  const Case cases[] = {
      {"nothing runs", {}, std::nullopt},
      {"40 % of the first pass", {{1, true, 0.4, 0, false}}, std::pair{0, 9.0}},
      {"third pass at 50 %, past the drawn end", {{1, true, 0.5, 2, false}}, std::pair{0, 30.0}},
      {"a running pre-wait at 25 %, before the clip's start", {{2, false, 0.25, 0, true}}, std::pair{0, 6.0}},
      {"progress clamped to 1", {{0, true, 1.7, 0, false}}, std::pair{0, 5.0}},
      // A fade whose ramp is over only holds what it reached: it shows idle, as its row.
      {"a fade whose ramp is over does not count", {{1, true, 1.0, 0, false}}, std::nullopt},
      {"negative progress counts as 0", {{1, true, -0.5, 0, false}}, std::pair{0, 5.0}},
      {"a paused cue does not count", {{1, false, 0.5, 0, false}}, std::nullopt},
      {"a zero pre-wait does not count", {{4, false, 0.5, 0, true}}, std::nullopt},
      {"the greater time of a block", {{0, true, 0.4, 0, false}, {1, true, 0.7, 0, false}}, std::pair{0, 12.0}},
      {"the latest block wins", {{1, true, 1.0, 0, false}, {3, true, 2.0 / 3.0, 0, false}}, std::pair{1, 2.0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Built anew for each case, because the runtime fields are written into the cues and would
    // carry over.
    CueVector cues{make({{"cue_type", "Wait"}, {"wait_duration", 5.0}, {"auto_follow", true}}), wait(10.0, true),
                   make({{"cue_type", "Wait"}, {"wait_duration", 1.0}, {"pre_wait", 4.0}}), wait(3.0, true), wait(1.0)};
    TimelineWidget& v = view(cues);
    ASSERT_EQ(v.timeline_layout()._blocks.size(), 2u);
    // The chain reaches this cue at 5 s and its pre-wait adds 4 s. The pre-wait case relies on it:
    // a quarter of 4 s after 5 s gives 6 s.
    ASSERT_DOUBLE_EQ(v.timeline_layout()._blocks[0].clips[2].start, 9.0);
    for (const Runtime& r : k.runtime) {
      // The view was given the same shared cues, so what is written here is what it reads.
      Cue& cue = *cues[r.cue];
      cue.status = r.playing ? CueStatus::PLAYING : CueStatus::PAUSED;
      cue._play_progress = r.progress;
      cue._loops_done = r.loops;
      cue._pre_wait_active = r.pre_wait_running;
    }
    // A running cue gives its start plus finished passes plus progress: 5 + (2 + 0.5) x 10 = 30.
    // Within a block the greater time counts, 12 over 2, but a later block wins even with a
    // smaller time, 2 s in block 1.
    EXPECT_EQ(v._position_tete(), k.expected);
  }
}

TEST_F(TimelinePlayhead, LinesFlagsAndTheNextGoMarker) {
  CuePtr playing = wait(10.0);
  CuePtr next = wait(5.0);
  TimelineWidget& v = view({playing, next}, 900);
  v.cuelist->set_playhead_index(1);
  playing->status = CueStatus::PLAYING;
  playing->_play_progress = 0.5;
  // Set directly rather than by a click, and away from the playhead so that the two lines can be
  // probed separately.
  v._curseur = std::pair{0, 7.5};
  const int g = v.timeline_layout()._gutter;
  // Half of 10 s at 40 px/s is 200 px; the cursor at 7.5 s is 300 px. The probes below are offsets
  // from these two columns.
  ASSERT_EQ(v._x_tete(), g + 200);
  ASSERT_EQ(v._x_curseur(), g + 300);
  const int next_x = static_cast<int>(v.timeline_layout()._block_x[1]) + g;
  const QImage img = shot();
  const QColor green = pal("green_bright");
  const QColor orange = pal("orange");
  const int b = TimelineWidget::RULER_H - 1;
  // The playhead: a solid green line from the ruler's foot, a bare triangle in the ruler.
  EXPECT_EQ(count(img, QRect(g + 200, TimelineWidget::RULER_H, 1, 250), [&](QColor c) { return is(c, green); }), 250);
  EXPECT_TRUE(is(at(img, g + 200, b - 5), green));
  EXPECT_TRUE(is(at(img, g + 200 - 3, b - 8), green));
  // Nothing green this high: the playhead's triangle has no band on top, which tells it from the
  // cursor's flag.
  EXPECT_FALSE(is(at(img, g + 200, b - 11), green));
  EXPECT_FALSE(is(at(img, g + 200 - 4, b - 2), green)) << "a point, not a band";
  // The cursor: an orange dashed line; its flag has a band above its point.
  const int dashes = count(img, QRect(g + 300, TimelineWidget::RULER_H, 1, 250), [&](QColor c) { return is(c, orange); });
  // Over 250 rows a dashed line stays between these bounds, where the solid playhead fills every
  // row.
  EXPECT_GT(dashes, 60);
  EXPECT_LT(dashes, 240);
  EXPECT_TRUE(is(at(img, g + 300 - 5, b - 10), orange));
  EXPECT_TRUE(is(at(img, g + 300 + 5, b - 7), orange));
  EXPECT_TRUE(is(at(img, g + 300, b - 3), orange));
  (void)next_x;
  // The next GO: dotted grey from the tracks' top, at the start of the playhead cue's
  // action (per-block ruler, so that no GO marker stands on it).
  v.set_cumulative(false);
  // The next cue opens the second block, so its action starts at 0 s there.
  const int go_x = *v._x_of_time(1, 0.0);
  const QImage per_block = shot();
  int dotted = 0;
  // Starts 40 px down, below the only track, whose band ends 35 px from the top, so that any pixel
  // off the plain background belongs to the line.
  for (int y = TimelineWidget::_top() + 40; y < TimelineWidget::_top() + 240; ++y) {
    // Looks at two neighbouring columns, as a thin line may fall on either side of its coordinate;
    // a row counts once even if both are marked.
    dotted += !is(at(per_block, go_x, y), pal("bg_base")) || !is(at(per_block, go_x - 1, y), pal("bg_base"));
  }
  EXPECT_GT(dotted, 50);
  EXPECT_LT(dotted, 180);
  EXPECT_TRUE(is(at(per_block, go_x, TimelineWidget::_top() - 4), pal("bg_base"))) << "not in the GO lane";

  // Nothing runs: no green anywhere.
  playing->status = CueStatus::IDLE;
  const QImage idle = shot();
  EXPECT_EQ(count(idle, idle.rect(), [&](QColor c) { return is(c, green); }), 0);
}

TEST_F(TimelinePlayhead, TickNeverRecomputesTheLayout) {
  int rebuilds = 0;
  resolver_ = {};
  CuePtr cue = wait(10.0);
  TimelineWidget& v = view({cue});
  // Installed once the view is laid out, so the count starts at zero. A new layout asks for a
  // resolver, which makes any rebuild visible.
  v.make_resolver = [&rebuilds] {
    ++rebuilds;
    return SurfaceResolver{};
  };
  testing::PaintCounter paints(v.viewport());
  // The first paint has to be over before counting starts, or it would be added to the first tick.
  ASSERT_TRUE(testing::pump_until([&] { return paints.paints > 0; })) << "the first paint of the shown view";
  // Calls the tick by hand and then lets the posted update through. Repaint requests are merged
  // until events are processed, so one tick shows as one paint at most.
  auto tick_then_paints = [&] {
    const int before = paints.paints;
    v._tick_tete();
    QCoreApplication::processEvents();
    return paints.paints - before;
  };
  EXPECT_EQ(tick_then_paints(), 0) << "nothing plays: no repaint";
  cue->status = CueStatus::PLAYING;
  for (int i = 0; i < 3; ++i) {
    // The progress moves before each tick, so that the playhead has a new place to be painted at.
    cue->_play_progress = 0.1 * (i + 1);
    EXPECT_EQ(tick_then_paints(), 1);
  }
  cue->status = CueStatus::IDLE;
  // The line that is still on the screen has to be wiped, which takes one last paint; the tick
  // after that finds nothing to do.
  EXPECT_EQ(tick_then_paints(), 1) << "once when the playhead goes";
  EXPECT_EQ(tick_then_paints(), 0);
  EXPECT_EQ(rebuilds, 0);
  // The timer runs only while the view is shown.
  EXPECT_TRUE(v._tick->isActive());
  v.hide();
  EXPECT_FALSE(v._tick->isActive());
}

}  // namespace
}  // namespace tvx::ui
