// The host's peers window: rows per connection, their order, and which changes are
// the operator's (emitted) and which are a refresh's (never emitted).
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "ui/cowork/cowork_peers_dialog.h"

namespace tvx::ui {
namespace {

std::vector<quint64> connections(const CoworkPeersDialog& dialog) {
  std::vector<quint64> out;
  for (const auto& row : dialog.rows()) out.push_back(row.connection);
  return out;
}

TEST(CoworkPeersDialog, RowsPerConnectionInCodePointOrderAndOnlyTheOperatorsChangesEmit) {
  CoworkPeersDialog dialog;
  dialog.show();
  QSignalSpy levels(&dialog, &CoworkPeersDialog::level_changed);
  QSignalSpy revokes(&dialog, &CoworkPeersDialog::revoke_requested);
  dialog.refresh({});
  EXPECT_TRUE(dialog._empty_lbl->isVisible());
  EXPECT_FALSE(dialog._list_container->isVisible());

  const std::vector<CoworkPeerRow> peers = {
      {1, "Zoé", "m-1", "edit"},  {2, "alice", "m-2", "control"}, {3, "Zoé", "m-1", "view"},
      {4, "Éric", "m-3", ""},     {5, "Bob", "m-4", "bogus"},     {6, "", "m-5", "view"},
  };
  for (int pass = 0; pass < 2; ++pass) {
    dialog.refresh(peers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Capitals, then small letters, then accented capitals; one machine's two
    // connections are two rows, in the order given.
    EXPECT_EQ(connections(dialog), (std::vector<quint64>{6, 5, 1, 3, 2, 4}));
    EXPECT_EQ(dialog._list_layout->count(), 6);
    EXPECT_FALSE(dialog._empty_lbl->isVisible());
  }
  const auto& rows = dialog.rows();
  const struct {
    QString name;
    QString level;  // the combo's current data; empty: none chosen
  } shown[] = {{"?", "view"}, {"Bob", ""}, {"Zoé", "edit"}, {"Zoé", "view"}, {"alice", "control"}, {"Éric", "view"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name->text(), shown[i].name) << i;
    EXPECT_EQ(rows[i].level->currentData().toString(), shown[i].level) << i;
    EXPECT_EQ(rows[i].level->width(), 180);
  }
  QStringList labels;
  for (int i = 0; i < rows[0].level->count(); ++i) labels << rows[0].level->itemText(i);
  EXPECT_EQ(labels, (QStringList{i18n::tr("Édition complète"), i18n::tr("Contrôle (GO/Stop)"), i18n::tr("Lecture seule")}));
  EXPECT_EQ(levels.count(), 0) << "a refresh emits nothing";

  // The operator's choice: once, with the row's machine; the same item again: nothing.
  // The window refreshes from inside the signal, as a server answering at once would.
  QObject::connect(&dialog, &CoworkPeersDialog::level_changed, &dialog, [&] { dialog.refresh(peers); });
  rows[4].level->setCurrentIndex(rows[4].level->findData("view"));
  ASSERT_EQ(levels.count(), 1);
  EXPECT_EQ(levels[0], (QVariantList{"m-2", "view"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rows[4].level->setCurrentIndex(rows[4].level->findData("control"));
  EXPECT_EQ(levels.count(), 1);

  QTest::mouseClick(rows[3].revoke, Qt::LeftButton);
  ASSERT_EQ(revokes.count(), 1);
  EXPECT_EQ(revokes[0], QVariantList{"m-1"});
}

}  // namespace
}  // namespace tvx::ui
