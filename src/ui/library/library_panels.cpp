/*
 * Presents the cue-list library widget and the active-media widget as the panel interfaces the
 * main window holds, each built on the open show by a factory. Operator commands go out through
 * the interfaces' std::function members, looked up when the signal or callback arrives, so the
 * window can set them after construction and an empty one does nothing. Changes of the show come
 * in through the session, and make the widgets refresh themselves.
 */
#include "ui/library/library_panels.h"

#include "core/subscription.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "ui/library/active_media.h"
#include "ui/library/cuelist_library.h"

namespace tvx::ui {

namespace {

class LibraryPanel final : public CueListLibraryPanelInterface {
 public:
  LibraryPanel(ShowSession& session, Prompts& prompts)
      : widget_(&session.project().cuelists, session.project().main_cuelist_id, prompts) {
    // The tree follows the show itself and changes it only through its door.
    widget_.attach(session);
    // The widget is also the connection's context, so the connection ends with it.
    QObject::connect(&widget_, &CueListLibraryWidget::cuelist_activated, &widget_, [this](const QString& id) {
      if (on_cuelist_activated) on_cuelist_activated(id.toStdString());
    });
  }
  QWidget* widget() override { return &widget_; }
  void refresh() override { widget_.refresh(); }
  void set_active(const std::string& cuelist_id) override { widget_.set_active(cuelist_id); }
  CueListLibraryInterface* table_library() override { return &widget_; }
  void set_cue_table(CueListWidget* table) override { widget_.cuelist_widget = table; }

 private:
  CueListLibraryWidget widget_;
};

class ActiveMediaPanel final : public ActiveMediaPanelInterface {
 public:
  // The widget gets a function and not a pointer to the lists: each call asks the session for its
  // project again.
  explicit ActiveMediaPanel(ShowSession& session)
      : widget_([&session]() -> const CueListMap* { return &session.project().cuelists; }) {
    widget_._stop_callback = [this](const std::string& id) {
      if (on_stop) on_stop(id);
    };
    widget_._pause_callback = [this](const std::string& id) {
      if (on_pause) on_pause(id);
    };
    // A cue that starts or ends shows at once; the timer keeps bars and countdowns moving.
    engine_hook_ = session.on_engine_state([this] { widget_._refresh(); });
    // A playing cue renamed or removed shows so at once.
    edit_hook_ = session.edits().on_cue_changed([this](const CueChange& change) {
      if (change.kind == CueChange::Kind::Edited || change.kind == CueChange::Kind::Removed) widget_._refresh();
    });
  }
  QWidget* widget() override { return &widget_; }

 private:
  ActiveMediaWidget widget_;
  // Declared after the widget, so both handles are destroyed before the widget their callbacks
  // refresh.
  Subscription engine_hook_;
  Subscription edit_hook_;
};

}  // namespace

std::unique_ptr<CueListLibraryPanelInterface> make_cuelist_library_panel(ShowSession& session, Prompts& prompts) {
  return std::make_unique<LibraryPanel>(session, prompts);
}

std::unique_ptr<ActiveMediaPanelInterface> make_active_media_panel(ShowSession& session) {
  return std::make_unique<ActiveMediaPanel>(session);
}

}  // namespace tvx::ui
