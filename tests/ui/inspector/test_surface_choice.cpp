// The projection-surface list: the machine's surfaces or, on a collaboration client,
// the host's, and the cue's own surface kept when it is not among them.
#include <QComboBox>

#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "core/settings.h"
#include "core/settings_surface.h"
#include "i18n/i18n.h"
#include "ui/inspector/surface_choice.h"

namespace tvx::ui {
namespace {

using Surfaces = std::vector<std::shared_ptr<VideoSurface>>;

std::shared_ptr<VideoSurface> surface(const std::string& id, const std::string& name) {
  auto s = std::make_shared<VideoSurface>();
  s->id = id;
  s->name = name;
  return s;
}

// Texts and ids of the items, the current one marked with a "*".
std::vector<std::string> shown(const SurfaceChoices& choices) {
  std::vector<std::string> items;
  // Marks by index and not by id, so two surfaces with the same id stay distinguishable. A current
  // index outside the list marks nothing.
  for (std::size_t i = 0; i < choices.items.size(); ++i) {
    std::string item = choices.items[i].text.toStdString() + "=" + choices.items[i].id;
    if (static_cast<int>(i) == choices.current) item += "*";
    items.push_back(item);
  }
  return items;
}

// Translated once, during static initialisation, and so in the language in force at that moment.
const std::string NOT_LOCAL = i18n::tr("(surface non locale)").toStdString();

struct ChoiceCase {
  const char* what;
  std::string current_id;
  // Empty means the machine's own surfaces; any value, even one without surfaces, means a client
  // that sees only the host's.
  std::optional<Json> routing;
  std::vector<std::string> expected;
};

TEST(SurfaceChoice, ListsTheSurfacesAndKeepsTheCueSurface) {
  const Surfaces local{surface("a", "Face"), surface("b", "Lointain"), surface("b", "Double")};
  // The first item stands for no surface and has an empty id, hence "(aucune)=". An id found
  // nowhere is added at the end and selected, so showing the cue does not lose it. A host entry
  // without a name reads "Surface", and entries that are not objects or whose id is not a string
  // are dropped.
  const std::vector<ChoiceCase> cases{
      {"no surface", "", std::nullopt, {"(aucune)=*", "Face=a", "Lointain=b", "Double=b"}},
      {"existing surface", "a", std::nullopt, {"(aucune)=", "Face=a*", "Lointain=b", "Double=b"}},
      {"same id twice: the first", "b", std::nullopt, {"(aucune)=", "Face=a", "Lointain=b*", "Double=b"}},
      {"deleted surface", "gone", std::nullopt,
       {"(aucune)=", "Face=a", "Lointain=b", "Double=b", NOT_LOCAL + "=gone*"}},
      {"host's surfaces, not the local ones", "h2",
       Json::parse(R"({"video_surfaces": [{"id": "h1", "name": "Hôte"}, {"id": "h2"}]})"),
       {"(aucune)=", "Hôte=h1", "Surface=h2*"}},
      {"routing without surfaces", "a", Json::parse(R"({"video_outputs": []})"),
       {"(aucune)=", NOT_LOCAL + "=a*"}},
      {"damaged host entries", "", Json::parse(R"({"video_surfaces": [3, {"id": 7}, {"id": "h1", "name": "Hôte"}]})"),
       {"(aucune)=*", "Hôte=h1"}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The optional becomes a pointer, null for the local case. The local list is passed each time,
    // so the host cases also prove that it is ignored.
    EXPECT_EQ(shown(surface_choices(c.current_id, c.routing ? &*c.routing : nullptr, local)), c.expected);
  }
}

TEST(SurfaceChoice, ClientBeforeRoutingOffersNoLocalSurface) {
  const Json routing = Json::object();  // connected, the host's routing not yet received
  // An empty object is not the same as a null pointer: "Face" is on offer locally with this very
  // id, yet "a" is still listed as not local.
  EXPECT_EQ(shown(surface_choices("a", &routing, {surface("a", "Face")})),
            (std::vector<std::string>{"(aucune)=", NOT_LOCAL + "=a*"}));
}

TEST(SurfaceChoice, ClientSkipsRoutingEntriesWithoutId) {
  const Json routing = Json::parse(R"({"video_surfaces": [{"name": "Sans id"}, {"id": "h1", "name": "Hôte"}]})");
  EXPECT_EQ(shown(surface_choices("", &routing, {})), (std::vector<std::string>{"(aucune)=*", "Hôte=h1"}));
}

TEST(SurfaceChoice, ComboRefilledFromTheMachineSettings) {
  Settings& settings = Settings::get();
  const Surfaces before = settings.video_surfaces;
  settings.video_surfaces = {surface("a", "Face"), surface("b", "Lointain")};
  QComboBox combo;
  // A leftover item that the refill must remove: the count of 3 below is the empty choice plus the
  // two surfaces.
  combo.addItem("stale", "x");
  populate_surface_combo(&combo, "b");
  // Restored ahead of the ASSERT, which would otherwise leave the test with the settings still
  // changed.
  settings.video_surfaces = before;

  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), "(aucune)");
  EXPECT_EQ(combo.itemData(0).toString(), "");
  EXPECT_EQ(combo.currentText(), "Lointain");
  EXPECT_EQ(combo.currentData().toString(), "b");
}

}  // namespace
}  // namespace tvx::ui
