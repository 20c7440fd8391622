// Every page of the inspector fits its panel in the real main window at the program's
// default size, in every language of the interface: nothing runs past the right edge of
// the page's viewport, and no button cuts its text. Cues carry long names and long file
// names, as a show has them, so that the choices that list them are wide.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/waveform_interface.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/waveform/waveform_widget.h"

namespace tvx::ui {
namespace {

constexpr int DEFAULT_WIDTH = 1280;
constexpr int DEFAULT_HEIGHT = 750;

std::string describe(const QWidget& widget) {
  std::string text = widget.metaObject()->className();
  if (!widget.objectName().isEmpty()) text += " #" + widget.objectName().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text += " \"" + button->text().toStdString() + "\"";
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text += " \"" + label->text().left(40).toStdString() + "\"";
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) text += " [" + box->currentText().toStdString() + "]";
  return text;
}

// Whether `widget` lies inside a scroll area of the page (the mixer's channel strips):
// that area scrolls it, and is measured itself.
bool scrolled_inside(const QWidget* widget, const QWidget* page) {
  for (const QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
    if (area && area->viewport() == up) return true;
  }
  return false;
}

// What does not fit the page shown in `scroll`: a widget whose right edge passes the
// viewport's, a button narrower than its text.
std::vector<std::string> misfits(const QScrollArea& scroll) {
  std::vector<std::string> found;
  const QWidget* viewport = scroll.viewport();
  const QWidget* page = scroll.widget();
  // A page that needs more than the viewport either runs past it or, when it has a text
  // that wraps, is squeezed below what its widgets need and cuts them.
  const int needed = page->minimumSizeHint().width();
  if (needed > viewport->width())
    found.push_back(fmt::format("the page needs {} px in a viewport of {}", needed, viewport->width()));
  for (const QWidget* child : page->findChildren<QWidget*>()) {
    if (child->isWindow() || !child->isVisibleTo(page) || scrolled_inside(child, page)) continue;
    const int right = child->mapTo(viewport, QPoint(child->width(), 0)).x();
    if (right > viewport->width())
      found.push_back(fmt::format("{} ends at {} past {}", describe(*child), right, viewport->width()));
    const auto* button = qobject_cast<const QAbstractButton*>(child);
    if (button && !button->text().isEmpty() && button->sizeHint().width() > button->width())
      found.push_back(fmt::format("{} is {} px wide for a text of {}", describe(*child), button->width(),
                                  button->sizeHint().width()));
  }
  return found;
}

// Media of a show, under the long names files have.
struct ShowMedia {
  tvx::testing::TempFolder dir{"tvx-layout-media"};
  std::string sound = make("Ouverture - Acte premier - Scène deux - Orchestre complet (prise définitive).wav",
                           "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=1");
  std::string clip = make("Projection du décor principal - Acte premier - version longue finale.mp4",
                          "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -c:v mpeg4");
  std::string picture = make("Toile de fond du deuxième tableau - forêt enneigée au crépuscule.png",
                             "-f lavfi -i testsrc=size=160x120 -frames:v 1");

  std::string make(const std::string& name, const std::string& input) {
    const std::string path = (dir.path() / name).string();
    const std::string command = "ffmpeg -nostdin -v error -y " + input + " \"" + path + "\"";
    return std::system(command.c_str()) == 0 ? path : std::string();
  }
};

class InspectorLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    register_media_pages();
    register_control_pages();
    set_waveform_factory([this](QWidget* parent) { return new WaveformWidget(prompts, parent); });
  }
  void TearDown() override {
    close();
    set_waveform_factory({});
    i18n::set_language("fr");
  }

  // The main window at its default size, built in `language` as the program builds it
  // after the start window set the language.
  void open(const char* language) {
    close();
    i18n::set_language(language);
    Settings& s = quiet_window_settings();
    s.timeline_visible = true;
    open_show = std::make_unique<OpenShow>(prompts, s);
    MainWindowServices services{open_show->prompts(), s};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    services.panels.cuelist_library = [this](ShowSession& session) { return make_cuelist_library_panel(session, prompts); };
    services.panels.active_media = [](ShowSession& session) { return make_active_media_panel(session); };
    window = open_show->open(std::move(services));
    window->resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  }
  void close() {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open_show.reset();
  }

  InspectorPanel& panel() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }

  // Shows `cue` as a selection in the table does, on the tab `tab`, laid out.
  QScrollArea& show(const CuePtr& cue, int tab) {
    CueListWidget& table = *window->layout()._cuelist_widget;
    table.clearSelection();
    table.selectionModel()->select(table.model()->index(table.row_of_cue(cue->id), 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    panel().tabs()->setCurrentIndex(tab);
    settle();
    return *qobject_cast<QScrollArea*>(panel().tabs()->currentWidget());
  }

  static void settle() {
    for (int pass = 0; pass < 3; ++pass) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(InspectorLayout, EveryPageFitsTheDefaultWidth) {
  static const ShowMedia media;
  ASSERT_FALSE(media.sound.empty() || media.clip.empty() || media.picture.empty());
  // French first: the interface's own texts, which the other languages translate.
  for (const char* language : {"fr", "de", "pt", "es", "it", "en", "zh", "ko"}) {
    SCOPED_TRACE(language);
    open(language);
    ASSERT_EQ(window->width(), DEFAULT_WIDTH);
    MainWindow& w = *window;
    // One cue of every kind, each with a name as long as a show's.
    for (std::size_t i = 0; i < EnumValues<CueType>::values.size(); ++i) w._add_cue(static_cast<CueType>(i));
    settle();
    const std::vector<CuePtr> cues = w.session().cuelist()->cues;
    ASSERT_EQ(cues.size(), EnumValues<CueType>::values.size());
    for (const CuePtr& cue : cues) {
      cue->name = "Acte premier, scène deux : " + std::string(to_value(cue->cue_type)) + " de l'entrée du chœur";
      if (auto* file = dynamic_cast<MediaFileFields*>(cue.get()))
        file->file_path = cue->cue_type == CueType::AUDIO ? media.sound : media.clip;
      if (auto* image = dynamic_cast<ImageCue*>(cue.get())) image->file_path = media.picture;
    }
    w.layout()._cuelist_widget->refresh();

    for (const CuePtr& cue : cues) {
      SCOPED_TRACE(std::string(to_value(cue->cue_type)));
      const QScrollArea& settings = show(cue, 1);
      ASSERT_EQ(panel().current_cue_id(), cue->id);
      for (const std::string& misfit : misfits(settings)) ADD_FAILURE() << misfit;
      // The waveform in its second mode: the envelope's buttons and hint.
      if (auto* waveform = settings.widget()->findChild<WaveformWidget*>()) {
        SCOPED_TRACE("the waveform's volume mode");
        waveform->envelope_button()->setChecked(true);
        settle();
        for (const std::string& misfit : misfits(settings)) ADD_FAILURE() << misfit;
      }
    }
    SCOPED_TRACE("Identité");
    for (const std::string& misfit : misfits(show(cues.front(), 0))) ADD_FAILURE() << misfit;
  }
}

}  // namespace
}  // namespace tvx::ui
