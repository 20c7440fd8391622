// The "Vidéo" tab of the remote routing window: the host's video outputs, each bound
// to one of the host's screens. Rows and the editor remember the id of their record;
// an edit sends the latest record of that id with only the fields the user changed.
//
// GUI thread only.
#pragma once

#include <QString>

#include <string>

#include "ui/remote_routing/routing_tab.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tvx::ui {

class RoutingVideoTab final : public RoutingTab {
 public:
  explicit RoutingVideoTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return outputs_part_.dirty(); }
  void set_editable(bool editable) override;

  // Fills the output editor from the record shown at `row`; -1, a row out of range or
  // a record the host no longer lists empties and disables it.
  void _load_output(int row);
  // The user finished a name or chose a screen.
  void _save_output();
  void _add_output();
  void _del_output();

  QWidget* _outputs_pane = nullptr;
  QListWidget* _out_list = nullptr;
  QLineEdit* _out_name = nullptr;
  QComboBox* _out_screen = nullptr;
  QPushButton* _out_add = nullptr;
  QPushButton* _out_del = nullptr;

 private:
  void reload_outputs();
  void fill_screens();

  DeferredPart outputs_part_;
  bool editable_ = true;
  // The output the editor shows, and what it showed of it when loaded: a field whose
  // widget still shows that was not changed by the user.
  std::string shown_output_;
  QString loaded_name_;
  QVariant loaded_screen_;
};

}  // namespace tvx::ui
