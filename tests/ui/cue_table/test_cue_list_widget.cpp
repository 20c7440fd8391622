// The cue table's construction, rows, readiness marks, targets and selection.
#include <functional>

#include <QHeaderView>
#include <QTimer>

#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/project_bundle.h"
#include "i18n/i18n.h"
#include "support/cue_table_fixture.h"
#include "ui/cue_table/cue_delegates.h"
#include "ui/cue_table/cue_readiness.h"

namespace tvx::ui::testing {
namespace {

TEST_F(CueTableTest, ConstructionGivesElevenColumnsAndNoRows) {
  i18n::set_language("en");
  // The headers are read in English although the language is back to French by the time they are
  // checked: their text is fixed when the widget is built.
  CueListWidget widget(list);
  i18n::set_language("fr");
  ASSERT_EQ(widget.columnCount(), 11);
  EXPECT_EQ(widget.rowCount(), 0);
  EXPECT_FALSE(widget.verticalHeader()->isVisible());
  // The timer runs from construction on, every 200 milliseconds, before the table has a session or
  // a row.
  EXPECT_TRUE(widget._refresh_timer->isActive());
  EXPECT_EQ(widget._refresh_timer->interval(), 200);
  const char* fixed[] = {"", "#"};
  for (int col = 0; col < 2; ++col) EXPECT_EQ(widget.horizontalHeaderItem(col)->text().toStdString(), fixed[col]);
  EXPECT_EQ(widget.horizontalHeaderItem(7)->text(), QStringLiteral("↪"));
  EXPECT_EQ(widget.horizontalHeaderItem(9)->text(), i18n::tr("Cible", "en"));
  EXPECT_EQ(widget.horizontalHeaderItem(5)->toolTip(), i18n::tr("Durée", "en"));
  // The notes column is the one that stretches to take up spare width; the others can be dragged
  // by the user.
  for (int col = 0; col < 11; ++col) {
    EXPECT_EQ(widget.horizontalHeader()->sectionResizeMode(col),
              col == COL_NOTES ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (col == 2) {
      // Widened from its set width until every kind's tag fits (test_cue_table_layout).
      EXPECT_GE(widget.columnWidth(col), COLUMNS[col].width);
    } else if (col != COL_NOTES) {
      EXPECT_EQ(widget.columnWidth(col), COLUMNS[col].width) << col;
    }
  }
  EXPECT_EQ(widget.session(), nullptr);
  EXPECT_EQ(widget.cuelist_library, nullptr);
}

TEST_F(CueTableTest, GridRuleIsAppliedOncePerThemeOverTheOwnSheet) {
  CueListWidget widget(list);
  const QString first = widget.styleSheet();
  // Called again under the same theme, this must leave the sheet exactly as it was.
  widget._appliquer_style_entete();
  EXPECT_EQ(widget.styleSheet(), first);
  // Replaces the base sheet. After two theme changes the result must still start with it and hold
  // a single grid rule, which shows that each pass starts again from the base instead of adding to
  // the last sheet.
  widget._style_table_base = QStringLiteral("QTableWidget { font-size: 12px; }");
  set_theme("day");
  widget._appliquer_style_entete();
  set_theme("grey");
  widget._appliquer_style_entete();
  EXPECT_TRUE(widget.styleSheet().startsWith(widget._style_table_base));
  EXPECT_EQ(widget.styleSheet().count(QStringLiteral("gridline-color")), 1);
  // The rule carries the colour of the theme set last.
  EXPECT_TRUE(widget.styleSheet().contains(QString::fromUtf8(c("bg_border2").data())));
}

TEST_F(CueTableTest, GroupsFoldAndNest) {
  auto inner = make_group("Inner", {make_cue(CueType::WAIT, "deep")});
  auto outer = make_group("Outer", {make_cue(CueType::WAIT, "a"), inner, make_cue(CueType::WAIT, "b")});
  add(outer);
  table().refresh();
  ASSERT_EQ(table().rowCount(), 1);
  // The number counts direct children, the inner group included; the cue inside that group is not
  // added.
  EXPECT_EQ(text(0, 1), QStringLiteral("▶ (3)"));
  EXPECT_EQ(background_style(0, 0), Qt::NoBrush);

  // Opening a group is just an entry in this set, and the rows follow at the next refresh.
  table()._expanded_groups.insert(outer->id);
  table().refresh();
  ASSERT_EQ(table().rowCount(), 4);
  EXPECT_EQ(text(0, 1), QStringLiteral("▼ (3)"));
  EXPECT_EQ(background(0, 0), palette_colour("orange", 119));
  EXPECT_EQ(text(1, 1), QStringLiteral("    └"));
  EXPECT_EQ(text(1, 3), QStringLiteral("      a"));
  EXPECT_EQ(background(1, 0), palette_colour("orange", 68));
  EXPECT_EQ(text(2, 1), QStringLiteral("    ▶ (1)"));
  EXPECT_EQ(background(2, 0), palette_colour("orange", 68));  // the parent's colour, not its own
  EXPECT_EQ(table().virtual_rows()[2].parent_group, outer);
  EXPECT_EQ(table().virtual_rows()[2].depth, 1);

  table()._expanded_groups.insert(inner->id);
  table().refresh();
  ASSERT_EQ(table().rowCount(), 5);
  EXPECT_EQ(text(3, 1), QStringLiteral("        └"));
  // Names are indented by six spaces a level and the number column by four, so at depth 2 they
  // start after twelve and eight.
  EXPECT_EQ(text(3, 3), QStringLiteral("            deep"));
  EXPECT_EQ(table().virtual_rows()[3].depth, 2);
}

// The band of a group and its children is violet when the mode is simultaneous, where the groups
// in the test above show orange. An empty group turns red.
TEST_F(CueTableTest, GroupBandsFollowModeAndEmptiness) {
  auto simultaneous = make_group("S", {make_cue(CueType::WAIT, "x")}, GroupMode::SIMULTANEOUS);
  auto empty = make_group("E", {});
  add(simultaneous);
  add(empty);
  table()._expanded_groups = {simultaneous->id, empty->id};
  table().refresh();
  // Open or not, the empty group adds no row of its own beyond its header: S, x and E make three.
  ASSERT_EQ(table().rowCount(), 3);
  EXPECT_EQ(background(0, 0), palette_colour("violet", 119));
  EXPECT_EQ(background(1, 0), palette_colour("violet", 68));
  EXPECT_EQ(text(2, 1), QStringLiteral("▼ (0)"));
  EXPECT_EQ(background(2, 0), palette_colour("red", 119));
  EXPECT_EQ(text(2, 3), QStringLiteral("▲ E"));
  EXPECT_EQ(table().item(2, 3)->toolTip(), i18n::tr("Groupe vide - ne contient aucune cue à lancer"));
}

TEST_F(CueTableTest, NameCellMarksAndStrikes) {
  // A file is set and the name left empty, so the cell shows the kind in brackets without the
  // warning mark.
  auto unnamed = make_cue<AudioCue>(CueType::AUDIO, "", "5");
  unnamed->file_path = "/show/a.wav";
  auto missing = make_cue(CueType::AUDIO, "Rain");
  auto disarmed = make_cue(CueType::WAIT, "off");
  disarmed->armed = false;
  // Lacks a file just as "Rain" does, so the missing mark on its row comes from its being a child,
  // not from its being ready.
  auto missing_child = make_cue(CueType::AUDIO, "inner");
  auto group = make_group("G", {missing_child});
  // The conversions give the braced list one element type; without them the loop would not
  // compile.
  for (auto cue : {CuePtr(unnamed), missing, disarmed, CuePtr(group)}) add(cue);
  table()._expanded_groups.insert(group->id);
  table().refresh();
  EXPECT_EQ(text(0, 3), QStringLiteral("[Audio]"));
  EXPECT_EQ(text(0, 1), QStringLiteral("5"));
  EXPECT_EQ(text(1, 3), QStringLiteral("▲ Rain"));
  // The tooltip is the readiness message itself, so the mark and its reason cannot drift apart.
  EXPECT_EQ(table().item(1, 3)->toolTip(), _cue_missing_data(*missing));
  EXPECT_FALSE(table().item(1, 3)->toolTip().isEmpty());
  EXPECT_TRUE(table().item(2, 3)->font().strikeOut());
  EXPECT_FALSE(table().item(1, 3)->font().strikeOut());
  EXPECT_EQ(text(4, 3), QStringLiteral("      inner"));  // a child is never marked
  EXPECT_TRUE(table().item(4, 3)->toolTip().isEmpty());
  EXPECT_EQ(text(0, 4), QString());  // no pre-wait
  EXPECT_EQ(text(0, 7), QString());
}

TEST_F(CueTableTest, KindTagsAndFlags) {
  auto stream = make_cue(CueType::STREAM, "s");
  auto visca = make_cue(CueType::VISCA, "v");
  auto wait = make_cue<WaitCue>(CueType::WAIT, "w");
  wait->auto_follow = true;
  wait->pre_wait = 2.0;
  wait->notes = "cue the band";
  for (auto cue : {stream, visca, CuePtr(wait)}) add(cue);
  table().refresh();
  EXPECT_EQ(text(0, 2), QStringLiteral("STREAM"));
  EXPECT_EQ(text(1, 2), QStringLiteral("VISCA"));
  EXPECT_EQ(text(2, 7), QStringLiteral("↪"));
  EXPECT_EQ(text(2, 8), QString());
  EXPECT_EQ(text(2, 4), QStringLiteral("2.0s"));
  // No duration was set on this cue: the one second shown is the default of a wait cue.
  EXPECT_EQ(text(2, 5), QStringLiteral("1.0s"));
  EXPECT_EQ(text(2, COL_NOTES), QStringLiteral("cue the band"));
  // The number cell also carries the cue's id as user data, which ties a row to its cue without
  // going through the visible text.
  EXPECT_EQ(table().item(2, 1)->data(Qt::UserRole).toString().toStdString(), wait->id);
}

TEST_F(CueTableTest, SeparatorsSpanTheRowInTheirOwnColours) {
  auto plain = make_cue(CueType::SEPARATOR);
  auto yellow = make_cue(CueType::SEPARATOR, "Act 2");
  yellow->color = "#fff7b0";
  add(plain);
  add(yellow);
  table().refresh();
  EXPECT_EQ(text(0, 1), QStringLiteral("────────────"));
  // The span starts at column 1 and covers the ten columns up to the last, leaving column 0 to
  // itself.
  EXPECT_EQ(table().columnSpan(0, 1), 10);
  EXPECT_EQ(table().rowHeight(0), 26);
  EXPECT_EQ(background(0, 1), QColor("#3a3a3a"));
  // Text is chosen for contrast with the band: light on the dark grey default, dark on the pale
  // yellow.
  EXPECT_EQ(table().item(0, 1)->foreground().color(), QColor("#f0f0f0"));
  EXPECT_EQ(text(1, 1), QStringLiteral("Act 2"));
  EXPECT_EQ(background(1, 1), QColor("#fff7b0"));
  EXPECT_EQ(table().item(1, 1)->foreground().color(), QColor("#1a1a1a"));
  set_theme("day");
  table().refresh();
  // The default band follows the theme, while a colour set on the separator stays as it is.
  EXPECT_EQ(background(0, 1), QColor("#d8d8d8"));
  EXPECT_EQ(background(1, 1), QColor("#fff7b0"));

  // The row that held a separator now holds an ordinary cue: no span, eleven cells.
  list->cues.erase(list->cues.begin());
  // Inserted at index 0, the new cue takes over the row that had the span. The table must undo the
  // span and the lower height there, or the cells after column 1 would stay covered.
  list->add_cue(make_cue(CueType::WAIT, "w"), 0);
  table().refresh();
  EXPECT_EQ(table().columnSpan(0, 1), 1);
  EXPECT_EQ(table().rowHeight(0), 36);
  EXPECT_EQ(text(0, 3), QStringLiteral("w"));
}

// A rebuild leaves rows that would come out the same alone: every edit must still show.
TEST_F(CueTableTest, RebuildShowsEveryEdit) {
  auto audio = make_cue<AudioCue>(CueType::AUDIO, "Rain", "4");
  auto fade = make_cue<FadeCue>(CueType::FADE, "down");
  fade->target_cue_id = audio->id;
  auto group = make_group("G", {make_cue(CueType::WAIT, "x")});
  for (auto cue : {CuePtr(audio), CuePtr(fade), CuePtr(group)}) add(cue);
  table().refresh();
  // The edits add up from case to case, so their order matters: the target text expects "Storm"
  // from the first case, and the mark in that case is there because the file is set in the next
  // one.
  const struct {
    const char* what;
    std::function<void()> edit;
    int row, col;
    QString expected;
  } cases[] = {
      {"name", [&] { audio->name = "Storm"; }, 0, 3, QStringLiteral("▲ Storm")},
      {"file", [&] { audio->file_path = "/a.wav"; }, 0, 3, QStringLiteral("Storm")},
      {"number and target", [&] { audio->number = "7"; }, 1, COL_CIBLE,
       QStringLiteral("[") + i18n::isolated("7") + QStringLiteral("] ") + i18n::isolated("Storm")},
      {"notes", [&] { fade->notes = "slow"; }, 1, COL_NOTES, QStringLiteral("slow")},
      {"pre-wait", [&] { fade->pre_wait = 1.5; }, 1, 4, QStringLiteral("1.5s")},
      {"auto-follow", [&] { fade->auto_follow = true; }, 1, 7, QStringLiteral("↪")},
      {"child added", [&] { group->children.push_back(make_cue(CueType::WAIT, "y")); }, 2, 1, QStringLiteral("▶ (2)")},
      {"expanded", [&] { table()._expanded_groups.insert(group->id); }, 2, 1, QStringLiteral("▼ (2)")},
  };
  for (const auto& c : cases) {
    c.edit();
    table().refresh();
    EXPECT_EQ(text(c.row, c.col), c.expected) << c.what;
  }
  audio->armed = false;
  audio->color = "#ffffff";
  table().refresh();
  EXPECT_TRUE(table().item(0, 3)->font().strikeOut());
  EXPECT_EQ(background(0, 2), QColor("#ffffff"));
  set_theme("day");
  table().refresh();
  // Nothing in the fade itself changed, so a rebuild that skips equal rows has to take the theme
  // into account as well as the cue's fields.
  EXPECT_EQ(table().item(1, 3)->foreground().color(), QColor("#1a1a1a"));

  // Another object with the same id and fields is a new cue for the marker.
  audio->armed = true;
  list->set_playhead_index(0);
  table().refresh();
  // The copy has the same id and field values but is another object, so a comparison of values
  // alone would leave the row pointing at the cue that has left the list.
  auto twin = std::dynamic_pointer_cast<AudioCue>(Cue::from_dict(audio->to_dict()));
  list->cues[0] = twin;
  table().refresh();
  EXPECT_EQ(table().virtual_rows()[0].cue, twin);
  EXPECT_EQ(text(0, 0), QStringLiteral("▶"));
}

// What a cell shows, as the table paints it.
QString cell_look(const QTableWidgetItem* item) {
  // A table position may hold no item; it gets its own text so that a missing cell differs from an
  // empty one.
  if (!item) return QStringLiteral("<none>");
  // The colours are written with their alpha, and the brush style is added because a background
  // with no brush still reports a colour.
  return item->text() + QLatin1Char('|') + item->background().color().name(QColor::HexArgb) + QLatin1Char('|') +
         QString::number(item->background().style()) + QLatin1Char('|') +
         item->foreground().color().name(QColor::HexArgb) + QLatin1Char('|') + item->toolTip() + QLatin1Char('|') +
         (item->font().strikeOut() ? QStringLiteral("struck") : QString());
}

// Each edit in place told by id, then as the door tells it, with the cue handed over.
TEST_F(CueTableTest, AnEditInPlaceShowsAsAWholeRebuildWould) {
  for (const bool handed : {false, true}) {
    SCOPED_TRACE(handed ? "cue handed over" : "cue named by id");
    // The table and its list serve both passes, so the first pass's cues must go before the new
    // ones are added.
    list->cues.clear();
    auto audio = make_cue<AudioCue>(CueType::AUDIO, "Rain", "1");
    auto fade = make_cue<FadeCue>(CueType::FADE, "down", "2");
    fade->target_cue_id = audio->id;
    auto deep = make_cue<WaitCue>(CueType::WAIT, "deep");
    auto inner = make_group("Inner", {deep});
    auto first = make_cue<WaitCue>(CueType::WAIT, "a");
    auto outer = make_group("Outer", {first, inner});
    for (auto cue : {CuePtr(audio), CuePtr(fade), CuePtr(outer)}) add(cue);
    // A cue of the same id that is not the list's own: handed over, it is not trusted.
    auto twin = make_cue<FadeCue>(CueType::FADE, "down", "2");
    // Sharing the id lets the last case hand over an object whose colour was never changed; the
    // row must still show the colour set on the list's own cue.
    twin->id = fade->id;
    table()._expanded_groups = {outer->id};  // the inner group stays closed
    list->set_playhead_index(0);
    table().refresh();
    // Looks the row up again at each use, since an edit that adds a child moves the rows below it.
    const auto row_of = [&](const CuePtr& cue) { return table().row_of_cue(cue->id); };
    // These edits add up too, so a later case starts from the state left by the earlier ones. A
    // cue in the closed inner group has no row, which is why its cases look at the row of a group
    // that holds it.
    const struct {
      const char* what;
      std::function<void()> edit;
      CuePtr named;
      CuePtr shown;  // the row the edit must change besides its own
      int col;
    } cases[] = {
        {"a child's wait lengthens its open group", [&] { first->wait_duration = 4.0; }, first, outer, 5},
        {"a hidden child's wait lengthens both groups", [&] { deep->wait_duration = 3.0; }, deep, inner, 5},
        {"the holding group too", [&] { deep->pre_wait = 1.0; }, deep, outer, 5},
        {"a group's mode colours its children's band", [&] { outer->mode = GroupMode::SIMULTANEOUS; }, outer, first, 0},
        {"a renamed target", [&] { audio->name = "Storm"; }, audio, fade, COL_CIBLE},
        {"a renumbered target", [&] { audio->number = "9"; }, audio, fade, COL_CIBLE},
        {"the playhead cue disarmed moves the marker", [&] { audio->armed = false; }, audio, fade, 0},
        {"an own colour", [&] { fade->color = "#204060"; }, fade, fade, 3},
        {"a child given to an open group", [&] { outer->children.push_back(make_cue(CueType::WAIT, "b")); }, outer,
         outer, 1},
        {"another object of the same id", [&] { fade->color = "#406020"; }, twin, fade, 3},
    };
    for (const auto& c : cases) {
      // Kept so that the case can prove its edit visible; without it, a case that changed nothing
      // would pass the comparison below.
      const QString before = cell_look(table().item(row_of(c.shown), c.col));
      c.edit();
      // The partial update under test is told about the edited cue alone and must find the other
      // rows that depend on it, such as a fade that names it as target.
      table().refresh_cues({c.named->id}, handed ? CueVector{c.named} : CueVector{});
      // A second widget on the same list, built from nothing after the edit, serves as the
      // reference. It needs the same open groups or its rows would differ.
      CueListWidget rebuilt(list);
      rebuilt._expanded_groups = table()._expanded_groups;
      rebuilt.refresh();
      // Stops the test when the counts differ, because the loop below reads both tables by the
      // same row numbers.
      ASSERT_EQ(table().rowCount(), rebuilt.rowCount()) << c.what;
      EXPECT_NE(cell_look(table().item(row_of(c.shown), c.col)), before) << c.what;
      // Compares the whole table, so a row wrongly touched is caught as well as one left stale.
      for (int row = 0; row < rebuilt.rowCount(); ++row)
        for (int col = 0; col < COLUMN_COUNT; ++col)
          EXPECT_EQ(cell_look(table().item(row, col)), cell_look(rebuilt.item(row, col)))
              << c.what << " at " << row << "," << col;
    }
  }
}

// Stands in for the program's library of lists. An id that is not in the map gives a null list.
class FakeLibrary : public CueListLibraryInterface {
 public:
  CueListPtr find_cuelist(const std::string& id) const override {
    auto it = lists.find(id);
    return it == lists.end() ? nullptr : it->second;
  }
  // Keyed by the id that a cue's target_cuelist_id names.
  std::map<std::string, CueListPtr> lists;
};

TEST_F(CueTableTest, TargetsResolveInTheShownOrAnotherList) {
  auto other = std::make_shared<CueList>();
  other->name = "Act 2";
  auto rain = make_cue(CueType::AUDIO, "Rain", "4");
  other->add_cue(rain);
  rain->number = "4";
  auto unnumbered = make_cue(CueType::AUDIO, "Wind");
  other->add_cue(unnumbered);
  // Cleared after the cue is added, so the label finds no number: it must drop the brackets too
  // and read "Act 2 › Wind".
  unnumbered->number = "";
  auto audio = make_cue(CueType::AUDIO, "", "5");
  add(audio);
  FakeLibrary library;
  // The shown list is registered as well, so a target that names it by id can be told from one in
  // another list: its label leaves out the list name.
  library.lists = {{"act2", other}, {"main", list}};

  auto fade = make_cue<FadeCue>(CueType::FADE);
  fade->target_cue_id = audio->id;
  auto stop = make_cue<StopCue>(CueType::STOP);
  stop->target_cue_id = rain->id;
  stop->target_cuelist_id = "act2";
  auto stop_no_number = make_cue<StopCue>(CueType::STOP);
  stop_no_number->target_cue_id = unnumbered->id;
  stop_no_number->target_cuelist_id = "act2";
  auto stop_here = make_cue<StopCue>(CueType::STOP);
  stop_here->target_cue_id = audio->id;
  stop_here->target_cuelist_id = "main";
  auto go_to = make_cue<GoToCue>(CueType::GO_TO);
  go_to->target_cue_id = rain->id;  // a go-to is always resolved in the shown list
  auto pause_lost = make_cue<PauseCue>(CueType::PAUSE);
  pause_lost->target_cue_id = "nowhere";

  // The table gets a bare pointer to an object on this test's stack, so it must be reset before
  // the test ends.
  table().cuelist_library = &library;
  const struct {
    CuePtr cue;
    const char* label;
  } cases[] = {
      {fade, "[5] Audio"},         {stop, "Act 2 › [4] Rain"}, {stop_no_number, "Act 2 › Wind"},
      {stop_here, "[5] Audio"},    {go_to, ""},                {pause_lost, ""},
      {audio, ""},
  };
  // The texts read as shown; each name and number is isolated from the others.
  const auto plain = [](QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)).toStdString(); };
  for (const auto& c : cases) EXPECT_EQ(plain(table()._target_label(*c.cue)), c.label) << c.label;
  // Compared with the marks in place: list name, number and cue name are each isolated on their
  // own, not the label as a whole.
  EXPECT_EQ(table()._target_label(*stop), i18n::isolated("Act 2") + QStringLiteral(" › [") + i18n::isolated("4") +
                                              QStringLiteral("] ") + i18n::isolated("Rain"));
  table().cuelist_library = nullptr;
  // Without a library the other list cannot be looked up, so the label is empty rather than
  // partial.
  EXPECT_EQ(table()._target_label(*stop).toStdString(), "");
}

TEST(CueReadiness, MessagesByKind) {
  auto cue = [](CueType type) { return create_cue(type); };
  // The edit changes the cue that the pointer shares, and the same pointer is handed back, so a
  // case fits in one expression. The reference casts in the edits throw if the kind does not have
  // the expected class.
  auto with = [](CuePtr c, auto edit) { edit(*c); return c; };
  const QString no_surface = i18n::tr("Aucune surface assignée - la cue ne peut pas être lancée");
  const QString camera = i18n::tr("Aucune caméra assignée - la cue ne peut pas être lancée");
  const QString host = i18n::tr("Aucun hôte assigné - la cue ne peut pas être lancée");
  // A video with neither surface nor file reports the surface, so that test comes first. A group
  // holding an empty group counts as ready, since only its own children are looked at. A host made
  // of spaces counts as missing, while spaces around an address do not matter.
  const struct {
    CuePtr cue;
    QString message;
  } cases[] = {
      {with(cue(CueType::VIDEO), [](Cue& c) { dynamic_cast<VideoCue&>(c).surface_id = ""; }), no_surface},
      {with(cue(CueType::VIDEO), [](Cue& c) { dynamic_cast<VideoCue&>(c).surface_id = "s1"; }),
       QStringLiteral("Aucun fichier vidéo assigné - la cue ne peut pas être lancée")},
      {with(cue(CueType::IMAGE), [](Cue& c) { dynamic_cast<ImageCue&>(c).surface_id = "s1"; }),
       QStringLiteral("Aucun fichier image assigné - la cue ne peut pas être lancée")},
      {with(cue(CueType::STREAM), [](Cue& c) { dynamic_cast<VideoCue&>(c).surface_id = "s1"; }),
       i18n::tr("Aucune URL de flux assignée - la cue ne peut pas être lancée")},
      {with(cue(CueType::IMAGE), [](Cue& c) { auto& i = dynamic_cast<ImageCue&>(c); i.surface_id = "s"; i.file_path = "/a.png"; }), ""},
      {cue(CueType::AUDIO), i18n::tr("Aucun fichier audio assigné - la cue ne peut pas être lancée")},
      {cue(CueType::FADE), i18n::tr("Aucune cue cible - le fade ne peut pas être lancé")},
      {cue(CueType::GROUP), i18n::tr("Groupe vide - ne contient aucune cue à lancer")},
      {with(cue(CueType::GROUP), [](Cue& c) { dynamic_cast<GroupCue&>(c).children.push_back(create_cue(CueType::GROUP)); }), ""},
      {cue(CueType::PJLINK), i18n::tr("Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée")},
      {cue(CueType::VISCA), camera},
      {cue(CueType::ONVIF), camera},
      {with(cue(CueType::TCP_UDP), [](Cue& c) { dynamic_cast<TcpUdpCue&>(c).host = "   "; }), host},
      {with(cue(CueType::TCP_UDP), [](Cue& c) { dynamic_cast<TcpUdpCue&>(c).host = " 10.0.0.2 "; }), ""},
      {cue(CueType::MQTT), i18n::tr("Aucun serveur MQTT assigné - la cue ne peut pas être lancée")},
      {cue(CueType::STOP), ""}, {cue(CueType::GO_TO), ""}, {cue(CueType::HTTP), ""}, {cue(CueType::MIDI), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(_cue_missing_data(*c.cue).toStdString(), c.message.toStdString())
        << EnumValues<CueType>::values[static_cast<int>(c.cue->cue_type)];
}

// The background verdict on a media file counts for the file the cue names now, after
// the field tests, and only for the kinds that read a file.
TEST(CueReadiness, FileVerdictsMarkMediaCuesOnTheirOwnPathOnly) {
  const auto placed = [](CueType kind, const std::string& surface) {
    CuePtr cue = create_cue(kind);
    // Only kinds that are placed on a surface have these fields; for an audio cue the cast gives
    // null and the surface in the case is not used.
    if (auto* p = dynamic_cast<PlacementFields*>(cue.get())) p->surface_id = surface;
    if (std::string* path = file_path_of(*cue)) *path = "/show/file";
    return cue;
  };
  const QString no_surface = i18n::tr("Aucune surface assignée - la cue ne peut pas être lancée");
  const struct {
    CueType kind;
    std::string surface;
    std::string verdict_path;
    FileCheck check;
    QString message;
  } cases[] = {
      {CueType::AUDIO, "", "/show/file", FileCheck::MISSING, i18n::tr("Fichier introuvable - la cue ne peut pas être lancée")},
      {CueType::AUDIO, "", "/show/file", FileCheck::UNREADABLE, i18n::tr("Fichier illisible - la cue ne peut pas être lancée")},
      {CueType::VIDEO, "s1", "/show/file", FileCheck::NOT_MEDIA,
       i18n::tr("Format de fichier non pris en charge - la cue ne peut pas être lancée")},
      {CueType::IMAGE, "s1", "/show/file", FileCheck::MISSING, i18n::tr("Fichier introuvable - la cue ne peut pas être lancée")},
      {CueType::AUDIO, "", "/show/file", FileCheck::PLAYABLE, ""},
      {CueType::IMAGE, "s1", "/show/file", FileCheck::UNCHECKED, ""},
      {CueType::AUDIO, "", "/show/older", FileCheck::MISSING, ""},  // a verdict on the file named before
      {CueType::VIDEO, "", "/show/file", FileCheck::MISSING, no_surface},  // the field test comes first
  };
  for (const auto& c : cases) {
    const CuePtr cue = placed(c.kind, c.surface);
    // The verdict is published together with the path it was reached for. A verdict on
    // "/show/older" says nothing about a cue that now names "/show/file", so no message appears.
    file_check_of(*cue)->publish(c.verdict_path, c.check);
    EXPECT_EQ(_cue_missing_data(*cue).toStdString(), c.message.toStdString())
        << to_value(c.kind) << " " << c.verdict_path << " " << static_cast<int>(c.check);
  }
  // A stream's address is never read as a file: it has no verdict to show.
  EXPECT_EQ(file_check_of(*placed(CueType::STREAM, "s1")), nullptr);
  EXPECT_EQ(_cue_missing_data(*placed(CueType::STREAM, "s1")), QString());
}

TEST_F(CueTableTest, NameCellFollowsTheFileVerdict) {
  auto rain = make_cue<AudioCue>(CueType::AUDIO, "Rain");
  rain->file_path = "/show/rain.wav";
  add(rain);
  table().refresh();
  // With a file named and no verdict published yet, the cue shows as ready; the path need not
  // exist for this test.
  EXPECT_EQ(text(0, 3), QStringLiteral("Rain"));
  rain->_file_check.publish(rain->file_path, FileCheck::NOT_MEDIA);
  // The cell takes up the new verdict through this rebuild.
  table().refresh();
  EXPECT_EQ(text(0, 3), QStringLiteral("▲ Rain"));
  EXPECT_EQ(table().item(0, 3)->toolTip(), i18n::tr("Format de fichier non pris en charge - la cue ne peut pas être lancée"));
  rain->_file_check.publish(rain->file_path, FileCheck::PLAYABLE);
  table().refresh();
  // A later good verdict for the same path replaces the bad one, and both the mark and the tooltip
  // go.
  EXPECT_EQ(text(0, 3), QStringLiteral("Rain"));
  EXPECT_TRUE(table().item(0, 3)->toolTip().isEmpty());
}

TEST(CueReadiness, VideoFileMessageKeepsTheKindWordUntranslated) {
  i18n::set_language("en");
  auto video = std::dynamic_pointer_cast<VideoCue>(create_cue(CueType::VIDEO));
  video->surface_id = "s1";
  const QString message = _cue_missing_data(*video);
  // The language goes back before the check, so the expected text names "en" for each part it
  // translates. The French word between the two parts is the same in both languages.
  i18n::set_language("fr");
  EXPECT_EQ(message, i18n::tr("Aucun fichier", "en") + QStringLiteral(" vidéo ") +
                         i18n::tr("assigné - la cue ne peut pas être lancée", "en"));
}

TEST(CueTableConstants, DroppedFilesUseTheProgramsMediaSet) {
  // The extension is matched without regard to case. A name that is nothing but ".wav" has no
  // extension to go by and gives no type.
  EXPECT_EQ(CueListWidget::_cue_type_for_file(QStringLiteral("/show/take.AIF")), CueType::AUDIO);
  EXPECT_EQ(CueListWidget::_cue_type_for_file(QStringLiteral("/show/clip.mxf")), CueType::VIDEO);
  EXPECT_EQ(CueListWidget::_cue_type_for_file(QStringLiteral("/show/été.png")), CueType::IMAGE);
  EXPECT_EQ(CueListWidget::_cue_type_for_file(QStringLiteral("/show/.wav")), std::nullopt);
  EXPECT_TRUE(is_fade_target_type(CueType::IN_AUDIO));
  EXPECT_FALSE(is_fade_target_type(CueType::GROUP));
}

TEST(CueDelegates, ContrastTextColour) {
  const struct {
    QColor bg;
    // The two middle greys sit on either side of the switch: 140 still takes light text, 141 takes
    // dark.
    const char* text;
  } cases[] = {{QColor(255, 255, 255), "#1a1a1a"}, {QColor(0, 0, 0), "#f0f0f0"},
               {QColor(140, 140, 140), "#f0f0f0"}, {QColor(141, 141, 141), "#1a1a1a"}};
  for (const auto& c : cases) EXPECT_EQ(_contrast_text_color(c.bg), QColor(c.text)) << c.bg.name().toStdString();
}

// Delete, copy and pause act on the selected cue: a rebuild that shifts rows must
// keep the selection on the same cues, not on the same row positions.
TEST_F(CueTableTest, SelectionFollowsItsCuesAcrossRebuilds) {
  auto a = make_cue(CueType::WAIT, "a");
  auto b = make_cue(CueType::WAIT, "b");
  auto d = make_cue(CueType::WAIT, "d");
  for (auto cue : {a, b, d}) add(cue);
  table().refresh();
  std::vector<std::string> selected;
  // Records each reported selection, so that the end of the test can tell whether a rebuild
  // reported one as well.
  QObject::connect(&table(), &CueListWidget::cue_selected,
                   [&](const QString& id) { selected.push_back(id.toStdString()); });
  table().selectRow(1);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], b->id);

  // Put in front, the new cue pushes b from row 1 to row 2. A selection kept by row number would
  // now be on a.
  list->add_cue(make_cue(CueType::WAIT, "new"), 0);
  table().refresh();
  ASSERT_TRUE(table().selected_cue_id());
  EXPECT_EQ(table().selected_cue_id()->toStdString(), b->id);
  EXPECT_EQ(table().currentRow(), 2);
  EXPECT_EQ(table().selectionModel()->selectedRows().size(), 1);

  list->remove_cue(b->id);
  table().refresh();
  // With its cue gone the selection is empty; it must not pass to the cue that moved up into the
  // row.
  EXPECT_FALSE(table().selected_cue_id());
  EXPECT_EQ(selected.size(), 1u);  // rebuilds never report a selection
}

TEST_F(CueTableTest, SelectCueByIdIsSilentAndSkipsHiddenRows) {
  auto child = make_cue(CueType::WAIT, "child");
  auto group = make_group("G", {child});
  auto other = make_cue(CueType::WAIT, "other");
  add(group);
  add(other);
  table().refresh();
  int selected = 0;
  // The slot leaves out the id that the signal carries, since only the number of reports matters
  // here.
  QObject::connect(&table(), &CueListWidget::cue_selected, [&] { ++selected; });
  table().select_cue_by_id(QString::fromStdString(other->id));
  EXPECT_EQ(table().selected_cue_id()->toStdString(), other->id);
  // The group is closed, so its child has no row to select. The request is dropped and the earlier
  // selection stays, instead of being cleared or moved to the group.
  table().select_cue_by_id(QString::fromStdString(child->id));
  EXPECT_EQ(table().selected_cue_id()->toStdString(), other->id);
  EXPECT_EQ(selected, 0);
}

}  // namespace
}  // namespace tvx::ui::testing
