/*
 * Keeps one thumbnail factory for the whole program and lets a page add the widget it makes to a
 * layout and to the panel.
 */
#include "ui/inspector_media/media_thumbnail.h"

#include <QVBoxLayout>

#include <utility>

#include "ui/inspector/inspector_panel.h"

namespace tvx::ui {

namespace {
ThumbnailFactory& factory_slot() {
  // Built on first use, so setting the factory never depends on the initialisation order of other
  // statics.
  static ThumbnailFactory factory;
  return factory;
}
}  // namespace

void set_thumbnail_factory(ThumbnailFactory factory) { factory_slot() = std::move(factory); }

const ThumbnailFactory& thumbnail_factory() { return factory_slot(); }

MediaThumbnail add_thumbnail(QVBoxLayout* layout, InspectorPanel& panel, const std::string& name,
                             const QString& path) {
  const ThumbnailFactory& make = factory_slot();
  if (!make) return {};
  MediaThumbnail thumb = make(layout->parentWidget());
  if (!thumb) return {};
  layout->addWidget(thumb.widget);
  panel.keep_page_widget(name, thumb.widget);
  panel.keep_page_thumbnail(name, thumb.load);
  if (!path.isEmpty()) thumb.show(path);
  return thumb;
}

}  // namespace tvx::ui
