/*
 * Expands one fixed rule text into the application's style sheet by replacing each "$key" with a
 * palette colour. A single scanner, walk_rules, cuts the text into literals and keys. The sheet
 * builder joins both kinds of piece, while the key list keeps only the keys, so the two can't
 * disagree about what the rules use. Applying a theme first changes the active palette and then
 * installs the sheet built from it, an order that widgets restyling themselves during the
 * installation depend on.
 */
#include "ui/toolkit/stylesheet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <QApplication>
#include <fmt/format.h>

namespace tvx::ui {
namespace {

// The rules in cascade order (a later rule wins at equal specificity). "$key" stands
// for the palette's colour text of that key; every other value is fixed: the transport
// buttons, the table selection and the quit button's hover keep their colours on
// every theme. A control turned off (a collaboration level that refuses it) is drawn
// off: muted text, and the transport buttons without their colour.
constexpr std::string_view RULES = R"QSS(
QMainWindow, QWidget { background-color: $bg_base; color: $text_pri; font-family: "Inter", "Segoe UI", sans-serif; font-size: 11px; }
QMenuBar { background-color: $bg_deep; color: $text_pri; border-bottom: 1px solid $bg_border; }
QMenuBar::item:selected { background-color: $bg_hover; }
QMenu { background-color: $bg_surface; border: 1px solid $bg_border2; min-width: 200px; }
QMenu::item { padding: 5px 32px 5px 20px; min-width: 200px; }
QMenu::item:selected { background-color: $orange; color: $menu_sel_text; }
QMenu::item:disabled { color: $text_muted; background-color: transparent; }
QMenu::separator { height: 1px; background: $bg_border; margin: 3px 8px; }
QToolBar { background-color: $bg_deep; border-bottom: 2px solid $bg_border2; spacing: 6px; padding: 6px 10px; }
QToolBar::separator { width: 1px; background: $bg_border2; margin: 8px 4px; }
QTableWidget { background-color: $bg_surface; alternate-background-color: $bg_elevated; gridline-color: $bg_border; border: none; selection-background-color: #3a5a8a; color: $text_pri; }
QTableWidget QWidget { background-color: $bg_surface; }
QTableWidget::item { padding: 2px 6px; border: none; color: $text_pri; }
QTableWidget::item:selected { background-color: #3a5a8a; color: #fff; }
QHeaderView::section { background-color: $bg_deep; color: $text_sec; border: none; border-right: 1px solid $bg_border; border-bottom: 1px solid $bg_border; padding: 4px 6px; font-size: 11px; font-weight: bold; }
QGroupBox { background-color: $bg_surface; border: 1px solid $bg_border2; border-radius: 8px; margin-top: 8px; padding-top: 8px; font-weight: bold; color: $text_sec; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QLineEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox { background-color: $bg_elevated; border: 1px solid $bg_border2; border-radius: 6px; color: $text_pri; padding: 5px 10px; }
QLineEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus { border-color: $orange; }
QTableWidget[tvx_compact_cells="true"] QLineEdit, QTableWidget[tvx_compact_cells="true"] QSpinBox, QTableWidget[tvx_compact_cells="true"] QComboBox { padding: 2px 4px; }
QCheckBox { color: $text_pri; spacing: 6px; background: transparent; }
QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid $bg_border2; border-radius: 4px; background: $bg_elevated; }
QCheckBox::indicator:checked { background-color: $orange; border-color: $orange; }
QLabel { color: $text_sec; background: transparent; }
QPushButton#go_button { background-color: #1e7a1e; color: #fff; font-size: 18px; font-weight: bold; border-radius: 6px; padding: 8px 24px; min-width: 80px; border: none; }
QPushButton#go_button:hover { background-color: #259225; }
QPushButton#go_button:pressed { background-color: rgba(0,0,0,30); }
QPushButton#stop_button { background-color: #c03030; color: #fff; font-size: 14px; font-weight: bold; border-radius: 6px; padding: 8px 16px; border: none; }
QPushButton#stop_button:hover { background-color: #d04040; }
QPushButton#stop_button:pressed { background-color: rgba(0,0,0,30); }
QPushButton#pause_button { background-color: #d97a00; color: #fff; font-size: 14px; font-weight: bold; border-radius: 6px; padding: 8px 16px; border: none; }
QPushButton#pause_button:hover { background-color: #e88a00; }
QPushButton#pause_button:pressed { background-color: rgba(0,0,0,30); }
QPushButton { background-color: $bg_hover; color: $text_pri; border: none; border-radius: 7px; padding: 6px 14px; }
QPushButton:hover { background-color: $bg_border; }
QPushButton:pressed { background-color: $btn_pressed; padding: 7px 13px 5px 15px; }
QPushButton:disabled { color: $text_muted; }
QPushButton#go_button:disabled, QPushButton#stop_button:disabled, QPushButton#pause_button:disabled { background-color: $bg_elevated; color: $text_muted; }
QLineEdit:disabled, QTextEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled, QComboBox:disabled { color: $text_muted; background-color: $bg_surface; border-color: $bg_border; }
QCheckBox:disabled, QLabel:disabled { color: $text_muted; }
QCheckBox::indicator:disabled { background: $bg_surface; border-color: $bg_border; }
QTabBar::tab:disabled { color: $text_muted; }
QSplitter::handle { background-color: $bg_border; width: 2px; height: 2px; }
QStatusBar { background-color: $bg_deep; color: $text_muted; font-size: 11px; }
QStatusBar::item { border: none; }
QScrollBar:vertical { background: transparent; width: 6px; border: none; margin: 0; }
QScrollBar::handle:vertical { background: $bg_border2; border-radius: 3px; min-height: 30px; }
QScrollBar::handle:vertical:hover { background: $text_muted; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QScrollBar:horizontal { background: transparent; height: 6px; border: none; margin: 0; }
QScrollBar::handle:horizontal { background: $bg_border2; border-radius: 3px; min-width: 30px; }
QScrollBar::handle:horizontal:hover { background: $text_muted; }
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; }
QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }
QTabWidget::pane { border: 1px solid $bg_border; background: $bg_surface; }
QTabBar::tab { background: $bg_deep; color: $text_sec; padding: 6px 14px; border: 1px solid $bg_border; border-bottom: none; border-top-left-radius: 6px; border-top-right-radius: 6px; }
QTabBar::tab:selected { background: $bg_surface; color: $orange; border-color: $bg_border2; }
QLabel#transport_label { color: $orange; font-weight: bold; font-size: 13px; background-color: $bg_deep; border-bottom: 1px solid $bg_border; padding-left: 12px; }
#frameless_titlebar { background: $bg_base; border-bottom: 1px solid $bg_border; }
#frameless_title { font-size: 12px; font-weight: 500; color: $text_muted; letter-spacing: 0.5px; }
#active_media_header { background: $bg_deep; color: $text_muted; font-size: 11px; border-bottom: 1px solid $bg_border; }
#active_media_empty { color: $text_muted; }
QScrollArea { background: $bg_base; border: none; }
QScrollArea > QWidget > QWidget { background: $bg_base; }
QWidget#wb_left { background: $bg_base; }
QWidget#wb_right { background: $bg_surface; }
#wb_titlebar { background: $bg_base; border-bottom: 1px solid $bg_border; }
#wb_title { font-size: 12px; font-weight: 500; color: $text_muted; letter-spacing: 0.5px; }
#wb_sep { color: $bg_border; max-width: 1px; }
#wb_appname { font-size: 22px; font-weight: bold; color: $orange; }
#wb_sub { font-size: 11px; color: $text_muted; }
#wb_section { font-size: 11px; font-weight: bold; color: $text_dim; letter-spacing: 1px; }
#wb_action_btn { background: $bg_elevated; border: 1px solid $bg_border; border-radius: 6px; text-align: left; }
#wb_action_btn:hover { background: $bg_elevated; border-color: $orange; }
#wb_action_title { font-size: 13px; font-weight: bold; color: $text_sec; }
#wb_action_sub { font-size: 10px; color: $text_muted; padding-left: 9px; }
#wb_action_icon { font-size: 18px; color: $orange; }
#wb_recent_container { background: transparent; }
QScrollArea#wb_scroll { background: transparent; }
QScrollArea#wb_scroll > QWidget > QWidget { background: transparent; }
#wb_inner { background: transparent; }
#wb_recent_item { background: $bg_elevated; border: 1px solid $bg_surface; border-radius: 4px; }
#wb_recent_item:hover { background: $bg_hover; border-color: $bg_border2; }
#wb_none { font-size: 11px; color: $text_muted; padding: 4px 0; }
#wb_quit_btn { background: $bg_elevated; border: 1px solid $bg_border2; border-radius: 4px; color: $text_dim; font-size: 11px; padding: 6px; }
#wb_quit_btn:hover { background: rgba(224,85,85,12); border-color: $red_soft; color: $red_soft; }
#wb_lang_icon { color: $text_muted; font-size: 12px; font-weight: bold; background: $bg_elevated; border-radius: 4px; padding: 2px 5px; }
#wb_lang_combo { background: $bg_elevated; color: $text_sec; border: 1px solid $bg_surface; border-radius: 4px; padding: 3px 6px; font-size: 11px; }
#wb_lang_combo::drop-down { border: none; width: 16px; }
)QSS";

// Decides where a key ends in the rules: in "$bg_base;" the semicolon stops it. Digits have to
// count, or "$bg_border2" would be read as the key bg_border followed by a literal 2. The casts
// are needed because the cctype functions are undefined for negative char values. A palette key
// with a capital letter or a hyphen could not be written in the rules, as the scan would stop
// before that character.
bool is_key_char(char ch) { return std::islower(static_cast<unsigned char>(ch)) || ch == '_' || std::isdigit(static_cast<unsigned char>(ch)); }

// Calls `literal` with each stretch of fixed text and `key` with each palette key, in order.
template <typename Literal, typename Key>
void walk_rules(Literal&& literal, Key&& key) {
  // Start of the text not yet handed out. Everything before it has already gone to one of the two
  // callbacks, so joining the pieces in call order rebuilds the rules without a gap or an overlap.
  std::size_t at = 0;
  while (at < RULES.size()) {
    const std::size_t mark = RULES.find('$', at);
    // No further key: the rest of the text is one last literal. Without this branch the closing
    // part of the rules, after the last colour, would be lost.
    if (mark == std::string_view::npos) {
      literal(RULES.substr(at));
      return;
    }
    // The first round passes everything up to "background-color: " as a literal, then bg_base as a
    // key; the second starts at "; color: " and goes on to text_pri. The literal is empty when two
    // keys touch, which appending handles without a special case.
    literal(RULES.substr(at, mark - at));
    std::size_t end = mark + 1;
    while (end < RULES.size() && is_key_char(RULES[end])) ++end;
    // The '$' itself is left out of both pieces, hence mark + 1 and the matching - 1 in the
    // length. The views point into RULES, which has static storage, so a callback may keep them.
    key(RULES.substr(mark + 1, end - mark - 1));
    at = end;
  }
}

}  // namespace

// Joins literals and looked-up colours in the order walk_rules delivers them. The palette's text
// is inserted as it stands, so each entry must already be valid where a style sheet expects a
// colour.
QString _build_stylesheet(const Palette& p) {
  std::string sheet;
  // A quarter more than the rules is only a guess to save reallocations, since a colour may be
  // longer or shorter than its key. A longer sheet still grows as usual.
  sheet.reserve(RULES.size() + RULES.size() / 4);
  walk_rules([&](std::string_view text) { sheet.append(text); },
             [&](std::string_view key) {
               const std::string* colour = p.find(key);
               // The exception leaves through walk_rules and discards the partial sheet. Going on
               // would put a rule without a colour into the sheet, which is much harder to trace
               // than a named key.
               if (!colour) throw std::invalid_argument(fmt::format("the palette has no colour \"{}\"", key));
               sheet.append(*colour);
             });
  return QString::fromStdString(sheet);
}

// The name has to match a palette's exactly, including case; the first match is used.
QString get_stylesheet(std::string_view theme) {
  for (const auto& [name, palette] : PALETTES())
    if (name == theme) return _build_stylesheet(palette);
  // The fallback is chosen by position and not by name, so the dark palette must stay first in
  // PALETTES for the default described in the header to hold. The list must also never be empty,
  // as front() has no valid result then.
  return _build_stylesheet(PALETTES().front().second);
}

// Lets a palette be checked against the rules without building a sheet: a palette holding all
// these keys can't make _build_stylesheet throw for a missing colour.
const std::vector<std::string>& stylesheet_keys() {
  // Filled on the first call and kept for the life of the program. The rules are a compile-time
  // constant, so the list can't become outdated, and the returned reference stays valid.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    walk_rules([](std::string_view) {},
               [&](std::string_view key) {
                 // The linear search keeps the order of first use, which a sorted set would lose.
                 // For example, bg_base and text_pri come first because the first rule uses them
                 // in that order, and their later uses add nothing.
                 if (std::find(out.begin(), out.end(), key) == out.end()) out.emplace_back(key);
               });
    return out;
  }();
  return keys;
}

// Needs an existing QApplication, since qApp is used without a check.
void apply_theme(std::string_view theme) {
  // Must come before the sheet is installed: setStyleSheet sends style changes to the widgets, and
  // the callbacks registered with follow_theme run on those and read the active palette. In the
  // other order they would restyle with the old theme's colours.
  set_theme(theme);
  // The name is read back from current_theme instead of reusing the argument. With an unknown
  // name, get_stylesheet would fall back to the first palette and the sheet would no longer match
  // the theme still active.
  qApp->setStyleSheet(get_stylesheet(current_theme()));
}

}  // namespace tvx::ui
