/*
 * Makes the file row and the surface row that several pages share, and keeps their widgets with
 * the panel under names made from the page's prefix. Nothing is connected here: the page connects
 * the returned widgets when it is ready for edits.
 */
#include "ui/inspector_media/media_rows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/models/text_caps.h"
#include "i18n/i18n.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/file_check_line.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

MediaFileRow add_media_file_row(QFormLayout* form, QWidget* group, InspectorPanel& panel, const CuePtr& cue,
                                const std::string& file_path,
                                const std::string& prefix) {
  MediaFileRow row;
  auto* line = new QHBoxLayout;
  row.file = new QLineEdit(qs(file_path), group);
  row.file->setMaxLength(int(MAX_PATH_BYTES));
  row.browse = new QPushButton(QStringLiteral("…"), group);
  line->addWidget(row.file);
  line->addWidget(row.browse);
  form->addRow(i18n::tr("Fichier:"), line);
  // Creating the line already asks the session to check the file, so the cue must hold its path by
  // now.
  row.check = new FileCheckLine(panel.session(), cue, group);
  form->addRow(QString(), row.check);
  // The prefix "_img" gives "_img_file", "_img_browse" and "_img_file_check".
  panel.keep_page_widget(prefix + "_file", row.file);
  panel.keep_page_widget(prefix + "_browse", row.browse);
  panel.keep_page_widget(prefix + "_file_check", row.check);
  return row;
}

QComboBox* add_surface_row(QFormLayout* form, QWidget* group, InspectorPanel& panel, std::string_view surface_id,
                           const std::string& prefix) {
  auto* combo = fit_to_row(new QComboBox(group));
  // Filled before the page can connect to it, so the selection made here is no edit.
  populate_surface_combo(combo, surface_id, panel.cowork_routing());
  form->addRow(i18n::tr("Surface :"), combo);
  panel.keep_page_widget(prefix + "_surface", combo);
  return combo;
}

}  // namespace tvx::ui
