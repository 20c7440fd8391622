// The help window: one sentence that says what to do (send a diagnostic file to the
// support address), the button that makes the diagnostic archive, and the one that
// opens the online help. A build without a support address shows neither the
// sentence nor the online help, rather than pointing at nothing.
//
// GUI thread only.
#pragma once

#include <QString>

#include <string>

#include "ui/panels/panel_interfaces.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QPushButton;

namespace tvx::ui {

// The sentence in the interface's language, naming `email`; empty without an address.
QString help_intro_text(const std::string& email);

class HelpDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  static constexpr int WIDTH = 420;
  static constexpr int HEIGHT = 260;

  explicit HelpDialog(const HelpWindowLinks& links);

  QLabel* intro = nullptr;                // null without a support e-mail
  QPushButton* export_button = nullptr;   // off while its archive is being made
  QPushButton* online_button = nullptr;   // null without a support page
  QPushButton* close_button = nullptr;
};

}  // namespace tvx::ui
