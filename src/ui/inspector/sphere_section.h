// The "Média sphérique" group of the pages whose cues show pictures: how the picture
// is laid out, flipped and turned on a ball-shaped surface, and the fisheye's field.
// Each control's edit goes through the page's door, which writes that control's cue
// field once the open show accepts it; the page's notifier then runs (what plays hears
// it); a collaborator's values are copied into the group on screen.
//
// GUI thread only.
#pragma once

#include <QGroupBox>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue_fields.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/page_kit.h"

class QCheckBox;
class QComboBox;
class QLabel;


namespace tvx {
class Cue;
}

namespace tvx::ui {

class InspectorPanel;

// Page prefixes, in the order a collaborator's values are copied.
inline constexpr std::array<std::string_view, 4> SPHERE_PREFIXES{"_vid", "_strm", "_img", "_inv"};

class SphereSection : public QGroupBox {
  Q_OBJECT

 public:
  // Filled from `cue` before anything is connected; every edit goes through `door`.
  SphereSection(std::shared_ptr<SphereFields> cue, PageDoor door, std::function<void()> notifier,
                QWidget* parent = nullptr);
  ~SphereSection() override;

  QComboBox* format_box() const { return format_; }
  QCheckBox* mirror_box() const { return miroir_; }
  DragDoubleSpinBox* yaw_field() const { return lacet_; }
  DragDoubleSpinBox* pitch_field() const { return tangage_; }
  DragDoubleSpinBox* roll_field() const { return roulis_; }
  DragDoubleSpinBox* lens_field() const { return fov_; }
  QLabel* orientation_label() const { return orientation_label_; }
  QLabel* lens_label() const { return lens_label_; }
  const std::vector<QLabel*>& letters() const { return lettres_; }

  // Shows the rows the current format uses.
  void visibilite();

 private:
  // One control's edit: writes that control's field only, so a stored value the other
  // controls show clamped or rounded stays as it is.
  template <class Write>
  void changed(Write write);

  std::shared_ptr<SphereFields> cue_;
  PageDoor door_;
  std::function<void()> notifier_;
  QComboBox* format_ = nullptr;
  QCheckBox* miroir_ = nullptr;
  DragDoubleSpinBox* lacet_ = nullptr;
  DragDoubleSpinBox* tangage_ = nullptr;
  DragDoubleSpinBox* roulis_ = nullptr;
  DragDoubleSpinBox* fov_ = nullptr;
  QLabel* orientation_label_ = nullptr;
  QLabel* lens_label_ = nullptr;
  std::vector<QLabel*> lettres_;
};

// Builds the group for the shown page, appends it to the panel's page layout and keeps
// its six controls as the panel's page widgets "<prefix>_sph_<key>". The cue must hold
// the sphere fields.
SphereSection* groupe_sphere(InspectorPanel& panel, const std::shared_ptr<Cue>& cue, std::string_view prefixe,
                             std::function<void()> notifier);

// Copies a collaborator's sphere values into the groups on screen, sparing `focus`
// and skipping groups never built or torn down. The panel's guard is raised meanwhile,
// so the groups write nothing back and notify nothing.
void sphere_valeurs_distantes(InspectorPanel& panel, const Cue& cue, const QWidget* focus);

}  // namespace tvx::ui
