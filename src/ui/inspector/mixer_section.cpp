#include "ui/inspector/mixer_section.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/inspector/focus_wheel.h"

namespace tvx::ui {

int fader_position(double) { return 0; }
QString stored_level_text(double) { return {}; }
QString fader_text(int) { return {}; }
TypedLevel parse_typed_level(std::string_view) { return {}; }
int gain_to_position(double) { return 0; }

struct MixerSection::Impl {
  FocusWheelSlider* master = nullptr;
  std::map<int, FocusWheelSlider*> ch_sliders;
  std::map<int, bool> active_flags;
  std::array<QPushButton*, MIXER_LINKS> link_buttons{};
  std::set<int> moved;
};

MixerSection::MixerSection(std::optional<double>, const OrderedMap<double>&, ChangeHandler, bool,
                           std::optional<std::array<bool, MIXER_LINKS>>, LinkHandler, QWidget* parent)
    : QGroupBox(parent), impl_(std::make_unique<Impl>()) {}

MixerSection::~MixerSection() = default;

FocusWheelSlider* MixerSection::master_sl() const { return impl_->master; }
const std::map<int, FocusWheelSlider*>& MixerSection::ch_sliders() const { return impl_->ch_sliders; }
const std::map<int, bool>& MixerSection::active_flags() const { return impl_->active_flags; }
const std::array<QPushButton*, MIXER_LINKS>& MixerSection::link_buttons() const { return impl_->link_buttons; }
QLineEdit* MixerSection::entry(int) const { return nullptr; }
QLabel* MixerSection::label(int) const { return nullptr; }
QPushButton* MixerSection::paste_button() const { return nullptr; }
const std::set<int>& MixerSection::moved() const { return impl_->moved; }
bool MixerSection::moved(int number) const { return impl_->moved.count(number) != 0; }
void MixerSection::_paste() {}

}  // namespace tvx::ui
