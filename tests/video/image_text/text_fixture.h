// Text cues on real software windows, offscreen: surfaces by id on two fixed screens,
// the windows made counted and kept for the checks, GUI-thread hand-over as the
// dispatcher does it, and a player's fade stepped by hand.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../player/support/fake_media_player.h"
#include "core/models/cue_media.h"
#include "playback/dispatcher.h"
#include "video/image_text/text_player.h"
#include "video/render/software_output_window.h"

namespace tvx::test {

inline const QRect SCREEN_0(0, 0, 640, 360);
inline const QRect SCREEN_1(640, 0, 640, 360);

// The program's dispatcher (made here, on the GUI thread): at once there, queued
// behind the earlier calls from any other thread, through a hand-over the thread
// checker sees.
inline CallInMain gui_call_in_main() {
  Dispatcher& dispatcher = Dispatcher::instance();
  return [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
}

inline bool wait_for(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

struct TextWindows {
  struct Place {
    std::shared_ptr<VideoSurface> surface;  // null: the whole screen
    int screen = 0;
  };
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(std::vector<QRect>{SCREEN_0, SCREEN_1});
  std::map<std::string, Place> places;  // by surface id; a missing id shows on screen 0
  FakePlayers players;
  std::vector<QPointer<QWidget>> made;
  std::vector<bool> preview_only;

  // A surface of `rect` (output pixels) on `screen`.
  void add_surface(const std::string& id, int screen, QRect rect = QRect(0, 0, 640, 360)) {
    auto s = std::make_shared<VideoSurface>();
    s->id = id;
    s->pos_x = rect.x();
    s->pos_y = rect.y();
    s->surf_w = rect.width();
    s->surf_h = rect.height();
    s->bg_black = false;
    places[id] = {s, screen};
  }
  Place place_of(const Cue& cue) const {
    const auto* text = dynamic_cast<const TextCue*>(&cue);
    auto it = text ? places.find(text->surface_id) : places.end();
    return it == places.end() ? Place{} : it->second;
  }
  OpenCueWindow opener() {
    return [this](const Cue& saved, bool preview_only_window, std::function<void()> on_close) {
      const Place place = place_of(saved);
      OutputWindowArgs args;
      args.screen_index = place.screen;
      args.surface = place.surface;
      args.on_close = std::move(on_close);
      args.preview_only = preview_only_window;
      OutputWindowServices services;
      services.make_media_player = players.maker();
      services.screens = screens;
      OutputWindowPtr win = make_software_window(args, services);
      // What is checked here is the window's fields and picture, not its paint: the
      // raster painter's pooled threads are not instrumented for the thread checker.
      win->widget()->setUpdatesEnabled(false);
      made.emplace_back(win->widget());
      preview_only.push_back(preview_only_window);
      return win;
    };
  }
  // Every window made has been closed and deleted. Their closes are queued on the event
  // loop: one left queued at exit would be destroyed inside the application's own
  // teardown, where a window's deferred deletion cannot be posted any more.
  bool all_gone() const {
    return wait_for([this] {
      for (const auto& w : made) {
        if (!w.isNull()) return false;
      }
      return true;
    });
  }
  VideoOutputWindow* window(std::size_t i) const {
    return i < made.size() ? qobject_cast<VideoOutputWindow*>(made[i].data()) : nullptr;
  }
};

inline std::shared_ptr<TextCue> text_cue(const std::string& id, const std::string& surface = "s0") {
  auto cue = std::make_shared<TextCue>();
  cue->id = id;
  cue->surface_id = surface;
  cue->text = "Ligne " + id;
  cue->font_family = "Liberation Sans";
  return cue;
}

// Steps the player's running ramp `n` times.
inline void tick(TextPlayer& player, int n) {
  for (int i = 0; i < n; ++i) player._tick();
}

}  // namespace tvx::test
