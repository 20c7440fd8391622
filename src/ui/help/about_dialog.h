// The about box: the logo, the version, the rights line with the year of the day it
// opens, the product's licence statement and one licence line per outside library
// this build links, from the same list as the diagnostic archive's library lines.
//
// GUI thread only. Built complete in its constructor, in the colours of the theme then
// active.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "diagnostics/linked_libraries.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QPushButton;

namespace tvx::ui {

// "Version " + VERSION + "  -  Show Control Software".
QString about_version_line();
QString about_rights_line(int year);
// The product's own licence statement.
QString about_licence_statement();
// One line per library, "name - licence  (holder)", then the NDI notice when the build
// ships an NDI library.
QString third_party_text(const std::vector<diagnostics::LinkedLibrary>& libraries, bool ndi);

class AboutDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  static constexpr int WIDTH = 460;
  static constexpr int HEIGHT = 560;
  static constexpr int LOGO_WIDTH = 280;

  AboutDialog(const HelpWindowLinks& links, QDate today = QDate::currentDate(),
              const std::vector<diagnostics::LinkedLibrary>& libraries = diagnostics::linked_libraries(),
              bool ndi = diagnostics::BUILD_SHIPS_NDI);

  QLabel* logo = nullptr;  // null without "logo-transparent.png" in the assets
  QLabel* version_line = nullptr;
  QLabel* rights_line = nullptr;
  QLabel* licence_body = nullptr;
  QLabel* libraries_body = nullptr;
  QPushButton* close_button = nullptr;
};

}  // namespace tvx::ui
