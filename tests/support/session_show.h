// A real open show without a window, for the tests of the panels that edit it through
// its door: a session without engines under quiet settings, its prompts scripted, its
// lists filled from shapes ("a G[b c] d"), what its status line said, its undo steps,
// and the role of a window the show refuses every change.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "core/settings.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/cue_shapes.h"
// GCC 12 sees uninitialised texts in the script's optional names here (its false
// warning on optionals of Qt strings).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/scripted_show_prompts.h"
#pragma GCC diagnostic pop
#include "support/test_files.h"

namespace tvx::testing {

class SessionShow {
 public:
  // What a window below the "edit" level is told.
  static QString refusal() { return QStringLiteral("Modification refusée : accès Contrôle"); }

  SessionShow() {
    Settings& settings = Settings::get();
    settings.autosave_enabled = false;
    settings.osc_server_enabled = false;
    settings.osc_server_autostart = false;
    SessionServices services(prompts, settings);
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    status_hook = session->on_status([this](const QString& text, int) { said.push_back(text); });
  }

  ShowSession& operator*() const { return *session; }
  ShowSession* operator->() const { return session.get(); }

  // The shown list holds the cues of `shape`, its playhead on the first; the history
  // starts from it.
  const CueListPtr& fill(const std::string& shape, const std::string& name = "Main Cue List") {
    const CueListPtr& list = session->cuelist();
    list->name = name;
    list->cues = cues_of(shape);
    list->_renumber();
    list->set_playhead_index(0);
    session->undo().reset();
    return list;
  }
  // Another list of the show under `id`.
  CueListPtr add_list(const std::string& id, const std::string& shape, const std::string& name) {
    CueListPtr list = list_of(shape, name);
    session->project().cuelists.set(id, list);
    return list;
  }
  CueListPtr list(const std::string& id) const {
    const CueListPtr* found = session->project().cuelists.find(id);
    return found ? *found : nullptr;
  }

  // The steps of the history; the one under way ends first, as the event loop's next
  // turn ends it after a gesture.
  std::size_t undo_steps() const {
    UndoHistory& undo = session->undo();
    undo.commit_timer().stop();
    undo.commit();
    return undo.undo_stack().size();
  }
  std::size_t records() const { return session->records().log().size(); }
  // The types of the records published since the `from`th.
  std::vector<std::string> record_types(std::size_t from = 0) const {
    std::vector<std::string> types;
    const auto& log = session->records().log();
    for (std::size_t i = from; i < log.size(); ++i) types.push_back(log[i].value("type", std::string()));
    return types;
  }
  int times_said(const QString& text) const {
    int count = 0;
    for (const QString& line : said) count += line == text ? 1 : 0;
    return count;
  }

  // This window refused every change of the show, as a collaboration client below the
  // "edit" level is; solo again once the handle goes.
  [[nodiscard]] Subscription refuse_edits() {
    return session->role().set({[] { return true; }, [] { return true; },
                                [](std::string_view) { return std::optional<QString>(refusal()); }});
  }

  test::ScriptedShowPrompts prompts;
  TempFolder assets{"tvx-assets"};
  std::unique_ptr<ShowSession> session;
  std::vector<QString> said;  // the status line, oldest first
  Subscription status_hook;
};

}  // namespace tvx::testing
