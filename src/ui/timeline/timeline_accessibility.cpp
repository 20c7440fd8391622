#include "ui/timeline/timeline_accessibility.h"

#include <spdlog/spdlog.h>

#include <QAccessible>

#include <exception>
#include <stdexcept>

#include "core/models/cuelist.h"
#include "core/models/timeline.h"
#include "i18n/i18n.h"
#include "ui/timeline/timeline_widget.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

constexpr const char* LOG_PREFIX = "[TVX] ";

// Runs `op`; any failure is logged at debug level and `defaut` answered.
template <typename T, typename F>
T _sur(const char* operation, T defaut, F&& op) noexcept {
  try {
    return op();
  } catch (const std::exception& e) {
    spdlog::debug("{}accessibilite timeline ({}) : {}", LOG_PREFIX, operation, e.what());
  } catch (...) {
    spdlog::debug("{}accessibilite timeline ({}) : {}", LOG_PREFIX, operation, "erreur inconnue");
  }
  return defaut;
}

// Gives the lookups below one way out: the exception is caught by _sur, which answers the caller's
// default.
[[noreturn]] void gone(const char* what) { throw std::runtime_error(what); }

QAccessibleInterface* fabrique(const QString&, QObject* obj) {
  try {
    if (auto* view = qobject_cast<TimelineWidget*>(obj)) return new TimelineAccessible(view);
    if (auto* proxy = qobject_cast<ClipProxy*>(obj)) return new ClipAccessible(proxy);
  } catch (const std::exception& e) {
    spdlog::debug("{}fabrique d'accessibilite : {}", LOG_PREFIX, e.what());
  }
  // A null answer tells Qt that this factory does not handle the object, so it goes on looking
  // elsewhere.
  return nullptr;
}

bool installed = false;

}  // namespace

ClipProxy::ClipProxy(TimelineWidget* view, std::string id) : QObject(view), vue(view), cue_id(std::move(id)) {}

ClipAccessible::ClipAccessible(ClipProxy* proxy) : QAccessibleObject(proxy) {}

ClipProxy* ClipAccessible::proxy() const {
  auto* p = qobject_cast<ClipProxy*>(object());
  if (!p) gone("proxy gone");
  if (!p->vue) gone("view gone");
  return p;
}

int ClipAccessible::childCount() const { return 0; }
QAccessibleInterface* ClipAccessible::child(int) const { return nullptr; }
int ClipAccessible::indexOfChild(const QAccessibleInterface*) const { return -1; }

QAccessibleInterface* ClipAccessible::parent() const {
  return _sur("parent", static_cast<QAccessibleInterface*>(nullptr),
             [&] { return QAccessible::queryAccessibleInterface(proxy()->vue.data()); });
}

QAccessible::Role ClipAccessible::role() const { return QAccessible::ListItem; }

QRect ClipAccessible::rect() const {
  return _sur("rect", QRect(), [&] {
    const ClipProxy* p = proxy();
    const TimelineWidget& view = *p->vue;
    const auto [clip, block] = view.clip_of_cue(p->cue_id);
    if (!clip) return QRect();
    const QRect r = view._to_viewport(view._clip_rect(*clip, block));
    // A clip scrolled out sideways gets an empty rectangle; one that still touches the viewport
    // keeps its full size, unclipped. A right edge at -1 is out, at 0 still in.
    if (r.right() < 0 || r.left() > view.viewport()->width()) return QRect();
    return QRect(view.viewport()->mapToGlobal(r.topLeft()), r.size());
  });
}

QAccessible::State ClipAccessible::state() const {
  return _sur("state", QAccessible::State(), [&] {
    const ClipProxy* p = proxy();
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    // The view has one selected cue, which is reported as both selected and focused, in line with
    // the focus event that annoncer_selection sends.
    if (p->vue->selected_cue_id() == p->cue_id) {
      s.selected = true;
      s.focused = true;
    }
    return s;
  });
}

QString ClipAccessible::text(QAccessible::Text type) const {
  return _sur("text", QString(), [&] {
    const ClipProxy* p = proxy();
    // Name, value and description all give the same full sentence, so it is found whichever of
    // them is asked for.
    if (type != QAccessible::Name && type != QAccessible::Value && type != QAccessible::Description) return QString();
    return timeline_accessibility::decrire_clip(*p->vue, p->cue_id);
  });
}

// Does nothing: clips cannot be renamed through accessibility.
void ClipAccessible::setText(QAccessible::Text, const QString&) {}

bool ClipAccessible::isValid() const {
  return _sur("isValid", false, [&] {
    const ClipProxy* p = proxy();
    return p->vue->clip_index(p->cue_id) >= 0;
  });
}

TimelineAccessible::TimelineAccessible(TimelineWidget* view) : QAccessibleWidget(view, QAccessible::List) {}

TimelineWidget* TimelineAccessible::vue() const {
  auto* view = qobject_cast<TimelineWidget*>(object());
  if (!view) gone("view gone");
  return view;
}

int TimelineAccessible::childCount() const {
  return _sur("childCount", 0, [&] { return static_cast<int>(vue()->_clips_ordonnes().size()); });
}

QAccessibleInterface* TimelineAccessible::child(int index) const {
  return _sur("child", static_cast<QAccessibleInterface*>(nullptr), [&]() -> QAccessibleInterface* {
    TimelineWidget* view = vue();
    const auto& clips = view->_clips_ordonnes();
    // The caller may hold an index from before the layout changed, so it is checked against the
    // current clips.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return nullptr;
    // Qt's cache keeps one interface per stand-in and deletes it with its object.
    return QAccessible::queryAccessibleInterface(view->proxy_accessible(clips[index]->cue_id()));
  });
}

int TimelineAccessible::indexOfChild(const QAccessibleInterface* enfant) const {
  return _sur("indexOfChild", -1, [&] {
    if (!enfant) return -1;
    const auto* p = qobject_cast<const ClipProxy*>(enfant->object());
    if (!p) return -1;
    // Must count in the same order as _clips_ordonnes, which child uses, or a clip would report a
    // place that leads to another one.
    return vue()->clip_index(p->cue_id);
  });
}

QString TimelineAccessible::text(QAccessible::Text type) const {
  return _sur("text", QString(), [&] {
    const TimelineWidget* view = vue();
    if (type == QAccessible::Name) return i18n::tr("Vue temporelle");
    if (type == QAccessible::Description) {
      return i18n::tr("Vue temporelle") + QStringLiteral(", ") + QString::number(view->_clips_ordonnes().size()) +
             QLatin1Char(' ') + i18n::tr("cues");
    }
    return QString();
  });
}

namespace timeline_accessibility {

void installer() {
  if (installed) return;
  installed = true;
  QAccessible::installFactory(fabrique);
}

void annoncer_selection(TimelineWidget& vue, void (*send)(QAccessibleEvent*)) {
  // Has its own guard, because it is called directly and not through _sur.
  try {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&vue);
    if (!iface) return;
    const int index = vue.clip_index(vue.selected_cue_id());
    if (index < 0) return;
    // Both events live on the stack, so send must be done with the pointer when it returns.
    QAccessibleEvent on_view(&vue, QAccessible::Focus);
    send(&on_view);
    // Fetched after the first event is out; child checks the index again and answers null if it no
    // longer fits.
    QAccessibleInterface* clip = iface->child(index);
    if (!clip || !clip->object()) return;
    QAccessibleEvent on_clip(clip->object(), QAccessible::Focus);
    send(&on_clip);
  } catch (const std::exception& e) {
    spdlog::debug("{}annonce de selection : {}", LOG_PREFIX, e.what());
  }
}

QStringList parties_clip(const TimelineWidget& vue, const std::string& cue_id) {
  const Clip* clip = vue.clip_of_cue(cue_id).first;
  if (!clip) return {};
  // Relies on every clip in the layout carrying a cue: the pointer is not tested.
  const Cue& cue = *clip->cue;
  // The start is a fact that is always given, so an empty text from fmt_time is spoken as 0s.
  // Pre-wait and duration are left out instead when they are not above zero.
  auto or_zero = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0s") : text; };
  QStringList facts;
  facts << i18n::isolated(CueList::display_number(cue)) + QStringLiteral(" · ") +
               i18n::isolated(cue.name.empty() ? kind_name(cue.cue_type) : QString::fromStdString(cue.name));
  facts << i18n::tr("Départ") + QLatin1Char(' ') + or_zero(fmt_time(clip->start));
  if (!clip->dest.label.empty()) facts << i18n::tr("Sortie") + QLatin1Char(' ') + QString::fromStdString(clip->dest.label);
  if (clip->lead_in > 0.0) facts << i18n::tr("Pre-wait") + QLatin1Char(' ') + fmt_time(clip->lead_in);
  if (clip->duration > 0.0) facts << i18n::tr("Durée") + QLatin1Char(' ') + fmt_time(clip->duration);
  if (!cue.armed) facts << i18n::tr("Désarmée : ne joue pas, et n'occupe aucun temps");
  if (clip->conflict) facts << i18n::tr("⚠ Occupe le même écran qu'une autre cue au même moment");
  return facts;
}

// For a cue without a clip the list is empty and so is the joined text, which ClipAccessible::text
// passes on as it is.
QString decrire_clip(const TimelineWidget& vue, const std::string& cue_id) {
  return parties_clip(vue, cue_id).join(QStringLiteral(", "));
}

}  // namespace timeline_accessibility

}  // namespace tvx::ui
