// The "PJLink" tab of the remote routing window: the host's PJLink projectors.
//
// GUI thread only.
#pragma once

#include "ui/remote_routing/routing_tab.h"

namespace tvx::ui {

class RoutingPjlinkTab final : public RoutingTab {
 public:
  explicit RoutingPjlinkTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return false; }
  void set_editable(bool editable) override;
};

}  // namespace tvx::ui
