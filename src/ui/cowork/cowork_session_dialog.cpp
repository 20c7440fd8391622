/*
 * Runs the dialog in one of two views: a start page that hosts or joins a session, or a page
 * showing the running one. The constructor picks the view from the session's state, and a
 * successful start as host swaps the first for the second in place, while joining closes the
 * dialog. The start page feeds its list from a network browser, which must be stopped before the
 * page goes. The active page keeps no state of its own: each change notice makes
 * refresh_active_view() read everything again from the session actions.
 */
#include "ui/cowork/cowork_session_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "cowork/discovery.h"
#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "ui/cowork/cowork_actions.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QString colour(std::string_view key) {
  const std::string_view text = c(key);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For texts that may carry words from another machine: plain format shows any markup literally.
QLabel* plain_label(const QString& text = {}) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// A label the operator copies from (a code, a fingerprint).
void make_selectable(QLabel* label) {
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// The name a session is listed under: the browser's key without the service type.
QString listed_session_name(const QString& key) {
  // With a service type T, the key "Studio.T" is listed as "Studio"; a key without that ending is
  // kept whole.
  const QString suffix = QLatin1Char('.') + QString::fromLatin1(ZC_SERVICE_TYPE.data(),
                                                                static_cast<qsizetype>(ZC_SERVICE_TYPE.size()));
  QString name = key;
  if (name.endsWith(suffix)) name.chop(suffix.size());
  return plain_peer_text(name);
}

}  // namespace

// The view is chosen once, here. layout_ outlives both pages, which is what lets _start_host()
// replace one with the other.
CoworkSessionDialog::CoworkSessionDialog(CoworkSessionActions& actions, QWidget* parent)
    : FramelessDialog(parent), _mw(actions) {
  init_frameless(i18n::tr("Session coworking"), true);
  setMinimumWidth(460);
  layout_ = new QVBoxLayout(content());
  layout_->setContentsMargins(14, 10, 14, 14);
  layout_->setSpacing(10);
  if (_mw.cowork_active()) {
    _build_active_view();
  } else {
    build_start_view();
  }
}

// Covers a dialog destroyed without being closed. The browser is a child object, so it still
// exists here: children are deleted later, by the base destructor.
CoworkSessionDialog::~CoworkSessionDialog() { stop_discovery(); }

void CoworkSessionDialog::build_start_view() {
  start_page_ = new QWidget;
  auto* page = new QVBoxLayout(start_page_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(10);

  auto* host_group = new QGroupBox(i18n::tr("Démarrer une session (cette machine = hôte)"));
  auto* host = new QVBoxLayout(host_group);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(i18n::tr("Nom de la session :")));
  _name_edit = new QLineEdit(QSysInfo::machineHostName());
  name_row->addWidget(_name_edit, 1);
  host->addLayout(name_row);
  auto* address_row = new QHBoxLayout;
  address_row->addWidget(new QLabel(i18n::tr("Adresse d'écoute :")));
  _address_combo = new QComboBox;
  // The address goes in as data as well as text, because _start_host() reads the data; the entry
  // for all interfaces has a translated text that is no address.
  for (const QString& address : _mw.listen_addresses()) _address_combo->addItem(address, address);
  // Every interface is a choice the operator makes, never the default: with no
  // address to offer the combo stays blank and the window picks its LAN address.
  const int lan_count = _address_combo->count();
  _address_combo->addItem(i18n::tr("Toutes les interfaces (0.0.0.0)"), QStringLiteral("0.0.0.0"));
  // At index -1 the current data is invalid, so _start_host() passes on an empty address.
  _address_combo->setCurrentIndex(lan_count > 0 ? 0 : -1);
  // The last session's choice comes back: a restart listens where the collaborators
  // still look for it.
  const CoworkSessionActions::HostListening last = _mw.last_host_choice();
  if (!last.address.isEmpty()) {
    // An address this machine no longer lists is added back, so that the earlier choice can still
    // be selected.
    if (_address_combo->findData(last.address) < 0) _address_combo->addItem(last.address, last.address);
    _address_combo->setCurrentIndex(_address_combo->findData(last.address));
  }
  if (!last.session_name.isEmpty()) _name_edit->setText(last.session_name);
  address_row->addWidget(_address_combo, 1);
  host->addLayout(address_row);
  auto* port_row = new QHBoxLayout;
  port_row->addWidget(new QLabel(i18n::tr("Port :")));
  _host_port_spin = new QSpinBox;
  _host_port_spin->setRange(1, 65535);
  // Zero or less means no earlier port and gives the default; a value beyond the range is clamped,
  // 70000 becoming 65535.
  _host_port_spin->setValue(last.wanted_port > 0 ? std::clamp(last.wanted_port, 1, 65535) : COWORK_PORT);
  port_row->addWidget(_host_port_spin);
  port_row->addStretch(1);
  host->addLayout(port_row);
  _host_button = new QPushButton(i18n::tr("Démarrer comme hôte"));
  connect(_host_button, &QPushButton::clicked, this, [this] { _start_host(); });
  host->addWidget(_host_button);

  auto* join_group = new QGroupBox(i18n::tr("Rejoindre une session (cette machine = client)"));
  auto* join = new QVBoxLayout(join_group);
  join->addWidget(new QLabel(i18n::tr("Sessions détectées sur le réseau :")));
  _list = new QListWidget;
  _list->setFixedHeight(110);
  // A double click joins with the address stored in the item, whereas the button below uses the
  // fields, which the operator may have edited after selecting.
  connect(_list, &QListWidget::itemDoubleClicked, this, [this] { _join_selected(); });
  connect(_list, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* current, QListWidgetItem*) { _on_list_selection(current); });
  join->addWidget(_list);
  _empty_hint = new QLabel(i18n::tr("Recherche… ou saisissez l'IP manuellement."));
  _empty_hint->setStyleSheet("color:" + colour("text_muted") + "; font-size:11px;");
  join->addWidget(_empty_hint);
  auto* address = new QHBoxLayout;
  address->addWidget(new QLabel(i18n::tr("IP :")));
  _ip_edit = new QLineEdit;
  _ip_edit->setPlaceholderText(QStringLiteral("192.168.1.x"));
  address->addWidget(_ip_edit, 1);
  address->addWidget(new QLabel(i18n::tr("Port :")));
  _port_spin = new QSpinBox;
  _port_spin->setRange(1, 65535);
  _port_spin->setValue(COWORK_PORT);
  address->addWidget(_port_spin);
  join->addLayout(address);
  auto* code_row = new QHBoxLayout;
  code_row->addWidget(new QLabel(i18n::tr("Code de session :")));
  _code_edit = new QLineEdit;
  _code_edit->setPlaceholderText(QStringLiteral("ABCD-EFGH-JKMN"));
  code_row->addWidget(_code_edit, 1);
  join->addLayout(code_row);
  _join_button = new QPushButton(i18n::tr("Rejoindre"));
  connect(_join_button, &QPushButton::clicked, this, [this] { _join_manual(); });
  join->addWidget(_join_button);

  page->addWidget(host_group);
  page->addWidget(join_group);
  layout_->addWidget(start_page_);

  // The signals are connected before start(), so no session found early is missed.
  _browser = new CoworkBrowser(this);
  connect(_browser, &CoworkBrowser::service_found, this, &CoworkSessionDialog::_on_found);
  connect(_browser, &CoworkBrowser::service_lost, this, &CoworkSessionDialog::_on_lost);
  _browser->start();
}

// Creates either the host's widgets or the joined label. refresh_active_view() later tells the two
// cases apart by which of _code_label and _joined_label is set, so both must not exist together.
void CoworkSessionDialog::_build_active_view() {
  active_page_ = new QWidget;
  auto* page = new QVBoxLayout(active_page_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(10);
  if (_mw.cowork_hosting()) {
    _host_state_label = plain_label();
    page->addWidget(_host_state_label);
    _code_label = plain_label();
    // Undoes plain_label()'s wrapping, so the code stays on one line.
    _code_label->setWordWrap(false);
    make_selectable(_code_label);
    // Through the style sheet: the application's sheet would override a font set on the label.
    _code_label->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 28px; font-weight: bold; "
                                              "letter-spacing: 3px; padding: 6px;"));
    _code_label->setAlignment(Qt::AlignCenter);
    page->addWidget(_code_label);
    _renew_button = new QPushButton(i18n::tr("Nouveau code"));
    // Return never renews: the code read aloud a moment ago must keep working.
    _renew_button->setAutoDefault(false);
    _renew_button->setToolTip(i18n::tr(
        "Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code."));
    connect(_renew_button, &QPushButton::clicked, this, [this] { _mw.renew_session_code(); });
    page->addWidget(_renew_button, 0, Qt::AlignLeft);
    _listen_label = plain_label();
    page->addWidget(_listen_label);
    _retry_row = new QWidget;
    auto* retry = new QHBoxLayout(_retry_row);
    retry->setContentsMargins(0, 0, 0, 0);
    retry->addWidget(new QLabel(i18n::tr("Port :")));
    _retry_port_spin = new QSpinBox;
    _retry_port_spin->setRange(1, 65535);
    // The spin box starts from the port that was asked for, not the one opened, since this row is
    // shown only when opening failed.
    _retry_port_spin->setValue(std::clamp(_mw.host_listening().wanted_port, 1, 65535));
    retry->addWidget(_retry_port_spin);
    _retry_button = new QPushButton(i18n::tr("Réessayer sur ce port"));
    _retry_button->setAutoDefault(false);
    connect(_retry_button, &QPushButton::clicked, this, [this] { _retry_host(); });
    retry->addWidget(_retry_button);
    retry->addStretch(1);
    _retry_row->hide();
    page->addWidget(_retry_row);
  } else {
    _joined_label = plain_label();
    page->addWidget(_joined_label);
  }
  _fingerprint_label = plain_label();
  make_selectable(_fingerprint_label);
  page->addWidget(_fingerprint_label);
  _stop_button = new QPushButton(i18n::tr("Fermer la session"));
  _stop_button->setAutoDefault(false);
  // Stopping may bring a change notice before accept(): refresh_active_view() then finds no active
  // session and returns early. The same handler serves when the button has been relabelled after
  // the host ended the session.
  connect(_stop_button, &QPushButton::clicked, this, [this] {
    _mw.stop_cowork();
    accept();
  });
  page->addWidget(_stop_button);
  layout_->addWidget(active_page_);
  // Fills the labels now, since the subscription only brings later changes.
  refresh_active_view();
  // GUI thread: the window's collaboration tells of a new code or the fingerprint learnt.
  changes_ = _mw.subscribe_changes([this] { refresh_active_view(); });
}

// Can be called any number of times: it sets every text and visibility from the current state,
// apart from the ended session, whose page is left as it stands or gets its closing message.
void CoworkSessionDialog::refresh_active_view() {
  if (!_mw.cowork_active()) {
    // A joined session the host ended says why, and nothing of a link that is gone.
    const QString ended = _mw.session_end();
    // Only a joined page has this label, so a hosting page keeps its texts here; an empty reason
    // likewise changes nothing.
    if (_joined_label && !ended.isEmpty()) {
      _joined_label->setText(ended);
      _fingerprint_label->clear();
      _fingerprint_label->hide();
      _stop_button->setText(i18n::tr("Fermer"));
    }
    // A stop from here leaves the last texts up until the dialog closes.
    return;
  }
  // This label exists only on the hosting page, so it also serves as the test for hosting.
  if (_code_label) {
    const CoworkSessionActions::HostListening listening = _mw.host_listening();
    const bool failed = !listening.failure.isEmpty();
    if (failed) {
      // The port is filled in before the reason, so a "{port}" occurring inside the failure text
      // is not replaced.
      _host_state_label->setText(i18n::tr("Impossible d'héberger la session sur le port {port} : {raison}")
                                     .replace(QStringLiteral("{port}"), QString::number(listening.wanted_port))
                                     .replace(QStringLiteral("{raison}"), plain_peer_text(listening.failure)));
      _host_state_label->setStyleSheet("color:" + colour("red") + ";");
    } else {
      _host_state_label->setText(i18n::tr("Session hébergée : donnez ce code aux collaborateurs."));
      // Clears the red left by a failed attempt once a retry gets through.
      _host_state_label->setStyleSheet(QString());
    }
    // Failure swaps two groups: the code, its renewal and the port line disappear, and the retry
    // row takes their place.
    _code_label->setVisible(!failed);
    _renew_button->setVisible(!failed);
    _listen_label->setVisible(!failed);
    _retry_row->setVisible(failed);
    if (!failed) {
      // A port above zero is the one really open. With port 0 and a wanted port of 9000, the line
      // says that 9000 is being opened.
      _listen_label->setText(
          (listening.port > 0 ? i18n::tr("En écoute sur le port {port}")
                              : i18n::tr("Ouverture du port {port}…"))
              .replace(QStringLiteral("{port}"),
                       QString::number(listening.port > 0 ? listening.port : listening.wanted_port)));
    }
    // On failure the text is emptied as well as hidden, so no earlier code lingers in the label.
    _code_label->setText(failed ? QString() : _mw.session_code());
    _fingerprint_label->setText(
        i18n::tr("Empreinte de cet hôte : {empreinte}").replace(QStringLiteral("{empreinte}"), _mw.host_fingerprint()));
    return;
  }
  if (_joined_label) {
    _joined_label->setText(i18n::tr("Connecté à {hote}").replace(QStringLiteral("{hote}"), _mw.joined_host()));
    // Empty until the connection has taught it; the change notice that follows brings the view
    // back here.
    const QString fingerprint = _mw.joined_host_fingerprint();
    _fingerprint_label->setText(
        fingerprint.isEmpty()
            ? i18n::tr("Empreinte de l'hôte : en attente de la connexion…")
            : i18n::tr("Empreinte de l'hôte : {empreinte}").replace(QStringLiteral("{empreinte}"), fingerprint));
  }
}

// Null when the dialog opened directly on the active view. The pointer is kept after stopping, so
// a later call goes through the same steps again.
void CoworkSessionDialog::stop_discovery() {
  if (!_browser) return;
  // Nothing the browser still holds reaches the dialog, whatever it does later.
  disconnect(_browser, nullptr, this, nullptr);
  _browser->stop();
}

// accept() and reject() both end here, so joining, stopping a session or pressing Escape also ends
// the search.
void CoworkSessionDialog::done(int result) {
  stop_discovery();
  FramelessDialog::done(result);
}

// Closing the window can go on to done() as well, so discovery may be stopped twice for one
// closing.
void CoworkSessionDialog::closeEvent(QCloseEvent* event) {
  stop_discovery();
  FramelessDialog::closeEvent(event);
}

// Starts hosting from the start page's fields, then turns the dialog into the active view. The
// fields are read before the page is dismantled.
void CoworkSessionDialog::_start_host() {
  QString name = _name_edit->text().trimmed();
  if (name.isEmpty()) name = QSysInfo::machineHostName();
  const QString address = _address_combo->currentData().toString();
  // On refusal nothing has changed yet: the page stays, the search goes on and the operator can
  // try again.
  if (!_mw.start_cowork_host(_host_port_spin->value(), name, address)) return;
  // The operator reads the session code off at once: the dialog becomes the running
  // session's view instead of closing.
  stop_discovery();
  _found.clear();
  start_page_->hide();
  start_page_->deleteLater();  // its button's click is still on the stack
  // These widgets are deleted with their page, so each pointer is cleared; _rebuild_list() relies
  // on a null _list to do nothing.
  start_page_ = nullptr;
  _name_edit = nullptr;
  _address_combo = nullptr;
  _host_port_spin = nullptr;
  _host_button = nullptr;
  _list = nullptr;
  _empty_hint = nullptr;
  _ip_edit = nullptr;
  _port_spin = nullptr;
  _code_edit = nullptr;
  _join_button = nullptr;
  _build_active_view();
  // Makes the layout take in the new page at once, so that adjustSize() measures it and not the
  // old one.
  layout_->activate();
  adjustSize();
  // Once the start page is gone for good, the dialog shrinks to the shorter view.
  QTimer::singleShot(0, this, [this] { adjustSize(); });
}

void CoworkSessionDialog::_retry_host() {
  // A copy taken before the new attempt, which may replace the session's own record; only the port
  // changes, the name and address are carried over.
  const CoworkSessionActions::HostListening before = _mw.host_listening();
  // The view stays: the session's changes refresh it with the new attempt.
  _mw.start_cowork_host(_retry_port_spin->value(), before.session_name, before.address);
  // Shows the outcome either way, so the returned success is not needed here.
  refresh_active_view();
}

// Without an address nothing happens and the dialog stays open.
void CoworkSessionDialog::_join_manual() {
  const QString ip = _ip_edit->text().trimmed();
  if (ip.isEmpty()) return;
  _do_join(ip, _port_spin->value());
}

void CoworkSessionDialog::_join_selected() {
  QListWidgetItem* item = _list->currentItem();
  if (!item) return;
  // The type must be exactly the one _rebuild_list() stored; with another, value() would give an
  // empty address and port 0.
  const auto [ip, port] = item->data(Qt::UserRole).value<std::pair<QString, int>>();
  _do_join(ip, port);
}

// Both ways of joining meet here and take the code from the same field, which may be empty. The
// dialog closes without waiting for the connection; its progress shows when the dialog is opened
// again.
void CoworkSessionDialog::_do_join(const QString& ip, int port) {
  _mw.start_cowork_client(ip, port, _code_edit->text().trimmed());
  accept();
}

// GUI thread (the browser posts its resolutions back to it).
void CoworkSessionDialog::_on_found(const QString& name, const QString& ip, int port) {
  // Keyed by the browser's name, so a session resolved again with a new address replaces its entry
  // instead of being listed twice.
  _found[name] = {ip, port};
  _rebuild_list();
}

// GUI thread, as _on_found.
void CoworkSessionDialog::_on_lost(const QString& name) {
  _found.erase(name);
  _rebuild_list();
}

// Rebuilds the whole list after each change. Clearing it drops the selection, but the address and
// port already copied to the fields stay.
void CoworkSessionDialog::_rebuild_list() {
  if (!_list) return;
  _list->clear();
  for (const auto& [name, where] : _found) {
    // A QListWidgetItem shows its text as plain text.
    auto* item = new QListWidgetItem(listed_session_name(name) + QStringLiteral("   ") + where.first +
                                     QLatin1Char(':') + QString::number(where.second));
    // Keeps the address and port as data, so joining never has to parse the displayed text.
    item->setData(Qt::UserRole, QVariant::fromValue(where));
    _list->addItem(item);
  }
  _empty_hint->setVisible(_found.empty());
}

void CoworkSessionDialog::_on_list_selection(QListWidgetItem* current) {
  // Null when the list is cleared: the fields then keep what they hold, including anything typed
  // by hand.
  if (!current) return;
  const auto [ip, port] = current->data(Qt::UserRole).value<std::pair<QString, int>>();
  _ip_edit->setText(ip);
  _port_spin->setValue(port);
}

}  // namespace tvx::ui
