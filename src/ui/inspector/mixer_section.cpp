/*
 * Builds and refills the strip of master and channel faders with pair links and a console paste
 * button, and turns operator input into whole-dB levels. A typed level or a pasted gain is first
 * turned into a slider position; the slider's valueChanged then rewrites the entry, records the
 * fader as moved, wakes it if it was grey, copies it to a linked partner and finally calls the
 * page's handler. The widgets outlive a page: release() drops the handlers, and load() refills the
 * same controls with signals blocked, then installs the new handlers last. The signal lambdas
 * refer to the Impl, so it has to stay at one address and outlast the controls.
 */
#include "ui/inspector/mixer_section.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/console/console_clipboard.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

// Fader numbers double as array indexes: the master takes 0 and channel n takes n, with no offset
// to apply.
constexpr int MASTER = 0;

std::string colour(std::string_view key) { return std::string(c(key)); }

// Doubled braces are fmt's escape for a literal brace. {0} paints both the groove and the
// sub-page, so the part of the track behind the handle doesn't stand out; the accent colours the
// handle alone.
std::string slider_style(const std::string& accent) {
  const std::string surface = colour("bg_surface");
  return fmt::format(
      "QSlider::groove:vertical{{background:{0};width:6px;border-radius:3px;}}"
      "QSlider::handle:vertical{{background:{1};width:18px;height:12px;margin:-6px -6px;border-radius:4px;}}"
      "QSlider::sub-page:vertical{{background:{0};border-radius:3px;}}",
      surface, accent);
}

std::string label_style(const std::string& colour_text) {
  return fmt::format("color:{};font-size:10px;font-weight:bold;", colour_text);
}

std::string link_button_style() {
  const std::string amber = colour("orange");
  return fmt::format(
      "QPushButton{{background:{};border:1px solid {};border-radius:3px;color:{};font-size:10px;padding:0;}}"
      "QPushButton:checked{{background:rgba(245,166,35,0.12);border-color:{};color:{};}}",
      colour("bg_elevated"), colour("bg_border"), colour("bg_border2"), amber, amber);
}

std::string paste_style() {
  return fmt::format(
      "background: rgba(245,166,35,15); color:{}; border:1px solid rgba(245,166,35,40); border-radius:4px; "
      "padding:3px 10px; font-size:11px;",
      colour("orange"));
}

std::string separator_style() { return fmt::format("color:{};", colour("bg_border2")); }

// Truncates toward zero after clamping: -3.7 gives -3. The argument must not be NaN, which
// std::clamp lets through and whose cast to int is undefined; each caller rules it out first.
int clamp_truncated(double db) {
  return static_cast<int>(std::trunc(std::clamp(db, double(FADER_MIN_DB), double(FADER_MAX_DB))));
}

// The whole text must be one finite number. The check on ptr refuses a tail such as "5 dB", and
// isfinite is needed because from_chars also accepts "inf" and "nan".
std::optional<double> read_number(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// Infinities need no test of their own, since the clamp brings them to an end of the range.
int fader_position(double db) { return std::isnan(db) ? FADER_MIN_DB : clamp_truncated(db); }

QString stored_level_text(double db) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also shows
  // as "-".
  if (!(db > FADER_MIN_DB)) return QStringLiteral("-");
  // Rounds where the slider truncates: a stored -3.7 reads "-4" while the handle stands at -3. The
  // text stays nearer to the stored value until the slider moves.
  return qs(fmt::format("{:.0f}", db));
}

QString fader_text(int value) { return value <= FADER_MIN_DB ? QStringLiteral("-") : QString::number(value); }

// An unsigned number is an attenuation: "20" gives -20, "+5" gives 5 and "-12" gives -12. Blank
// text or a lone "-", the text the section shows for the bottom level, yields the default result
// instead of an error.
TypedLevel parse_typed_level(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text == "-") return {};
  std::optional<double> level;
  if (text.front() == '+') {
    // The sign is cut off because from_chars takes no leading '+'. It skips no blanks either, so
    // "+ 5" is unreadable.
    level = read_number(text.substr(1));
  } else if (text.front() == '-') {
    level = read_number(text);
  } else if ((level = read_number(text))) {
    level = -*level;
  }
  if (!level) return {TypedLevel::Kind::Unreadable, 0};
  // A readable level beyond the range is clamped, not refused: a typed "1000" lands on
  // FADER_MIN_DB.
  return {TypedLevel::Kind::Level, clamp_truncated(*level)};
}

// Linear gain to decibels: 0.5 gives about -6.02, hence -6, and 1.0 gives 0. Zero and negative
// gains are raised to 0.000001 first, that is -120 dB before the clamp, since log10 has no finite
// value there.
std::optional<int> gain_to_position(double gain) {
  if (!std::isfinite(gain)) return std::nullopt;
  return clamp_truncated(20.0 * std::log10(std::max(gain, 0.000001)));
}

// State and controls of one section, reached by reference from the signal lambdas. It is filled
// once by the constructor and then reused by each load().
struct MixerSection::Impl {
  // The style a fader's controls wear: as built (coloured or grey), or made a target.
  enum class Look { Normal, Grey, Active };
  struct Fader {
    FocusWheelSlider* slider = nullptr;
    QLabel* label = nullptr;
    QLineEdit* entry = nullptr;
    // How the fader was last built or filled. activate() leaves it set, so it tells that the fader
    // began without a level, not that it is grey now; active_flags tells that.
    bool grayed = false;
    // The style sheet now worn, kept so that fill() can skip a restyle that would change nothing.
    Look look = Look::Normal;
  };

  MixerSection* section = nullptr;
  ChangeHandler on_change;
  LinkHandler on_link;
  QScrollArea* scroll = nullptr;
  QFrame* separator = nullptr;
  // The theme the controls' colours come from.
  std::string theme;
  bool is_fade = false;
  std::array<Fader, MIXER_CHANNELS + 1> faders;
  // Keyed by channel number from 1; the master is not in it.
  std::map<int, FocusWheelSlider*> ch_sliders;
  // Keyed by fader number, master included. False marks a fade's fader with no level of its own,
  // until activate() makes it a target.
  std::map<int, bool> active_flags;
  // Button p links channels 2p+1 and 2p+2.
  std::array<QPushButton*, MIXER_LINKS> link_buttons{};
  // Faders whose value changed since the last load(), linked partners included. Filling doesn't
  // count as a move.
  std::set<int> moved;
  QPushButton* paste = nullptr;

  // Called on a copy: the page's handler may reload the panel, which sets this section
  // aside and drops its handlers while the call runs.
  void changed() {
    if (const ChangeHandler call = on_change) call();
  }

  QWidget* make_fader(QWidget* parent, int number, const QString& label_text, double init_db, bool grayed);
  void style(int number, Look look);
  void fill(int number, const QString& label_text, double init_db, bool grayed);
  void on_db_enter(int number);
  void activate(int number);
  void on_pair_move(int number, int partner, int pair, int value);
  void paste_console();
};

// Every widget is made inside its final parent: moving a styled subtree into another
// parent restyles all of it again, which would cost more than the rest of the build.
QWidget* MixerSection::Impl::make_fader(QWidget* parent, int number, const QString& label_text, double init_db,
                                        bool grayed) {
  auto* column = new QWidget(parent);
  column->setFixedWidth(68);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(2);

  Fader& fader = faders[static_cast<std::size_t>(number)];
  fader.grayed = grayed;
  fader.label = new QLabel(label_text, column);
  fader.label->setAlignment(Qt::AlignCenter);

  fader.slider = new FocusWheelSlider(Qt::Vertical, column);
  fader.slider->setRange(FADER_MIN_DB, FADER_MAX_DB);
  // Set before the connections below, so the starting value reaches no handler and the entry keeps
  // the stored level's own text.
  fader.slider->setValue(fader_position(init_db));
  fader.slider->setFixedHeight(100);

  fader.entry = new QLineEdit(stored_level_text(init_db), column);
  fader.entry->setAlignment(Qt::AlignCenter);
  fader.entry->setFixedWidth(52);
  fader.entry->setToolTip(i18n::tr("Cliquer pour saisir une valeur dB\n20 = -20dB, +5 = +5dB"));
  style(number, grayed ? Look::Grey : Look::Normal);

  QLineEdit* entry = fader.entry;
  // Connected before the section's own handlers. Qt runs slots in connection order, so the entry
  // already shows the new value when the page is told.
  QObject::connect(fader.slider, &QSlider::valueChanged, entry, [entry](int v) { entry->setText(fader_text(v)); });
  // Return emits both this signal and editingFinished, so one keystroke runs on_db_enter() more
  // than once; the modified flag tested there makes that harmless.
  QObject::connect(entry, &QLineEdit::returnPressed, section, [this, number] { on_db_enter(number); });
  QObject::connect(entry, &QLineEdit::editingFinished, section, [this, number] { on_db_enter(number); });

  layout->addWidget(fader.label);
  layout->addWidget(fader.slider, 0, Qt::AlignHCenter);
  layout->addWidget(fader.entry);
  return column;
}

// The only place that sets look, which keeps it true to the sheets applied. Grey overrides the
// accent of master and channels alike.
void MixerSection::Impl::style(int number, Look look) {
  Fader& fader = faders[static_cast<std::size_t>(number)];
  fader.look = look;
  const std::string accent = colour(number == MASTER ? "orange" : "green");
  const std::string col = look == Look::Grey ? colour("text_muted") : accent;
  fader.label->setStyleSheet(qs(label_style(col)));
  fader.slider->setStyleSheet(qs(slider_style(col)));
  if (look == Look::Active) {
    // Without the transparent background and the removed border of the other looks, the entry of a
    // fader turned into a target shows as an input field.
    fader.entry->setStyleSheet(qs(fmt::format("font-size:10px;color:{};", colour("text_sec"))));
  } else {
    fader.entry->setStyleSheet(qs(fmt::format("font-size:10px; color:{}; background:transparent; border:none;",
                                              colour(look == Look::Grey ? "text_dim" : "text_sec"))));
  }
}

// Brings an existing fader to the state make_fader() would give it, reusing its widgets and
// connections.
void MixerSection::Impl::fill(int number, const QString& label_text, double init_db, bool grayed) {
  Fader& fader = faders[static_cast<std::size_t>(number)];
  fader.grayed = grayed;
  // Also undoes an activation left by the previous page.
  active_flags[number] = !grayed;
  if (fader.label->text() != label_text) fader.label->setText(label_text);
  {
    // The entry shows the stored level's own text, not the fader's.
    const QSignalBlocker quiet(fader.slider);
    // Unblocked, this would count as an operator's move: the fader would enter moved, and a grey
    // one would turn into a target.
    fader.slider->setValue(fader_position(init_db));
  }
  // setText also clears the modified flag, so text typed but not confirmed on the previous page is
  // never applied to this one.
  fader.entry->setText(stored_level_text(init_db));
  // Restyled only when the look changes: a style sheet set costs a restyle.
  const Look look = grayed ? Look::Grey : Look::Normal;
  if (fader.look != look || theme != current_theme()) style(number, look);
}

void MixerSection::Impl::on_db_enter(int number) {
  const Fader& fader = faders[static_cast<std::size_t>(number)];
  const TypedLevel typed = parse_typed_level(fader.entry->text().toStdString());
  // Nothing typed: the slider and the focus are left alone.
  if (typed.kind == TypedLevel::Kind::Ignored) return;
  // Only what the operator typed is a level. The section's own text of a positive
  // value ("5") reads as an attenuation, and Return reads the entry a second time
  // after the move rewrote it, as does a focus merely passing through.
  if (typed.kind == TypedLevel::Kind::Level && fader.entry->isModified()) fader.slider->setValue(typed.position);
  // Unreadable text gets here too: it stays in the entry, and the slider doesn't move.
  fader.entry->clearFocus();
}

// Turns a grey fader into a target. An active or unknown one is left as it is, so callers may
// repeat the call on each move.
void MixerSection::Impl::activate(int number) {
  const auto flag = active_flags.find(number);
  if (flag == active_flags.end() || flag->second) return;
  flag->second = true;
  faders[static_cast<std::size_t>(number)].slider->setEnabled(true);
  style(number, Look::Active);
}

// Shared by both channels of a pair, with number the one that moved. With channels 3 and 4 linked,
// moving 3 to -12 sets 4 to -12 as well: the partner takes the same level, not the same offset.
// Both are then in moved, and the page is called once.
void MixerSection::Impl::on_pair_move(int number, int partner, int pair, int value) {
  if (faders[static_cast<std::size_t>(number)].grayed) activate(number);
  moved.insert(number);
  if (link_buttons[static_cast<std::size_t>(pair)]->isChecked()) {
    // The partner follows silently: its own handler would bounce the move back.
    const Fader& other = faders[static_cast<std::size_t>(partner)];
    const bool blocked = other.slider->blockSignals(true);
    other.slider->setValue(value);
    // The blocked signal is also the one that refreshes the entry, so the text is written by hand
    // here.
    other.entry->setText(value <= FADER_MIN_DB ? QStringLiteral("-") : QString::number(value) + QStringLiteral(" dB"));
    other.slider->blockSignals(blocked);
    moved.insert(partner);
  }
  changed();
}

void MixerSection::Impl::paste_console() {
  const ConsoleClipboard& clip = CONSOLE_CLIPBOARD();
  if (!clip.filled) return;
  try {
    const auto level = [](double gain) {
      const std::optional<int> position = gain_to_position(gain);
      // Thrown to leave the loop below at the first NaN or infinite gain. Faders set before it
      // keep their pasted level, and the reason goes to the log.
      if (!position) throw std::invalid_argument(fmt::format("gain is not a finite number: {}", gain));
      return *position;
    };
    faders[MASTER].slider->setValue(level(clip.master));
    for (int ch = 1; ch <= MIXER_CHANNELS; ++ch) {
      const auto it = ch_sliders.find(ch);
      if (it == ch_sliders.end()) continue;
      // Activated explicitly because setValue emits nothing when the position is unchanged: a grey
      // channel already standing at the pasted level would otherwise stay grey.
      activate(ch);
      it->second->setValue(level(clip.channel(ch)));
    }
    // Sliders that moved have already reported themselves; this call also covers channels that
    // were only activated.
    changed();
  } catch (const std::exception& error) {
    spdlog::info("[Paste mixer] {}", error.what());
  }
}

namespace {

// The channels' names as the settings give them; empty: the channel shows its number.
std::array<std::string, MIXER_CHANNELS> channel_names() {
  std::array<std::string, MIXER_CHANNELS> names{};
  try {
    const auto& patch = Settings::get().patch_names;
    // A shorter settings list leaves the remaining names empty, and a longer one is cut at the
    // channel count.
    std::copy_n(patch.begin(), std::min(patch.size(), names.size()), names.begin());
  } catch (const std::exception&) {
    // Settings that can't be read cost only the names: the faders are still built, labelled by
    // number.
    names = {};
  }
  return names;
}

QString channel_label(const std::array<std::string, MIXER_CHANNELS>& names, int ch) {
  // Names count from 0 and channels from 1: channel 1 takes names[0].
  const std::string& name = names[static_cast<std::size_t>(ch - 1)];
  return name.empty() ? QStringLiteral("Ch %1").arg(ch) : qs(name);
}

}  // namespace

// A missing level means two things. In a fade, the fader is grey and not a target; elsewhere it is
// active at its default, 0 dB for the master and FADER_MIN_DB for a channel.
MixerSection::MixerSection(std::optional<double> master_db, const OrderedMap<double>& faders_dict,
                           ChangeHandler on_change, bool is_fade, std::optional<std::array<bool, MIXER_LINKS>> links,
                           LinkHandler on_link_toggle, QWidget* parent)
    : QGroupBox(i18n::tr("Mixer / Routing"), parent), impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.section = this;
  d.on_change = std::move(on_change);
  d.on_link = std::move(on_link_toggle);
  d.theme = current_theme();
  d.is_fade = is_fade;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 8, 4, 4);
  outer->setSpacing(4);
  auto* fader_row = new QWidget(this);
  auto* row_layout = new QHBoxLayout(fader_row);
  row_layout->setContentsMargins(0, 0, 0, 0);
  row_layout->setSpacing(0);
  outer->addWidget(fader_row);

  const std::array<std::string, MIXER_CHANNELS> names = channel_names();

  const bool master_grey = is_fade && !master_db;
  row_layout->addWidget(d.make_fader(fader_row, MASTER, QStringLiteral("Master"), master_db.value_or(0.0), master_grey));
  d.active_flags[MASTER] = !master_grey;
  // A grey master (fade mode) becomes a target at its first move.
  connect(d.faders[MASTER].slider, &QSlider::valueChanged, this, [&d](int) {
    // Both records are made before changed(), so a handler that reads moved() or active_flags()
    // finds this move in them.
    d.moved.insert(MASTER);
    d.activate(MASTER);
    d.changed();
  });

  auto* separator = new QFrame(fader_row);
  d.separator = separator;
  separator->setFrameShape(QFrame::VLine);
  separator->setStyleSheet(qs(separator_style()));
  row_layout->addWidget(separator);

  auto* scroll = new QScrollArea(fader_row);
  d.scroll = scroll;
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(160);
  scroll->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
  auto* channel_row = new QWidget;
  scroll->setWidget(channel_row);  // while still empty
  auto* ch_layout = new QHBoxLayout(channel_row);
  ch_layout->setContentsMargins(4, 0, 4, 0);
  ch_layout->setSpacing(2);

  const std::string link_style = link_button_style();

  const auto add_ch = [&](int ch) {
    // Levels are keyed by the channel number as decimal text, "3" for channel 3.
    const double* stored = faders_dict.find(std::to_string(ch));
    const bool grey = is_fade && !stored;
    d.active_flags[ch] = !grey;
    ch_layout->addWidget(
        d.make_fader(channel_row, ch, channel_label(names, ch), stored ? *stored : double(FADER_MIN_DB), grey));
    d.ch_sliders[ch] = d.faders[static_cast<std::size_t>(ch)].slider;
  };

  // Pair 0 holds channels 1 and 2, pair 1 holds 3 and 4, and so on. The pairs must cover exactly
  // MIXER_CHANNELS channels: load() and the paste count on each fader and link button having been
  // made here.
  for (int p = 0; p < MIXER_LINKS; ++p) {
    const int a = 2 * p + 1;
    const int b = 2 * p + 2;
    add_ch(a);
    add_ch(b);
    auto* button = new QPushButton(QStringLiteral("⛓"), channel_row);
    button->setCheckable(true);
    button->setFixedSize(18, 100);
    button->setStyleSheet(qs(link_style));
    button->setToolTip(i18n::tr("Lier Ch {i} et Ch {n}")
                          .replace(QStringLiteral("{i}"), QString::number(a))
                          .replace(QStringLiteral("{n}"), QString::number(b)));
    // Set before toggled is connected, so restoring a stored link isn't reported as a click.
    if (links) button->setChecked((*links)[static_cast<std::size_t>(p)]);
    connect(button, &QPushButton::toggled, this, [&d, p](bool checked) {
      // Runs a copy for the same reason as changed(): the handler may cause release() while it is
      // running.
      if (const LinkHandler call = d.on_link) call(p, checked);
    });
    d.link_buttons[static_cast<std::size_t>(p)] = button;
    ch_layout->addWidget(button);
    connect(d.faders[static_cast<std::size_t>(a)].slider, &QSlider::valueChanged, this,
            [&d, a, b, p](int v) { d.on_pair_move(a, b, p, v); });
    connect(d.faders[static_cast<std::size_t>(b)].slider, &QSlider::valueChanged, this,
            [&d, a, b, p](int v) { d.on_pair_move(b, a, p, v); });
  }
  ch_layout->addStretch();
  row_layout->addWidget(scroll, 1);

  d.paste = new QPushButton(i18n::tr("📋 Coller les réglages console"), this);
  d.paste->setStyleSheet(qs(paste_style()));
  d.paste->setToolTip(i18n::tr("Applique master + 10 canaux copiés depuis la console de sortie"));
  connect(d.paste, &QPushButton::clicked, this, [this] { _paste(); });
  outer->addWidget(d.paste);
}

// The mode of the last build or load, by which the panel chooses the slot that keeps a section set
// aside.
bool MixerSection::fade_mode() const { return impl_->is_fade; }

// The controls stay connected and go on working, but their moves reach no page until the next
// load().
void MixerSection::release() {
  impl_->on_change = {};
  impl_->on_link = {};
}

// Refills the section for another cue without making a widget. The old handlers go first and the
// new ones come last, so neither page hears anything of the filling.
void MixerSection::load(std::optional<double> master_db, const OrderedMap<double>& faders_dict,
                        ChangeHandler on_change, bool is_fade, std::optional<std::array<bool, MIXER_LINKS>> links,
                        LinkHandler on_link_toggle) {
  Impl& d = *impl_;
  release();
  // The faders are filled before d.theme is updated below: fill() compares the two themes to
  // decide on a restyle, and an earlier update would leave the faders in the old colours.
  d.fill(MASTER, QStringLiteral("Master"), master_db.value_or(0.0), is_fade && !master_db);
  const std::array<std::string, MIXER_CHANNELS> names = channel_names();
  for (int ch = 1; ch <= MIXER_CHANNELS; ++ch) {
    const double* stored = faders_dict.find(std::to_string(ch));
    d.fill(ch, channel_label(names, ch), stored ? *stored : double(FADER_MIN_DB), is_fade && !stored);
  }
  for (int p = 0; p < MIXER_LINKS; ++p) {
    QPushButton* button = d.link_buttons[static_cast<std::size_t>(p)];
    const QSignalBlocker quiet(button);
    // Without stored links every pair is unlinked, so no link of the previous cue carries over.
    button->setChecked(links && (*links)[static_cast<std::size_t>(p)]);
  }
  if (d.theme != current_theme()) {
    // The frame's colours come from the theme too: a section of the new theme's.
    d.theme = current_theme();
    const std::string link_style = link_button_style();
    for (QPushButton* button : d.link_buttons) button->setStyleSheet(qs(link_style));
    d.separator->setStyleSheet(qs(separator_style()));
    d.paste->setStyleSheet(qs(paste_style()));
  }
  d.is_fade = is_fade;
  // Starts the record afresh: moved() then speaks of the new cue alone.
  d.moved.clear();
  if (QScrollBar* bar = d.scroll->horizontalScrollBar()) bar->setValue(0);
  d.on_change = std::move(on_change);
  d.on_link = std::move(on_link_toggle);
}

MixerSection::~MixerSection() {
  // The controls go while the state their handlers reach is still here, and a signal
  // they give on the way out reaches no page.
  impl_->on_change = {};
  // Left to the base class, the children would go after impl_, with their lambdas still referring
  // to it. Direct children only, because each deletes its own descendants; a recursive list would
  // hold pointers already freed.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

FocusWheelSlider* MixerSection::master_sl() const { return impl_->faders[MASTER].slider; }
const std::map<int, FocusWheelSlider*>& MixerSection::ch_sliders() const { return impl_->ch_sliders; }
const std::map<int, bool>& MixerSection::active_flags() const { return impl_->active_flags; }
const std::array<QPushButton*, MIXER_LINKS>& MixerSection::link_buttons() const { return impl_->link_buttons; }
// Takes 0 for the master or a channel number. at() throws std::out_of_range for anything else,
// including a negative number, which the cast turns into a huge index.
QLineEdit* MixerSection::entry(int number) const { return impl_->faders.at(static_cast<std::size_t>(number)).entry; }
QLabel* MixerSection::label(int number) const { return impl_->faders.at(static_cast<std::size_t>(number)).label; }
QPushButton* MixerSection::paste_button() const { return impl_->paste; }
const std::set<int>& MixerSection::moved() const { return impl_->moved; }
bool MixerSection::moved(int number) const { return impl_->moved.count(number) != 0; }
void MixerSection::_paste() { impl_->paste_console(); }

}  // namespace tvx::ui
