/*
 * Shows the media cues now active in the show as a list of rows, brought up to date by a timer.
 * Each tick walks the cue lists, gathers the active cues by id, adds rows for new ids, drops rows
 * whose id is no longer active, then redraws the rest from the cues just found. Rows keep an id
 * and no cue pointer, because a cue object may be replaced between ticks. Clicks go from a row
 * through the panel to its stop and pause callbacks; nothing here changes a cue directly.
 */
#include "ui/library/active_media.h"

#include <algorithm>
#include <string_view>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/models/cue_control.h"
#include "i18n/i18n.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool shown_kind(CueType kind) {
  switch (kind) {
    case CueType::AUDIO: case CueType::VIDEO: case CueType::STREAM: case CueType::IMAGE:
    case CueType::FADE: case CueType::IN_VIDEO: case CueType::IN_AUDIO: case CueType::TEXT:
      return true;
    default:
      return false;
  }
}

bool is_shown_status(CueStatus status) {
  return status == CueStatus::PLAYING || status == CueStatus::PAUSED || status == CueStatus::LOADING;
}

// Rows of these kinds are built with their pause button hidden.
bool live_input_or_text(CueType kind) {
  return kind == CueType::IN_VIDEO || kind == CueType::IN_AUDIO || kind == CueType::TEXT;
}

// Among the kinds that get a row, streams and fades take the default colour. Only audio follows
// the theme; the others are fixed.
QString bar_colour(CueType kind) {
  switch (kind) {
    case CueType::AUDIO: return qs(c("green_bright"));
    case CueType::VIDEO: return QStringLiteral("#4a9eff");
    case CueType::IMAGE: return QStringLiteral("#7a9eff");
    case CueType::IN_VIDEO: return QStringLiteral("#ff9a4a");
    case CueType::IN_AUDIO: return QStringLiteral("#3ee6c0");
    case CueType::TEXT: return QStringLiteral("#ffd24a");
    default: return QStringLiteral("#f5a623");
  }
}

QString button_sheet(std::string_view colour) {
  return QStringLiteral("background: %1; color: %2;border: 1px solid %3;border-radius: 3px; font-size: 10px; padding: 0;")
      .arg(qs(c("bg_elevated")), qs(colour), qs(c("bg_border2")));
}

// Depth first, a group before its members; only active cues are kept, so a tick over
// a large show allocates nothing for the cues that are not playing.
void walk(const Cue& cue, std::vector<const Cue*>& active) {
  // A cue that is not kept still has its children visited, so active members show up whatever the
  // state of their group.
  if (is_active_media(cue)) active.push_back(&cue);
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) walk(*child, active);
  }
}

}  // namespace

bool is_active_media(const Cue& cue) {
  if (!shown_kind(cue.cue_type)) return false;
  // Read once, so that both tests below judge the same status even if an engine thread changes it
  // meanwhile.
  const CueStatus status = cue.status.load();
  // A fade past its ramp stays "playing" while it holds its target's final state: it
  // moves nothing any more, and its full bar would read as a cue still running.
  if (cue.cue_type == CueType::FADE && status == CueStatus::PLAYING && cue._play_progress.load() >= 1.0) return false;
  return is_shown_status(status);
}

// ---- one row ----

ActiveMediaItem::ActiveMediaItem(const Cue& cue, std::function<void(const std::string&)> stop_callback,
                                 std::function<void(const std::string&)> pause_callback, std::function<void()> refresh,
                                 QWidget* parent)
    : QWidget(parent), cue_id_(cue.id), pause_callback_(std::move(pause_callback)), refresh_(std::move(refresh)) {
  setFixedHeight(26);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(4);
  _lbl = new QLabel;
  _lbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  set_sheet(_lbl, lbl_sheet_, QStringLiteral("font-size: 12px;"));
  layout->addWidget(_lbl, 1);
  _prog = new QLabel;
  _prog->setFixedSize(60, 6);
  set_sheet(_prog, prog_sheet_, QStringLiteral("background: %1; border-radius: 3px;").arg(qs(c("bg_border2"))));
  layout->addWidget(_prog);
  _pause_btn = new QPushButton(QStringLiteral("\u23F8"));
  _pause_btn->setFixedSize(24, 20);
  _pause_btn->setToolTip(i18n::tr("Pause / Reprendre"));
  connect(_pause_btn, &QPushButton::clicked, this, [this] { _on_pause(); });
  // An explicit hide lasts when the row itself is shown later.
  if (live_input_or_text(cue.cue_type)) _pause_btn->hide();
  layout->addWidget(_pause_btn);
  _stop_btn = new QPushButton(QStringLiteral("\u25A0"));
  _stop_btn->setFixedSize(24, 20);
  _stop_btn->setToolTip(i18n::tr("Arrêter ce média"));
  // The button holds its own copies of the callback and the id. Unlike pause it asks for no
  // refresh: the row goes at the first tick that finds the cue inactive.
  connect(_stop_btn, &QPushButton::clicked, this,
          [stop = std::move(stop_callback), id = cue_id_] { if (stop) stop(id); });
  layout->addWidget(_stop_btn);
  restyle_buttons();
}

void ActiveMediaItem::restyle_buttons() {
  set_sheet(_pause_btn, pause_sheet_, button_sheet(c("orange")));
  set_sheet(_stop_btn, stop_sheet_, button_sheet(c("red_soft")));
}

// `kept` must belong to this one widget, as it stands for the sheet the widget has now. Sharing it
// between two widgets would skip updates that are needed.
void ActiveMediaItem::set_sheet(QWidget* widget, QString& kept, const QString& sheet) {
  // Setting a style sheet re-polishes the widget: only when the text changed.
  if (sheet == kept) return;
  kept = sheet;
  widget->setStyleSheet(sheet);
  ++style_sets_;
}

void ActiveMediaItem::update_display(const Cue& cue) {
  const std::string_view kind = to_value(cue.cue_type);
  const CueTypeData* entry = find_cue_type(kind);
  // A number "12" shows as "[12] ", while an empty one or one starting with "_auto_" shows
  // nothing.
  const QString number = !cue.number.empty() && !cue.number.starts_with("_auto_")
                             ? QStringLiteral("[") + i18n::isolated(cue.number) + QStringLiteral("] ")
                             : QString();
  const QString name = i18n::isolated(cue.name.empty() ? kind_name(cue.cue_type) : qs(cue.name));
  // A kind without a table entry falls back to the cue's icon and the first five characters of its
  // kind's text.
  const QString short_tag = entry ? qs(entry->short_tag) : qs(cue.icon());
  const QString long_tag = entry ? qs(entry->long_tag) : qs(kind.substr(0, 5));
  // Read once, so the countdown and the bar agree within a tick.
  const double progress = cue._play_progress.load();
  QString countdown;
  if (cue._pre_wait_active.load() && cue.pre_wait > 0) {
    // During the pre-wait the progress measures the wait itself: 4 s at 0.25 leaves 3.0 s. The
    // floor keeps a progress above 1 from showing a negative time.
    const double remaining = std::max(0.0, cue.pre_wait * (1.0 - progress));
    countdown = QStringLiteral("  \u23F3 %1s").arg(remaining, 0, 'f', 1);
  }
  const QString text = short_tag + QLatin1Char(' ') + long_tag + QStringLiteral("  ") + number + name + countdown;
  if (_lbl->text() != text) _lbl->setText(text);
  // The symbol shows what a click will do: the play triangle while paused, the pause bars
  // otherwise.
  const QString symbol = cue.status.load() == CueStatus::PAUSED ? QStringLiteral("\u25B6") : QStringLiteral("\u23F8");
  if (_pause_btn->text() != symbol) _pause_btn->setText(symbol);
  // Every colour is read again at each tick: a row follows a theme chosen while it shows.
  restyle_buttons();
  const QString fg = qs(texte_lisible(entry ? entry->colour : std::string_view("#aaa")));
  set_sheet(_lbl, lbl_sheet_, QStringLiteral("font-size: 12px; color: %1;").arg(fg));
  if (entry) {
    const Tint& t = entry->tint;
    set_sheet(this, row_sheet_,
              QStringLiteral("QWidget { background-color: rgba(%1,%2,%3,%4); border-left: 2px solid rgba(%1,%2,%3,80); "
                             "border-radius: 3px; }")
                  .arg(t.red)
                  .arg(t.green)
                  .arg(t.blue)
                  .arg(2 * t.alpha));
  }
  const QString k = bar_colour(cue.cue_type);
  const QString e = qs(c("bg_border2"));
  // The bar is a plain label painted with a gradient. Two stops 0.001 apart make a sharp edge: at
  // 0.4 the colour runs to 0.400 and the background starts at 0.401. The cap keeps the second stop
  // from passing 1 when the bar is full.
  set_sheet(_prog, prog_sheet_,
            QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:%2 %1,stop:%3 %4, stop:1 %4);"
                           "border-radius: 3px;")
                .arg(k)
                .arg(progress, 0, 'f', 3)
                .arg(std::min(progress + 0.001, 1.0), 0, 'f', 3)
                .arg(e));
}

void ActiveMediaItem::_on_pause() {
  // The request goes first so that the refresh can already show its effect instead of waiting for
  // the next tick. That refresh may drop this very row, which is why rows are deleted later and
  // not at once.
  if (pause_callback_) pause_callback_(cue_id_);
  if (refresh_) refresh_();
}

// ---- the panel ----

ActiveMediaWidget::ActiveMediaWidget(std::function<const CueListMap*()> cuelists, QWidget* parent)
    : QWidget(parent), cuelists_(std::move(cuelists)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* header = new QLabel(i18n::tr("  Médias actifs"));
  header->setFixedHeight(22);
  header->setObjectName(QStringLiteral("active_media_header"));
  outer->addWidget(header);
  _scroll = new QScrollArea;
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _inner = new QWidget;
  _inner_layout = new QVBoxLayout(_inner);
  _inner_layout->setContentsMargins(0, 0, 0, 0);
  _inner_layout->setSpacing(1);
  // This stretch stays the last item and pushes the rows to the top; new rows are inserted just
  // before it.
  _inner_layout->addStretch();
  _scroll->setWidget(_inner);
  outer->addWidget(_scroll);
  _empty_lbl = new QLabel(i18n::tr("  (aucun média en lecture)"));
  _empty_lbl->setObjectName(QStringLiteral("active_media_empty"));
  _empty_lbl->setStyleSheet(QStringLiteral("font-size: 11px; padding: 4px;"));
  _inner_layout->insertWidget(0, _empty_lbl);
  _timer = new QTimer(this);
  _timer->setInterval(100);
  connect(_timer, &QTimer::timeout, this, [this] { _refresh(); });
  _timer->start();
  setMaximumHeight(2000);
  setMinimumHeight(30);
}

// Rows call this method and not the callback itself, so a callback set or replaced after a row was
// made still takes effect.
void ActiveMediaWidget::_on_stop(const std::string& cue_id) {
  if (_stop_callback) _stop_callback(cue_id);
}

void ActiveMediaWidget::_on_pause(const std::string& cue_id) {
  if (_pause_callback) _pause_callback(cue_id);
}

void ActiveMediaWidget::_refresh() {
  // The cues found active now, in walk order; a later cue under an id already found
  // replaces the object and keeps the first place.
  std::vector<const Cue*> found;
  // With no function or no map nothing is found, and the rows below are all removed.
  if (const CueListMap* lists = cuelists_ ? cuelists_() : nullptr) {
    for (const auto& [id, list] : *lists) {
      for (const CuePtr& cue : list->cues) walk(*cue, found);
    }
  }
  // The keys are views into the cues' own ids and last only for this tick, so _items stores a
  // string copy.
  std::vector<std::pair<std::string_view, const Cue*>> active;
  active.reserve(found.size());
  for (const Cue* cue : found) {
    auto same = std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.first == cue->id; });
    if (same == active.end()) {
      active.emplace_back(cue->id, cue);
    } else {
      same->second = cue;
    }
  }
  // Gives the active cue under an id, or null when there is none; it decides both which rows go
  // and what the others show.
  const auto live = [&](std::string_view id) -> const Cue* {
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.first == id; });
    return it == active.end() ? nullptr : it->second;
  };
  for (const auto& [id, cue] : active) {
    // A row already present keeps its place. New ones go to the end, so the order is that of
    // becoming active, and walk order within one tick.
    if (std::any_of(_items.begin(), _items.end(), [&](const auto& item) { return item.first == id; })) continue;
    auto* row = new ActiveMediaItem(
        *cue, [this](const std::string& cue_id) { _on_stop(cue_id); },
        [this](const std::string& cue_id) { _on_pause(cue_id); }, [this] { _refresh(); });
    _items.emplace_back(std::string(id), row);
    _inner_layout->insertWidget(_inner_layout->count() - 1, row);
  }
  // Removal must come before the redraw below, which dereferences live(id) for each remaining row.
  // Hiding makes the row vanish now, while deleteLater lets a click handler still running in it
  // finish.
  std::erase_if(_items, [&](const auto& item) {
    if (live(item.first)) return false;
    _inner_layout->removeWidget(item.second);
    item.second->hide();
    item.second->deleteLater();
    return true;
  });
  // Each row shows the cue now under its id, never an object kept from an earlier tick.
  for (const auto& [id, row] : _items) row->update_display(*live(id));
  _empty_lbl->setVisible(_items.empty());
}

// The panel still owns these rows, and a later tick may delete them, so the pointers should not be
// kept.
std::vector<ActiveMediaItem*> ActiveMediaWidget::rows() const {
  std::vector<ActiveMediaItem*> out;
  for (const auto& [id, row] : _items) out.push_back(row);
  return out;
}

}  // namespace tvx::ui
