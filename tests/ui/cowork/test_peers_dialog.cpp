// The host's peers window: rows per connection and per pairing not connected, their
// order and what each tells, and which changes are the operator's (emitted, with the
// row's pairing) and which are a refresh's (never emitted).
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "support/scripted_show_prompts.h"
#include "ui/cowork/cowork_peers_dialog.h"

namespace tvx::ui {
namespace {

std::vector<quint64> connections(const CoworkPeersDialog& dialog) {
  std::vector<quint64> out;
  for (const auto& row : dialog.rows()) out.push_back(row.connection);
  return out;
}

TEST(CoworkPeersDialog, RowsPerConnectionInCodePointOrderAndOnlyTheOperatorsChangesEmit) {
  test::ScriptedShowPrompts prompts;
  CoworkPeersDialog dialog(prompts);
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
               {"Zoé  #K-1", "edit", "Connectée · 10.0.0.1"},
               {"Zoé  #K-3", "view", "Connectée · 10.0.0.3"},
               {"Zoé  #K-7", "control", "Hors ligne, dernier contact le " + last_seen + " · 10.0.0.7"},
               {"alice  #K-2", "control", "Connectée · 10.0.0.2"},
               {"alice  #K-8", "view", "Hors ligne, dernier contact inconnu"},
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

  // One of two pairings of a name, and a pairing not connected: each by its own key,
  // each confirmed.
  prompts.answers = {0, 0};
  QTest::mouseClick(rows[3].revoke, Qt::LeftButton);
  QTest::mouseClick(rows[6].revoke, Qt::LeftButton);
  ASSERT_EQ(revokes.count(), 2);
  EXPECT_EQ(revokes[0], QVariantList{"k-3"});
  EXPECT_EQ(revokes[1], QVariantList{"k-8"});
}

// The rows of the pairings a busy show gathers, with the top-left corner of the
// widget `inner` in `outer`'s coordinates.
QRect in_dialog(const QWidget* inner, const QWidget* outer) {
  return QRect(inner->mapTo(outer, QPoint(0, 0)), inner->size());
}

// Ten pairings, among them machines of one name and rows not connected with their
// longest detail: each row whole and apart from the others, each machine told apart;
// forty: the window stops at the screen and the rows scroll, never squeezed. A
// revocation is asked first, and only a confirmed one goes out.
TEST(PeersDialog, ManyPairingsStayReadableAndRevokingAsks) {
  test::ScriptedShowPrompts prompts;
  CoworkPeersDialog dialog(prompts);
  const QRect screen(0, 0, 1920, 1080);
  dialog.frame().set_screen_provider([screen] { return std::optional<QRect>(screen); });
  QSignalSpy revokes(&dialog, &CoworkPeersDialog::revoke_requested);
  const auto pairings = [](int count) {
    std::vector<CoworkPeerRow> rows;
    for (int i = 0; i < count; ++i) {
      const bool same_name = i % 3 == 0;
      const QString key = QStringLiteral("tok:%1f00d").arg(i, 3, 10, QLatin1Char('0'));
      rows.push_back({i % 2 == 0 ? quint64(i + 1) : 0, same_name ? QStringLiteral("vm") : QStringLiteral("poste-%1").arg(i),
                      QStringLiteral("vm"), "view", key, QStringLiteral("192.168.100.%1").arg(200 + i % 50),
                      i % 2 == 0 ? std::nullopt : std::optional<qint64>(1798588800 + i)});
    }
    return rows;
  };
  const auto check_readable = [&](bool scrolls) {
    dialog.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const auto& rows = dialog.rows();
    QStringList names;
    int previous_bottom = -1;
    for (const auto& row : rows) {
      QWidget* line = row.name->parentWidget();
      EXPECT_GE(line->height(), line->minimumSizeHint().height()) << row.name->text().toStdString();
      const QRect placed = in_dialog(line, dialog._list_container);
      EXPECT_GT(placed.top(), previous_bottom) << "rows overlap at " << row.name->text().toStdString();
      previous_bottom = placed.bottom();
      for (QLabel* label : {row.name, row.detail}) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << "clipped: " << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << "clipped: " << label->text().toStdString();
        // Never under the combo beside it.
        EXPECT_LE(in_dialog(label, line).right(), in_dialog(row.level, line).left()) << label->text().toStdString();
      }
      names << row.name->text();
    }
    EXPECT_EQ(names.removeDuplicates(), 0) << "machines that cannot be told apart";
    EXPECT_LE(dialog.height(), screen.height()) << "taller than the screen";
    EXPECT_GE(dialog.width(), dialog._list_container->minimumSizeHint().width());
    if (scrolls) {
      EXPECT_GT(dialog._list_container->height(), dialog._scroll->viewport()->height());
    } else {
      EXPECT_LE(dialog._list_container->height(), dialog._scroll->viewport()->height()) << "ten rows need no scrolling";
    }
  };
  {
    SCOPED_TRACE("ten pairings");
    dialog.refresh(pairings(10));
    check_readable(false);
  }
  {
    SCOPED_TRACE("forty pairings");
    dialog.refresh(pairings(40));
    check_readable(true);
  }

  // Asked, with the machine's name; Annuler (the default) or a closed box: nothing.
  const auto& rows = dialog.rows();
  ASSERT_GE(rows.size(), 2u);
  prompts.answers = {1, -1, 0};
  for (int i = 0; i < 3; ++i) QTest::mouseClick(rows[1].revoke, Qt::LeftButton);
  ASSERT_EQ(prompts.questions.size(), 3u);
  const ShowQuestion& asked = prompts.questions[0];
  EXPECT_TRUE(asked.text.contains(QStringLiteral("« ") + rows[1].name->text() + QStringLiteral(" »")))
      << asked.text.toStdString();
  EXPECT_TRUE(asked.plain_text);
  ASSERT_EQ(asked.buttons.size(), 2u);
  EXPECT_EQ(asked.buttons[0].text, i18n::tr("Révoquer"));
  EXPECT_EQ(asked.buttons[0].role, ShowQuestion::Role::Destructive);
  EXPECT_EQ(asked.default_button, 1) << "Return would revoke";
  ASSERT_EQ(revokes.count(), 1) << "revoked without the operator's yes";
  EXPECT_EQ(revokes[0], QVariantList{rows[1].key});
}

}  // namespace
}  // namespace tvx::ui
