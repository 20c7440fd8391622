// Warp files: the shown surface's grid saved to a file and put back from one, so that
// the work of fitting a grid to a screen survives a change of machine or venue.
#include <exception>
#include <filesystem>
#include <string>

#include <QFile>
#include <QMessageBox>
#include <QString>

#include "core/warp_io.h"
#include "i18n/i18n.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

QString extension() { return QString::fromLatin1(warp_io::EXTENSION.data(), static_cast<qsizetype>(warp_io::EXTENSION.size())); }

QString file_filter() { return i18n::tr("Déformation Torvaline") + QStringLiteral(" (*") + extension() + ')'; }

std::filesystem::path to_path(const QString& text) { return std::filesystem::path(QFile::encodeName(text).toStdString()); }

QString grid_text(int cols, int rows) { return QString::number(cols) + QStringLiteral("×") + QString::number(rows); }

// The surface's grid as the file carries it. A four-corner surface (no grid size) has
// its corners as one cell, which is what its points are; the reader refuses a grid of
// 0 cells, so written as stored they could never come back.
VideoSurface grid_of(const VideoSurface& surface) {
  VideoSurface grid;
  grid.name = surface.name;
  grid.warp_cols = surface._effective_cols();
  grid.warp_rows = surface._effective_rows();
  grid.warp_mode = surface.warp_mode;
  grid.warp_points = surface.warp_points;
  return grid;
}

}  // namespace

void SurfaceEditor::_export_warp() {
  if (!_surface) return;
  const QString title = i18n::tr("Exporter la déformation");
  if (_surface->warp_points.empty()) {
    services_.prompts.message(this, PromptIcon::Information, title,
                              i18n::tr("Cette surface n'a pas encore de grille de warp."));
    return;
  }
  const VideoSurface grid = grid_of(*_surface);

  QString proposed = QString::fromStdString(grid.name);
  if (proposed.isEmpty()) proposed = QStringLiteral("deformation");
  proposed.replace(' ', '_');
  proposed += extension();
  // The dialog adds the extension to a bare name before it asks about replacing a file.
  QString path = services_.prompts.save_file_with_suffix(this, title, proposed, file_filter(), extension().mid(1));
  if (path.isEmpty()) return;
  if (!path.endsWith(extension(), Qt::CaseInsensitive)) path += extension();

  int written = 0;
  try {
    written = warp_io::exporter(grid, to_path(path), grid.name);
  } catch (const std::filesystem::filesystem_error& e) {
    services_.prompts.message(this, PromptIcon::Critical, title,
                              i18n::tr("Écriture impossible :") + '\n' + QString::fromStdString(e.code().message()));
    return;
  } catch (const std::exception& e) {
    services_.prompts.message(this, PromptIcon::Critical, title,
                              i18n::tr("Écriture impossible :") + '\n' + QString::fromUtf8(e.what()));
    return;
  }
  services_.prompts.message(this, PromptIcon::Information, title,
                            grid_text(grid.warp_cols, grid.warp_rows) + QStringLiteral(", ") +
                                QString::number(written) + ' ' + i18n::tr("points enregistrés."));
}

void SurfaceEditor::_import_warp() {
  if (!_surface) return;
  const QString title = i18n::tr("Importer une déformation");
  const QString path = services_.prompts.open_file(this, title, QString(), file_filter());
  if (path.isEmpty()) return;

  // Read and checked whole before anything of the surface changes.
  const auto [deformation, error] = warp_io::lire(to_path(path));
  if (!deformation) {
    services_.prompts.message(this, PromptIcon::Warning, title, QString::fromStdString(error));
    return;
  }

  Question question;
  question.title = title;
  question.text = i18n::tr("Remplacer la grille actuelle par") + ' ' + grid_text(deformation->cols, deformation->rows) +
                  QStringLiteral(" (") + QString::number(deformation->points.size()) + ' ' + i18n::tr("points") +
                  QStringLiteral(") ?\n\n") + i18n::tr("La grille actuelle sera perdue.");
  question.buttons = {{i18n::tr("Oui"), QMessageBox::YesRole}, {i18n::tr("Non"), QMessageBox::NoRole}};
  question.icon = PromptIcon::Question;
  if (services_.prompts.ask(this, question) != 0) return;

  // warp_enabled stays: putting the grid into service is the operator's own gesture.
  warp_io::appliquer(*deformation, *_surface);
  load_surface(_surface);
  _on_warp_changed();
}

}  // namespace tvx::ui
