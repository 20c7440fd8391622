/*
 * Builds the window's own title bar: the File and help menus on the left, the logo or name in the
 * centre, the show's title on the right, and window buttons on one side. Commands arrive as a set
 * of handlers, and a menu entry without one is shown disabled. The constructor creates all the
 * widgets first, then applies the colours in one pass that is repeated on each theme change. Later
 * title changes are copied in through mirror_title, whose target depends on whether a logo file
 * was found.
 */
#include "ui/shell/main_title_bar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <cstdlib>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

namespace {

QString col(std::string_view key) {
  const std::string_view v = c(key);
  return QString::fromUtf8(v.data(), static_cast<int>(v.size()));
}

// One line of the File menu. The id does double duty: it finds the handler in the caller's map and
// later the action through menu_action, so renaming it means changing both sides.
struct FileEntry {
  const char* id;
  const char* text;
  QKeySequence keys;
  bool separator_after;
};

// Calling an empty std::function throws, so a window button whose handler was not given does
// nothing instead.
void run(const std::function<void()>& f) {
  if (f) f();
}

QString menu_button_style() {
  return QStringLiteral("QPushButton { color:") + col("text_sec") +
         QStringLiteral("; background:transparent; border:none; font-size:12px; padding:0 8px; }"
                        "QPushButton:hover { color:") +
         col("text_pri") +
         QStringLiteral("; background:rgba(255,255,255,8); border-radius:4px; }"
                        "QPushButton:pressed { background:rgba(255,255,255,14); }");
}

QString name_style() {
  return QStringLiteral("color:") + col("text_muted") +
         QStringLiteral("; font-size:11px; font-weight:500; letter-spacing:0.5px;");
}

QString right_label_style() { return QStringLiteral("color:") + col("text_muted") + QStringLiteral("; font-size:11px;"); }

// Lets one table mix both kinds of colour: "#e81123" is used as it stands, while "red" is looked
// up in the palette. The text must not be null, as its first character is read at once.
QString key_or_colour(const char* text) {
  return text[0] == '#' ? QString::fromLatin1(text) : col(text);
}

QString square_button_style(const QString& background, const QString& hover) {
  return QStringLiteral("QPushButton { background:%1; color:#ffffff; border-radius:4px; border:none; "
                        "margin:0; font-size:11px; font-weight:bold; padding:0; }"
                        "QPushButton:hover { background:%2; }")
      .arg(background, hover);
}

}  // namespace

// Exactly "1" turns the mode on; an unset variable, "0" or "true" leaves it off. The constructor
// reads it once, so a later change does not move the buttons of an existing bar.
bool MainTitleBar::screenshot_mode() {
  const char* value = std::getenv("TVX_STORE_SCREENSHOT_MODE");
  return value && std::string_view(value) == "1";
}

// The menus and their actions belong to `menu_owner`, while the connections have the bar as
// context and end with it. Widgets made without a parent here are adopted when they are added to a
// layout installed in the bar.
MainTitleBar::MainTitleBar(QWidget* menu_owner, TitleBarHandlers handlers, const std::filesystem::path& assets)
    : handlers_(std::move(handlers)) {
  const bool screenshot = screenshot_mode();
  setObjectName(QStringLiteral("custom_titlebar"));
  setFixedHeight(36);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 0, 12, 0);
  grid->setSpacing(0);
  // The two side columns share the spare width equally and the centre takes what it needs, which
  // holds the logo near the middle as the window is resized.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 0);
  grid->setColumnStretch(2, 1);

  auto* left = new QWidget;
  auto* left_layout = new QHBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  left_layout->setSpacing(0);
  // The window buttons exist once: round ones here on the left, or, in screenshot mode, square
  // ones on the right.
  if (!screenshot) {
    left_layout->addWidget(circle_buttons());
    left_layout->addSpacing(12);
  }

  // "Fichier"
  file_button = _menu_btn(QStringLiteral("☰  ") + i18n::tr("Fichier"));
  fichier_menu = new QMenu(menu_owner);
  // The table's order is the menu's order, and the separators split it into groups of five, two,
  // one and one. The standard keys follow the platform's conventions; an empty sequence means no
  // shortcut.
  const FileEntry entries[] = {
      {"new_project", "Nouveau projet", QKeySequence(QKeySequence::New), false},
      {"open_project", "Ouvrir...", QKeySequence(QKeySequence::Open), false},
      {"save_project", "Enregistrer", QKeySequence(QKeySequence::Save), false},
      {"save_project_as", "Enregistrer sous...", QKeySequence(QStringLiteral("Ctrl+Shift+S")), false},
      {"make_bundle", "Créer un bundle...", QKeySequence(QStringLiteral("Ctrl+B")), true},
      {"import_srt", "Importer des sous-titres (.srt)...", QKeySequence(), false},
      {"import_conduite", "Importer une conduite...", QKeySequence(), true},
      {"cowork_session", "Session coworking...", QKeySequence(), true},
      {"quit", "Quitter", QKeySequence(QKeySequence::Quit), false},
  };
  for (const FileEntry& entry : entries) {
    auto* action = new QAction(i18n::tr(entry.text), menu_owner);
    if (!entry.keys.isEmpty()) action->setShortcut(entry.keys);
    std::function<void()> handler;
    // An id absent from the map and an id mapped to an empty function come out the same: the
    // handler stays empty and the entry is disabled.
    if (const auto it = handlers_.file.find(entry.id); it != handlers_.file.end()) handler = it->second;
    if (handler) {
      connect(action, &QAction::triggered, this, [handler] { handler(); });
    } else {
      action->setEnabled(false);  // its command is not part of the program yet
    }
    fichier_menu->addAction(action);
    if (entry.separator_after) fichier_menu->addSeparator();
    // Disabled entries are recorded too, so menu_action finds an action for each id in the table.
    _menu_actions.emplace_back(entry.id, action);
  }
  // These lookups search the list filled by the loop above and would give null if they came before
  // it.
  _act_save = menu_action("save_project");
  _act_saveas = menu_action("save_project_as");
  _act_bundle = menu_action("make_bundle");
  // The menu opens at the button's lower left corner, converted to screen coordinates because exec
  // expects a global position.
  connect(file_button, &QPushButton::clicked, this,
          [this] { fichier_menu->exec(file_button->mapToGlobal(file_button->rect().bottomLeft())); });
  left_layout->addWidget(file_button);

  // "?"
  help_button = _menu_btn(QStringLiteral("?"));
  help_menu = new QMenu(menu_owner);
  const std::pair<const char*, std::function<void()>> help_entries[] = {
      {"Raccourcis et aide", handlers_.shortcuts_help}, {"Commandes OSC", handlers_.osc_help},
      {"Aide", handlers_.help},                         {"Voir les journaux", handlers_.logs},
      {"À propos de Torvaline", handlers_.about},
  };
  for (const auto& [text, handler] : help_entries) {
    auto* action = new QAction(i18n::tr(text) + QStringLiteral("..."), menu_owner);
    if (handler) {
      // The lambda takes its own copy of the handler, since the table is local to the constructor
      // and gone by the time of a click.
      connect(action, &QAction::triggered, this, [handler = handler] { handler(); });
    } else {
      action->setEnabled(false);
    }
    help_menu->addAction(action);
  }
  connect(help_button, &QPushButton::clicked, this,
          [this] { help_menu->exec(help_button->mapToGlobal(help_button->rect().bottomLeft())); });
  left_layout->addWidget(help_button);
  left_layout->addStretch(1);
  grid->addWidget(left, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

  _titlebar_label = new QLabel;
  _titlebar_label->setObjectName(QStringLiteral("titlebar_label"));
  // Mouse events pass through the label, so a press on the logo or the name reaches the bar
  // beneath it.
  _titlebar_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  _titlebar_label->setAlignment(Qt::AlignCenter);
  const std::filesystem::path logo = assets / "logo-transparent.png";
  std::error_code ec;
  // The overload with an error code does not throw: a path that cannot be examined counts as no
  // logo, and the name is written instead.
  if (std::filesystem::exists(logo, ec)) {
    // Only the file's presence counts: an unreadable image leaves the centre empty.
    // Scaled once; its wordmark is recoloured for the theme (restyle).
    const QImage image(QString::fromStdString(logo.string()));
    if (!image.isNull()) logo_ = image.scaledToHeight(22, Qt::SmoothTransformation);
    _titlebar_has_logo = true;
  } else {
    _titlebar_label->setText(QStringLiteral("Torvaline"));
  }
  grid->addWidget(_titlebar_label, 0, 1, Qt::AlignCenter);

  // Holds the show's title when there is a logo. Without one mirror_title writes in the centre and
  // this label stays empty.
  _titlebar_right_label = new QLabel;
  _titlebar_right_label->setObjectName(QStringLiteral("titlebar_right_label"));
  _titlebar_right_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (!screenshot) {
    grid->addWidget(_titlebar_right_label, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
  } else {
    auto* right = new QWidget;
    auto* right_layout = new QHBoxLayout(right);
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->setSpacing(12);
    right_layout->addWidget(_titlebar_right_label, 1);
    right_layout->addWidget(square_buttons());
    grid->addWidget(right, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Has to follow the creation of the labels and both menu buttons, which restyle uses without a
  // check, and of the square buttons, which get their first colours here.
  restyle();
  // Built before the window applies its theme, kept across theme changes: the colours
  // follow the palette active when the bar is shown and whenever the theme changes.
  follow_theme(this, this, [this] { restyle(); });
}

// Applies the palette active at the time of the call, so it can run any number of times. The
// pixmap is always remade from the stored image, never from an already recoloured one. The round
// buttons are left out because their colours are fixed.
void MainTitleBar::restyle() {
  for (QPushButton* button : {file_button, help_button}) button->setStyleSheet(menu_button_style());
  if (!_titlebar_has_logo) {
    _titlebar_label->setStyleSheet(name_style());
  } else if (!logo_.isNull()) {
    // The wordmark is light for the dark themes; on a light one it would vanish.
    _titlebar_label->setPixmap(QPixmap::fromImage(readable_wordmark(logo_, c("bg_base"))));
  }
  _titlebar_right_label->setStyleSheet(right_label_style());
  for (const SquareButton& square : square_buttons_)
    square.button->setStyleSheet(square_button_style(key_or_colour(square.background), key_or_colour(square.hover)));
}

// A linear search through the File menu's entries; an unknown id gives null, and so do the help
// menu's actions, which are not recorded.
QAction* MainTitleBar::menu_action(const std::string& id) const {
  for (const auto& [key, action] : _menu_actions) {
    if (key == id) return action;
  }
  return nullptr;
}

QPushButton* MainTitleBar::_menu_btn(const QString& label) {
  auto* button = new QPushButton(label);
  button->setObjectName(QStringLiteral("titlebar_menu_btn"));
  button->setFlat(true);
  button->setStyleSheet(menu_button_style());
  return button;
}

// Each button is 13 pixels wide with a radius of 6, which makes it look round. It carries no text,
// so the accessible name tells a screen reader what the tooltip tells the eye.
QWidget* MainTitleBar::circle_buttons() {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  const struct {
    const char* colour;
    const char* hover;
    const char* tip;
    std::function<void()> action;
  } buttons[] = {
      {"#ff5f57", "#ff3b30", "Fermer", handlers_.close},
      {"#febc2e", "#f5a623", "Réduire", handlers_.minimize},
      {"#28c840", "#1daa31", "Agrandir / Restaurer", handlers_.toggle_maximize},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton;
    button->setFixedSize(13, 13);
    button->setToolTip(i18n::tr(b.tip));
    button->setAccessibleName(i18n::tr(b.tip));
    button->setObjectName(QStringLiteral("win_circle_btn"));
    button->setStyleSheet(QStringLiteral("QPushButton { background:%1; border-radius:6px; border:none; margin:0; }"
                                         "QPushButton:hover { background:%2; }")
                              .arg(QLatin1String(b.colour), QLatin1String(b.hover)));
    connect(button, &QPushButton::clicked, this, [action = b.action] { run(action); });
    layout->addWidget(button);
  }
  return box;
}

// Builds the screenshot mode's buttons without any style of their own and records each with its
// two colours for restyle. The recorded colours point to string literals, so they stay valid after
// the local table is gone.
QWidget* MainTitleBar::square_buttons() {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  // Colours are palette keys, or fixed when they start with "#"; restyle applies them.
  const struct {
    QString symbol;
    const char* background;
    const char* hover;
    const char* tip;
    std::function<void()> action;
  } buttons[] = {
      {QStringLiteral("─"), "bg_elevated", "bg_hover", "Réduire", handlers_.minimize},
      {QStringLiteral("□"), "bg_elevated", "bg_hover", "Agrandir / Restaurer", handlers_.toggle_maximize},
      {QStringLiteral("✕"), "red", "#e81123", "Fermer", handlers_.close},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b.symbol);
    button->setFixedSize(20, 20);
    button->setToolTip(i18n::tr(b.tip));
    button->setObjectName(QStringLiteral("win_square_btn"));
    connect(button, &QPushButton::clicked, this, [action = b.action] { run(action); });
    layout->addWidget(button);
    square_buttons_.push_back({button, b.background, b.hover});
  }
  return box;
}

// With a logo the program's name would be shown twice, so it is cut from the front: "Torvaline -
// Hamlet" loses 9 characters and becomes "- Hamlet", then one dash is counted and "Hamlet"
// remains. "Torvaline" alone leaves the label empty. Without a logo the trimmed title is shown
// whole in the centre.
void MainTitleBar::mirror_title(const QString& title) {
  QString copy = title.trimmed();
  if (_titlebar_has_logo) {
    if (copy.startsWith(QStringLiteral("Torvaline"))) copy = copy.mid(9).trimmed();
    // Counts a whole run of leading hyphens, so "-- Hamlet" is reduced in the same way. Longer
    // typographic dashes do not match and stay in the text.
    int dashes = 0;
    while (dashes < copy.size() && copy[dashes] == QLatin1Char('-')) ++dashes;
    _titlebar_right_label->setText(copy.mid(dashes).trimmed());
  } else {
    _titlebar_label->setText(copy);
  }
}

}  // namespace tvx::ui
