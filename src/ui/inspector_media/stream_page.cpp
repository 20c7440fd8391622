/*
 * Builds the page of a stream cue: an address field with a warning note, followed by the
 * thumbnail, geometry, sections and preview row it shares with other picture pages. A confirmed
 * address goes from on_url_edit_done to the inherited save, and after_write copies it into the
 * cue. Text that is not a network address is stored all the same, but it shows the note and gives
 * neither thumbnail nor preview.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/models/cue_media.h"

#include "core/models/text_caps.h"
#include "i18n/i18n.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/inspector/surface_choice.h"
#include "ui/inspector_media/media_rows.h"
#include "ui/inspector_media/picture_page.h"
#include "ui/inspector_media/video_pages.h"

namespace tvx::ui {
namespace {

// What the video engine opens: anything else is stored as typed and opens nothing.
bool opens(const QString& address) { return is_network_url(address.toStdString()); }

class StreamPage : public PicturePage {
 public:
  StreamPage(InspectorPanel& panel, std::shared_ptr<VideoCue> cue)
      : PicturePage(panel, std::move(cue), {"_strm_fs", "_strm", "_strm", "_strm", "_strm"}) {}

  void build(QVBoxLayout* layout);

 protected:
  void after_write(PictureFieldSet fields) override;
  // Judged on the stored address, so text still being typed does not count until it is confirmed.
  bool may_preview() const override { return opens(QString::fromStdString(cue_->file_path)); }

 private:
  void on_url_edit_done();
  void show_note();

  QPointer<QLineEdit> url_;
  QPointer<QLabel> note_;
};

void StreamPage::build(QVBoxLayout* layout) {
  // Made under its final parent, as every group of the page.
  auto* group = new QGroupBox(i18n::tr("Flux direct"), layout->parentWidget());
  layout->addWidget(group);
  // From here Qt deletes the page object together with its group, which also ends the connections
  // made below.
  setParent(group);
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  url_ = new QLineEdit(QString::fromStdString(cue_->file_path), group);
  url_->setMaxLength(int(MAX_PATH_BYTES));
  url_->setPlaceholderText(QStringLiteral("rtsp://192.168.1.50:8554/stream1"));
  form->addRow(i18n::tr("URL :"), url_);
  note_ = new QLabel(i18n::tr("Ce n'est pas une adresse réseau : rien ne sera ouvert."), group);
  note_->setWordWrap(true);
  form->addRow(QString(), note_);
  surface_ = add_surface_row(form, group, panel_, cue_->surface_id, "_strm");
  panel_.keep_page_widget("_strm_url", url_);
  panel_.keep_page_widget("_strm_url_note", note_);
  // Called once by hand, because textChanged is connected only at the end of the build.
  show_note();

  const QString address = QString::fromStdString(cue_->file_path);
  thumb_ = add_thumbnail(layout, panel_, "_strm_thumb", opens(address) ? address : QString());

  build_geometry_group(layout);
  build_sections(layout, nullptr);
  build_preview_row(layout);
  connect_geometry();
  connect(url_, &QLineEdit::editingFinished, this, &StreamPage::on_url_edit_done);
  connect(url_, &QLineEdit::textChanged, this, &StreamPage::show_note);
}

void StreamPage::show_note() {
  const QString address = url_->text().trimmed();
  // An empty field is simply not filled in yet, so it gets no warning.
  note_->setVisible(!address.isEmpty() && !opens(address));
}

void StreamPage::on_url_edit_done() {
  // editingFinished also fires when the field merely loses focus, so an unchanged address arrives
  // here often. Trimming first makes added outer spaces count as no change.
  const QString address = url_->text().trimmed();
  // Confirming the stored address is no edit.
  if (address.toStdString() == cue_->file_path || !save(PF_FILE)) return;
  thumb_.show(opens(address) ? address : QString());  // never the previous address's picture
}

void StreamPage::after_write(PictureFieldSet fields) {
  // Without this test, a change to the geometry would also store an address still being typed.
  if (!(fields & PF_FILE)) return;
  cue_->file_path = url_->text().trimmed().toStdString();
  // Only an empty name is filled from the address; a name already there survives later address
  // changes.
  if (cue_->name.empty() && !cue_->file_path.empty()) {
    set_automatic_name(*cue_, cue_->file_path, panel_.identity().name_edit());
  }
}

}  // namespace

void _build_stream_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto stream = std::dynamic_pointer_cast<VideoCue>(cue);
  // VideoCue alone does not identify a stream, so the cue's type is checked as well.
  if (!stream || cue->cue_type != CueType::STREAM) return;
  auto* page = new StreamPage(panel, std::move(stream));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
