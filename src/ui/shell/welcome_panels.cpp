// The start window's right panel: the two action buttons, the recent list with its
// rows, the choice handlers and the update banner.
#include <QEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/shell/welcome_dialog.h"
#include "usage/loop.h"

namespace tvx::ui {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString colour(std::string_view key) {
  const std::string_view text = c(key);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Cuts the name at its last dot, provided that dot comes after the leading ones. "/shows/.a.b.tvx"
// gives start 1 and dot 4, hence ".a.b"; ".tvx" gives start 1 and dot 0, so it stays whole. A path
// without a slash is taken as a file name, since lastIndexOf returns -1 and the cut starts at 0.
QString recent_name(const QString& path) {
  const QString file = path.mid(path.lastIndexOf('/') + 1);
  qsizetype start = 0;
  while (start < file.size() && file[start] == '.') ++start;
  const qsizetype dot = file.lastIndexOf('.');
  return dot > start ? file.left(dot) : file;
}

// "/shows/a.tvx" is cut to "/shows/" and then "/shows". For "/a.tvx" the head is "/", made of
// slashes alone, and is kept. A path without a slash gives an empty folder.
QString recent_folder(const QString& path) {
  QString head = path.left(path.lastIndexOf('/') + 1);
  // Trailing separators go, unless the folder is the root itself.
  if (head.count('/') != head.size()) {
    while (head.endsWith('/')) head.chop(1);
  }
  return head;
}

RecentItem::RecentItem(const QString& name, const QString& folder, QWidget* parent) : QFrame(parent) {
  setObjectName("wb_recent_item");
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setSpacing(1);
  auto* name_label = new QLabel(name, this);
  name_label->setStyleSheet("color:" + colour("text_sec") +
                            "; font-size:12px; font-weight:bold; background:transparent;");
  auto* folder_label = new QLabel(folder, this);
  folder_label->setStyleSheet("color:" + colour("text_muted") + "; font-size:10px; background:transparent;");
  // The labels let mouse events through to the frame, so a press on the text counts as a press on
  // the row.
  for (QLabel* label : {name_label, folder_label}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
  }
}

void RecentItem::mousePressEvent(QMouseEvent* event) {
  // The receiver may rebuild the list; this row is then deleted later, not now.
  if (event->button() == Qt::LeftButton) emit clicked();
  // Runs after the receivers of clicked have returned, so the row must outlive the signal.
  QFrame::mousePressEvent(event);
}

void RecentItem::enterEvent(QEnterEvent* event) { QFrame::enterEvent(event); }

void RecentItem::leaveEvent(QEvent* event) { QFrame::leaveEvent(event); }

// Fills _right_layout from top to bottom in the order of the calls; _right_widget and
// _right_layout must exist before. The usage question comes last because it ends by refreshing the
// translations, by which time the panel's other widgets are in place.
void WelcomeDialog::_build_right() {
  _btn_new = _action_btn(i18n::tr("  Nouveau Torvaline"), i18n::tr("Créer un projet vide"), QString::fromUtf8("✦"));
  connect(_btn_new, &QPushButton::clicked, this, &WelcomeDialog::_on_new);
  _right_layout->addWidget(_btn_new);
  _right_layout->addSpacing(8);

  _btn_open = _action_btn(i18n::tr("  Ouvrir un projet"), i18n::tr("Parcourir les fichiers .tvx"),
                          QString::fromUtf8("📂"));
  connect(_btn_open, &QPushButton::clicked, this, &WelcomeDialog::_on_open);
  _right_layout->addWidget(_btn_open);
  _right_layout->addSpacing(16);

  _lbl_rec = new QLabel(i18n::tr("Projets récents"), _right_widget);
  _lbl_rec->setObjectName("wb_section");
  _right_layout->addWidget(_lbl_rec);
  _right_layout->addSpacing(8);

  // Set before _build_recent_list runs, which uses it as the parent of what it creates.
  _recent_container = new QWidget(_right_widget);
  _recent_container->setObjectName("wb_recent_container");
  auto* recent_layout = new QVBoxLayout(_recent_container);
  recent_layout->setContentsMargins(0, 0, 0, 0);
  recent_layout->setSpacing(0);
  _build_recent_list(recent_layout);
  // The stretch of 1 gives the list the spare height and keeps the banner and the question at the
  // bottom.
  _right_layout->addWidget(_recent_container, 1);

  _update_banner = new QPushButton(_right_widget);
  _update_banner->setObjectName("wb_update_btn");
  _update_banner->setCursor(Qt::PointingHandCursor);
  // Stays hidden until show_update_available gives it a text.
  _update_banner->hide();
  connect(_update_banner, &QPushButton::clicked, this, [this] {
    // The address is read at the click, so a later announcement changes the target without a new
    // connection. With an empty address the click does nothing.
    if (!update_url_.isEmpty() && url_opener_) url_opener_(QUrl(update_url_));
  });
  _right_layout->addSpacing(8);
  _right_layout->addWidget(_update_banner);
  _build_usage_question();
}

// Builds the question inside the panel, not as a dialog, so the rest of the window stays usable.
// The label and the buttons are created without text.
void WelcomeDialog::_build_usage_question() {
  _usage_question = new QFrame(_right_widget);
  _usage_question->setObjectName("wb_usage_question");
  auto* column = new QVBoxLayout(_usage_question);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(6);
  _usage_text = new QLabel(_usage_question);
  _usage_text->setWordWrap(true);
  column->addWidget(_usage_text);
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  _usage_show = new QPushButton(_usage_question);
  _usage_yes = new QPushButton(_usage_question);
  _usage_no = new QPushButton(_usage_question);
  row->addWidget(_usage_show);
  row->addStretch(1);
  row->addWidget(_usage_no);
  row->addWidget(_usage_yes);
  column->addLayout(row);
  connect(_usage_show, &QPushButton::clicked, this, &WelcomeDialog::_on_usage_show);
  connect(_usage_yes, &QPushButton::clicked, this, [this] { _on_usage_answer(true); });
  connect(_usage_no, &QPushButton::clicked, this, [this] { _on_usage_answer(false); });
  _right_layout->addSpacing(8);
  _right_layout->addWidget(_usage_question);
  std::string consent;
  // An exception from the settings must not stop the window from being built; consent then keeps
  // its initial value and goes through the same test below.
  try {
    consent = Settings::get().usage_stats_consent;
  } catch (...) {
  }
  // Asked until answered: closing the window without an answer asks again next time.
  _usage_question->setVisible(consent != usage::CONSENT_YES && consent != usage::CONSENT_NO);
  _refresh_translations();
}

// The button has no text of its own: the icon, title and subtitle are child labels laid out over
// it. The caller connects it and adds it to the panel's layout.
QPushButton* WelcomeDialog::_action_btn(const QString& title, const QString& subtitle, const QString& icon) {
  auto* button = new QPushButton(_right_widget);
  button->setObjectName("wb_action_btn");
  button->setFixedHeight(56);
  button->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(14, 0, 14, 0);
  row->setSpacing(12);

  auto* icon_label = new QLabel(icon, button);
  icon_label->setObjectName("wb_action_icon");
  // One fixed width for every icon, so that the titles of the two buttons line up.
  icon_label->setFixedWidth(28);
  icon_label->setAlignment(Qt::AlignCenter);
  row->addWidget(icon_label);

  auto* column = new QVBoxLayout();
  column->setSpacing(1);
  column->setContentsMargins(0, 0, 0, 0);
  column->setAlignment(Qt::AlignVCenter);
  auto* title_label = new QLabel(title, button);
  title_label->setObjectName("wb_action_title");
  auto* sub_label = new QLabel(subtitle, button);
  sub_label->setObjectName("wb_action_sub");
  column->addWidget(title_label);
  column->addWidget(sub_label);
  row->addLayout(column, 1);
  return button;
}

// Empties the given layout and fills it again from _recent, so it serves both the first build and
// each refresh. The layout must be the one of _recent_container.
void WelcomeDialog::_build_recent_list(QVBoxLayout* layout) {
  while (layout->count() > 0) {
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so the two are released separately. A stretch has no widget, hence the null test.
    QLayoutItem* item = layout->takeAt(0);
    // Deferred: a row whose press led here is still inside its press handler.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  if (_recent.isEmpty()) {
    auto* none = new QLabel(i18n::tr("Aucun projet récent"), _recent_container);
    none->setObjectName("wb_none");
    layout->addWidget(none);
    layout->addStretch();
    return;
  }
  auto* scroll = new QScrollArea(_recent_container);
  scroll->setObjectName("wb_scroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Created without a parent; setWidget below makes the scroll area its owner.
  auto* inner = new QWidget();
  inner->setObjectName("wb_inner");
  auto* rows = new QVBoxLayout(inner);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  // Shows the first ten entries: with 12 in _recent, the last two stay in the list but get no row.
  for (const QString& path : _recent.mid(0, 10)) {
    auto* row = new RecentItem(recent_name(path), recent_folder(path), inner);
    row->setToolTip(path);
    // The lambda holds its own copy of the path, so a receiver may call refresh_recent, which
    // clears _recent, while the choice is still being handled.
    connect(row, &RecentItem::clicked, this, [this, path] { _on_recent(path); });
    rows->addWidget(row);
  }
  // Takes up the free height, so that a short list stays packed at the top.
  rows->addStretch();
  scroll->setWidget(inner);
  layout->addWidget(scroll);
}

// Keeps the given order and any duplicates, and drops empty paths, folders and files that are not
// on disk at this moment.
void WelcomeDialog::refresh_recent(const std::vector<std::string>& recent_projects) {
  _recent.clear();
  for (const std::string& entry : recent_projects) {
    const QString path = QString::fromStdString(entry);
    if (!path.isEmpty() && QFileInfo(path).isFile()) _recent.append(path);
  }
  // Before the panel is built there is no container: the paths are just stored, and _build_right
  // lists them later. The cast relies on _build_right having given the container a QVBoxLayout.
  if (_recent_container) _build_recent_list(static_cast<QVBoxLayout*>(_recent_container->layout()));
}

// Needs the banner made by _build_right. The "v" is added here, so a version "1.4" is shown as
// "v1.4". A further call replaces both the text and the address.
void WelcomeDialog::show_update_available(const QString& version, const QString& url) {
  _update_banner->setText(QString::fromUtf8("⬆  ") + i18n::tr("Mise à jour disponible") + " : v" + version +
                          "  -  " + i18n::tr("Télécharger"));
  _update_banner->setStyleSheet(
      "#wb_update_btn { background: rgba(34,197,94,0.10); border: 1px solid rgba(34,197,94,0.4); "
      "border-radius:6px; color:" +
      colour("green") +
      "; font-size:12px; font-weight:bold; padding:8px; }#wb_update_btn:hover { background: "
      "rgba(34,197,94,0.20); }");
  update_version_ = version;
  update_url_ = url;
  _update_banner->show();
}

// Takes the text from the preview function if one is set, otherwise from the process's usage
// signal. If that throws a std::exception, its message is shown in place of the body. The question
// stays open, as looking at the content is not an answer.
void WelcomeDialog::_on_usage_show() {
  QString body;
  try {
    body = QString::fromStdString(usage_preview_ ? usage_preview_() : usage::signal_preview(usage::process_context()));
  } catch (const std::exception& error) {
    body = QString::fromUtf8(error.what());
  }
  prompts_.message(this, PromptIcon::Information, i18n::tr("Contenu des statistiques d'usage"), body);
}

void WelcomeDialog::_on_usage_answer(bool yes) {
  // Hidden first, so the question goes away whatever happens to the settings.
  _usage_question->hide();
  // Exceptions end here, so that a no still reaches the purge below.
  try {
    Settings& settings = Settings::get();
    settings.usage_stats_consent = std::string(yes ? usage::CONSENT_YES : usage::CONSENT_NO);
    settings.usage_stats_enabled = yes;
    (void)settings.save();  // publishes; a failure is logged by the settings
  } catch (...) {
  }
  // A no takes what was noted away now, not at the next pass.
  if (!yes) usage::purge_now();
}

// Like the other two choice handlers, sets _action and _path before emitting, so that a receiver
// reading action() and path() sees the same choice as the signal carries. The path is cleared
// because an earlier choice may have left one.
void WelcomeDialog::_on_new() {
  _action = "new";
  _path.clear();
  emit project_selected("new", QString());
}

void WelcomeDialog::_on_open() {
  const QString chosen = prompts_.open_file(this, i18n::tr("Ouvrir un projet Torvaline"), QString(),
                                            i18n::tr("Torvaline (*.tvx);;Tous les fichiers (*)"));
  // No file chosen: the previous _action and _path stay as they were and no signal goes out.
  if (chosen.isEmpty()) return;
  _action = "open";
  _path = chosen;
  emit project_selected("open", chosen);
}

// The file's existence was tested when the list was filled and is not tested again here.
void WelcomeDialog::_on_recent(const QString& path) {
  _action = "recent";
  _path = path;
  emit project_selected("recent", path);
}

}  // namespace tvx::ui
