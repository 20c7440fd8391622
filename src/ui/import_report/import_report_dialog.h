// The report of one workspace import: the workbook and the counts by status, the
// number of missing media, and one row per imported cue. Names, numbers, kinds and
// reasons come from the workspace and are shown as plain text.
//
// GUI thread only. Built complete in its constructor; it changes nothing.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <string_view>

#include "ui/panels/panel_interfaces.h"

class QLabel;
class QTableWidget;

namespace tvx {
struct ResultatImport;
}

namespace tvx::ui {

class RapportImportDialog final : public QDialog {
  Q_OBJECT

 public:
  // French titles, translation keys except "#".
  static constexpr std::array<std::string_view, 5> COLONNES{"#", "Nom", "Type", "Statut", "Détail"};

  explicit RapportImportDialog(const ResultatImport& resultat, QWidget* parent = nullptr);

  QLabel* summary = nullptr;
  QLabel* missing = nullptr;  // null when every media file was found
  QLabel* explanation = nullptr;
  QTableWidget* table = nullptr;
  QString orange;  // the readable colours of the theme active when built
  QString red;

 private:
  void fit_screen();
};

// The factory the window's import uses: the dialog, run modally.
std::unique_ptr<ImportReportInterface> make_import_report(std::shared_ptr<const ResultatImport> resultat,
                                                          QWidget* parent);

}  // namespace tvx::ui
