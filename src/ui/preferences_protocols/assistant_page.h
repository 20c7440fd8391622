// The "IA / MCP" tab: the assistant server's enable, autostart, playback consent, port
// and interface (on Apply), its access token with copy and regenerate (saved at once),
// and the client examples, which show "<TOKEN>" until the operator asks to see the token.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "ui/preferences/preferences_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace tvx::ui {

// 64 lower-case hexadecimal digits from the system's cryptographic random source.
// Throws std::runtime_error when the source cannot be read.
std::string make_assistant_token();

// The machine's own IPv4 addresses, from its host name, in resolver order; empty on
// any failure.
std::vector<std::string> host_ipv4_addresses();

struct AssistantPageSources {
  std::function<std::vector<std::string>()> addresses;  // empty: host_ipv4_addresses
};

void register_assistant_page(PreferencesPages& pages, AssistantPageSources sources = {});

class AssistantPage final : public PreferencesPage {
 public:
  AssistantPage(PreferencesContext& context, AssistantPageSources sources);

  QWidget* widget() override { return widget_; }
  QString title() const override;
  void load() override;
  std::vector<Commit> commits() override;
  bool show_part(const std::string& jump_to) override { return jump_to == "mcp"; }

  void _update_mcp_expose_warning();
  void _mcp_refresh_examples();
  void _mcp_copy_token();
  void _mcp_regen_token();
  void _mcp_show_token_status(const QString& msg);

  QCheckBox* _mcp_enabled = nullptr;
  QCheckBox* _mcp_autostart = nullptr;
  QCheckBox* _mcp_allow_transport = nullptr;
  QSpinBox* _mcp_port = nullptr;
  QComboBox* _mcp_iface_combo = nullptr;
  QLineEdit* _mcp_token_edit = nullptr;
  QPushButton* _mcp_copy_btn = nullptr;
  QPushButton* _mcp_regen_btn = nullptr;
  QCheckBox* _mcp_show_token = nullptr;
  QLabel* _mcp_token_status_lbl = nullptr;
  QLabel* _mcp_expose_warn = nullptr;
  std::vector<QTextEdit*> _mcp_example_boxes;

 private:
  PreferencesContext context_;
  QWidget* widget_ = nullptr;
};

}  // namespace tvx::ui
