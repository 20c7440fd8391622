// The "OSC" tab: the six outgoing patches with their test ping ("Sortant (Patch)")
// and the incoming OSC server ("Entrant (Serveur)").
//
// GUI thread only.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include <QVariant>

#include "ui/preferences/preferences_page.h"
#include "ui/preferences_protocols/slot_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tvx::ui {

class OscPing;

// The outgoing patches: bank headings inert, a bank's default port written at once,
// an unassigned row greyed. An unassigned row keeps its stored destination, port
// and passcode, so assigning it again later finds them.
SlotKind osc_patch_kind();

// "Transport : ..." and, when the OSC Query service failed, its line.
QString osc_transport_line(bool tcp_ticked, const std::string& tcp_error, const std::string& query_error,
                           int query_port);

class OscPreferencesPage final : public QObject, public PreferencesPage {
  Q_OBJECT
 public:
  explicit OscPreferencesPage(PreferencesContext& context);
  ~OscPreferencesPage() override;

  QWidget* widget() override { return wrapper_; }
  QString title() const override { return "OSC"; }
  void load() override;
  void reload() override;
  void refresh() override;
  std::vector<Commit> commits() override;
  bool show_part(const std::string& jump_to) override;

  void _test_osc_patch();
  void _refresh_osc_transport();

  SlotTable& patches() { return *patches_; }
  QTabWidget* _osc_subtabs = nullptr;
  QComboBox* _osc_test_patch_combo = nullptr;
  QPushButton* _osc_test_btn = nullptr;
  QLabel* _osc_test_result_lbl = nullptr;
  QCheckBox* _osc_server_enabled = nullptr;
  QCheckBox* _osc_server_autostart = nullptr;
  QSpinBox* _osc_server_port = nullptr;
  QCheckBox* _osc_tcp_enabled = nullptr;
  QLabel* _osc_transport_label = nullptr;
  QComboBox* _osc_srv_iface_combo = nullptr;
  QLabel* _osc_srv_expose_warn = nullptr;
  int ping_limit_ms = 3000;  // tests shorten it

 private:
  QWidget* build_outgoing();
  QWidget* build_incoming();
  void fill_server_interfaces();
  void reload_server_fields();
  // The server's fields with what the settings hold for each, as the field shows it.
  struct ServerField {
    const char* key;
    QWidget* field;
    QVariant stored;
    QString what;
  };
  std::vector<ServerField> server_fields() const;
  void take_server_fields();
  // Adds the stored interface to the list when the machine lacks it now.
  void offer_interface(const QString& stored);

  PreferencesContext context_;
  std::unique_ptr<SlotTable> patches_;
  TakenValues server_taken_;
  OscPing* ping_ = nullptr;
  QWidget* wrapper_ = nullptr;
};

}  // namespace tvx::ui
