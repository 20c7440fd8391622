/*
 * Builds the settings page of a still-image cue on top of PlacedPicturePage. build() lays out the
 * file, surface and hold rows, then the geometry, the sections and the thumbnail, and connects the
 * signals last, so that filling the controls saves nothing. The file, surface and hold controls
 * each pass their own PF_ bit to save(), and write_own() copies to the cue only the controls whose
 * bits are set. do_browse() instead writes the path through the panel itself.
 */
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/image_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "session/live_values.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/file_check_line.h"
#include "ui/inspector_media/hold_field.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/inspector_media/placed_picture.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

// Filled by position: the strings must keep the order of the struct's members.
constexpr PlacedPictureNames IMAGE_NAMES{"_img_fs",      "_img_opacity", "_img_scale_x", "_img_scale_y",
                                         "_img_lock",    "_img_pos_x",   "_img_pos_y",   "_img_rot_x",
                                         "_img_rot_y",   "_img_rot_z",   "_img",
                                         true};

class ImagePage : public PlacedPicturePage {
 public:
  ImagePage(InspectorPanel& panel, const std::shared_ptr<ImageCue>& cue)
      : PlacedPicturePage(panel, cue, *cue, *cue, IMAGE_NAMES), image_cue_(cue) {}

  void build(QVBoxLayout* layout);

 protected:
  void write_own(PictureFieldSet fields) override;
  void push(PictureFieldSet fields) override;

 private:
  void on_file_edit_done();
  void do_browse();

  // The same cue as the base's `cue_`, kept under its own type for the image fields.
  std::shared_ptr<ImageCue> image_cue_;
  QPointer<QLineEdit> file_;
  QPointer<QPushButton> browse_;
  QPointer<FileCheckLine> file_check_;
  QPointer<QComboBox> surface_;
  QPointer<DragDoubleSpinBox> hold_;
  MediaThumbnail thumb_;
};

void ImagePage::build(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Fichier Image"), layout->parentWidget());
  layout->addWidget(group);
  // The group owns the page from here, so the page is deleted with it.
  setParent(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  const MediaFileRow file_row = add_media_file_row(form, group, panel_, image_cue_, image_cue_->file_path, "_img");
  file_ = file_row.file;
  browse_ = file_row.browse;
  file_check_ = file_row.check;
  surface_ = add_surface_row(form, group, panel_, image_cue_->surface_id, "_img");
  hold_ = hold_time_field(MAX_HOLD_PICTURE, image_cue_->hold_time, group);
  form->addRow(i18n::tr("Durée:"), hold_);
  panel_.keep_page_widget("_img_dur", hold_);

  build_geometry_group(layout);
  build_sections(layout);

  thumb_ = add_thumbnail(layout, panel_, "_img_thumb", qs(image_cue_->file_path));

  connect_geometry();
  connect(browse_, &QPushButton::clicked, this, &ImagePage::do_browse);
  connect(file_, &QLineEdit::editingFinished, this, &ImagePage::on_file_edit_done);
  connect(surface_, &QComboBox::currentIndexChanged, this, [this] { save(PF_SURFACE); });
  connect(hold_, &QDoubleSpinBox::valueChanged, this, [this] { save(PF_HOLD); });
}

void ImagePage::on_file_edit_done() {
  // Leaving the field unchanged is no edit.
  if (file_->text().toStdString() == image_cue_->file_path) return;
  save(PF_FILE);
}

void ImagePage::do_browse() {
  // Asked before the dialog: a file the show would refuse is not offered.
  if (!panel_.may_change()) return;
  const QString path = panel_.prompts().open_file(&panel_, i18n::tr("Fichier Image"), QString(), image_file_filter());
  // The field still holds the old text here, so save(PF_FILE) would store that. The path is
  // written directly instead, and the check line and the thumbnail are refreshed below. setText()
  // emits no editingFinished, so no second edit follows.
  if (path.isEmpty() || !panel_.change([&] { image_cue_->file_path = path.toStdString(); })) return;
  file_->setText(path);
  file_check_->show_verdict();
  thumb_.show(path);
}

void ImagePage::write_own(PictureFieldSet fields) {
  ImageCue& cue = *image_cue_;
  if (fields & PF_FILE) {
    // The path goes first, because show_verdict() reads it from the cue.
    cue.file_path = file_->text().toStdString();
    file_check_->show_verdict();
    thumb_.show(file_->text());  // a missing file shows no picture, not the previous one's
  }
  if (fields & PF_SURFACE) cue.surface_id = surface_->currentData().toString().toStdString();
  // Written only for its own bit: a stored hold time beyond MAX_HOLD_PICTURE survives a change of
  // surface and is clamped once the hold field itself is edited.
  if (fields & PF_HOLD) cue.hold_time = hold_time_edited(*hold_, MAX_HOLD_PICTURE);
}

void ImagePage::push(PictureFieldSet) {
  // The shown window takes the cue's placement, sphere and effect again, whatever the
  // cue's status; a new file shows at the next GO.
  panel_.session().edits().push_live(cue_, LIVE_GEOMETRY);
}

}  // namespace

QString image_file_filter() {
  return i18n::tr("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp);;") +
         all_files_filter();
}

void _build_image_ui(InspectorPanel& panel, const CuePtr& cue) {
  // Null for a cue of another type; the layout then stays as it is.
  auto image = std::dynamic_pointer_cast<ImageCue>(cue);
  if (!image) return;
  auto* page = new ImagePage(panel, image);
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
