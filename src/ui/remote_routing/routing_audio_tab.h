// The "Audio" tab of the remote routing window: the host's audio outputs and its ten-channel patch.
//
// GUI thread only.
#pragma once

#include "ui/remote_routing/routing_tab.h"

namespace tvx::ui {

class RoutingAudioTab final : public RoutingTab {
 public:
  explicit RoutingAudioTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return false; }
  void set_editable(bool editable) override;
};

}  // namespace tvx::ui
