/*
 * Builds two fixed toolbars on the main window and keeps their look in step with theme, pause
 * state and collaboration level. The constructor copies in the handlers and creates the buttons in
 * display order; a press does nothing but call its handler. Later changes come from the window,
 * which calls set_switch, update_pause_buttons, follow_level and _refresh_cue_btn_styles. Theme
 * changes also run restyle, which needs the records kept in greyed_. Button order matters, since
 * follow_level pairs the playhead buttons with their handlers by index.
 */
#include "ui/shell/main_toolbars.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

#include "i18n/i18n.h"
#include "ui/shell/side_windows.h"
#include "ui/toolkit/level_gate.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

// Row order is the order of the buttons on the toolbar, and a new row is enough to get a new
// button. The colours go as they stand into style sheets through QLatin1String, so they must be
// plain ASCII that Qt style sheets accept; the symbol and the label are read as UTF-8. Entries
// must stay in place, because each KindButton points at its row.
const std::vector<CueIcon> cue_icons{
    {CueType::AUDIO, "♪", "AUDIO", "#4aff9a", "#0f2a18", "rgba(74,255,154,50)", "#d4f0e0", "#1a7a40"},
    {CueType::VIDEO, "▶", "VIDEO", "#4a9eff", "#0f1a2a", "rgba(74,158,255,50)", "#d4e0f4", "#1a4a9a"},
    {CueType::STREAM, "📡", "STREAM", "#ff66cc", "#2a0f22", "rgba(255,102,204,50)", "#f4d4ec", "#9a1a70"},
    {CueType::IMAGE, "◻", "IMAGE", "#f5a623", "#2a1a08", "rgba(245,166,35,50)", "#f4e4cc", "#9a5800"},
    {CueType::IN_VIDEO, "📷", "IN VID", "#ff9a4a", "#2a1608", "rgba(255,154,74,50)", "#f4e0cc", "#9a4a10"},
    {CueType::IN_AUDIO, "🎙", "IN AUD", "#3ee6c0", "#082a22", "rgba(62,230,192,50)", "#ccf4e8", "#0f9a7a"},
    {CueType::TEXT, "T", "TEXTE", "#ffd24a", "#2a2208", "rgba(255,210,74,50)", "#f4ecc8", "#9a7c10"},
    {CueType::MIDI, "♯", "MIDI", "#cc88ff", "#1a0a2a", "rgba(200,136,255,50)", "#ead4f8", "#7a3aaa"},
    {CueType::OSC, "~", "OSC", "#60ffee", "#082a2a", "rgba(96,255,238,50)", "#ccf4f0", "#0a7a72"},
    {CueType::PJLINK, "⊕", "PJLNK", "#aa66ff", "#0e0818", "rgba(170,102,255,50)", "#e0ccf8", "#6a2aaa"},
    {CueType::HTTP, "⇄", "HTTP", "#66ccff", "#081820", "rgba(102,204,255,50)", "#cce8f8", "#1a5a8a"},
    {CueType::VISCA, "🎦", "VISCA", "#66ff99", "#0a2016", "rgba(102,255,153,50)", "#d0f4e0", "#1a8a50"},
    {CueType::ONVIF, "🎞", "ONVIF", "#ffcc66", "#201a08", "rgba(255,204,102,50)", "#f4ecd4", "#8a6a1a"},
    {CueType::TCP_UDP, "🔌", "TCP/UDP", "#ff8a80", "#200c0a", "rgba(255,138,128,50)", "#f8dcd8", "#8a2a20"},
    {CueType::MQTT, "📨", "MQTT", "#b9f27c", "#12200a", "rgba(185,242,124,50)", "#e4f4d0", "#4a7a1a"},
    {CueType::FADE, "◑", "FADE", "#aa88ff", "#100818", "rgba(170,136,255,50)", "#e2d4f8", "#6a44aa"},
    {CueType::PLAY, "⏵", "PLAY", "#4aff9a", "#082018", "rgba(74,255,154,40)", "#d4f0e0", "#1a7a40"},
    {CueType::PAUSE, "⏸", "PAUSE", "#f5a623", "#141000", "rgba(245,166,35,40)", "#f4e8cc", "#9a5800"},
    {CueType::STOP, "■", "STOP", "#ff6666", "#1a0808", "rgba(255,100,100,50)", "#f4d4d4", "#9a2020"},
    {CueType::WAIT, "⧗", "WAIT", "#cccc66", "#141400", "rgba(200,200,100,40)", "#f0f0cc", "#6a6a10"},
    {CueType::GROUP, "▥", "GROUP", "#88aacc", "#081018", "rgba(136,170,204,40)", "#d8e4ee", "#3a6080"},
    {CueType::SEPARATOR, "―", "SEP", "#9a9a9a", "#161616", "rgba(160,160,160,40)", "#e2e2e2", "#555555"},
};

namespace {

// Gives bare declarations with no selector, so they apply to the button itself; with_disabled_look
// wraps them when a disabled rule has to follow.
QString switch_style(const char* background) {
  return QStringLiteral("font-size:13px; padding:0 8px; background:%1; color:#fff; border:none; border-radius:6px;")
      .arg(QLatin1String(background));
}

// A string_view need not end in a null character, so its length is passed along.
QString palette_colour(std::string_view key) {
  const std::string_view colour = c(key);
  return QString::fromUtf8(colour.data(), static_cast<int>(colour.size()));
}

// A button whose feature is not part of the program yet keeps its place and size,
// greyed: no face of its own (the toolbar shows through, so it never stands out more
// than an enabled button) and the theme's muted text.
QString with_disabled_look(const QString& style) {
  // A Qt style sheet cannot mix bare declarations with selector rules, so bare ones are wrapped
  // first. "font-size: 13px;" becomes "QPushButton { font-size: 13px; }" before the disabled rule
  // is added, while a sheet that already holds a brace is taken as complete rules.
  const QString rules = style.contains(QLatin1Char('{')) ? style : QStringLiteral("QPushButton { %1 }").arg(style);
  return rules + QStringLiteral("QPushButton:disabled { background: transparent; color: %1; }")
                     .arg(palette_colour("text_muted"));
}

// Only the spacing between items: background, border and padding stay the
// application style sheet's.
QString spacing_rule(int pixels) { return QStringLiteral("QToolBar { spacing: %1px; }").arg(pixels); }

// Reads the palette at each call, so restyle gets the new theme's colour just by calling it again.
QString cue_label_style() { return QStringLiteral("color:") + palette_colour("text_dim") + QStringLiteral("; font-size:11px;"); }

// Joins the two halves of a kind button's sheet: it ends the declarations of the normal rule,
// closes it, then opens the hover rule and stops right before the hover colour. What is appended
// must therefore start with a colour value and close the brace itself.
constexpr const char* KIND_MIDDLE =
    "; border: none; border-radius: 6px; font-size: 11px; font-family: 'Courier New', monospace; "
    "font-weight: bold; padding: 0; }QPushButton:hover { background-color: ";

}  // namespace

// These three share the signature that set_switch expects, so each can be passed to it as the
// style function. Active gives the brighter shade: #7a30cc against #4a1a88 for the console.
QString _console_btn_style(bool active) { return switch_style(active ? "#7a30cc" : "#4a1a88"); }
QString _preview_btn_style(bool active) { return switch_style(active ? "#1a7a3a" : "#0f4f26"); }
QString _timeline_btn_style(bool active) { return switch_style(active ? "#8a5a12" : "#5a3a0c"); }

// setChecked does not emit clicked, the signal the switch buttons are wired to, so showing a state
// here never runs the toggle handler again. A null button is ignored.
void MainToolbars::set_switch(QPushButton* button, bool on, QString (*style)(bool)) {
  if (!button) return;
  button->setChecked(on);
  button->setStyleSheet(style(on));
}

// Shared by the transport buttons. The new button has no parent until the caller adds it to a
// toolbar, which then takes it over, so each result must be passed to addWidget.
QPushButton* MainToolbars::button(const QString& text, const QString& tip, const char* object_name,
                                  const QString& style, const std::function<void()>& handler) {
  auto* b = new QPushButton(text);
  if (!tip.isEmpty()) b->setToolTip(tip);
  if (object_name) b->setObjectName(QLatin1String(object_name));
  b->setStyleSheet(style);
  b->setFixedHeight(42);
  if (handler) {
    // The handler is copied into the connection, and using this as context ends the connection
    // with the toolbars object.
    connect(b, &QPushButton::clicked, this, [handler] { handler(); });
  } else {
    // What it opens is not part of the program yet: disabled, and seen to be.
    b->setEnabled(false);
    // Replaces the sheet set above by one with a disabled rule.
    b->setStyleSheet(with_disabled_look(style));
    // Keeps both the source style and the sheet as applied: restyle rebuilds from the first and
    // compares with the second to see whether another caller has changed the button since.
    greyed_.push_back({b, style, b->styleSheet()});
  }
  return b;
}

MainToolbars::MainToolbars(QMainWindow* window, ToolbarHandlers handlers, bool timeline_visible, bool drag_locked,
                           const std::string& theme)
    : QObject(window), handlers_(std::move(handlers)) {
  // Refers to the member, since the parameter has been moved from and must not be read any more.
  const auto& h = handlers_;
  _transport_toolbar = new QToolBar(QStringLiteral("Transport"), window);
  // Side windows keep clear of it (side_windows.h).
  _transport_toolbar->setObjectName(QLatin1String(TRANSPORT_NAME));
  _transport_toolbar->setMovable(false);
  _transport_toolbar->setFloatable(false);
  _transport_toolbar->setStyleSheet(spacing_rule(TRANSPORT_SPACING));
  window->addToolBar(_transport_toolbar);
  QToolBar* tb = _transport_toolbar;

  _go_btn = button(QStringLiteral("GO"), QStringLiteral("GO"), "go_button",
                   QStringLiteral("font-size: 20px; font-weight: bold;"), h.go);
  // Overrides the 42 pixel height that button() gives, so it has to come after that call.
  _go_btn->setFixedSize(100, 52);
  tb->addWidget(_go_btn);
  tb->addSeparator();
  _stop_btn = button(QStringLiteral("Stop All"), {}, "stop_button", QStringLiteral("font-size: 13px;"), h.stop_all);
  tb->addWidget(_stop_btn);
  tb->addSeparator();
  _pause_btn = button(i18n::tr("Pause"), {}, "pause_button", QStringLiteral("font-size: 13px;"), h.pause_selected);
  tb->addWidget(_pause_btn);
  // Shares the object name of the single pause button: a style rule on that name reaches both, and
  // a search by name cannot tell them apart.
  _pause_all_btn =
      button(i18n::tr("Pause All"), {}, "pause_button", QStringLiteral("font-size: 13px;"), h.toggle_pause_all);
  tb->addWidget(_pause_all_btn);
  tb->addSeparator();
  const struct {
    const char* sym;
    const char* tip;
    std::function<void()> handler;
  } nav[] = {{"◀", "Cue précédente", h.prev_cue}, {"▶", "Cue suivante", h.next_cue}};
  for (const auto& n : nav) {
    QPushButton* b = button(QString::fromUtf8(n.sym), i18n::tr(n.tip), "nav_button",
                            QStringLiteral("font-size: 16px;"), n.handler);
    b->setFixedSize(42, 42);
    tb->addWidget(b);
    _head_btns.push_back(b);
  }
  // Must stay third in _head_btns, after previous and next, because follow_level reads the
  // handlers in that order.
  _head_btns.push_back(button(QStringLiteral("Set Head"), i18n::tr("Placer le playhead"), "nav_button",
                              QStringLiteral("font-size: 13px;"), h.set_head));
  tb->addWidget(_head_btns.back());
  tb->addSeparator();
  // The tip, which names the keys, is the window's: it follows the shortcut settings.
  _inspector_btn = button(QStringLiteral("🔎  ") + i18n::tr("Inspector"), i18n::tr("Afficher / Masquer l'inspector"),
                          nullptr, QStringLiteral("font-size: 13px; padding: 0 8px;"), h.toggle_inspector);
  tb->addWidget(_inspector_btn);
  _prefs_btn = button(QStringLiteral("⚙  ") + i18n::tr("Préférences"), {}, nullptr,
                      QStringLiteral("font-size: 13px; padding: 0 8px;"), h.open_settings);
  tb->addWidget(_prefs_btn);
  // Taken after button() so that it holds the sheet really applied. The client restrictions add
  // their look to this copy and go back to it when they end.
  _prefs_btn_style_normal = _prefs_btn->styleSheet();
  _console_btn = button(i18n::tr("🎚 Console"), i18n::tr("Console de sortie générale (Master + 10 canaux)"), nullptr,
                        _console_btn_style(false), h.toggle_console);
  // A click on a checkable button flips its state before the handler runs. The window's toggle
  // then calls set_switch with the state the panel really has, which settles the button either
  // way.
  _console_btn->setCheckable(true);
  tb->addWidget(_console_btn);
  _preview_btn = button(i18n::tr("📺 Preview"), i18n::tr("Moniteur de prévisualisation vidéo"), nullptr,
                        _preview_btn_style(false), h.toggle_preview);
  _preview_btn->setCheckable(true);
  tb->addWidget(_preview_btn);
  _timeline_btn = button(i18n::tr("⏱ Timeline"), i18n::tr("Vue temporelle : voir les cues placées dans le temps"),
                         nullptr, _timeline_btn_style(timeline_visible), h.toggle_timeline);
  _timeline_btn->setCheckable(true);
  // Starts from the stored setting; the timeline handler listens to clicked, so this does not run
  // it.
  _timeline_btn->setChecked(timeline_visible);
  tb->addWidget(_timeline_btn);
  auto* spacer = new QWidget;
  spacer->setFixedWidth(10);
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The day theme's window colour would show as a pale strip on the toolbar.
  spacer->setStyleSheet(QStringLiteral("background: transparent;"));
  tb->addWidget(spacer);

  // Without the break the kind buttons would go on the same row as the transport buttons.
  window->addToolBarBreak(Qt::TopToolBarArea);
  auto* cues = new QToolBar(QStringLiteral("Cues"), window);
  cues->setMovable(false);
  cues->setFloatable(false);
  cues->setStyleSheet(spacing_rule(CUES_SPACING));
  window->addToolBar(Qt::TopToolBarArea, cues);
  auto* label = new QLabel(i18n::tr("  + Cue :  "));
  label->setStyleSheet(cue_label_style());
  cues->addWidget(label);
  cue_label_ = label;
  for (const CueIcon& icon : cue_icons) {
    auto* b = new QPushButton(QString::fromUtf8(icon.sym) + QLatin1Char('\n') + QString::fromUtf8(icon.lbl));
    b->setToolTip(QStringLiteral("+ ") + QString::fromUtf8(icon.lbl));
    // 22 buttons of 48 pixels make 1056, and the 21 gaps of 2 between them add 42: 1098 in all.
    // That leaves 182 of the default 1280 for the label, the lock and the margins, so a further
    // kind takes 50 of them.
    b->setFixedSize(KIND_BUTTON_WIDTH, KIND_BUTTON_HEIGHT);
    if (h.add_cue) {
      // Copies the handler and the kind by value, as the loop's reference is gone by the time of a
      // click.
      connect(b, &QPushButton::clicked, this, [add = h.add_cue, kind = icon.kind] { add(kind); });
    } else {
      b->setEnabled(false);
    }
    // Keeps the row's address for later recolouring; this holds because the table is const and
    // never reallocates.
    _cue_btns.push_back({b, &icon});
    cues->addWidget(b);
  }
  // Needs _cue_btns filled, since it styles only the buttons recorded there.
  _refresh_cue_btn_styles(theme);
  cues->addSeparator();
  _lock_btn = new QPushButton(QStringLiteral("🔒"));
  // Wired to toggled rather than clicked, unlike the other buttons: the keyboard shortcut changes
  // the lock with setChecked, which emits toggled but not clicked.
  _lock_btn->setCheckable(true);
  _lock_btn->setChecked(drag_locked);
  _lock_btn->setFixedSize(42, 42);
  _lock_btn->setToolTip(i18n::tr("Verrouiller le déplacement des cues (drag & drop)"));
  _lock_btn->setStyleSheet(QStringLiteral(
      "QPushButton { font-size: 15px; }QPushButton:checked { background: rgba(255,120,80,60); "
      "border: 1px solid rgba(255,120,80,120); border-radius: 7px; }"));
  // Connected after the checked state is set: building saves nothing.
  if (h.drag_lock_toggled) connect(_lock_btn, &QPushButton::toggled, this, [f = h.drag_lock_toggled](bool on) { f(on); });
  cues->addWidget(_lock_btn);
  // Built before the window applies its theme, kept across theme changes: the palette
  // colours of the greyed buttons and the label follow the theme.
  follow_theme(_transport_toolbar, this, [this] { restyle(); });
}

void MainToolbars::follow_level(const std::function<std::optional<QString>(std::string_view)>& unavailable) {
  // Captures by reference, which is enough because the gates all run before follow_level returns.
  const auto gate = [&](QPushButton* b, std::string_view op_type, bool handled) {
    if (b && handled) gate_control(b, unavailable(op_type));
  };
  const auto& h = handlers_;
  gate(_go_btn, "go", bool(h.go));
  gate(_stop_btn, "stop_all", bool(h.stop_all));
  gate(_pause_btn, "pause_cue", bool(h.pause_selected));
  gate(_pause_all_btn, "toggle_pause_all", bool(h.toggle_pause_all));
  // Same order and count as _head_btns. The three share one operation type, so a refusal turns
  // them off together, but each still depends on its own handler.
  const bool head_handled[] = {bool(h.prev_cue), bool(h.next_cue), bool(h.set_head)};
  for (std::size_t i = 0; i < _head_btns.size(); ++i) gate(_head_btns[i], "set_playhead", head_handled[i]);
  for (const KindButton& kb : _cue_btns) gate(kb.button, "add_cue", bool(h.add_cue));
}

void MainToolbars::restyle() {
  for (Greyed& greyed : greyed_) {
    // A style set since by someone else stays as it is.
    if (greyed.button->isEnabled() || greyed.button->styleSheet() != greyed.applied) continue;
    // Rebuilt from the source style rather than from the current sheet, so disabled rules do not
    // pile up from one theme change to the next.
    greyed.applied = with_disabled_look(greyed.style);
    greyed.button->setStyleSheet(greyed.applied);
  }
  cue_label_->setStyleSheet(cue_label_style());
}

void MainToolbars::_refresh_cue_btn_styles(const std::string& theme) {
  const bool is_day = theme == "day";
  for (const KindButton& kb : _cue_btns) {
    const CueIcon& i = *kb.icon;
    QString style;
    if (is_day) {
      // Hovering in the day theme swaps to the dark pair: the AUDIO button goes from #1a7a40 on
      // #d4f0e0 to #4aff9a on #0f2a18. Both colours are therefore given again after the middle
      // part.
      style = QStringLiteral("QPushButton { background-color: %1; color: %2").arg(QLatin1String(i.bg_day), QLatin1String(i.fg_day)) +
              QLatin1String(KIND_MIDDLE) +
              QStringLiteral("%1; color: %2; }QPushButton:pressed { background-color: rgba(0,0,0,20); padding: 1px 0 0 1px; }")
                  .arg(QLatin1String(i.bg_dark), QLatin1String(i.fg_dark));
    } else {
      // In the dark set the text keeps its colour on hover, and only the background changes to the
      // translucent tint.
      style = QStringLiteral("QPushButton { background-color: %1; color: %2").arg(QLatin1String(i.bg_dark), QLatin1String(i.fg_dark)) +
              QLatin1String(KIND_MIDDLE) +
              QStringLiteral("%1; }QPushButton:pressed { background-color: rgba(0,0,0,50); padding: 1px 0 0 1px; }")
                  .arg(QLatin1String(i.hover_dark));
    }
    // Off while a collaboration level refuses additions: seen to be.
    kb.button->setStyleSheet(with_disabled_look(style));
  }
}

// The two flags are independent: with a running cue selected and another one paused, the first
// button reads "Pause" and the second "▶  Reprendre tout". Text and style are set together on each
// call, so a repeated call changes nothing.
void MainToolbars::update_pause_buttons(bool selected_paused, bool some_paused) {
  _pause_btn->setText(selected_paused ? i18n::tr("▶  Reprendre") : i18n::tr("Pause"));
  _pause_btn->setStyleSheet(QLatin1String(selected_paused ? _PAUSED_STYLE : _NORMAL_STYLE));
  _pause_all_btn->setText(some_paused ? i18n::tr("▶  Reprendre tout") : i18n::tr("Pause All"));
  _pause_all_btn->setStyleSheet(QLatin1String(some_paused ? _PAUSED_STYLE : _NORMAL_STYLE));
}

}  // namespace tvx::ui
