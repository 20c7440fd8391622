// The cue table's live part: states set directly on real cues, one status pass, then
// the cells (and, for the bars, the rendered pixels).
#include <QImage>
#include <QPainter>

#include "core/models/cue_media.h"
#include "support/cue_table_fixture.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/cue_table/cue_delegates.h"

namespace tvx::ui::testing {
namespace {

QVariant progress(CueListWidget& table, int row, int col) { return table.item(row, col)->data(PROGRESS_ROLE); }

TEST_F(CueTableTest, DurationCellCountsWhileACuePlays) {
  auto wait = make_cue<WaitCue>(CueType::WAIT, "w");
  wait->wait_duration = 10.0;
  auto idle = make_cue<WaitCue>(CueType::WAIT, "zero");
  idle->wait_duration = 0.0;
  add(wait);
  add(idle);
  table().refresh();
  EXPECT_EQ(text(0, 5), QStringLiteral("10.0s"));
  EXPECT_FALSE(progress(table(), 0, 5).isValid());

  wait->status = CueStatus::PLAYING;
  wait->_play_progress = 0.25;
  table()._refresh_status();
  EXPECT_EQ(text(0, 5), QStringLiteral("+2.5s"));
  EXPECT_DOUBLE_EQ(progress(table(), 0, 5).toDouble(), 0.25);
  EXPECT_EQ(background(0, 3), QColor("#1a4a1a"));

  emit table().cellClicked(0, 5);
  table()._refresh_status();
  EXPECT_EQ(text(0, 5), QStringLiteral("-7.5s"));

  // A cue lasting 0 counts as one second.
  idle->status = CueStatus::PLAYING;
  idle->_play_progress = 0.5;
  table()._refresh_status();
  EXPECT_EQ(text(1, 5), QStringLiteral("+0.5s"));

  // Paused: full duration, no bar, and the remaining-time choice is forgotten.
  wait->status = CueStatus::PAUSED;
  table()._refresh_status();
  EXPECT_EQ(text(0, 5), QStringLiteral("10.0s"));
  EXPECT_FALSE(progress(table(), 0, 5).isValid());
  EXPECT_FALSE(table()._dur_show_remaining.count(wait->id));
}

TEST_F(CueTableTest, PlayingWithoutProgressOrPositionShowsTheFullDuration) {
  auto video = make_cue<VideoCue>(CueType::STREAM, "v");
  add(video);
  table().refresh();
  video->status = CueStatus::PLAYING;
  table()._refresh_status();
  EXPECT_FALSE(progress(table(), 0, 5).isValid());
  video->_play_position_sec = 0.0;
  table()._refresh_status();
  EXPECT_EQ(text(0, 5), QStringLiteral("+"));  // fmt_time(0) is empty
  EXPECT_TRUE(progress(table(), 0, 5).isValid());
}

TEST_F(CueTableTest, WaitCellsCountDownWhileActive) {
  auto cue = make_cue<WaitCue>(CueType::WAIT, "w");
  cue->pre_wait = 4.0;
  cue->post_wait = 2.0;
  add(cue);
  table().refresh();
  cue->_pre_wait_active = true;
  cue->_play_progress = 0.5;
  cue->_post_wait_active = true;
  cue->_post_wait_progress = 0.0;
  table()._refresh_status();
  EXPECT_EQ(text(0, 4), QStringLiteral("2.0s"));
  EXPECT_DOUBLE_EQ(progress(table(), 0, 4).toDouble(), 0.5);
  EXPECT_EQ(text(0, 6), QStringLiteral("2.0s"));
  EXPECT_DOUBLE_EQ(progress(table(), 0, 6).toDouble(), 0.001);  // a running wait always shows a bar
  cue->_pre_wait_active = false;
  cue->_post_wait_active = false;
  table()._refresh_status();
  EXPECT_EQ(text(0, 4), QStringLiteral("4.0s"));
  EXPECT_FALSE(progress(table(), 0, 4).isValid());
}

TEST_F(CueTableTest, RowColoursFollowStatusOwnColourAndKind) {
  auto own = make_cue(CueType::WAIT, "own");
  own->color = "#f0e68c";
  auto plain = make_cue(CueType::WAIT, "plain");
  auto camera = make_cue(CueType::VISCA, "cam");  // a kind without a tint
  for (auto cue : {own, plain, camera}) add(cue);
  list->set_playhead_index(3);  // no marker in this test
  table().refresh();
  const CueTypeData* wait_data = find_cue_type("Wait");
  ASSERT_NE(wait_data, nullptr);
  EXPECT_EQ(background(0, 5), QColor("#f0e68c"));
  EXPECT_EQ(table().item(0, 5)->foreground().color(), QColor("#1a1a1a"));
  EXPECT_EQ(background(1, 5),
            QColor(wait_data->tint.red, wait_data->tint.green, wait_data->tint.blue, wait_data->tint.alpha));
  EXPECT_EQ(background_style(2, 5), Qt::NoBrush);

  camera->status = CueStatus::PLAYING;
  own->status = CueStatus::ERROR;
  table()._refresh_status();
  EXPECT_EQ(background(2, 5), QColor("#1a4a1a"));
  EXPECT_EQ(background(0, 1), QColor("#4a1a1a"));
  EXPECT_EQ(background_style(2, 0), Qt::NoBrush);  // column 0 is never recoloured

  // Back to idle: no colour source is left, and no stale "playing" colour stays.
  camera->status = CueStatus::IDLE;
  table()._refresh_status();
  for (int col = 1; col < 11; ++col) EXPECT_EQ(background_style(2, col), Qt::NoBrush) << col;

  set_theme("day");
  table()._refresh_status();
  for (int col = 0; col < 11; ++col) EXPECT_EQ(table().item(0, col)->foreground().color(), QColor("#1a1a1a"));
}

TEST_F(CueTableTest, PlayheadMarkerAndTint) {
  auto camera = make_cue(CueType::VISCA, "cam");
  auto group = make_group("G", {make_cue(CueType::WAIT, "x")});
  add(camera);
  add(group);
  table()._expanded_groups.insert(group->id);
  list->set_playhead_index(0);
  table().refresh();
  EXPECT_EQ(text(0, 0), QStringLiteral("▶"));
  EXPECT_EQ(text(1, 0), QString());
  QColor faint("#f5a623");
  faint.setAlpha(24);
  // Cells with no brush take the faint tint; a tinted kind's cells keep their tint.
  EXPECT_EQ(background(0, 4), faint);
  EXPECT_NE(background(1, 4), faint);

  list->set_playhead_index(1);
  table()._refresh_status();
  EXPECT_EQ(text(0, 0), QString());
  EXPECT_EQ(text(1, 0), QStringLiteral("▶"));
  EXPECT_EQ(text(2, 0), QString());  // never on a child row
  EXPECT_EQ(background_style(0, 4), Qt::NoBrush);  // the old playhead row loses the tint

  list->set_playhead_index(0);
  table()._refresh_status();
  EXPECT_EQ(background(0, 4), faint);
  list->set_playhead_index(2);  // past the last cue
  table()._refresh_status();
  for (int row = 0; row < table().rowCount(); ++row) EXPECT_EQ(text(row, 0), QString()) << row;
  EXPECT_EQ(background_style(0, 4), Qt::NoBrush);
}

TEST_F(CueTableTest, PlayingTopLevelGroupOpens) {
  auto group = make_group("G", {make_cue(CueType::WAIT, "a"), make_cue(CueType::WAIT, "b")});
  auto nested = make_group("N", {make_cue(CueType::WAIT, "c")});
  group->children.push_back(nested);
  add(group);
  table().refresh();
  ASSERT_EQ(table().rowCount(), 1);
  group->status = CueStatus::PLAYING;
  nested->status = CueStatus::PLAYING;
  table()._refresh_status();
  EXPECT_EQ(table().rowCount(), 4);
  EXPECT_FALSE(table()._expanded_groups.count(nested->id));
  group->status = CueStatus::DONE;
  table()._refresh_status();
  EXPECT_EQ(table().rowCount(), 4);  // stays open after it ends
}

// The bar of a half-done cue in a rendered row: 9 pixels high standing 2 pixels above
// the cell's bottom, half of the inner width long (a 100-pixel column: 48), in the duration column's green.
TEST_F(CueTableTest, ProgressBarPixelsInARenderedRow) {
  auto wait = make_cue<WaitCue>(CueType::WAIT, "w");
  wait->wait_duration = 10.0;
  add(wait);
  list->set_playhead_index(1);
  table().resize(900, 200);
  table().setColumnWidth(5, 100);
  table().show();
  table().refresh();
  wait->status = CueStatus::PLAYING;
  wait->_play_progress = 0.5;
  table()._refresh_status();
  table().clearSelection();
  const QRect cell = table().visualRect(table().model()->index(0, 5));
  const int bar_width = static_cast<int>((cell.width() - 4) * 0.5);  // the grid line takes a pixel
  ASSERT_GE(bar_width, 47);
  QImage image(table().viewport()->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  table().viewport()->render(&image);
  const QColor green(40, 160, 80);
  const int bar_bottom = cell.bottom() - 2;
  const int bar_top = bar_bottom - 8;
  const int inside_y = (bar_top + bar_bottom) / 2;
  const int left = cell.left() + 2;
  EXPECT_EQ(image.pixelColor(left + 10, inside_y), green);
  EXPECT_EQ(image.pixelColor(left + bar_width - 2, inside_y), green);
  EXPECT_NE(image.pixelColor(left + bar_width + 1, inside_y), green);  // past half the width
  EXPECT_NE(image.pixelColor(left + 10, bar_top - 2), green);   // above the bar
  EXPECT_NE(image.pixelColor(left + 10, cell.bottom()), green); // the 2-pixel gap below
  table().hide();
}

// The delegates paint what the roles say, under the application's style sheet: a cell
// with no brush (or one an idle status reset) shows the surface colour, never black;
// an own colour shows; a selected row shows the selection colour.
TEST_F(CueTableTest, CellsPaintTheirRoleColours) {
  auto camera = make_cue(CueType::VISCA, "cam");
  auto own = make_cue(CueType::WAIT, "own");
  own->color = "#336699";
  auto selected = make_cue(CueType::WAIT, "sel");
  for (auto cue : {camera, own, selected}) add(cue);
  list->set_playhead_index(3);
  table().resize(900, 300);
  table().show();
  table().refresh();
  camera->status = CueStatus::PLAYING;
  table()._refresh_status();
  camera->status = CueStatus::IDLE;
  table()._refresh_status();
  table().selectRow(2);
  QImage image(table().viewport()->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  table().viewport()->render(&image);
  const auto pixel_of = [&](int row) {
    const QRect cell = table().visualRect(table().model()->index(row, COL_NOTES));
    return image.pixelColor(cell.right() - 3, cell.top() + 3);
  };
  EXPECT_EQ(pixel_of(0), palette_colour("bg_surface", 255));
  EXPECT_EQ(pixel_of(1), QColor("#336699"));
  EXPECT_EQ(pixel_of(2), QColor(SELECTION_BG));
  table().hide();
}

}  // namespace
}  // namespace tvx::ui::testing
