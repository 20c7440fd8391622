// What the video, stream and image pages need of their file's thumbnail: a widget to
// place and a way to show a path in it. The thumbnail itself lives in the video
// modules; the program's entry hands the pages a factory (set_thumbnail_factory).
// Without one the page leaves the thumbnail's place empty.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QVBoxLayout;

namespace tvx::ui {

class InspectorPanel;

struct MediaThumbnail {
  QPointer<QWidget> widget;
  // Returns at once (what it shows may come later); safe once the widget has gone.
  std::function<void(const QString& path)> load;

  explicit operator bool() const { return widget && load; }
  void show(const QString& path) const {
    if (*this) load(path);
  }
};

// Makes the thumbnail a page shows, parented by the page.
using ThumbnailFactory = std::function<MediaThumbnail(QWidget* parent)>;

// A factory of `Thumb` widgets: any widget made with its parent that shows a path by
// load(const QString&).
template <class Thumb>
ThumbnailFactory thumbnail_of() {
  return [](QWidget* parent) {
    auto* thumb = new Thumb(parent);
    return MediaThumbnail{thumb, [shown = QPointer<Thumb>(thumb)](const QString& path) {
                            if (shown) shown->load(path);
                          }};
  };
}

// Set once by the program's entry (and by tests); an empty factory leaves the place empty.
void set_thumbnail_factory(ThumbnailFactory factory);
const ThumbnailFactory& thumbnail_factory();
// The factory's thumbnail added to the page's `layout` and kept in the panel under
// `name`, showing `path` when it is not empty; empty without a factory.
MediaThumbnail add_thumbnail(QVBoxLayout* layout, InspectorPanel& panel, const std::string& name,
                             const QString& path);

}  // namespace tvx::ui
