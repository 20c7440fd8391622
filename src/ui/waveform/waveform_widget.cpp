/*
 * Puts the waveform view together with its zoom buttons, scroll bar, envelope buttons and hint,
 * and feeds it a file's peaks and the play cursor. load_file takes peaks from the shared cache or
 * has a loader decode them; the result returns through the GUI event queue and counts only if its
 * path is still _file_path. The view's window changes move the scroll bar and the bar moves the
 * view, with _updating_scrollbar keeping one from answering the other. A timer polls the attached
 * cue, which is held weakly, to place the cursor.
 */
#include "ui/waveform/waveform_widget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "i18n/error_reasons.h"
#include "i18n/i18n.h"
#include "media_info/peaks_cache.h"
#include "media_info/peaks_loader.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/waveform/waveform_geometry.h"
#include "ui/waveform/waveform_view.h"

namespace tvx::ui {

namespace {

// Factors on the visible span: a 10 s window becomes 6 s zooming in, and 9.6 s zooming out again,
// as the two are not inverses.
constexpr double ZOOM_IN = 0.6;
constexpr double ZOOM_OUT = 1.6;
constexpr double WHOLE_MEDIA_SLACK = 0.000001;  // a window this close to the duration shows it all
constexpr double MIN_CURSOR_SPAN = 0.001;

QString colour_text(std::string_view key) {
  const std::string_view colour = c(key);
  return QString::fromUtf8(colour.data(), static_cast<int>(colour.size()));
}

// Made without a parent; it gets one when its row joins the widget's layout.
QPushButton* zoom_button(const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setFixedSize(28, 22);
  button->setStyleSheet("font-size:12px; padding:0;");
  return button;
}

QPushButton* envelope_row_button(const QString& text, const QString& tooltip) {
  auto* button = new QPushButton(text);
  button->setFixedHeight(22);
  button->setStyleSheet("font-size:11px; padding:0 6px;");
  button->setToolTip(tooltip);
  return button;
}

}  // namespace

WaveformWidget::WaveformWidget(Prompts& prompts, QWidget* parent) : WaveformInterface(parent), prompts_(prompts) {
  // Only set up here: set_cue starts it, so an idle widget does no polling.
  _cursor_timer = new QTimer(this);
  _cursor_timer->setInterval(CURSOR_INTERVAL_MS);
  connect(_cursor_timer, &QTimer::timeout, this, &WaveformWidget::_update_cursor);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 4, 0, 0);
  main->setSpacing(2);

  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  _info_lbl = new QLabel(i18n::tr("Aucun fichier"));
  _info_lbl->setStyleSheet("color:" + colour_text("text_dim") + "; font-size:11px;");
  _info_lbl->setWordWrap(true);  // a reading error can be long
  row->addWidget(_info_lbl, 1);
  auto* zoom_out = zoom_button("-");
  auto* zoom_in = zoom_button("+");
  auto* fit = zoom_button("Fit");
  row->addWidget(zoom_out);
  row->addWidget(zoom_in);
  row->addWidget(fit);
  row->addSpacing(6);
  _env_btn = envelope_row_button(
      i18n::tr("Volume"),
      i18n::tr("Éditer l'enveloppe de volume : le gain varie dans le temps, directement sur la forme d'onde"));
  _env_btn->setCheckable(true);
  _env_btn->setAccessibleName(i18n::tr("Enveloppe de volume"));
  row->addWidget(_env_btn);
  _env_clear =
      envelope_row_button(i18n::tr("Effacer"), i18n::tr("Supprimer tous les points de l'enveloppe de volume"));
  _env_clear->setEnabled(false);
  row->addWidget(_env_clear);
  main->addLayout(row);

  _view = new WaveformView;
  connect(_view, &WaveformView::start_changed, this, &WaveformWidget::start_changed);
  connect(_view, &WaveformView::end_changed, this, &WaveformWidget::end_changed);
  connect(_view, &WaveformView::seek_requested, this, &WaveformWidget::seek_requested);
  connect(_view, &WaveformView::view_changed, this, &WaveformWidget::_sync_scrollbar);
  connect(_view, &WaveformView::envelope_changed, this, &WaveformWidget::_on_envelope_changed);
  main->addWidget(_view);

  _scrollbar = new QScrollBar(Qt::Horizontal);
  _scrollbar->setRange(0, 0);
  connect(_scrollbar, &QScrollBar::valueChanged, this, &WaveformWidget::_on_scrollbar_changed);
  main->addWidget(_scrollbar);

  _hint_marqueurs =
      i18n::tr("  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement");
  _hint_env = i18n::tr(
      "  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier");
  _hint = new QLabel(_hint_marqueurs);
  // The hints are long in every language: they wrap, never widen the page they are on.
  _hint->setWordWrap(true);
  _hint->setStyleSheet("color:" + colour_text("text_muted") + "; font-size:10px;");
  main->addWidget(_hint);

  connect(_env_btn, &QPushButton::toggled, this, &WaveformWidget::_on_env_mode);
  connect(_env_clear, &QPushButton::clicked, this, &WaveformWidget::_on_env_clear);
  // The lambda drops the checked flag that clicked carries, which would otherwise be taken as the
  // zoom factor.
  connect(zoom_in, &QPushButton::clicked, _view, [this] { _view->zoom_by(ZOOM_IN); });
  connect(zoom_out, &QPushButton::clicked, _view, [this] { _view->zoom_by(ZOOM_OUT); });
  connect(fit, &QPushButton::clicked, this, &WaveformWidget::_fit);
}

WaveformWidget::~WaveformWidget() {
  // A decoding under way breaks off here; a result already posted finds no widget.
  if (loader_) loader_->stop();
}

bool WaveformWidget::cursor_running() const { return _cursor_timer->isActive(); }

// Asked again for the path already shown, it only moves the markers, even if that file is still
// loading or failed to load; reload_path is the way to try again. An empty path clears the view.
void WaveformWidget::load_file(const QString& path, double start_time, double end_time) {
  if (!path.isEmpty() && path == _file_path) {
    _view->set_markers(start_time, end_time);
    return;
  }
  // Set before any loading, because on_result compares each result with it.
  _file_path = path;
  _view->set_markers(start_time, end_time);
  if (path.isEmpty()) {
    // A duration of 0 also blocks marker drags and seeks in the view, and the view_changed it
    // emits disables the scroll bar.
    _view->load_peaks({}, 0.0);
    _info_lbl->setText(i18n::tr("Aucun fichier"));
    return;
  }
  const std::string key = path.toStdString();
  // Looked up before the file is checked, so cached peaks are shown even if the file can't be
  // found any more.
  if (auto cached = media_info::PeaksCache::shared().find(key)) {
    _on_peaks_loaded(cached->values, cached->duration);
    return;
  }
  // The URL test comes first, so the disk is not asked about a network address.
  if (is_network_url(key) || !QFileInfo::exists(path)) {
    _view->load_peaks({}, 0.0);
    _info_lbl->setText(i18n::tr("Fichier introuvable sur cette machine"));
    return;
  }
  // The previous file's shape would take marker drags in the wrong media's time.
  _view->load_peaks({}, 0.0);
  _info_lbl->setText(i18n::tr("Chargement..."));
  _load_worker(path);
}

// Loads the shown file again with its current markers; another path is ignored.
void WaveformWidget::reload_path(const QString& path) {
  if (path.isEmpty() || path != _file_path) return;
  const double start = _view->start();
  const double end = _view->end();
  // Cleared so that load_file does not take its shortcut for an unchanged path.
  _file_path.clear();
  load_file(path, start, end);
}

void WaveformWidget::_load_worker(const QString& path) {
  // Made at the first decoding and kept for the later ones.
  if (!loader_) loader_ = std::make_unique<media_info::PeaksLoader>();
  // The loader calls back on its own thread: the result travels to the GUI thread by
  // the application object, and reaches this widget only if it still exists then.
  QPointer<WaveformWidget> self(this);
  loader_->load(path.toStdString(), [self](media_info::PeaksResult result) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // The application is the receiver because this widget may be destroyed while the loader's
    // thread runs. self is therefore tested only inside the queued call, on the GUI thread, where
    // the widget cannot vanish between the test and the use.
    QMetaObject::invokeMethod(
        app,
        [self, result = std::move(result)] {
          if (self) self->on_result(result);
        },
        Qt::QueuedConnection);
  });
}

void WaveformWidget::on_result(const media_info::PeaksResult& result) {
  // Drops a late result: if B was chosen while A was being decoded, A's peaks must not appear
  // under B's name and markers.
  if (QString::fromStdString(result.path) != _file_path) return;
  if (result.ok()) {
    _on_peaks_loaded(result.peaks->values, result.peaks->duration);
  } else if (result.empty_stream) {
    _info_lbl->setText(i18n::tr(media_info::EMPTY_STREAM_LABEL));
  } else {
    // The library's common errors in the operator's language; the log keeps its words.
    const std::string& error = result.error;
    // True when the error ends with the known reason. "a.wav: not found" with the reason "not
    // found" keeps "a.wav: " and has the rest translated. The sizes are compared first because the
    // unsigned subtraction would wrap for a reason longer than the error.
    const bool worded = !result.reason.empty() && error.size() >= result.reason.size() &&
                        error.compare(error.size() - result.reason.size(), std::string::npos, result.reason) == 0;
    _info_lbl->setText(worded ? QString::fromStdString(error.substr(0, error.size() - result.reason.size())) +
                                    i18n::error_reason(result.reason)
                              : QString::fromStdString(error));
  }
}

void WaveformWidget::_on_peaks_loaded(const media_info::PeakArray& peaks, double duration) {
  _info_lbl->setText(fmt_duration(duration));
  // Opens the window on the whole media, and the view_changed it emits brings the scroll bar in
  // line.
  _view->load_peaks(peaks, duration);
  _view->set_markers(_view->start(), _view->end());
}

void WaveformWidget::set_cue(std::shared_ptr<const Cue> cue) {
  // Held weakly: the widget does not keep a cue alive, and _update_cursor notices when it is gone.
  _cue = cue;
  if (cue) {
    _cursor_timer->start();
  } else {
    _cursor_timer->stop();
    _view->set_cursor(-1.0);
  }
}

void WaveformWidget::set_envelope(const EnvPoints& points) {
  _view->set_envelope(points);
  // Set here because the view emits nothing for an envelope it is given. The view's own list is
  // asked, not the argument, since it is normalised on the way in.
  _env_clear->setEnabled(!_view->envelope_editor().points().empty());
}

void WaveformWidget::set_markers(double start_time, double end_time) { _view->set_markers(start_time, end_time); }

// Reached by edits only, among them the clearing in _on_env_clear, which thereby disables its own
// button.
void WaveformWidget::_on_envelope_changed(const EnvPoints& points) {
  _env_clear->setEnabled(!points.empty());
  emit envelope_changed(points);
}

void WaveformWidget::_on_env_mode(bool actif) {
  _view->set_envelope_mode(actif);
  _hint->setText(actif ? _hint_env : _hint_marqueurs);
}

void WaveformWidget::_on_env_clear() {
  if (_view->envelope_editor().points().empty()) return;
  Question question;
  question.title = i18n::tr("Enveloppe de volume");
  question.text = i18n::tr("Supprimer tous les points de l'enveloppe de volume ?");
  question.buttons = {{i18n::tr("Oui"), QMessageBox::YesRole}, {i18n::tr("Non"), QMessageBox::NoRole}};
  // Index 1 is "Non", so accepting the default deletes nothing.
  question.default_button = 1;
  question.icon = PromptIcon::Question;
  // The answer is the index of the button; anything but 0, "Oui", leaves the envelope alone.
  if (prompts_.ask(this, question) != 0) return;
  _view->_env_changer({}, -1);
}

void WaveformWidget::_fit() { _view->fit(); }

// Maps the window onto the bar's integer scale: the page is the visible share and the value the
// hidden share before it. A window of 25..50 in 100 s gives a page of a quarter of SCROLL_SCALE, a
// maximum of three quarters and a value of one quarter.
void WaveformWidget::_sync_scrollbar(double view_start, double view_end) {
  const double duration = _view->duration();
  const double span = view_end - view_start;
  // setRange and setValue can emit valueChanged at once; without the flag the rounded value would
  // come back and shift the window just set. Every way out must lower it again, or the bar stays
  // dead.
  _updating_scrollbar = true;
  if (duration <= 0.0 || span >= duration - WHOLE_MEDIA_SLACK) {
    _scrollbar->setRange(0, 0);
    _scrollbar->setEnabled(false);
    _updating_scrollbar = false;
    return;
  }
  const int page = std::max(1, static_cast<int>(round_half_even(span / duration * SCROLL_SCALE, 0)));
  const int maximum = std::max(0, static_cast<int>(SCROLL_SCALE) - page);
  _scrollbar->setRange(0, maximum);
  _scrollbar->setPageStep(page);
  // An arrow click moves by a tenth of the window, and by at least one unit when zoomed far in.
  _scrollbar->setSingleStep(std::max(1, page / 10));
  const int value = static_cast<int>(round_half_even(view_start / duration * SCROLL_SCALE, 0));
  // Page and value are rounded separately, so their sum can pass the scale by a unit; the clamp
  // takes that up.
  _scrollbar->setValue(std::clamp(value, 0, maximum));
  _scrollbar->setEnabled(true);
  _updating_scrollbar = false;
}

void WaveformWidget::_on_scrollbar_changed(int value) {
  if (_updating_scrollbar) return;
  const double duration = _view->duration();
  if (duration <= 0.0) return;
  // set_view_start keeps the span and emits nothing, so the bar is not set again while it is being
  // dragged.
  _view->set_view_start(value / SCROLL_SCALE * duration);
}

// Looks for a position in order: the one a video cue reports, then the progress through the
// trimmed part, and failing both hides the cursor.
void WaveformWidget::_update_cursor() {
  // The shared pointer keeps the cue alive until the end of this tick.
  const std::shared_ptr<const Cue> cue = _cue.lock();
  if (!cue) {
    // Detached, or the cue is gone with its list: the cursor has nothing to follow.
    _cursor_timer->stop();
    _view->set_cursor(-1.0);
    return;
  }
  // Only hides the cursor: the timer runs on, so it shows up by itself once the cue plays.
  if (cue->status.load() != CueStatus::PLAYING) {
    _view->set_cursor(-1.0);
    return;
  }
  if (const auto* video = dynamic_cast<const VideoCue*>(cue.get())) {
    const double position = video->_play_position_sec.load();
    // A negative position means none is known yet, and the progress below is tried.
    if (position >= 0.0) {
      _view->set_cursor(position);
      return;
    }
  }
  const double progress = cue->_play_progress.load();
  const auto* media = dynamic_cast<const MediaFileFields*>(cue.get());
  const double duration = _view->duration();
  // With no duration loaded, or no progress yet, there is nothing to place.
  if (media && progress > 0.0 && duration > 0.0) {
    // An end of 0 or less plays to the end of the file, as the players read it.
    const double end = media->end_time > 0.0 ? media->end_time : duration;
    // The floor keeps the span positive when the end is not after the start. From 10 to 30 s, a
    // progress of 0.25 puts the cursor at 15 s.
    const double span = std::max(end - media->start_time, MIN_CURSOR_SPAN);
    _view->set_cursor(media->start_time + progress * span);
    return;
  }
  _view->set_cursor(-1.0);
}

}  // namespace tvx::ui
