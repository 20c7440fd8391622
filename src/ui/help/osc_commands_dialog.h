// The list of the OSC commands the show accepts, with where to send them (the address
// and port, one line per address when the server listens on every interface) and what
// stands in the way of a device on the network (server stopped, listening on this
// computer only, OSC Query or TCP unavailable). The commands come from the server's
// own namespace, so a command added there shows here unchanged.
//
// GUI thread only. Built complete in its constructor from the state of that moment.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "ui/panels/panel_interfaces.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tvx {
class OscServer;
struct SettingsValues;
}  // namespace tvx

namespace tvx::ui {

// What the information lines are made of.
struct OscListState {
  int port = 53026;
  std::string interface = "127.0.0.1";
  bool enabled = false;
  bool tcp_enabled = false;
  std::string query_error;  // the server's own, from its latest start
  std::string tcp_error;
  // The machine's addresses, read only when the server listens on every interface.
  std::vector<std::string> lan_addresses;
};

// The settings and the server's errors now (none without a server); the machine's
// addresses from platform::local_ipv4_addresses() when the interface is "0.0.0.0".
OscListState osc_list_state(const SettingsValues& settings, const OscServer* server);

// Where a device sends the commands: each address the machine has for "0.0.0.0"
// ("127.0.0.1" when it has none), else the interface as written.
std::vector<std::string> shown_addresses(const OscListState& state);

// The UDP lines, the transport line (server enabled only), the OSC Query line(s), then
// at most one warning, each translated before its values are filled in.
QStringList osc_info_lines(const OscListState& state);

class OscDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  static constexpr int WIDTH = 760;
  static constexpr int HEIGHT = 460;

  OscDialog(const OscListState& state, const HelpWindowLinks& links);

  QLabel* infos = nullptr;
  QTableWidget* table = nullptr;
  QPushButton* settings_button = nullptr;  // "Réglages OSC...", disabled without preferences
  QPushButton* close_button = nullptr;
};

}  // namespace tvx::ui
