// The start window's frame, its title bar, the left column with the language chooser,
// and the quit confirmation. The right panel is in welcome_panels.cpp.
#include "ui/shell/welcome_dialog.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/settings.h"
#include "core/version.h"
#include "i18n/i18n.h"
#include "ui/toolkit/output_window.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {
namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The property holding the French key of a title-bar button's tooltip.
constexpr const char* TOOLTIP_KEY = "tvx_tooltip_key";

// Whether another window of the operator is open: dialogs and main windows count,
// output windows, popups, tooltips and splash screens do not.
bool other_window_visible(const QWidget* self) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget == self || !widget->isVisible() || is_output_window(widget)) continue;
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) continue;
    return true;
  }
  return false;
}

// The "assets" folder beside the executable, worked out once.
const QString& welcome_assets() {
  static const QString folder = QCoreApplication::applicationDirPath() + "/assets";
  return folder;
}

}  // namespace

WelcomeDialog::WelcomeDialog(const std::vector<std::string>& recent_projects, Prompts& prompts, QWidget* parent)
    : WelcomeDialog(recent_projects, prompts, welcome_assets(), parent) {}

WelcomeDialog::WelcomeDialog(const std::vector<std::string>& recent_projects, Prompts& prompts,
                             const QString& assets, QWidget* parent)
    : QWidget(parent),
      prompts_(prompts),
      url_opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      closing_probe_([] { return QCoreApplication::closingDown(); }),
      assets_(assets) {
  for (const std::string& entry : recent_projects) {
    const QString path = QString::fromStdString(entry);
    if (!path.isEmpty() && QFileInfo(path).isFile()) _recent.append(path);
  }
  try {
    _lang = Settings::get().language;
  } catch (...) {
    _lang = "fr";
  }
  i18n::set_language(_lang);

  setWindowTitle("Torvaline");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(780, 560);
  const QString icon = assets_ + "/icon.ico";
  if (QFileInfo::exists(icon)) setWindowIcon(QIcon(icon));

  auto* main_layout = new QVBoxLayout(this);
  main_layout->setContentsMargins(0, 0, 0, 0);
  main_layout->setSpacing(0);
  main_layout->addWidget(_build_titlebar());

  auto* body = new QWidget(this);
  _root_layout = new QHBoxLayout(body);
  _root_layout->setContentsMargins(0, 0, 0, 0);
  _root_layout->setSpacing(0);
  main_layout->addWidget(body, 1);

  _build_left();

  auto* separator = new QFrame(body);
  separator->setObjectName("wb_sep");
  separator->setFrameShape(QFrame::VLine);
  _root_layout->addWidget(separator);

  _right_widget = new QWidget(body);
  _right_widget->setObjectName("wb_right");
  _right_layout = new QVBoxLayout(_right_widget);
  _right_layout->setContentsMargins(32, 36, 32, 28);
  _right_layout->setSpacing(0);
  _build_right();
  _root_layout->addWidget(_right_widget, 1);
}

void WelcomeDialog::set_url_opener(UrlOpener opener) { url_opener_ = std::move(opener); }

void WelcomeDialog::set_closing_probe(std::function<bool()> probe) { closing_probe_ = std::move(probe); }

void WelcomeDialog::set_usage_preview(UsagePreview preview) { usage_preview_ = std::move(preview); }

QWidget* WelcomeDialog::_build_titlebar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("wb_titlebar");
  bar->setFixedHeight(TITLEBAR_HEIGHT);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 8, 1);
  row->setSpacing(0);

  auto* circles = new QWidget(bar);
  auto* circle_row = new QHBoxLayout(circles);
  circle_row->setContentsMargins(0, 0, 0, 0);
  circle_row->setSpacing(7);
  struct Circle {
    const char* colour;
    const char* hover;
    std::function<void()> action;
    std::string_view tooltip;
  };
  const Circle table[] = {
      {"#ff5f57", "#ff3b30", [this] { close(); }, "Fermer"},
      {"#febc2e", "#f5a623", [this] { showMinimized(); }, "Réduire"},
      {"#28c840", "#1daa31", [this] { _toggle_maximize(); }, "Agrandir / Restaurer"},
  };
  for (const Circle& circle : table) {
    auto* button = new QPushButton(circles);
    button->setFixedSize(13, 13);
    // A title bar's buttons answer the pointer alone: Space never closes the window.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(i18n::tr(circle.tooltip));
    button->setProperty(TOOLTIP_KEY, qs(circle.tooltip));
    button->setStyleSheet(QString("QPushButton { background:%1; border-radius:6px; border:none; }"
                                  "QPushButton:hover { background:%2; }")
                              .arg(circle.colour, circle.hover));
    connect(button, &QPushButton::clicked, this, circle.action);
    circle_row->addWidget(button);
  }
  row->addWidget(circles);

  auto* title = new QLabel("Torvaline", bar);
  title->setObjectName("wb_title");
  title->setAlignment(Qt::AlignCenter);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(title, 1);

  // Balances the circles so that the title sits in the middle of the bar.
  auto* spacer = new QWidget(bar);
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  const int circles_width = circles->sizeHint().width();
  spacer->setFixedWidth(circles_width > 0 ? circles_width : 60);
  row->addWidget(spacer);
  return bar;
}

void WelcomeDialog::_toggle_maximize() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

void WelcomeDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && std::lround(event->position().y()) < TITLEBAR_HEIGHT)
    _drag_pos = event->globalPosition().toPoint();
  QWidget::mousePressEvent(event);
}

void WelcomeDialog::mouseMoveEvent(QMouseEvent* event) {
  if (_drag_pos && event->buttons() == Qt::LeftButton) {
    const QPoint global = event->globalPosition().toPoint();
    move(pos() + (global - *_drag_pos));
    _drag_pos = global;
  }
  QWidget::mouseMoveEvent(event);
}

void WelcomeDialog::mouseReleaseEvent(QMouseEvent* event) {
  _drag_pos.reset();
  QWidget::mouseReleaseEvent(event);
}

void WelcomeDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && std::lround(event->position().y()) < TITLEBAR_HEIGHT)
    _toggle_maximize();
  QWidget::mouseDoubleClickEvent(event);
}

void WelcomeDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Space, the operator's GO, lands on the first safe choice, never on Quit.
  _btn_new->setFocus(Qt::OtherFocusReason);
  _setup_windows_dwm();
}

// The frame shadow and rounded corners are asked of the Windows window manager; Linux
// window managers have no such call, so the window keeps the compositor's look.
void WelcomeDialog::_setup_windows_dwm() {}

// The wordmark is light for the dark themes; on the column of a light one it would vanish.
void WelcomeDialog::_restyle_logo() {
  if (!logo_.isNull()) _logo->setPixmap(QPixmap::fromImage(readable_wordmark(logo_, c("bg_base"))));
}

void WelcomeDialog::_build_left() {
  auto* column = new QWidget(this);
  column->setObjectName("wb_left");
  column->setFixedWidth(300);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(28, 36, 28, 28);
  layout->setSpacing(0);

  const QString logo_path = assets_ + "/logo-transparent.png";
  if (QFileInfo::exists(logo_path)) {
    _logo = new QLabel(column);
    const QImage image(logo_path);
    if (!image.isNull()) logo_ = image.scaledToWidth(244, Qt::SmoothTransformation);
    _restyle_logo();
    // The window lives for the whole run: a theme chosen meanwhile reaches it.
    follow_theme(this, this, [this] { _restyle_logo(); });
    _logo->setAlignment(Qt::AlignHCenter);
    layout->addWidget(_logo);
  } else {
    auto* name = new QLabel("Torvaline", column);
    name->setObjectName("wb_appname");
    name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);
  }
  layout->addSpacing(12);

  auto* subtitle = new QLabel(QString::fromUtf8("Show Control Software  ·  v") + qs(VERSION), column);
  subtitle->setObjectName("wb_sub");
  subtitle->setAlignment(Qt::AlignHCenter);
  layout->addWidget(subtitle);
  layout->addSpacing(20);
  layout->addStretch();

  auto* lang_row = new QHBoxLayout();
  lang_row->setSpacing(6);
  auto* mark = new QLabel("Aa", column);
  mark->setObjectName("wb_lang_icon");
  lang_row->addWidget(mark);
  _lang_combo = new QComboBox(column);
  _lang_combo->setObjectName("wb_lang_combo");
  QFont combo_font = font();
  combo_font.setPointSize(11);
  _lang_combo->setFont(combo_font);
  // A plain drop-down list shows every language at once: the menu-like popup that the
  // style picks otherwise miscounts the style sheet's margins and hides the last entry
  // behind a scroll arrow.
  _lang_combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  _lang_combo->setMaxVisibleItems(static_cast<int>(LANGUAGES.size()));
  int selected = 0;
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    _lang_combo->addItem(qs(LANGUAGES[i].name), qs(LANGUAGES[i].code));
    if (selected == 0 && LANGUAGES[i].code == _lang) selected = static_cast<int>(i);
  }
  _lang_combo->setCurrentIndex(selected);
  // Connected only after the first selection, which is no change of language.
  connect(_lang_combo, &QComboBox::currentIndexChanged, this, &WelcomeDialog::_on_lang_changed);
  lang_row->addWidget(_lang_combo, 1);
  layout->addLayout(lang_row);
  layout->addSpacing(10);

  _btn_quit = new QPushButton(i18n::tr("Quitter"), column);
  _btn_quit->setObjectName("wb_quit_btn");
  _btn_quit->setCursor(Qt::PointingHandCursor);
  _btn_quit->setFocusPolicy(Qt::NoFocus);  // quitting takes a click, never a Space meant as GO
  connect(_btn_quit, &QPushButton::clicked, this, &WelcomeDialog::_on_quit);
  layout->addWidget(_btn_quit);
  layout->addSpacing(8);

  _root_layout->addWidget(column);
}

void WelcomeDialog::_refresh_translations() {
  if (_btn_quit) _btn_quit->setText(i18n::tr("Quitter"));
  if (_lbl_rec) _lbl_rec->setText(i18n::tr("Projets récents"));
  const auto relabel = [](QPushButton* button, std::string_view title, std::string_view subtitle) {
    if (!button) return;
    for (QLabel* label : button->findChildren<QLabel*>()) {
      if (label->objectName() == "wb_action_title") label->setText(i18n::tr(title));
      if (label->objectName() == "wb_action_sub") label->setText(i18n::tr(subtitle));
    }
  };
  if (_usage_text) {
    // Non-breaking spaces before the colon and the question mark, so neither starts a line.
    _usage_text->setText(i18n::tr("Torvaline peut envoyer une fois par jour des statistiques d'usage anonymes : "
                                  "version, système, langue et familles de fonctions utilisées, sans nom ni "
                                  "contenu de spectacle. Les autoriser ?"));
    _usage_show->setText(i18n::tr("Voir le contenu"));
    _usage_yes->setText(i18n::tr("Oui"));
    _usage_no->setText(i18n::tr("Non"));
  }
  relabel(_btn_new, "  Nouveau Torvaline", "Créer un projet vide");
  relabel(_btn_open, "  Ouvrir un projet", "Parcourir les fichiers .tvx");
  for (QLabel* none : findChildren<QLabel*>(QStringLiteral("wb_none"))) none->setText(i18n::tr("Aucun projet récent"));
  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QVariant key = button->property(TOOLTIP_KEY);
    if (key.isValid()) button->setToolTip(i18n::tr(key.toString().toStdString()));
  }
  if (_update_banner && !update_version_.isEmpty()) show_update_available(update_version_, update_url_);
}

void WelcomeDialog::_on_lang_changed(int idx) {
  if (idx < 0) return;
  const std::string code = _lang_combo->itemData(idx).toString().toStdString();
  _lang = code;
  i18n::set_language(code);
  _refresh_translations();
  try {
    Settings& settings = Settings::get();
    settings.language = code;
    (void)settings.save();  // a failure is logged by the settings; the switch stands
  } catch (...) {
  }
  if (other_window_visible(this)) {
    prompts_.message(this, PromptIcon::Information, i18n::tr("Langue changée"),
                     i18n::tr("La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un "
                              "redémarrage de Torvaline."));
  }
}

void WelcomeDialog::closeEvent(QCloseEvent* event) {
  if (closing_probe_ && closing_probe_()) {
    event->accept();
    return;
  }
  event->ignore();
  Question question;
  question.title = i18n::tr("Quitter Torvaline");
  question.text = i18n::tr("Voulez-vous vraiment quitter Torvaline ?");
  question.buttons = {{i18n::tr("Oui"), QMessageBox::YesRole}, {i18n::tr("Non"), QMessageBox::NoRole}};
  question.default_button = 1;
  question.icon = PromptIcon::None;
  if (prompts_.ask(this, question) == 0) emit quit_requested();
}

void WelcomeDialog::_on_quit() { emit quit_requested(); }

}  // namespace tvx::ui
