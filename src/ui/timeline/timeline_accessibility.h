// The timeline for screen readers: the view is a list and every clip of its current
// layout an item with a spoken description, a screen rectangle and a state that follows
// the selection. Clips are plain values, so each cue gets a small QObject stand-in, kept
// by the view, for Qt's accessibility objects. Interfaces are registered in Qt's cache,
// which deletes each with its object.
//
// Every operation Qt calls is guarded: a failure is logged at debug level and a fixed
// safe value answered, since an error reaching Qt could end the show. GUI thread only.
#pragma once

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <string>

namespace tvx::ui {

class TimelineWidget;

// The stand-in of one clip: the view (its Qt parent) and the cue id, nothing more.
class ClipProxy : public QObject {
  Q_OBJECT

 public:
  ClipProxy(TimelineWidget* vue, std::string cue_id);

  QPointer<TimelineWidget> vue;
  const std::string cue_id;
};

class ClipAccessible : public QAccessibleObject {
 public:
  explicit ClipAccessible(ClipProxy* proxy);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* enfant) const override;
  QAccessibleInterface* parent() const override;
  QAccessible::Role role() const override;
  QRect rect() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& texte) override;
  bool isValid() const override;

 private:
  ClipProxy* proxy() const;
};

class TimelineAccessible : public QAccessibleWidget {
 public:
  explicit TimelineAccessible(TimelineWidget* vue);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* enfant) const override;
  QString text(QAccessible::Text type) const override;

 private:
  TimelineWidget* vue() const;
};

namespace timeline_accessibility {

// Installs, once per application, the factory answering for timeline views and their
// clip stand-ins.
void installer();
// Focus events on the view, then on its selected clip; nothing without a selected clip.
// `send` delivers them (Qt's updateAccessibility, which drops them while no
// assistive technology listens).
void annoncer_selection(TimelineWidget& vue, void (*send)(QAccessibleEvent*) = &QAccessible::updateAccessibility);
// The facts of the cue's clip, in a fixed order; empty when the cue has no clip.
QStringList parties_clip(const TimelineWidget& vue, const std::string& cue_id);
// The facts joined by ", ".
QString decrire_clip(const TimelineWidget& vue, const std::string& cue_id);

}  // namespace timeline_accessibility

}  // namespace tvx::ui
