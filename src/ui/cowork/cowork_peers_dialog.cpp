/*
 * Shows the paired machines as rows built entirely from the list given to refresh(), and turns the
 * operator's gestures into signals. A refresh detaches and discards the old row widgets, sorts and
 * rebuilds the rows, then fits the window to them. Each row's combo and button carry a copy of
 * their pairing's key, which _on_combo() and _on_revoke() emit. Neither changes the stored rows,
 * so the owner has to act on the signal and call refresh() again.
 */
#include "ui/cowork/cowork_peers_dialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "session/show_prompts.h"
#include "ui/cowork/peer_text.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

// The levels, highest first, as every level combo lists them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> _LEVEL_LABELS{{
    {PERM_EDIT, "Édition complète"},
    {PERM_CONTROL, "Contrôle (GO/Stop)"},
    {PERM_VIEW, "Lecture seule"},
}};

// Passes the view's length along, so the palette's text need not end with a null character.
QString colour(std::string_view key) {
  const std::string_view text = c(key);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Used both to fill the combos' data and to compare it in _on_combo(), so the two sides match
// character for character.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// "Connectée" or the last contact, in local time written the same in every language,
// then the address.
QString detail_text(const CoworkPeerRow& peer) {
  // The connection is tested first: a connected row ignores any last contact it was given.
  QString text;
  if (peer.connection != 0) {
    text = i18n::tr("Connectée");
  } else if (peer.last_contact) {
    text = i18n::tr("Hors ligne, dernier contact le {date}")
               .replace(QStringLiteral("{date}"), QDateTime::fromSecsSinceEpoch(*peer.last_contact)
                                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  } else {
    text = i18n::tr("Hors ligne, dernier contact inconnu");
  }
  // An empty address drops the separator too, so the line never ends on a lone dot.
  const QString address = plain_peer_text(peer.address);
  return address.isEmpty() ? text : text + QStringLiteral(" · ") + address;
}

// A short tag of a pairing, to tell apart machines shown under one name: the first
// characters of its key's digest (the key names a token's hash, never the token).
QString pairing_tag(const QString& key) {
  // Takes four characters after the last colon: "k:ab12cd" gives "#AB12". Without a colon
  // lastIndexOf() returns -1, so the tag starts at the key's first character.
  const qsizetype colon = key.lastIndexOf(QLatin1Char(':'));
  return QStringLiteral("#") + key.mid(colon + 1, 4).toUpper();
}

// The window's floor; _fit_to_rows() uses the width again when it computes the wanted size.
constexpr int MIN_WIDTH = 420;
constexpr int MIN_HEIGHT = 160;

}  // namespace

CoworkPeersDialog::CoworkPeersDialog(ShowPrompts& prompts, QWidget* parent) : FramelessDialog(parent), prompts_(prompts) {
  init_frameless(i18n::tr("Collaborateurs"), true);
  setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(12, 8, 12, 12);
  layout->setSpacing(6);
  auto* intro = new QLabel(i18n::tr("Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d'accès "
                                    "de chacune ; le changement est immédiat."));
  intro->setWordWrap(true);
  intro->setStyleSheet("color:" + colour("text_sec") + "; font-size:12px;");
  layout->addWidget(intro);
  _list_container = new QWidget;
  _list_layout = new QVBoxLayout(_list_container);
  _list_layout->setContentsMargins(0, 6, 0, 0);
  _list_layout->setSpacing(4);
  // Ties the container's minimum and maximum size to its layout's, so the scroll area cannot
  // squeeze the rows below their own height.
  _list_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
  // Many pairings scroll rather than crowd each other.
  _scroll = new QScrollArea;
  _scroll->setWidget(_list_container);
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  // With no horizontal bar, a narrow window would cut the rows' right end, the revoke button
  // first; _fit_to_rows() sets a minimum width for that reason.
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(_scroll, 1);
  _empty_lbl = new QLabel(i18n::tr("Aucune machine appairée."));
  _empty_lbl->setAlignment(Qt::AlignCenter);
  _empty_lbl->setStyleSheet("color:" + colour("text_muted") + "; padding:24px;");
  layout->addWidget(_empty_lbl);
  _scroll->hide();
}

void CoworkPeersDialog::refresh(const std::vector<CoworkPeerRow>& rows) {
  // While this is set _on_combo() returns at once, so no combo change during the rebuild passes
  // for the operator's choice.
  _updating = true;
  // Deleted by the event loop: a refresh may come from inside a row's own signal.
  for (const Row& row : rows_) {
    disconnect(row.level, nullptr, this, nullptr);
    disconnect(row.revoke, nullptr, this, nullptr);
  }
  // Emptied before the widgets go, so rows() holds no pointer to a widget awaiting deletion.
  rows_.clear();
  // takeAt() hands over the layout item but not its widget, hence two deletions. The widget is
  // hidden at once because it lives on until the event loop runs.
  while (QLayoutItem* item = _list_layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  _empty_lbl->setVisible(rows.empty());
  _scroll->setVisible(!rows.empty());

  // Points into the caller's vector, so it is good only during this call; the name is cleaned
  // once, then serves for sorting, for finding duplicates and as the label.
  struct Shown {
    const CoworkPeerRow* row;
    QString name;
  };
  std::vector<Shown> ordered;
  ordered.reserve(rows.size());
  for (const CoworkPeerRow& row : rows) ordered.push_back({&row, plain_peer_text(row.name)});
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Shown& a, const Shown& b) { return code_point_less(a.name, b.name); });
  // Names of more than one pairing: each row says which.
  std::map<QString, std::set<QString>> keys_of_name;
  // Counts distinct keys, not rows: two connections of one pairing share a key and get no tag,
  // while two pairings both named "Studio" give a set of 2 and each row is tagged.
  for (const Shown& shown : ordered) keys_of_name[shown.name].insert(shown.row->key);

  for (const Shown& shown : ordered) {
    const CoworkPeerRow& peer = *shown.row;
    auto* widget = new QWidget;
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(6, 4, 6, 4);
    auto* name = new QLabel;
    // The name comes from the peer: as plain text, any markup in it is shown literally.
    name->setTextFormat(Qt::PlainText);
    QString label = shown.name.isEmpty() ? QStringLiteral("?") : shown.name;
    if (keys_of_name[shown.name].size() > 1) label += QStringLiteral("  ") + pairing_tag(peer.key);
    name->setText(label);
    name->setStyleSheet("color:" + colour("text_pri") + "; font-weight:500;");
    name->setToolTip(plain_peer_tooltip(peer.machine));
    auto* detail = new QLabel;
    detail->setTextFormat(Qt::PlainText);
    detail->setText(detail_text(peer));
    detail->setStyleSheet("color:" + colour("text_muted") + "; font-size:11px;");
    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(0);
    names->addWidget(name);
    names->addWidget(detail);
    line->addLayout(names, 1);
    auto* level = new QComboBox;
    for (const auto& [value, label] : _LEVEL_LABELS) level->addItem(i18n::tr(label), latin1(value));
    // A level none of the three shows no level rather than one the machine lacks.
    level->setCurrentIndex(level->findData(peer.level.isEmpty() ? latin1(PERM_VIEW) : peer.level));
    level->setFixedWidth(180);
    const QString key = peer.key;
    // Connected after the items and the index are set, so filling the combo triggers nothing. The
    // key is captured by value because the caller's row may be gone when the signal fires.
    connect(level, &QComboBox::currentIndexChanged, this, [this, key, level] { _on_combo(key, level); });
    line->addWidget(level);
    auto* revoke = new QPushButton(i18n::tr("Révoquer"));
    revoke->setToolTip(i18n::tr(
        "Retire l'accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session."));
    connect(revoke, &QPushButton::clicked, this, [this, key, label] { _on_revoke(key, label); });
    line->addWidget(revoke);
    _list_layout->addWidget(widget);
    rows_.push_back({peer.connection, key, name, detail, level, revoke});
  }
  _updating = false;
  _fit_to_rows();
}

void CoworkPeersDialog::_fit_to_rows() {
  _list_container->adjustSize();
  const QSize list = _list_container->sizeHint();
  // The whole of each row, the scroll bar beside it when the screen cuts the list.
  const int bar = _scroll->verticalScrollBar()->sizeHint().width();
  _scroll->setMinimumWidth(list.width() + bar);
  // isHidden() reports the explicit hide() of the list; isVisible() would also be false whenever
  // the dialog itself is not yet shown.
  const bool listed = !_scroll->isHidden();
  // Everything in the window except the list. With a hint of 300 of which the scroll area takes
  // 100, chrome is 200; a list of 150 then asks for 200 + 150 + 2 = 352.
  const int chrome = sizeHint().height() - (listed ? _scroll->sizeHint().height() : 0);
  const int wanted_height = chrome + (listed ? list.height() + 2 : 0);
  const QSize bounded = frame().bounded_size(std::max(MIN_WIDTH, minimumSizeHint().width()), wanted_height);
  // Grown to what the rows need, never shrunk under the operator's own size.
  resize(std::max(width(), bounded.width()), std::max(height(), bounded.height()));
}

void CoworkPeersDialog::_on_revoke(const QString& key, const QString& shown_name) {
  ShowQuestion question;
  question.title = i18n::tr("Révoquer l'accès");
  question.text = i18n::tr("Révoquer l'accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine "
                           "devra de nouveau saisir le code de session.")
                      .replace(QStringLiteral("{nom}"), shown_name);
  question.buttons = {{i18n::tr("Révoquer"), ShowQuestion::Role::Destructive},
                      {i18n::tr("Annuler"), ShowQuestion::Role::Reject}};
  question.default_button = 1;  // a stray Return revokes no one
  question.icon = ShowQuestion::Icon::Warning;
  // The question quotes a name the peer chose, which must not be read as markup.
  question.plain_text = true;
  // The answer is an index into the buttons above, 0 being the destructive one; reordering them
  // means changing this test and the default button.
  if (prompts_.ask(question) == 0) emit revoke_requested(key);
}

void CoworkPeersDialog::_on_combo(const QString& key, QComboBox* combo) {
  if (_updating) return;
  const QString level = combo->currentData().toString();
  // Emits only one of the listed levels. A combo with no selection has empty data, matches none
  // and stays silent.
  for (const auto& [value, label] : _LEVEL_LABELS) {
    if (level == latin1(value)) {
      emit level_changed(key, level);
      return;
    }
  }
}

}  // namespace tvx::ui
