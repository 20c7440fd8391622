// The effects section offscreen: what it shows of a cue's effect, the band faders of
// the sixteen-band equaliser, and the refill a type change makes.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "support/cue_table_fixture.h"
#include "ui/inspector/effects_section.h"
#include "ui/inspector/focus_wheel.h"

namespace tvx::ui {
namespace {

// Delivers every pending deleteLater() deletion at once. No event loop runs between the lines of a
// test, so a widget queued for deletion stays alive until this is called; the null receiver covers
// all objects.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The row must exist and hold a label item, because the result of itemAt() is used unchecked;
// callers compare rowCount() first. A label widget that is not a QLabel reads as an empty string.
QString form_label(const QFormLayout* form, int row) {
  auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
  return label ? label->text() : QString();
}

// One row of the table below. `keys` and `labels` run in parallel, one entry per parameter in form
// order, while `value`, `suffix` and `decimals` hold for all the parameters of the case.
struct ShownCase {
  const char* what;
  bool sound;
  std::string type;
  QString title;
  QString expected_title;     // French source text
  int expected_index;
  const char* expected_item;  // French source text
  std::vector<std::string> keys;
  std::vector<const char*> labels;
  double value;
  const char* suffix;
  int decimals;
};

// A cue whose type is "none" still shows the first entry of the list with that entry's parameters
// at their defaults: the new picture cue gives index 0, Saturation, at 100 %. An unknown type also
// falls back to index 0, but no parameter is built for it, so its keys and labels are empty. A
// null title and an empty one both give "Effets".
TEST(EffectsSection, ShowsTheCueEffectWithTheListNeverOfferingNone) {
  const std::vector<ShownCase> cases{
      {"new sound cue", true, "none", "Effets audio", "Effets audio", 0, "Égaliseur (Graves/Aigus)",
       {"bass", "treble"}, {"Graves :", "Aigus :"}, 0.0, " dB", 1},
      {"new picture cue", false, "none", {}, "Effets", 0, "Saturation", {"amount"}, {"Saturation :"}, 100.0, " %", 0},
      {"empty title", false, "sepia", "", "Effets", 4, "Sépia", {"amount"}, {"Intensité :"}, 100.0, " %", 0},
      {"type the tables lack", true, "flanger", {}, "Effets", 0, "Égaliseur (Graves/Aigus)", {}, {}, 0.0, "", 0},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EffectCatalogue& catalogue = c.sound ? audio_effect_catalogue() : picture_effect_catalogue();
    EffectsSection section(catalogue, {c.type, false, {}}, c.title);
    EXPECT_EQ(section.title(), i18n::tr(c.expected_title.toStdString()));
    EXPECT_EQ(section.combo()->currentIndex(), c.expected_index);
    EXPECT_EQ(section.combo()->currentText(), i18n::tr(c.expected_item));
    EXPECT_NE(dynamic_cast<FocusWheelComboBox*>(section.combo()), nullptr);
    // The item data holds the type's key, so this search does not depend on the language of the
    // visible text.
    EXPECT_EQ(section.combo()->findData(QStringLiteral("none")), -1);
    EXPECT_FALSE(section.enabled_check()->isChecked());
    EXPECT_TRUE(section.graphic_container()->isHidden());
    EXPECT_EQ(section.param_widgets().keys(), c.keys);
    // Fatal on a mismatch, since the loop below reads a form row for each key and form_label()
    // needs that row to exist.
    ASSERT_EQ(section.params_form()->rowCount(), static_cast<int>(c.keys.size()));
    for (std::size_t row = 0; row < c.keys.size(); ++row) {
      EXPECT_EQ(form_label(section.params_form(), static_cast<int>(row)), i18n::tr(c.labels[row]));
      // The cast gives null both for a missing control and for one of another class, so the check
      // after it also fixes that each of these parameters is edited in a spin box.
      auto* field = qobject_cast<QDoubleSpinBox*>(section.param_widgets().widget(c.keys[row]));
      ASSERT_NE(field, nullptr);
      EXPECT_DOUBLE_EQ(field->value(), c.value);
      EXPECT_EQ(field->suffix(), QString::fromUtf8(c.suffix));
      EXPECT_EQ(field->decimals(), c.decimals);
    }
  }
}

// Parameters are driven by the catalogue, not by the stored map: `time` takes its stored 500,
// `mix` is absent and gets 30, and `unknown` has no control at all.
TEST(EffectsSection, StoredValuesShownMissingOnesAtTheirDefaults) {
  EffectsSection section(audio_effect_catalogue(), {"delay", true, {{"time", 500.0}, {"unknown", 3.0}}});
  EXPECT_DOUBLE_EQ(section.param_widgets().value("time"), 500.0);
  EXPECT_DOUBLE_EQ(section.param_widgets().value("mix"), 30.0);
  EXPECT_FALSE(section.param_widgets().contains("unknown"));
}

// A video cue carries both families at once. The types, the enabled flags and the values all
// differ between the two, so a section reading the other family's fields would fail on each of
// them.
TEST(EffectsSection, EachFamilyReadsItsOwnCueFields) {
  auto cue = testing::make_cue<VideoCue>(CueType::VIDEO);
  cue->afx_type = "delay";
  cue->afx_enabled = true;
  cue->afx_params.set("time", 500.0);
  cue->fx_type = "sepia";
  cue->fx_params.set("amount", 40.0);
  EffectsSection sound(audio_effect_catalogue(), EffectValues::sound_of(*cue));
  EffectsSection picture(picture_effect_catalogue(), EffectValues::picture_of(*cue));
  EXPECT_EQ(sound.current_type(), "delay");
  EXPECT_TRUE(sound.enabled_check()->isChecked());
  EXPECT_DOUBLE_EQ(sound.param_widgets().value("time"), 500.0);
  EXPECT_EQ(picture.current_type(), "sepia");
  EXPECT_FALSE(picture.enabled_check()->isChecked());
  EXPECT_DOUBLE_EQ(picture.param_widgets().value("amount"), 40.0);
}

TEST(EffectsSection, Eq16GivesSixteenBandFadersFrom25HzTo16kHz) {
  // Only `band3` is stored; the other fifteen bands have to come up at zero.
  EffectsSection section(audio_effect_catalogue(), {"eq16", true, {{"band3", -6.0}}});
  EXPECT_FALSE(section.graphic_container()->isHidden());
  // This type fills the graphic row and leaves the form empty, the reverse of the types shown by
  // ordinary fields.
  EXPECT_EQ(section.params_form()->rowCount(), 0);
  ASSERT_EQ(section.graphic_row()->count(), 16);
  ASSERT_EQ(section.param_widgets().size(), 16u);
  std::vector<QString> bands;
  for (int i = 0; i < section.graphic_row()->count(); ++i) {
    auto* band = qobject_cast<EQBandFader*>(section.graphic_row()->itemAt(i)->widget());
    ASSERT_NE(band, nullptr);
    // The key's number is the position in the row, counted from 0: `band0` is the leftmost fader.
    EXPECT_EQ(section.param_widgets().widget("band" + std::to_string(i)), band);
    const QList<QLabel*> labels = band->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // The last of the fader's two labels carries the frequency.
    bands.push_back(labels.back()->text());
    EXPECT_EQ(band->_slider->minimum(), -120);
    EXPECT_EQ(band->_slider->maximum(), 120);
    // The slider counts in tenths, as it only holds integers: the stored -6.0 stands at -60, and
    // the ends at -120 and 120 are -12.0 and +12.0.
    EXPECT_EQ(band->_slider->value(), i == 3 ? -60 : 0);
    EXPECT_EQ(band->_value_lbl->text(), i == 3 ? "-6.0" : "+0.0");
  }
  EXPECT_EQ(bands.front(), "25 Hz");
  EXPECT_EQ(bands[3], "100 Hz");
  EXPECT_EQ(bands.back(), "16000 Hz");
  // The values cover all sixteen bands, not just the stored one, and the slider position -60
  // converts back to -6.0.
  const OrderedMap<double> values = section.param_widgets().values();
  ASSERT_EQ(values.size(), 16u);
  EXPECT_DOUBLE_EQ(*values.find("band3"), -6.0);
}

// A page keeps one reference to the parameter map for the life of the section, so a type change
// has to refill that object and not replace it. The old controls are only queued for deletion,
// which leaves a moment when they exist but must no longer be heard.
TEST(EffectsSection, PopulateRefillsTheSameMapAndCutsOffThePreviousControls) {
  EffectsSection section(audio_effect_catalogue(), {"eq16", true, {{"band3", -6.0}}});
  const ParamWidgets& kept = section.param_widgets();  // what a page holds on to
  int reached = 0;
  kept.connect_value_changed(&section, [&reached] { ++reached; });
  // QPointer turns null when the widget is destroyed, which lets the test tell a queued deletion
  // from a finished one.
  QPointer<EQBandFader> old_band = qobject_cast<EQBandFader*>(kept.widget("band0"));
  ASSERT_TRUE(old_band);

  // With no stored values, the three compressor parameters come up at their defaults.
  section.populate("compressor", {});
  EXPECT_EQ(&kept, &section.param_widgets());
  EXPECT_EQ(kept.keys(), (std::vector<std::string>{"threshold", "ratio", "makeup"}));
  EXPECT_DOUBLE_EQ(kept.value("threshold"), -18.0);
  EXPECT_DOUBLE_EQ(kept.value("ratio"), 4.0);
  EXPECT_DOUBLE_EQ(kept.value("makeup"), 0.0);
  EXPECT_TRUE(section.graphic_container()->isHidden());
  EXPECT_EQ(section.graphic_row()->count(), 0);
  EXPECT_EQ(section.params_form()->rowCount(), 3);

  // A band still waiting for its deletion must not reach the page's effect handler.
  ASSERT_TRUE(old_band);
  // Moving from 0 to 35 is a real change, so the counter would go up if the connection made before
  // populate() were still in place.
  old_band->_slider->setValue(35);
  EXPECT_EQ(reached, 0);
  flush_deletes();
  EXPECT_FALSE(old_band);

  // The page reconnects the new controls.
  kept.connect_value_changed(&section, [&reached] { ++reached; });
  // The ratio stands at its default of 4.0, so 6.0 is a change and signals; setting 4.0 again
  // would emit nothing. A count of exactly one also shows that the control is connected once.
  qobject_cast<QDoubleSpinBox*>(kept.widget("ratio"))->setValue(6.0);
  EXPECT_EQ(reached, 1);
  EXPECT_DOUBLE_EQ(*kept.values().find("ratio"), 6.0);
}

}  // namespace
}  // namespace tvx::ui
