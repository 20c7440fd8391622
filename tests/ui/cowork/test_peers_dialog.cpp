// The host's peers window: rows per connection and per pairing not connected, their
// order and what each tells, and which changes are the operator's (emitted, with the
// row's pairing) and which are a refresh's (never emitted).
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <iterator>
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

  // In local time, the same in every language.
  constexpr qint64 LAST_SEEN = 1798588800;
  const QString last_seen = QDateTime::fromSecsSinceEpoch(LAST_SEEN).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  // Two connections of one pairing, two pairings of one name, and two pairings not
  // connected now, one of them paired by an older version (no last contact known).
  const std::vector<CoworkPeerRow> peers = {
      {1, "Zoé", "m-1", "edit", "k-1", "10.0.0.1", std::nullopt},
      {2, "alice", "m-2", "control", "k-2", "10.0.0.2", std::nullopt},
      {3, "Zoé", "m-1", "view", "k-3", "10.0.0.3", std::nullopt},
      {4, "Éric", "m-3", "", "k-4", "", std::nullopt},
      {5, "Bob", "m-4", "bogus", "k-5", "10.0.0.5", std::nullopt},
      {6, "", "m-5", "view", "k-6", "10.0.0.6", std::nullopt},
      {0, "Zoé", "m-1", "control", "k-7", "10.0.0.7", LAST_SEEN},
      {0, "alice", "m-8", "", "k-8", "", std::nullopt},
  };
  for (int pass = 0; pass < 2; ++pass) {
    dialog.refresh(peers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Capitals, then small letters, then accented capitals; one machine's two
    // connections are two rows, in the order given.
    EXPECT_EQ(connections(dialog), (std::vector<quint64>{6, 5, 1, 3, 0, 2, 0, 4}));
    EXPECT_EQ(dialog._list_layout->count(), 8);
    EXPECT_FALSE(dialog._empty_lbl->isVisible());
  }
  const auto& rows = dialog.rows();
  const struct {
    QString name;
    QString level;  // the combo's current data; empty: none chosen
    QString detail;
  } shown[] = {{"?", "view", "Connectée · 10.0.0.6"},
               {"Bob", "", "Connectée · 10.0.0.5"},
               {"Zoé", "edit", "Connectée · 10.0.0.1"},
               {"Zoé", "view", "Connectée · 10.0.0.3"},
               {"Zoé", "control", "Hors ligne, dernier contact le " + last_seen + " · 10.0.0.7"},
               {"alice", "control", "Connectée · 10.0.0.2"},
               {"alice", "view", "Hors ligne, dernier contact inconnu"},
               {"Éric", "view", "Connectée"}};
  ASSERT_EQ(rows.size(), std::size(shown));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name->text(), shown[i].name) << i;
    EXPECT_EQ(rows[i].level->currentData().toString(), shown[i].level) << i;
    EXPECT_EQ(rows[i].detail->text(), shown[i].detail) << i;
    EXPECT_EQ(rows[i].level->width(), 180);
  }
  QStringList labels;
  for (int i = 0; i < rows[0].level->count(); ++i) labels << rows[0].level->itemText(i);
  EXPECT_EQ(labels, (QStringList{i18n::tr("Édition complète"), i18n::tr("Contrôle (GO/Stop)"), i18n::tr("Lecture seule")}));
  EXPECT_EQ(levels.count(), 0) << "a refresh emits nothing";

  // The operator's choice: once, with the row's pairing; the same item again: nothing.
  // The window refreshes from inside the signal, as a server answering at once would.
  QObject::connect(&dialog, &CoworkPeersDialog::level_changed, &dialog, [&] { dialog.refresh(peers); });
  rows[5].level->setCurrentIndex(rows[5].level->findData("view"));
  ASSERT_EQ(levels.count(), 1);
  EXPECT_EQ(levels[0], (QVariantList{"k-2", "view"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rows[5].level->setCurrentIndex(rows[5].level->findData("control"));
  EXPECT_EQ(levels.count(), 1);

  // One of two pairings of a name, and a pairing not connected: each by its own key.
  QTest::mouseClick(rows[3].revoke, Qt::LeftButton);
  QTest::mouseClick(rows[6].revoke, Qt::LeftButton);
  ASSERT_EQ(revokes.count(), 2);
  EXPECT_EQ(revokes[0], QVariantList{"k-3"});
  EXPECT_EQ(revokes[1], QVariantList{"k-8"});
}

}  // namespace
}  // namespace tvx::ui
