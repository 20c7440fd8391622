// The mask image: the source combo between the shape and an image, and the image
// chosen from a file, read on the editor's worker and stored in the record as the text
// of the mask encoder.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <exception>
#include <string>
#include <utility>

#include "i18n/i18n.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "ui/toolkit/prompts.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/picture_limits.h"

namespace tvx::ui {
namespace {

// Selects the entry of `source` whose data is `key` without calling its handler.
void select_source(QComboBox* source, const QString& key) {
  const int index = source->findData(key);
  if (index < 0) return;
  source->blockSignals(true);
  source->setCurrentIndex(index);
  source->blockSignals(false);
}

}  // namespace

void SurfaceEditor::_maj_masque_image() {
  const bool image = _masque_source->currentData().toString() == QStringLiteral("image");
  _masque_choisir->setVisible(image);
  _masque_nom->setVisible(image);
  _masque_nom->setText(_surface ? QString::fromStdString(_surface->masque_nom) : QString());
}

void SurfaceEditor::_on_masque_source(int) {
  if (!_surface) return;
  // The operator's choice replaces a picture still being read.
  _mask_reading_pending = false;
  const QString source = _masque_source->currentData().toString();
  if (source == QStringLiteral("image") && _surface->masque_image.empty()) {
    // The record takes the image source with the picture, once it is read.
    if (!_choisir_masque_image()) select_source(_masque_source, QStringLiteral("forme"));
    _maj_masque_image();
    return;
  }
  _surface->masque_source = source.toStdString();
  _maj_masque_image();
  _warp_editor->update();
  _on_warp_changed();
}

bool SurfaceEditor::_choisir_masque_image() {
  if (!_surface) return false;
  const QString path = services_.prompts.open_file(
      this, i18n::tr("Choisir l'image du masque"), QString(),
      i18n::tr("Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.webp *.tif *.tiff)"));
  if (path.isEmpty()) return false;
  const unsigned number = ++_mask_reading_number;
  _mask_reading_pending = true;
  // The result reaches the GUI thread by the application object, and this editor only
  // if it still exists then.
  QPointer<SurfaceEditor> self(this);
  const bool posted = _mask_jobs.post([path, number, self](JobQueue::Run& run) {
    // The editor's worker: owns its copy of the path and what it reads.
    MaskReading read;
    try {
      read.text = encoder(path);
    } catch (const PictureRefused&) {
      read.failure = MaskReading::Failure::REFUSED;
    } catch (const std::exception& e) {
      // Not an image, or one the machine cannot hold while encoding; the encoder's
      // words say which file and why.
      read.failure = MaskReading::Failure::UNREADABLE;
      read.reason = e.what();
    }
    run.hand_over([&] {
      QCoreApplication* app = QCoreApplication::instance();
      if (!app) return;
      QMetaObject::invokeMethod(
          app,
          [self, number, path, read = std::move(read)]() mutable {
            if (self) self->_on_mask_read(number, path, std::move(read));
          },
          Qt::QueuedConnection);
    });
  });
  _mask_reading_pending = posted;
  return posted;
}

void SurfaceEditor::_on_mask_read(unsigned number, const QString& chemin, MaskReading read) {
  if (!_mask_reading_pending || number != _mask_reading_number || !_surface) return;
  _mask_reading_pending = false;
  if (read.failure != MaskReading::Failure::NONE) {
    if (read.failure == MaskReading::Failure::REFUSED) {
      // Refused on what the file claims, before its pixels were decoded.
      services_.prompts.message(
          this, PromptIcon::Warning, i18n::tr("Masque"),
          i18n::tr("Image refusée : trop lourde pour les pixels qu'elle annonce, ou de plus de {limite} mégapixels")
              .replace(QStringLiteral("{limite}"), QString::number(PICTURE_MAX_MEGAPIXELS)));
    } else {
      services_.prompts.message(
          this, PromptIcon::Warning, i18n::tr("Masque"),
          i18n::tr("Ce fichier n'est pas une image lisible.") + "\n" + QString::fromStdString(read.reason));
    }
    // The record keeps its mask; the combo goes back to what it holds.
    select_source(_masque_source,
                  _surface->masque_source == "image" ? QStringLiteral("image") : QStringLiteral("forme"));
    _maj_masque_image();
    return;
  }
  _surface->masque_image = std::move(read.text);
  _surface->masque_nom = QFileInfo(chemin).fileName().toStdString();
  _surface->masque_source = "image";
  select_source(_masque_source, QStringLiteral("image"));
  _maj_masque_image();
  _warp_editor->update();
  _on_warp_changed();
}

}  // namespace tvx::ui
