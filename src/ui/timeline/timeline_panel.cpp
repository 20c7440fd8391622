/*
 * Builds a command bar above the timeline view and stands between that view, the session and the
 * main window. What the view signals is passed on as the panel's own signals, which end in the
 * callbacks of the panel interface. A gesture leaves through the view's `change_cue` function into
 * the session's edits, and the resulting notification comes back through `edit_hook_`, where
 * `own_edit_` tells the panel's own change from a foreign one. The bar is derived from the view,
 * so each handler lets the view change first and calls `_refresh_bar` after it.
 */
#include "ui/timeline/timeline_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/models/timeline.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "session/undo_history.h"
#include "ui/timeline/timeline_icons.h"
#include "ui/timeline/timeline_paint.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

const QString STYLE_BTN_ICONE = QStringLiteral(
    "QPushButton { background:transparent; border:1px solid transparent; border-radius:4px; }"
    "QPushButton:hover { background:rgba(255,255,255,18); border:1px solid rgba(255,255,255,30); }"
    "QPushButton:pressed { background:rgba(255,255,255,34); }");
// Shared by the ruler toggle and the play button; the `:checked` rule shows on the toggle alone,
// the other not being checkable. Both button sheets hold fixed colours, so a theme change does not
// set them again.
const QString STYLE_BTN_MODE = QStringLiteral(
    "QPushButton { background:transparent; border:1px solid rgba(255,255,255,34); border-radius:11px; "
    "padding:0 12px; font-size:10px; }"
    "QPushButton:hover { background:rgba(255,255,255,16); }"
    "QPushButton:checked { background:rgba(245,166,35,38); border:1px solid rgba(245,166,35,130); }");

// The length is passed explicitly because a string_view need not end in a null character.
QString col(std::string_view key) {
  const std::string_view value = c(key);
  return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

QString label_style(const QString& colour, bool bold) {
  return QStringLiteral("color:") + colour + (bold ? QStringLiteral("; font-size:10px; font-weight:bold;")
                                                  : QStringLiteral("; font-size:10px;"));
}

}  // namespace

// The view is created in the initializer list because the bar's buttons connect to it below. Qt's
// parent link owns it, like the other child widgets held here as raw pointers.
TimelinePanel::TimelinePanel(CueListPtr cuelist, QWidget* parent)
    : QWidget(parent), view(new TimelineWidget(std::move(cuelist), this)) {
  _bar = new QWidget(this);
  _bar->setObjectName(QStringLiteral("timeline_bar"));
  _bar->setFixedHeight(30);
  auto* row = new QHBoxLayout(_bar);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);

  _mode_btn = new QPushButton(_bar);
  _mode_btn->setCheckable(true);
  _mode_btn->setFixedHeight(22);
  _mode_btn->setCursor(Qt::PointingHandCursor);
  _mode_btn->setStyleSheet(STYLE_BTN_MODE);
  connect(_mode_btn, &QPushButton::clicked, this, &TimelinePanel::_on_mode_clicked);
  row->addWidget(_mode_btn);

  // Each line is also kept in `_separators`, through which `_apply_styles` recolours it.
  auto separator = [this, row] {
    row->addSpacing(2);
    auto* line = new QFrame(_bar);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    _separators.push_back(line);
    row->addWidget(line);
    row->addSpacing(2);
  };
  separator();
  // The order is a contract: the connections below and `refresh_theme` address these buttons by
  // index 0, 1 and 2.
  const std::pair<QIcon, const char*> zooms[] = {
      {icone_loupe(QStringLiteral("-")), "Dézoomer"},
      {icone_ajuster(), "Ajuster le zoom pour voir toute la conduite"},
      {icone_loupe(QStringLiteral("+")), "Zoomer"},
  };
  for (const auto& [icon, text] : zooms) {
    auto* button = new QPushButton(_bar);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 22);
    button->setToolTip(i18n::tr(text));
    button->setAccessibleName(i18n::tr(text));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(STYLE_BTN_ICONE);
    row->addWidget(button);
    _zoom_btns.push_back(button);
  }
  connect(_zoom_btns[0], &QPushButton::clicked, view, &TimelineWidget::zoom_out);
  connect(_zoom_btns[1], &QPushButton::clicked, view, &TimelineWidget::zoom_fit);
  connect(_zoom_btns[2], &QPushButton::clicked, view, &TimelineWidget::zoom_in);
  separator();

  _lire_btn = new QPushButton(QStringLiteral("▶ ") + i18n::tr("Lire depuis le curseur"), _bar);
  _lire_btn->setFixedHeight(22);
  _lire_btn->setCursor(Qt::PointingHandCursor);
  _lire_btn->setStyleSheet(STYLE_BTN_MODE);
  _lire_btn->setAccessibleName(i18n::tr("Lire depuis le curseur"));
  connect(_lire_btn, &QPushButton::clicked, view, [this] { view->lire_depuis_curseur(); });
  row->addWidget(_lire_btn);
  _curseur_lbl = new QLabel(_bar);
  row->addWidget(_curseur_lbl);
  row->addStretch(1);
  _verrou_lbl = new QLabel(_bar);
  _conflits_lbl = new QLabel(_bar);
  _total_lbl = new QLabel(_bar);
  row->addWidget(_verrou_lbl);
  row->addWidget(_conflits_lbl);
  row->addWidget(_total_lbl);
  // Needs the bar, the separators and the four labels to exist, since it dereferences them all.
  _apply_styles();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_bar);
  column->addWidget(view, 1);

  // Listeners of the panel's cue_changed run before the bar shows the edit.
  connect(view, &TimelineWidget::cue_selected, this, &TimelinePanel::cue_selected);
  connect(view, &TimelineWidget::cue_changed, this, &TimelinePanel::cue_changed);
  connect(view, &TimelineWidget::cue_changed, this, [this] { _refresh_bar(); });
  connect(view, &TimelineWidget::playhead_requested, this, &TimelinePanel::playhead_requested);
  connect(view, &TimelineWidget::lire_depuis_requested, this, &TimelinePanel::lire_depuis_requested);
  connect(view, &TimelineWidget::curseur_changed, this, &TimelinePanel::_refresh_bar);
  // The callback is tested at each emission, not now, so it can be set after construction or left
  // empty.
  connect(this, &TimelinePanel::cue_selected, this, [this](const QString& id) {
    if (on_cue_selected) on_cue_selected(id.toStdString());
  });
  connect(this, &TimelinePanel::playhead_requested, this, [this](const QString& id) {
    if (on_playhead_requested) on_playhead_requested(id.toStdString());
  });
  connect(this, &TimelinePanel::lire_depuis_requested, this, [this](const QString& id, double seconds) {
    if (on_lire_depuis) on_lire_depuis(id.toStdString(), seconds);
  });
  _refresh_bar();
}

// `session` is captured by reference in the functions installed here, so it must outlive their
// use. The view attaches first, so that the closing `_refresh_bar` reads the session's list.
void TimelinePanel::attach(ShowSession& session) {
  view->attach(session);
  // Every change of a gesture or key goes through the open show's door, which asks
  // first, changes the cue second, records it and tells every view. The step records
  // that cue alone: the rest of the list is shared with the step before.
  view->change_cue = [this, &session](const CuePtr& cue, const TimelineWidget::Rule& rule, bool opens) {
    // The former value is put back rather than false: a change nested in another one would
    // otherwise end the outer one's mark too early. The mark covers just the notifications
    // delivered while `change_cue` runs.
    const bool outer = own_edit_;
    own_edit_ = true;
    bool changed = false;
    // `changed` stays false when the rule is not run. The view therefore gets true only if the
    // edit went through and the rule altered the cue.
    const bool done = session.edits().change_cue(
        cue->id, [&](Cue& edited) { changed = rule(edited); }, EditOrigin::ThisWindow,
        opens ? UndoStep::Gesture : UndoStep::Burst);
    own_edit_ = outer;
    return done && changed;
  };
  edit_hook_ = session.edits().on_cue_changed([this](const CueChange& change) {
    // The view rebuilt itself for its own gesture; a refused change is shown as the
    // cues are; a hidden timeline is rebuilt when shown.
    if (isHidden()) return;
    if (change.kind == CueChange::Kind::Playhead) {
      show_playhead();  // the next GO's mark moves; no block does
    } else if (change.kind == CueChange::Kind::Edited && change.cue_ids.size() == 1 && !own_edit_) {
      view->refresh_cue(change.cue_ids.front());  // its block again, those after it moved
      _refresh_bar();
    } else if (change.kind == CueChange::Kind::Refused || !own_edit_) {
      // Reached by a refusal, even of the panel's own change, and by foreign changes other than a
      // single edited cue: an edit naming three cues rebuilds everything. The panel's own accepted
      // edit matches no branch but the playhead's.
      refresh();
    }
  });
  // The notification names no cue, so the whole timeline is rebuilt.
  history_hook_ = session.on_history_restored([this] {
    if (!isHidden()) refresh();
  });
  _refresh_bar();
}

// Does not save the mode; only a click on the toggle does.
void TimelinePanel::set_cumulative(bool cumulative) {
  view->set_cumulative(cumulative);
  _refresh_bar();
}

void TimelinePanel::refresh() {
  view->refresh();
  _refresh_bar();
}

// A null list keeps the current one, but the view still drops its selection and cursor.
void TimelinePanel::set_cuelist(CueListPtr list) {
  view->set_cuelist(std::move(list));
  _refresh_bar();
}

void TimelinePanel::select_cue(const std::string& cue_id) { view->select_cue(cue_id); }

// The playhead is read from the cues' runtime fields at each paint, so a repaint is enough and the
// layout stays.
void TimelinePanel::show_playhead() { view->viewport()->update(); }

// The view keeps the function, not its present answer; the bar is recomputed at once because the
// play button's state may follow from it.
void TimelinePanel::set_lecture_depuis_permise(std::function<bool()> allowed) {
  view->lecture_depuis_permise = std::move(allowed);
  _refresh_bar();
}

void TimelinePanel::set_edit_allowed(std::function<bool()> allowed) {
  view->edit_allowed = std::move(allowed);
  _refresh_bar();
}

// Colours are written into the style sheets as text, so this has to run again after each theme
// change.
void TimelinePanel::_apply_styles() {
  _bar->setStyleSheet(QStringLiteral("#timeline_bar { background:%1; border-bottom:1px solid %2; }")
                          .arg(col("bg_elevated"), col("bg_border")));
  for (QFrame* line : _separators) line->setStyleSheet(QStringLiteral("color:") + col("bg_border") + ';');
  _curseur_lbl->setStyleSheet(label_style(col("orange"), true));
  _verrou_lbl->setStyleSheet(label_style(col("orange"), true));
  _conflits_lbl->setStyleSheet(label_style(_conflit().name(), true));
  _total_lbl->setStyleSheet(label_style(col("text_muted"), false));
}

void TimelinePanel::refresh_theme() {
  _apply_styles();
  // A drawn icon keeps the colours it was drawn in.
  _zoom_btns[0]->setIcon(icone_loupe(QStringLiteral("-")));
  _zoom_btns[1]->setIcon(icone_ajuster());
  _zoom_btns[2]->setIcon(icone_loupe(QStringLiteral("+")));
  view->viewport()->update();
}

// Reads the view's layout as it stands, so call it after the view has rebuilt, or the conflicts
// and the total are those of the previous layout.
void TimelinePanel::_refresh_bar() {
  const bool cumule = view->cumulative;
  // `setChecked` does not emit `clicked`, so this cannot loop back into `_on_mode_clicked`.
  _mode_btn->setChecked(cumule);
  _mode_btn->setText(i18n::tr(cumule ? "Temps cumulé" : "Temps par bloc"));
  _mode_btn->setToolTip(i18n::tr(cumule ? "Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE"
                                        : "Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit"));
  _verrou_lbl->setText(view->edition_verrouillee() ? i18n::tr("🔒 Verrouillé") : QString());
  const auto& curseur = view->curseur();
  _lire_btn->setEnabled(view->lecture_depuis_curseur_possible());
  _lire_btn->setToolTip(
      i18n::tr(curseur ? "Lance le bloc comme si le temps du curseur s'était écoulé : médias placés au bon endroit, "
                         "attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + "
                         "flèches déplacent le curseur"
                       : "Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant"));
  // The cursor is a block index and the seconds within that block. 75 s into the third block is
  // shown as 75 s, in the cumulative mode too.
  _curseur_lbl->setText(curseur ? i18n::tr("Curseur") + QStringLiteral(" : ") + fmt_time(curseur->second) : QString());
  const auto& blocks = view->timeline_layout()._blocks;
  const std::size_t n = conflicts(blocks).size();
  // None gives an empty text, 1 gives "⚠ 1 conflit de sortie", 3 gives "⚠ 3 conflits de sortie",
  // before translation.
  _conflits_lbl->setText(n == 0 ? QString()
                                : QStringLiteral("⚠ ") + QString::number(n) + QLatin1Char(' ') +
                                      i18n::tr(n == 1 ? "conflit de sortie" : "conflits de sortie"));
  const double total = total_duration(blocks);
  _total_lbl->setText(total > 0.0 ? i18n::tr("Durée minimale") + QStringLiteral(" : ") + fmt_time(total) : QString());
}

// Qt has already flipped the button when this runs. Its state is ignored: the view's mode is
// inverted and `_refresh_bar` sets the button from it. Before `attach` the view has no settings of
// its own, and the choice goes to the global ones.
void TimelinePanel::_on_mode_clicked() {
  view->set_cumulative(!view->cumulative);
  _refresh_bar();
  Settings& settings = view->settings ? *view->settings : Settings::get();
  settings.timeline_cumulative = view->cumulative;
  (void)settings.save();  // a failure is logged by the settings; the new ruler stands
}

// The panel has no Qt parent here, so the returned pointer is its owner.
std::unique_ptr<TimelinePanelInterface> make_timeline_panel(ShowSession& session) {
  auto panel = std::make_unique<TimelinePanel>(session.cuelist());
  panel->attach(session);
  return panel;
}

}  // namespace tvx::ui
