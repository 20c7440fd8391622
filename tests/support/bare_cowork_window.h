// The main window as a collaboration controller reaches it, with nothing of it there:
// no toolbar, no inspector, and a console only when one is set. Tests and benchmarks
// derive from it to watch the calls they care about.
//
// GUI thread only.
#pragma once

#include <QWidget>

#include <functional>

#include "ui/panels/panel_interfaces.h"

namespace tvx::testing {

class BareCoworkWindow : public CoworkWindowInterface {
 public:
  QWidget* widget() override { return &w; }
  void set_client_restrictions(bool) override {}
  void set_session_title(const QString&) override {}
  QAbstractButton* add_transport_button(const QString&, const QString&, std::function<void()>) override {
    return nullptr;
  }
  void remove_transport_button(QAbstractButton*) override {}
  InspectorPanelInterface* inspector() override { return nullptr; }
  SideWindowInterface* mixer_console() override { return console; }
  void cowork_routing_applied(const Json& op) override {
    if (routing_applied) routing_applied(op);
  }

  QWidget w;
  SideWindowInterface* console = nullptr;
  // Each routing operation the host applied for a collaborator, as the window hears it.
  std::function<void(const Json& op)> routing_applied;
};

}  // namespace tvx::testing
