// The session dialog over a recording stand-in for the window's collaboration: which
// view it opens on, what hosting and joining pass on, and the running session's view
// following the session's changes. Sessions are handed to the real browser as its
// daemon's thread would post them (no daemon runs: nothing else is found).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSysInfo>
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

namespace tvx::ui::testing {
namespace {

using Dialog = ui::CoworkSessionDialog;

// Drives a real dialog through a table of cases and checks both sides of it: the widgets it shows
// and the calls that FakeSessionActions recorded. The fake's state is set before the dialog opens,
// because the first view depends on it; a later change reaches the dialog through the fake's
// changed(). Found sessions go in through the browser's take_found and come out as list rows,
// field contents and the arguments of a join. The dialog works on the very actions object it is
// given, so that object has to outlive it.
std::unique_ptr<Dialog> shown_dialog(FakeSessionActions& actions) {
  // The browser asks the test's own (empty) system bus, never the machine's.
  tvx::testing::bus_folder();
  auto dialog = std::make_unique<Dialog>(actions);
  dialog->show();
  return dialog;
}

// No event loop runs between a click and the checks after it, so deletions requested with
// deleteLater would stay pending; sending them here removes them before the caller looks. A null
// button fails the test but returns from this helper only, and the calling case carries on.
void click(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the data behind each entry, which is the address itself, and leaves the visible label out
// of the comparison.
QStringList combo_data(const QComboBox& combo) {
  QStringList out;
  for (int i = 0; i < combo.count(); ++i) out << combo.itemData(i).toString();
  return out;
}

// Texts from top to bottom, so comparing the result checks the order as well as the contents.
QStringList rows(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

// Needs a dialog in its start/join view: one opened on a running session has a null browser().
void found(Dialog& dialog, const std::string& instance, const std::string& address, int port) {
  dialog.browser()->take_found(MdnsFound{instance, address, port, {}});
}

TEST(CoworkSessionDialog, ViewsHostingAndJoining) {
  using Actions = FakeSessionActions;
  const QString waiting = i18n::tr("Empreinte de l'hôte : en attente de la connexion…");
  struct Case {
    const char* what;
    // Runs before the dialog is built. It may be empty, as in the first case, and calling an empty
    // std::function throws, hence the test in the loop.
    std::function<void(Actions&)> given;
    // An ASSERT inside returns from this function only, so the cases after a failed one still run.
    std::function<void(Dialog&, Actions&)> check;
  };
  const std::vector<Case> cases = {
      {"start/join view: LAN address first and chosen, discovery under way", {},
       [](Dialog& d, Actions& a) {
         EXPECT_FALSE(d.active_view());
         ASSERT_NE(d.browser(), nullptr);
         EXPECT_EQ(d._name_edit->text(), QSysInfo::machineHostName());
         EXPECT_EQ(combo_data(*d._address_combo), (QStringList{"192.168.1.20", "10.0.0.7", "0.0.0.0"}));
         EXPECT_EQ(d._address_combo->currentData().toString(), "192.168.1.20");
         EXPECT_EQ(d._port_spin->value(), COWORK_PORT);
         EXPECT_EQ(d._code_edit->placeholderText(), "ABCD-EFGH-JKMN");
         EXPECT_TRUE(d._list->count() == 0 && d._empty_hint->isVisible());
         EXPECT_EQ(d._code_label, nullptr);
         EXPECT_TRUE(a.hosts.empty() && a.clients.empty());
       }},
      {"no LAN address: every interface is still not the default",
       [](Actions& a) { a.addresses.clear(); },
       [](Dialog& d, Actions& a) {
         EXPECT_EQ(combo_data(*d._address_combo), QStringList{"0.0.0.0"});
         click(d._host_button);
         ASSERT_EQ(a.hosts.size(), 1u);
         EXPECT_EQ(a.hosts[0].address, "");
       }},
      {"host's view: the code, renewed on demand, and this host's fingerprint",
       [](Actions& a) { a.active = a.hosting = true; },
       [](Dialog& d, Actions& a) {
         EXPECT_TRUE(d.active_view());
         EXPECT_EQ(d.browser(), nullptr);
         EXPECT_EQ(d._list, nullptr);
         EXPECT_EQ(d._code_label->text(), "ABCD-EFGH-JKMN");
         // Tests one bit, so the label may carry other interaction flags as well.
         EXPECT_TRUE(d._code_label->textInteractionFlags() & Qt::TextSelectableByMouse);
         // The placeholder is replaced after translation, as the expected text must hold in
         // whatever language tr() returns.
         EXPECT_EQ(d._fingerprint_label->text(), i18n::tr("Empreinte de cet hôte : {empreinte}")
                                                     .replace("{empreinte}", "1A:2B:3C:4D"));
         click(d._renew_button);
         EXPECT_EQ(a.renewals, 1);
         // The view already open has to take up the new code, without being closed and opened
         // again.
         EXPECT_EQ(d._code_label->text(), "WXYZ-2345-6789");
         EXPECT_TRUE(d.isVisible());
       }},
      {"client's view: the host, its fingerprint once the link learns it",
       [](Actions& a) {
         a.active = true;
         a.joined = "192.168.1.20:53015";
       },
       [waiting](Dialog& d, Actions& a) {
         EXPECT_EQ(d._code_label, nullptr);
         EXPECT_EQ(d._renew_button, nullptr);
         EXPECT_EQ(d._joined_label->text(), i18n::tr("Connecté à {hote}").replace("{hote}", "192.168.1.20:53015"));
         EXPECT_EQ(d._fingerprint_label->text(), waiting);
         // The value is set before changed(), which is the dialog's cue to read it; the other way
         // round, the label would still show the waiting text.
         a.joined_fingerprint = "9F:8E:7D";
         a.changed();
         EXPECT_EQ(d._fingerprint_label->text(),
                   i18n::tr("Empreinte de l'hôte : {empreinte}").replace("{empreinte}", "9F:8E:7D"));
       }},
      {"hosting under a blank name: the host name and the LAN address; the view switches",
       [](Actions&) {},
       [](Dialog& d, Actions& a) {
         // Fetched before the click, as the view of a running session may offer no browser. The
         // check further down relies on the object surviving the switch of views.
         CoworkBrowser* browser = d.browser();
         d._name_edit->setText("   ");
         click(d._host_button);
         ASSERT_EQ(a.hosts.size(), 1u);
         EXPECT_EQ(a.hosts[0], (Actions::HostCall{COWORK_PORT, QSysInfo::machineHostName(), "192.168.1.20"}));
         EXPECT_TRUE(d.isVisible()) << "the dialog stays for the operator to read the code";
         // QDialog::Rejected is also 0, so this only rules out acceptance; the visibility check
         // above is what shows that the dialog was not rejected either.
         EXPECT_EQ(d.result(), 0);
         EXPECT_TRUE(d.active_view());
         EXPECT_FALSE(browser->browsing());
         EXPECT_EQ(d._list, nullptr);
         EXPECT_EQ(d._code_label->text(), "ABCD-EFGH-JKMN");
         // Lets the view that has just replaced the other be laid out before it is grabbed.
         QCoreApplication::processEvents();
         tvx::testing::keep_screenshot("cowork_session_host.png", d.grab().toImage());
         // The renew button must also work in a view reached by switching, not just in one the
         // dialog opened on.
         click(d._renew_button);
         EXPECT_EQ(d._code_label->text(), "WXYZ-2345-6789");
       }},
      {"hosting on every interface only when chosen, the name trimmed",
       [](Actions&) {},
       [](Dialog& d, Actions& a) {
         d._name_edit->setText("  Salle A ");
         // The address is looked up by its data, so neither the label nor the position of the
         // entry matters.
         d._address_combo->setCurrentIndex(d._address_combo->findData("0.0.0.0"));
         click(d._host_button);
         ASSERT_EQ(a.hosts.size(), 1u);
         EXPECT_EQ(a.hosts[0], (Actions::HostCall{COWORK_PORT, "Salle A", "0.0.0.0"}));
       }},
      {"a host that does not start: the dialog stays as it was",
       [](Actions& a) { a.host_starts = false; },
       [](Dialog& d, Actions& a) {
         click(d._host_button);
         // The attempt did reach the actions; it is its failure that keeps the start view, with
         // its list, in place.
         EXPECT_EQ(a.hosts.size(), 1u);
         EXPECT_FALSE(d.active_view());
         EXPECT_NE(d._list, nullptr);
         EXPECT_TRUE(d.isVisible());
       }},
      {"Rejoindre with a blank address does nothing",
       [](Actions&) {},
       [](Dialog& d, Actions& a) {
         d._ip_edit->setText("  ");
         click(d._join_button);
         EXPECT_TRUE(a.clients.empty());
         EXPECT_TRUE(d.isVisible());
       }},
      {"Rejoindre: the address trimmed, the port and the code; accepted",
       [](Actions&) {},
       [](Dialog& d, Actions& a) {
         d._ip_edit->setText(" 10.0.0.5 ");
         d._port_spin->setValue(6000);
         d._code_edit->setText("QRST-UVWX-YZ23");
         CoworkBrowser* browser = d.browser();
         click(d._join_button);
         ASSERT_EQ(a.clients.size(), 1u);
         EXPECT_EQ(a.clients[0], (Actions::ClientCall{"10.0.0.5", 6000, "QRST-UVWX-YZ23"}));
         // Unlike hosting, which leaves the dialog open to show the code, a successful join closes
         // it.
         EXPECT_EQ(d.result(), QDialog::Accepted);
         EXPECT_FALSE(d.isVisible());
         EXPECT_FALSE(browser->browsing());
       }},
      {"found sessions: sorted by code point, names cleaned; selecting fills the fields; "
       "a double-click joins the row's own address; a loss removes the row",
       [](Actions&) {},
       [](Dialog& d, Actions& a) {
         found(d, "alpha", "192.168.1.30", 53015);
         found(d, "Zeta", "192.168.1.31", 4000);
         found(d, "Zeta", "192.168.1.32", 4001);  // found again: one row, the latest
         // The name holds U+202E and a line break between its two words. Both are dropped with
         // nothing put in their place, which gives "Régiecaché".
         found(d, "R\xc3\xa9gie\xe2\x80\xae\ncach\xc3\xa9", "192.168.1.33", 4002);
         // Beyond U+FFFF comes after U+FF21, though its first UTF-16 unit is smaller.
         found(d, "\xf0\x9f\x8e\xad Sc\xc3\xa8ne", "192.168.1.34", 4003);
         found(d, "\xef\xbc\xa1 Plateau", "192.168.1.35", 4004);
         // Five rows from six finds. The first characters are U+0052, U+005A, U+0061, U+FF21 and
         // U+1F3AD, in rising order; the order of arrival plays no part.
         EXPECT_EQ(rows(*d._list), (QStringList{"Régiecaché   192.168.1.33:4002", "Zeta   192.168.1.32:4001",
                                                "alpha   192.168.1.30:53015", "Ａ Plateau   192.168.1.35:4004",
                                                "🎭 Scène   192.168.1.34:4003"}));
         EXPECT_FALSE(d._empty_hint->isVisible());
         d._list->setCurrentRow(1);
         EXPECT_EQ(d._ip_edit->text(), "192.168.1.32");
         EXPECT_EQ(d._port_spin->value(), 4001);
         // A loss is matched by instance name alone. With Zeta gone, alpha moves up from row 2 to
         // row 1, the row double-clicked below.
         d.browser()->take_lost("Zeta");
         EXPECT_EQ(d._list->count(), 4);
         // An address unlike that of any row: if the join used this typed text instead of the
         // row's own, the call recorded below would show it. The code, in contrast, does come from
         // its field.
         d._ip_edit->setText("10.9.9.9");
         d._code_edit->setText("ABCD-EFGH-JKMN");
         QListWidget& list = *d._list;
         // visualItemRect is in viewport coordinates, so the mouse events go to the viewport and
         // not to the list itself.
         const QPoint at = list.visualItemRect(list.item(1)).center();
         // An item view accepts a double-click only on the item it last saw pressed, so a plain
         // click has to come first.
         QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
         // Exactly one call: the plain click selects without joining.
         ASSERT_EQ(a.clients.size(), 1u);
         EXPECT_EQ(a.clients[0], (Actions::ClientCall{"192.168.1.30", 53015, "ABCD-EFGH-JKMN"}));
         EXPECT_EQ(d.result(), QDialog::Accepted);
       }},
      {"Fermer la session stops, then accepts",
       [](Actions& a) { a.active = a.hosting = true; },
       [](Dialog& d, Actions& a) {
         click(d._stop_button);
         EXPECT_EQ(a.stops, 1);
         EXPECT_EQ(d.result(), QDialog::Accepted);
         EXPECT_FALSE(d.isVisible());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the dialog and thus destroyed after it. A new one for each case keeps
    // recorded calls from leaking into the next.
    Actions actions;
    if (c.given) c.given(actions);
    auto dialog = shown_dialog(actions);
    // Holds for each view, whichever one the case opened on.
    EXPECT_GE(dialog->minimumWidth(), 460);
    c.check(*dialog, actions);
  }
}

}  // namespace
}  // namespace tvx::ui::testing
