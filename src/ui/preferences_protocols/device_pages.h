// The device-slot tabs: MIDI over TCP, PJLink (with its status query), VISCA, ONVIF
// and MQTT, each one slot table; and the interface list the device pages offer.
//
// GUI thread only; the PJLink status queries run on a small pool of their own.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/models/json_fwd.h"
#include "ui/preferences/preferences_page.h"
#include "ui/preferences_protocols/slot_table.h"


namespace tvx::ui {

// The machine's IPv4 interfaces that the device pages offer; tests give their own.
using InterfaceLister = std::function<std::vector<std::string>()>;
void set_interface_lister(InterfaceLister lister);  // empty: the machine's own
std::vector<std::string> offered_interfaces();

SlotKind midi_tcp_kind();
SlotKind pjlink_kind(std::function<QWidget*(int row)> status_cell, std::function<QWidget*(int row)> query_cell);
SlotKind visca_kind();
SlotKind onvif_kind();
SlotKind mqtt_kind();

// One tab holding one slot table.
class SlotPage : public PreferencesPage {
 public:
  SlotPage(PreferencesContext& context, QString title, ApplyStep step, SlotKind kind, bool reloads = true);
  QWidget* widget() override;
  QString title() const override { return title_; }
  void reload() override;
  void refresh() override;
  std::vector<Commit> commits() override;
  SlotTable& table() { return *table_; }

 protected:
  // For a page whose cells call back into it: it builds its table once constructed.
  SlotPage(PreferencesContext& context, QString title, ApplyStep step);
  void build(SlotKind kind);

  PreferencesContext context_;
  QString title_;
  ApplyStep step_;
  bool reloads_;
  std::unique_ptr<SlotTable> table_;
  QWidget* wrapper_ = nullptr;
};

// The report of a PJLink status reply: one line per question answered.
QString pjlink_status_text(const Json& result);
// Waits up to that long until no status query runs; false when some still do.
bool pjlink_queries_finished(int wait_ms);

class PjlinkPage final : public QObject, public SlotPage {
  Q_OBJECT
 public:
  explicit PjlinkPage(PreferencesContext& context);
  ~PjlinkPage() override;
  void closing() override;

  // Asks the projector of that row with the values typed there; false when refused
  // (no destination, or a query of that row still running).
  bool query(int row);
  bool querying(int row) const;
  // Per exchange; tests shorten it.
  double timeout_seconds = 5.0;
  // Each report shown, with its row.
  std::function<void(int row, const QString& text)> on_result_shown;

 private:
  void show_result(const std::string& slot_id, const Json& result, unsigned generation);
  QWidget* make_status(int row);
  QWidget* make_button(int row);

  std::set<std::string> running_;  // slot ids with a query under way
  unsigned generation_ = 0;        // a closing forgets the queries started before
};

}  // namespace tvx::ui
