// "Mixer / Routing": the master and the ten patch channels of a cue as eleven faders
// in whole decibels, each with an entry for a typed level, five links tying adjacent
// channels, and a paste of the output console's settings. The section never writes
// into a cue: it calls the page's handlers, and tells which faders the operator moved
// so that the page writes only those. In fade mode a fader the fade leaves alone is
// grey until its first move makes it a target.
//
// GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include <QGroupBox>
#include <QString>

#include "core/models/ordered_map.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tvx::ui {

class FocusWheelSlider;

inline constexpr int FADER_MIN_DB = -90;  // silence, shown "-"
inline constexpr int FADER_MAX_DB = 12;
inline constexpr int MIXER_CHANNELS = 10;
inline constexpr int MIXER_LINKS = MIXER_CHANNELS / 2;

// A stored level as a fader position: whole part truncated toward zero, limited to
// -90..12 (-6.7 gives -6, 15 gives 12, -95 gives -90).
int fader_position(double db);

// The entry text of a stored level when the section is built: rounded with no
// decimals as ".0f" prints it ("-7" for -6.7, "-0" for -0.3), "-" at -90 and below.
QString stored_level_text(double db);

// The entry text after a fader's own move: the plain integer, "-" at -90.
QString fader_text(int value);

// What a typed level asks for: nothing (empty or "-": focus kept), nothing readable
// (fader left alone, focus dropped), or a fader position. A bare number is an
// attenuation: "20" gives -20, "+5" gives 5, "-6.7" gives -6, "+20" gives 12.
struct TypedLevel {
  enum class Kind { Ignored, Unreadable, Level };
  Kind kind = Kind::Ignored;
  int position = 0;
  friend bool operator==(const TypedLevel&, const TypedLevel&) = default;
};
TypedLevel parse_typed_level(std::string_view text);

// A console linear gain as a fader position: truncation of 20·log10(max(g, 1e-6)),
// limited to -90..12 (0.5 gives -6, 1.0 gives 0, 0 gives -90); none for a gain that
// is not a finite number.
std::optional<int> gain_to_position(double gain);

class MixerSection : public QGroupBox {
  Q_OBJECT

 public:
  using ChangeHandler = std::function<void()>;
  using LinkHandler = std::function<void(int pair, bool checked)>;

  // master_db unset: shown at 0, and grey in fade mode. A channel without an entry in
  // faders_dict ("1" to "10") is at -90, grey in fade mode. Neither handler is called
  // while the section builds. Give the page as parent: a section added to a page only
  // afterwards is restyled whole under the application's style sheet, which costs
  // twice its build.
  MixerSection(std::optional<double> master_db, const OrderedMap<double>& faders_dict,
               ChangeHandler on_change, bool is_fade = false,
               std::optional<std::array<bool, MIXER_LINKS>> links = std::nullopt,
               LinkHandler on_link_toggle = {}, QWidget* parent = nullptr);
  ~MixerSection() override;

  FocusWheelSlider* master_sl() const;
  // Channel number 1 to 10 to its fader.
  const std::map<int, FocusWheelSlider*>& ch_sliders() const;
  // Fader number (0 = master, 1 to 10) to whether it counts; kept current after
  // activation and paste, so a page may hold the reference for the section's life.
  const std::map<int, bool>& active_flags() const;
  // Pair order: 0 = channels 1-2 ... 4 = channels 9-10.
  const std::array<QPushButton*, MIXER_LINKS>& link_buttons() const;

  // The value entry of a fader (0 = master), for the pages' refresh and for tests.
  QLineEdit* entry(int number) const;
  QLabel* label(int number) const;
  QPushButton* paste_button() const;

  // Faders whose value changed since the section was built (0 = master); a linked
  // partner that followed counts.
  const std::set<int>& moved() const;
  bool moved(int number) const;

  // The paste button's click: the console's settings onto the faders. Does nothing
  // while the console has copied nothing.
  void _paste();

  // Shows another cue's levels in the same controls, exactly as a section built from
  // them would: values, grey faders, links, channel names, nothing moved. The new
  // handlers replace the old ones and are not called while the section fills.
  void load(std::optional<double> master_db, const OrderedMap<double>& faders_dict, ChangeHandler on_change,
            bool is_fade = false, std::optional<std::array<bool, MIXER_LINKS>> links = std::nullopt,
            LinkHandler on_link_toggle = {});
  // Drops the handlers: a section set aside reaches no page until load() gives new ones.
  void release();
  // Whether the section was last built or loaded for a fade (grey faders possible).
  bool fade_mode() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tvx::ui
