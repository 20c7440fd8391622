/*
 * Builds the tab where the operator sets up the assistant server, and moves its values between
 * widgets and settings by two routes. The constructor creates the widgets and their connections,
 * load() fills them, and the step returned by commits() writes the choices back when the dialog
 * runs it. The access token takes the other route: a new one is stored, saved and handed to the
 * running server at the click, and the commit step leaves it alone. The client examples are
 * derived text, rebuilt when the port, the token or its visibility changes.
 */
#include "ui/preferences_protocols/assistant_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <utility>

#include <netdb.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// These texts are at once the combo's item data and the values stored in mcp_server_interface; the
// exposure warning also compares with EVERY_INTERFACE. A change here changes all of these
// together.
constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* EVERY_INTERFACE = "0.0.0.0";

// The length is passed along because a string_view need not end in a zero byte.
QString colour(std::string_view key) { return QString::fromUtf8(c(key).data(), static_cast<qsizetype>(c(key).size())); }

// The label has no parent yet: the caller must hand it to a layout, whose widget then owns it.
QLabel* note(const QString& text, std::string_view key) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: ") + colour(key) + QStringLiteral("; font-size: 11px;"));
  return label;
}

}  // namespace

std::string make_assistant_token() {
  std::array<unsigned char, 32> bytes{};
  std::size_t got = 0;
  // getrandom may give fewer bytes than asked, so each pass asks only for the rest: after 20 of 32
  // bytes, the next call writes at offset 20 and asks for 12. A call interrupted by a signal
  // (EINTR) is made again; other errors throw, so no token is built from the zeros the array
  // starts with.
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("source aléatoire du système illisible");
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string token;
  token.reserve(64);
  // Each byte gives two digits, high half first, so 32 bytes fill the 64 characters reserved: 0xA7
  // becomes "a7".
  for (unsigned char b : bytes) {
    token.push_back(HEX[b >> 4]);
    token.push_back(HEX[b & 0x0F]);
  }
  return token;
}

std::vector<std::string> host_ipv4_addresses() {
  std::vector<std::string> out;
  std::array<char, 256> host{};
  // One byte less than the array is offered, so the last one stays zero and ends the text even
  // when a long name is cut.
  if (gethostname(host.data(), host.size() - 1) != 0) return out;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.data(), nullptr, nullptr, &found) != 0) return out;
  // The resolver's list is freed on each way out from here, an exception from emplace_back
  // included.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    std::array<char, NI_MAXHOST> text{};
    // NI_NUMERICHOST gives the address in digits without looking up a name. An entry that cannot
    // be turned into text is skipped and the others are kept.
    if (getnameinfo(a->ai_addr, a->ai_addrlen, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) != 0) continue;
    out.emplace_back(text.data());
  }
  return out;
}

void register_assistant_page(PreferencesPages& pages, AssistantPageSources sources) {
  // The lambda keeps its own copy of the sources, so building a page does not depend on this
  // call's parameter still existing.
  pages.add(PreferencesTab::Mcp, [sources](PreferencesContext& context) {
    return std::make_unique<AssistantPage>(context, sources);
  });
}

// No setting is read here: the widgets hold their initial values until load() runs.
AssistantPage::AssistantPage(PreferencesContext& context, AssistantPageSources sources) : context_(context) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignTop);

  auto* group = new QGroupBox(i18n::tr("Serveur MCP (pilotage par IA)"));
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  _mcp_enabled = new QCheckBox(i18n::tr("Activer le serveur"));
  form->addRow(QString(), _mcp_enabled);
  _mcp_autostart = new QCheckBox(i18n::tr("Démarrer automatiquement avec Torvaline"));
  _mcp_autostart->setToolTip(i18n::tr("Sinon, comme le coworking, le serveur reste éteint tant qu'il n'est pas "
                                      "réactivé manuellement ici à chaque session."));
  form->addRow(QString(), _mcp_autostart);
  _mcp_allow_transport = new QCheckBox(i18n::tr("Autoriser l'assistant à piloter la lecture (GO, stop, pause)"));
  _mcp_allow_transport->setToolTip(i18n::tr("Sans cette case, l'assistant peut lire et modifier la conduite mais ne "
                                            "peut rien lancer ni arrêter sur scène."));
  form->addRow(QString(), _mcp_allow_transport);
  _mcp_port = new QSpinBox;
  // Port 0 is left out: to a socket it means "any free port", while a client needs a known one.
  _mcp_port->setRange(1, 65535);
  form->addRow(i18n::tr("Port d'écoute:"), _mcp_port);

  _mcp_iface_combo = new QComboBox;
  _mcp_iface_combo->addItem(i18n::tr("Localhost (127.0.0.1)"), QString::fromLatin1(LOOPBACK));
  const std::vector<std::string> addresses = sources.addresses ? sources.addresses() : host_ipv4_addresses();
  for (const std::string& address : addresses) {
    const QString text = QString::fromStdString(address);
    if (text.contains(QLatin1Char(':')) || address == LOOPBACK || _mcp_iface_combo->findData(text) >= 0) continue;
    _mcp_iface_combo->addItem(text, text);
  }
  _mcp_iface_combo->addItem(i18n::tr("Toutes les interfaces (0.0.0.0)"), QString::fromLatin1(EVERY_INTERFACE));
  form->addRow(i18n::tr("Interface:"), _mcp_iface_combo);

  auto* token_row = new QWidget;
  auto* token_layout = new QHBoxLayout(token_row);
  token_layout->setContentsMargins(0, 0, 0, 0);
  _mcp_token_edit = new QLineEdit;
  _mcp_token_edit->setReadOnly(true);
  // The field displays only mask characters, but text() still returns the token, on which the copy
  // button and the examples rely. Qt does not copy from a field in this mode, so the button is the
  // way to get the token out.
  _mcp_token_edit->setEchoMode(QLineEdit::Password);
  _mcp_copy_btn = new QPushButton(i18n::tr("Copier"));
  _mcp_regen_btn = new QPushButton(i18n::tr("Régénérer"));
  token_layout->addWidget(_mcp_token_edit);
  token_layout->addWidget(_mcp_copy_btn);
  token_layout->addWidget(_mcp_regen_btn);
  form->addRow(i18n::tr("Jeton d'accès:"), token_row);
  // `page` is the context of these connections: they end when that widget is destroyed.
  QObject::connect(_mcp_copy_btn, &QPushButton::clicked, page, [this] { _mcp_copy_token(); });
  QObject::connect(_mcp_regen_btn, &QPushButton::clicked, page, [this] { _mcp_regen_token(); });

  _mcp_token_status_lbl = new QLabel;
  _mcp_token_status_lbl->setStyleSheet(QStringLiteral("color: ") + colour("text_dim") +
                                       QStringLiteral("; font-size: 11px;"));
  form->addRow(QString(), _mcp_token_status_lbl);
  form->addRow(QString(), note(i18n::tr("Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le "
                                        "régénérer révoque immédiatement l'accès de tout client déjà configuré avec "
                                        "l'ancien jeton."),
                               "text_dim"));
  form->addRow(QString(), note(i18n::tr("⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez "
                                        "le serveur quand vous ne l'utilisez pas."),
                               "orange"));
  _mcp_expose_warn = note(i18n::tr("⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement "
                                   "cette machine. À réserver à un réseau de confiance."),
                          "orange");
  form->addRow(QString(), _mcp_expose_warn);
  QObject::connect(_mcp_iface_combo, &QComboBox::currentIndexChanged, page, [this] { _update_mcp_expose_warning(); });
  // The combo selected its first entry before the connection above existed, so the first state is
  // set by hand: Localhost is selected and the warning is hidden.
  _update_mcp_expose_warning();
  layout->addWidget(group);

  auto* examples = new QGroupBox(i18n::tr("Configuration client MCP"));
  auto* examples_layout = new QVBoxLayout(examples);
  examples_layout->addWidget(note(i18n::tr("Exemples de configuration pour connecter un client MCP (IA) à cette "
                                           "session Torvaline. Remplacez l'URL par l'adresse réseau de cette machine "
                                           "si le client tourne sur un autre poste."),
                                  "text_dim"));
  // The examples name the token "<TOKEN>" unless asked, so a shared screen or a
  // screenshot does not give it away; "Copier" still copies the real one.
  _mcp_show_token = new QCheckBox(i18n::tr("Afficher le jeton"));
  QObject::connect(_mcp_show_token, &QCheckBox::toggled, page, [this] { _mcp_refresh_examples(); });
  examples_layout->addWidget(_mcp_show_token);
  const QString box_style = QStringLiteral("font-family: 'Courier New', monospace; font-size: 11px; background: ") +
                            colour("bg_deep") + QStringLiteral("; color: ") + colour("text_pri") +
                            QStringLiteral("; border: 1px solid ") + colour("bg_border") + QStringLiteral(";");
  // The titles are in the same order as `texts` in _mcp_refresh_examples(), which writes text i
  // into box i. A client added or moved here must be added or moved there too.
  for (const char* title :
       {"Claude Code (CLI)", "Claude Code / Claude Desktop (.mcp.json)", "Codex CLI (config.toml)"}) {
    auto* label = new QLabel(QString::fromUtf8(title));
    label->setStyleSheet(QStringLiteral("color: ") + colour("text_sec") +
                         QStringLiteral("; font-size: 12px; font-weight: bold; margin-top: 6px;"));
    examples_layout->addWidget(label);
    auto* box = new QTextEdit;
    box->setReadOnly(true);
    box->setStyleSheet(box_style);
    examples_layout->addWidget(box);
    _mcp_example_boxes.push_back(box);
  }
  layout->addWidget(examples);
  widget_ = SettingsDialog::_scrollable(page);
  // Connected only once the three boxes exist, because a refresh indexes them all. Earlier
  // changes, such as setRange() moving the port from 0 to 1, would otherwise reach an empty
  // vector.
  QObject::connect(_mcp_port, &QSpinBox::valueChanged, page, [this] { _mcp_refresh_examples(); });
  QObject::connect(_mcp_iface_combo, &QComboBox::currentIndexChanged, page, [this] { _mcp_refresh_examples(); });
}

QString AssistantPage::title() const { return i18n::tr("IA / MCP"); }

void AssistantPage::load() {
  const Settings& s = context_.settings;
  // This tick comes from the dialog's own server box, unlike the fields below, which come from the
  // settings.
  _mcp_enabled->setChecked(context_.dialog.mcp_server_box().ticked);
  _mcp_autostart->setChecked(s.mcp_server_autostart);
  _mcp_allow_transport->setChecked(s.mcp_allow_transport);
  _mcp_port->setValue(s.mcp_server_port);
  if (const int at = _mcp_iface_combo->findData(QString::fromStdString(s.mcp_server_interface)); at >= 0)
    _mcp_iface_combo->setCurrentIndex(at);
  _mcp_token_edit->setText(QString::fromStdString(s.mcp_server_token));
  // Needed after the token is set: the port's signal may already have rebuilt the examples with
  // the former text, an unchanged port sends no signal, and no connection follows the token field.
  _mcp_refresh_examples();
}

std::vector<PreferencesPage::Commit> AssistantPage::commits() {
  // The step only fills the settings' fields; it neither saves them nor calls the server. The
  // token is absent because _mcp_regen_token() stores it at the click. The step captures the page,
  // which must still exist when it runs.
  return {{ApplyStep::McpFields, [this] {
             Settings& s = context_.settings;
             s.mcp_server_enabled = _mcp_enabled->isChecked();
             s.mcp_server_autostart = _mcp_autostart->isChecked();
             s.mcp_allow_transport = _mcp_allow_transport->isChecked();
             s.mcp_server_port = _mcp_port->value();
             // The data is empty when no entry is selected; loopback, the narrowest choice, is
             // then stored instead of an empty address.
             const std::string chosen = _mcp_iface_combo->currentData().toString().toStdString();
             s.mcp_server_interface = chosen.empty() ? LOOPBACK : chosen;
           }}};
}

void AssistantPage::_update_mcp_expose_warning() {
  _mcp_expose_warn->setVisible(_mcp_iface_combo->currentData().toString() == QLatin1String(EVERY_INTERFACE));
}

void AssistantPage::_mcp_refresh_examples() {
  // The URL names loopback whatever the interface chosen; the note above the examples tells the
  // operator to replace it for a client on another machine.
  const QString url = QStringLiteral("http://127.0.0.1:%1/mcp").arg(_mcp_port->value());
  // With an empty field the placeholder stays even when the box is ticked, so no example ends in a
  // bare "Bearer ".
  const QString token = _mcp_show_token->isChecked() && !_mcp_token_edit->text().isEmpty()
                            ? _mcp_token_edit->text()
                            : QStringLiteral("<TOKEN>");
  const std::array<QString, 3> texts{
      QStringLiteral("claude mcp add --transport http torvaline ") + url +
          QStringLiteral(" --header \"Authorization: Bearer ") + token + QStringLiteral("\""),
      QStringLiteral("{\n  \"mcpServers\": {\n    \"torvaline\": {\n      \"type\": \"http\",\n      \"url\": \"") +
          url + QStringLiteral("\",\n      \"headers\": {\n        \"Authorization\": \"Bearer ") + token +
          QStringLiteral("\"\n      }\n    }\n  }\n}"),
      QStringLiteral("[mcp_servers.torvaline]\nurl = \"") + url +
          QStringLiteral("\"\nheaders = { Authorization = \"Bearer ") + token + QStringLiteral("\" }"),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    _mcp_example_boxes[i]->setPlainText(texts[i]);
    // The height follows the line count up to 140 pixels: the one-line command gets 22 + 16 = 38,
    // the three-line TOML 70, and the eleven-line JSON would need 198, so it is held at 140 and
    // scrolls.
    const int lines = static_cast<int>(texts[i].count(QLatin1Char('\n'))) + 1;
    _mcp_example_boxes[i]->setFixedHeight(std::min(140, 22 + 16 * lines));
  }
}

void AssistantPage::_mcp_copy_token() {
  QApplication::clipboard()->setText(_mcp_token_edit->text());
  _mcp_show_token_status(i18n::tr("✓ Jeton copié dans le presse-papiers"));
}

void AssistantPage::_mcp_regen_token() {
  Settings& s = context_.settings;
  // If the random source fails, the exception leaves before anything has changed, and the old
  // token remains in the settings, the server and the field.
  s.mcp_server_token = make_assistant_token();
  (void)s.save();  // a failure is logged by the save; the new token is in force either way
  // The running server drops the old token now, before the message says so.
  if (const auto& set_token = context_.dialog.links().mcp_set_token) set_token(s.mcp_server_token);
  // The examples read the token from this field, so it must be set before they are rebuilt.
  _mcp_token_edit->setText(QString::fromStdString(s.mcp_server_token));
  _mcp_refresh_examples();
  _mcp_show_token_status(i18n::tr("✓ Jeton régénéré - l'ancien jeton n'est plus valide"));
}

void AssistantPage::_mcp_show_token_status(const QString& msg) {
  _mcp_token_status_lbl->setText(msg);
  _mcp_token_status_lbl->setStyleSheet(QStringLiteral("color: ") + colour("green_bright") +
                                       QStringLiteral("; font-size: 11px;"));
  // The label is also the timer's context object: if it is destroyed within the two seconds, the
  // call is dropped instead of reaching a deleted widget.
  QTimer::singleShot(2000, _mcp_token_status_lbl, [label = _mcp_token_status_lbl] { label->clear(); });
}

}  // namespace tvx::ui
