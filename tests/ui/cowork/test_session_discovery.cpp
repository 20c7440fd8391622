// The session dialog over real announcements: a real Avahi daemon and an mDNS peer
// written apart from our code, in a private network namespace (support/mdns_world.h).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cowork/discovery.h"
#include "fake_session_actions.h"
#include "i18n/i18n.h"
#include "support/mdns_world.h"
#include "support/screenshot.h"
#include "ui/cowork/cowork_session_dialog.h"
#include "support/need_program.h"

namespace tvx::ui::testing {
namespace {

using Dialog = ui::CoworkSessionDialog;
using tvx::testing::announcement;
using tvx::testing::kPeerAddress;
using tvx::testing::MdnsWorld;
using tvx::testing::Peer;
using tvx::testing::pump_for;
using tvx::testing::pump_until;

// Opens a dialog on the same three announced sessions once for each way of ending it, then checks
// that the ended dialogs no longer follow the network. They are kept alive for this, since a
// destroyed dialog could not show a late row. A separate browser tells when the late announcement
// has arrived, so an unchanged list means that the dialogs ignored it, not that it was still on
// its way.
QStringList rows(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

// Matches the accessible name through the same translation call, so it works in any language;
// nullptr when the title bar has no such button.
QPushButton* close_box(Dialog& dialog) {
  for (auto* button : dialog.frame().title_bar()->findChildren<QPushButton*>()) {
    if (button->accessibleName() == i18n::tr("Fermer")) return button;
  }
  return nullptr;
}

TEST(CoworkSessionDialog, ListsAnnouncedSessionsAndStopsBrowsingWhenItEnds) {
  if (std::string lacking = MdnsWorld::missing(); !lacking.empty()) TVX_MISSING(lacking);
  MdnsWorld world;
  // Where the private network cannot be set up, the test is skipped with the reason instead of
  // failing.
  if (std::string why = world.open(); !why.empty()) GTEST_SKIP() << why;
  const QString peer = QString::fromLatin1(kPeerAddress);
  // Given out of order, while the list is expected sorted by name: Régie, Salle 2.1, Salle 2.2,
  // that is ports 4003, 4001, 4002.
  auto announcing = Peer::announcing(world, Json::array({announcement("Salle 2.2", 4002), announcement("Régie", 4003),
                                                         announcement("Salle 2.1", 4001)}));
  ASSERT_TRUE(announcing->started());
  const QStringList all = {"Régie   " + peer + ":4003", "Salle 2.1   " + peer + ":4001",
                           "Salle 2.2   " + peer + ":4002"};

  // Shared by the three endings and declared before the kept dialogs, so it outlives them. Its
  // recorded calls add up, and the joining ending counts on being the first to join.
  FakeSessionActions actions;
  // Each way the dialog ends, with what it then holds.
  struct Ending {
    const char* what;
    std::function<void(Dialog&)> end;
    int result;
  };
  const std::vector<Ending> endings = {
      {"a double-click joins the row's address and accepts",
       [&](Dialog& d) {
         QListWidget& list = *d._list;
         list.setCurrentRow(1);
         EXPECT_EQ(d._ip_edit->text(), peer);
         EXPECT_EQ(d._port_spin->value(), 4001);
         d._ip_edit->setText("10.9.9.9");
         d._port_spin->setValue(6000);
         d._code_edit->setText("ABCD-EFGH-JKMN");
         // Row 2 is Salle 2.2 on port 4002, which differs from both the selected row's 4001 and
         // the typed 6000, so the recorded port shows which source was used.
         const QPoint at = list.visualItemRect(list.item(2)).center();
         QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
         ASSERT_EQ(actions.clients.size(), 1u);
         EXPECT_EQ(actions.clients[0], (FakeSessionActions::ClientCall{peer, 4002, "ABCD-EFGH-JKMN"}));
       },
       QDialog::Accepted},
      {"Escape", [](Dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
      {"the close box", [](Dialog& d) { QTest::mouseClick(close_box(d), Qt::LeftButton); }, QDialog::Rejected},
  };
  std::vector<std::unique_ptr<Dialog>> ended;
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    auto dialog = std::make_unique<Dialog>(actions);
    dialog->show();
    ASSERT_TRUE(dialog->browser()->browsing());
    // Announcements arrive one by one; comparing before the third would see a partial list.
    ASSERT_TRUE(pump_until([&] { return dialog->_list->count() == 3; }, 20)) << announcing->errors();
    EXPECT_EQ(rows(*dialog->_list), all);
    EXPECT_TRUE(dialog->_empty_hint->isHidden());
    const int ports[] = {4003, 4001, 4002};
    for (int i = 0; i < 3; ++i) {
      using Where = std::pair<QString, int>;
      // The stored type must match too: value() returns a default pair, with port 0, when the data
      // cannot be converted to Where.
      EXPECT_EQ(dialog->_list->item(i)->data(Qt::UserRole).value<Where>(), Where(peer, ports[i]));
    }
    // True on the first pass only, so one picture is kept.
    if (ended.empty()) tvx::testing::keep_screenshot("cowork_session_join.png", dialog->grab().toImage());
    ending.end(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), ending.result);
    EXPECT_FALSE(dialog->browser()->browsing());
    ended.push_back(std::move(dialog));
  }

  // A session announced after they ended reaches a running browser, and none of them.
  CoworkBrowser witness;
  bool late_seen = false;
  // Connected before start(), so that no find is missed. The witness also hears of the three
  // earlier sessions, and |= keeps a later name from resetting the flag.
  QObject::connect(&witness, &CoworkBrowser::service_found, &witness,
                   [&](const QString& name) { late_seen |= name == "Tardive"; });
  witness.start();
  auto late = Peer::announcing(world, Json::array({announcement("Tardive", 4009)}));
  ASSERT_TRUE(pump_until([&] { return late_seen; }, 20)) << late->errors();
  // The witness may hear of the session first; this leaves time for any dialog still listening to
  // add its row.
  pump_for(0.2);
  for (const auto& dialog : ended) EXPECT_EQ(rows(*dialog->_list), all);
  witness.stop();
}

}  // namespace
}  // namespace tvx::ui::testing
