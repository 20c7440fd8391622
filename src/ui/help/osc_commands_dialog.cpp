#include "ui/help/osc_commands_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_query.h"
#include "osc/osc_server.h"
#include "platform/network_interfaces.h"

namespace tvx::ui {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString filled(const char* key, std::initializer_list<std::pair<const char*, QString>> values) {
  QString text = i18n::tr(key);
  for (const auto& [name, value] : values) text.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
  return text;
}

QString transport(const OscListState& state) {
  if (!state.tcp_enabled) return i18n::tr("UDP uniquement");
  if (!state.tcp_error.empty()) return filled("UDP uniquement (TCP indisponible : {raison})", {{"raison", qs(state.tcp_error)}});
  return i18n::tr("UDP et TCP");
}

}  // namespace

OscListState osc_list_state(const SettingsValues& settings, const OscServer* server) {
  OscListState state;
  state.port = settings.osc_server_port;
  state.interface = settings.osc_server_interface;
  state.enabled = settings.osc_server_enabled;
  state.tcp_enabled = settings.osc_tcp_enabled;
  if (server) {
    state.query_error = server->query_error();
    state.tcp_error = server->tcp_error();
  }
  if (state.interface == "0.0.0.0") state.lan_addresses = platform::local_ipv4_addresses();
  return state;
}

std::vector<std::string> shown_addresses(const OscListState& state) {
  if (state.interface != "0.0.0.0") return {state.interface};
  if (state.lan_addresses.empty()) return {"127.0.0.1"};
  return state.lan_addresses;
}

QStringList osc_info_lines(const OscListState& state) {
  const std::vector<std::string> addresses = shown_addresses(state);
  const QString port = QString::number(state.port);
  const QString query_port = QString::number(state.port + 1);
  QStringList infos;
  for (const std::string& ip : addresses) {
    infos << filled("Envoyer les commandes en UDP à {adresse}.", {{"adresse", qs(ip) + QLatin1Char(':') + port}});
  }
  if (state.enabled) infos << filled("Transport : {etat}", {{"etat", transport(state)}});
  if (!state.query_error.empty()) {
    infos << filled("OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.",
                    {{"port", query_port}, {"raison", qs(state.query_error)}});
  } else {
    for (const std::string& ip : addresses) {
      infos << filled("Liste lisible aussi en OSC Query : {url}",
                      {{"url", QStringLiteral("http://") + qs(ip) + QLatin1Char(':') + query_port + QLatin1Char('/')}});
    }
  }
  if (!state.enabled) {
    infos << i18n::tr("Le serveur OSC entrant est arrêté : l'activer dans Préférences > OSC.");
  } else if (state.interface == "127.0.0.1" || state.interface == "localhost") {
    infos << i18n::tr(
        "Il n'écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans "
        "Préférences > OSC.");
  }
  return infos;
}

OscDialog::OscDialog(const OscListState& state, const HelpWindowLinks& links) : FramelessDialog(links.parent) {
  const QString title = i18n::tr("Commandes OSC");
  init_frameless(title);
  setWindowTitle(title);
  dl_resize_borne(WIDTH, HEIGHT);
  if (links.parent) setStyleSheet(links.parent->styleSheet());

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(16, 16, 16, 14);
  layout->setSpacing(10);

  // Addresses and reasons are plain text, selectable to paste into a console's show.
  infos = new QLabel(osc_info_lines(state).join(QLatin1Char('\n')));
  infos->setTextFormat(Qt::PlainText);
  infos->setWordWrap(true);
  infos->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(infos);

  const std::vector<OscCommandEntry> commands = commandes_osc();
  table = new QTableWidget(static_cast<int>(commands.size()), 4);
  table->setHorizontalHeaderLabels(
      {i18n::tr("Adresse"), i18n::tr("Argument"), i18n::tr("Description"), i18n::tr("Exemple")});
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table->setAccessibleName(title);
  for (int r = 0; r < static_cast<int>(commands.size()); ++r) {
    const OscCommandEntry& command = commands[static_cast<std::size_t>(r)];
    const bool avec_numero = command.type != "N";
    const QString address = qs(command.address);
    table->setItem(r, 0, new QTableWidgetItem(address));
    table->setItem(r, 1, new QTableWidgetItem(avec_numero ? i18n::tr("numéro de cue") : i18n::tr("aucun")));
    table->setItem(r, 2, new QTableWidgetItem(i18n::tr(command.description)));
    table->setItem(r, 3, new QTableWidgetItem(avec_numero ? address + QStringLiteral(" 3") : address));
  }
  for (int column : {0, 1, 3}) table->resizeColumnToContents(column);
  layout->addWidget(table, 1);

  auto* buttons = new QHBoxLayout;
  settings_button = new QPushButton(i18n::tr("Réglages OSC..."));
  settings_button->setEnabled(static_cast<bool>(links.open_settings));
  connect(settings_button, &QPushButton::clicked, this, [this, open = links.open_settings] {
    accept();
    if (open) open("osc");
  });
  close_button = new QPushButton(i18n::tr("Fermer"));
  connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(settings_button);
  buttons->addStretch(1);
  buttons->addWidget(close_button);
  layout->addLayout(buttons);
}

}  // namespace tvx::ui
