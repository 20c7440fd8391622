// The library tree (list rows, previews, the star, open lists kept, clicks) and the
// list commands through the door of a real show.
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>
#include <nlohmann/json.hpp>

#include "i18n/i18n.h"
#include "library_fixture.h"
#include "ui/toolkit/cue_colours.h"

namespace tvx::ui {
namespace {

// Drives the library panel of a LibraryPanelHarness and checks it from both sides: the rows of its
// tree, and the lists and published records of the show behind it. The tree tests change cues or
// expansion directly and then call refresh() or set_active(). The command tests queue dialog names
// or prompt answers first, then call the command, which acts on the tree's current row. That row
// therefore matters as much as the queued answers.
QStringList texts_under(QTreeWidgetItem* row) {
  QStringList out;
  for (int i = 0; i < row->childCount(); ++i) out << row->child(i)->text(0);
  return out;
}

TEST(LibraryTree, ListRowsAndPreviewsWithTheirRoles) {
  LibraryPanelHarness h;
  // These edits go straight to the cues, so the tree shows them only after refresh().
  h.cue("a")->number = "4";
  h.cue("a")->name = "Ouverture";
  h.cue("b")->name.clear();
  h.panel.refresh();
  QTreeWidget& tree = *h.panel._list;
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  QTreeWidgetItem* main_row = tree.topLevelItem(0);
  EXPECT_EQ(main_row->text(0), QStringLiteral("Principale  \u2605"));
  EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Rappels"));
  // A list row carries its id under Qt::UserRole and a cue row under CUE_ID_ROLE, never both; this
  // is how the two kinds of row are told apart.
  EXPECT_EQ(main_row->data(0, Qt::UserRole).toString(), QStringLiteral("main"));
  EXPECT_FALSE(main_row->data(0, CUE_ID_ROLE).isValid());
  EXPECT_EQ(tree.currentItem(), main_row);
  // Text cues: tag, two spaces, a number only when not automatic, the name or the kind.
  // Each number and name isolated from the rest of the line.
  using i18n::isolated;
  EXPECT_EQ(texts_under(main_row),
            (QStringList{"TXT  " + isolated("4") + " " + isolated("Ouverture"), "TXT  " + isolated("Texte"),
                         "GRP  " + isolated("Groupe"), "TXT  " + isolated("cue e")}));
  // The main list has the shape "a b G[c d] e", so index 2 is the group and its members c and d
  // are rows below it, not beside it.
  QTreeWidgetItem* group_row = main_row->child(2);
  EXPECT_EQ(group_row->data(0, CUE_ID_ROLE).toString(), QStringLiteral("G"));
  EXPECT_FALSE(group_row->data(0, Qt::UserRole).isValid());
  EXPECT_EQ(texts_under(group_row), (QStringList{"TXT  " + isolated("cue c"), "TXT  " + isolated("cue d")}));
  EXPECT_EQ(main_row->child(0)->foreground(0).color().name(),
            QColor(QString::fromStdString(texte_lisible(find_cue_type("Text")->colour))).name());
  // The search goes down into groups: d is the second member of G.
  EXPECT_EQ(h.panel._find_item_for_cue("d"), group_row->child(1));
  // Cues of a list that is not shown are found too, and an unknown id gives null.
  EXPECT_EQ(h.panel.find_cue("y"), h.cue("y"));
  EXPECT_EQ(h.panel.find_cue("zz"), nullptr);
}

TEST(LibraryTree, OpenListsStayOpenAcrossRefreshAndSetActive) {
  LibraryPanelHarness h;
  // Rows are looked up by id each time instead of being kept in a variable, so the checks hold
  // whether or not refresh() makes new items.
  h.panel._header_item("other")->setExpanded(true);
  h.panel.refresh();
  EXPECT_TRUE(h.panel._header_item("other")->isExpanded());
  EXPECT_FALSE(h.panel._header_item("main")->isExpanded());
  h.panel.set_active("other");
  EXPECT_TRUE(h.panel._header_item("other")->isExpanded());
  EXPECT_EQ(h.panel._list->currentItem(), h.panel._header_item("other"));
  // The active list can be closed as well, and refresh() must not open it again.
  h.panel._header_item("other")->setExpanded(false);
  h.panel.refresh();
  EXPECT_FALSE(h.panel._header_item("other")->isExpanded());
  // An id that no list has leaves the tree without a current row.
  h.panel.set_active("nowhere");
  EXPECT_EQ(h.panel._list->currentItem(), nullptr);
}

TEST(LibraryTree, AClickOnAnotherListRowEmitsItsId) {
  LibraryPanelHarness h;
  // The panel is shown so that the rows are laid out and have rectangles to click in.
  h.panel.show();
  QSignalSpy spy(&h.panel, &CueListLibraryWidget::cuelist_activated);
  QTreeWidget& tree = *h.panel._list;
  const auto click = [&](QTreeWidgetItem* row) {
    // Mouse events of an item view go to its viewport, and visualItemRect() is in viewport
    // coordinates.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
  };
  click(h.panel._header_item("main"));  // already shown
  EXPECT_EQ(spy.count(), 0);
  click(h.panel._header_item("other"));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("other"));
  EXPECT_EQ(h.panel.active_id(), "other");
  // A row under a closed parent has no visible rectangle, so the list is opened before x is
  // clicked.
  h.panel._header_item("other")->setExpanded(true);
  click(h.panel._find_item_for_cue("x"));
  // Clicking a cue row emits nothing; the count stays at the one signal from the list row.
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(h.panel.active_id(), "other");
}

TEST(LibraryCommands, AddAndRenameTrimAndRefuseWhiteSpace) {
  LibraryPanelHarness h;
  int changed = 0;
  const Subscription heard = h.show->on_library_changed([&] { ++changed; });
  // One name for each _on_add() below: the first is trimmed to "Encores", the second trims to
  // nothing and must create no list, record or notification.
  h.names = {QStringLiteral("  Encores  "), QStringLiteral("   ")};
  h.panel._on_add();
  h.panel._on_add();
  ASSERT_EQ(h.cuelists.size(), 3u);
  // Third entry of the map: the new list comes after "main" and "other".
  const auto& [new_id, new_list] = *std::next(h.cuelists.begin(), 2);
  EXPECT_EQ(new_list->name, "Encores");
  EXPECT_EQ(new_id.size(), 36u);
  EXPECT_EQ(h.records("create_cuelist"), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(h.panel._list->topLevelItemCount(), 3) << "the tree shows the new list";
  // Adding a list does not move the current row, which the rename below relies on.
  EXPECT_EQ(h.panel._list->currentItem(), h.panel._header_item("main"));

  // The main list takes a new name; the dialog opens on the current one.
  h.names = {QStringLiteral(" Spectacle "), QStringLiteral(" ")};
  h.panel._on_rename();
  h.panel._on_rename();
  EXPECT_EQ(h.list("main")->name, "Spectacle");
  // This is the text offered to the second rename, so it already shows the trimmed result of the
  // first.
  EXPECT_EQ(h.asked_with.back(), QStringLiteral("Spectacle"));
  EXPECT_EQ(h.records("rename_cuelist"), 1);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(h.panel._header_item("main")->text(0), QStringLiteral("Spectacle  \u2605"));
  // With a cue row current, neither command does anything.
  h.panel._list->setCurrentItem(h.panel._find_item_for_cue("a"));
  // An answer is ready on purpose: if the rename did open its dialog, it would get a usable name
  // and add a record.
  h.names = {QStringLiteral("x")};
  h.panel._on_rename();
  h.panel._on_delete();
  // Still one creation and one rename; the refused names and the commands on a cue row published
  // nothing.
  EXPECT_EQ(h.published.log().size(), 2u);
  EXPECT_TRUE(h.prompts.questions.empty());
}

TEST(LibraryCommands, TheMainListIsNeverDeletedAndTheShownOneFallsBack) {
  LibraryPanelHarness h;
  h.panel._on_delete();  // main is current
  // The refusal is a plain message, and no confirmation is asked.
  ASSERT_EQ(h.prompts.messages.size(), 1u);
  EXPECT_EQ(h.prompts.messages[0].text, QStringLiteral("La cue list principale ne peut pas être supprimée."));
  EXPECT_TRUE(h.prompts.questions.empty());

  // The switch is made on the show, not on the panel, which must follow because it is attached.
  h.show->switch_active_cuelist("other");
  EXPECT_EQ(h.panel.active_id(), "other");
  // Each deletion takes one answer, so the first call leaves the list in place and the second
  // removes it.
  h.prompts.answers = {1, 0};  // No, then Yes
  h.panel._on_delete();
  EXPECT_TRUE(h.cuelists.contains("other"));
  h.panel._on_delete();
  EXPECT_EQ(h.prompts.questions.back().question.text, QStringLiteral("Supprimer définitivement « Rappels » ?"));
  EXPECT_FALSE(h.cuelists.contains("other"));
  EXPECT_EQ(h.records("delete_cuelist"), 1);
  // The deletion is the only record: neither the switch of list nor the declined question
  // published one.
  EXPECT_EQ(h.published.log().size(), 1u);
  // The deleted list was the one shown, so both the show and the panel must return to "main".
  EXPECT_EQ(h.show->shown_cuelist_id(), "main");
  EXPECT_EQ(h.panel.active_id(), "main");
  EXPECT_EQ(h.panel._list->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace tvx::ui
