// What the image and live video input pages share: the "Géométrie" group with its size
// controls (full screen resets scale and position; linked scales keep the ratio the page
// was built with), spherical media and the picture effect, and the save that writes the
// fields one gesture changed through the open show's door (asked first, written second,
// recorded once) and hands it to the page's engine.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"
#include "core/models/ordered_map.h"
#include "ui/inspector_media/picture_page.h"

class QCheckBox;
class QGroupBox;
class QVBoxLayout;

namespace tvx::ui {

class EffectsSection;
class InspectorPanel;

// The page's own fields beyond the placement, one bit each above the picture's.
inline constexpr PictureFieldSet PF_HOLD = 1u << 20;
inline constexpr PictureFieldSet PF_INPUT = 1u << 21;
inline constexpr PictureFieldSet PF_MIX = 1u << 22;

// The panel field names of one page's geometry.
struct PlacedPictureNames {
  const char* fs;
  const char* opacity;
  const char* scale_x;
  const char* scale_y;
  const char* lock;
  const char* pos_x;
  const char* pos_y;
  const char* rot_x;
  const char* rot_y;
  const char* rot_z;
  const char* prefix;  // of the sphere group and the effect fields
  bool lock_tip;       // the lock box tells what it keeps
};

class PlacedPicturePage : public QObject {
 public:
  PlacedPicturePage(InspectorPanel& panel, CuePtr cue, PlacementFields& place, PictureEffectFields& fx,
                    PlacedPictureNames names);

  double ratio() const { return ratio_; }

 protected:
  QGroupBox* build_geometry_group(QVBoxLayout* layout);
  // Spherical media and the picture effect, under the layout's widget.
  void build_sections(QVBoxLayout* layout);
  void connect_geometry();

  // Writes the fields of `fields` from the controls through the door, then pushes them.
  // Nothing while the panel fills its widgets, or when the show refuses. False: nothing
  // was written.
  bool save(PictureFieldSet fields);
  // The page's own fields, then its engine.
  virtual void write_own(PictureFieldSet fields) = 0;
  virtual void push(PictureFieldSet fields) = 0;

  InspectorPanel& panel_;
  CuePtr cue_;
  PlacementFields& place_;
  PictureEffectFields& fx_fields_;
  const PlacedPictureNames names_;
  double ratio_ = 1.0;

  GeometryControls geo_;
  QPointer<EffectsSection> fx_;

 private:
  void on_fs(bool checked);
  void on_sx(double value);
  void on_sy(double value);
  void on_fx_type_changed();

  OrderedMap<double> shown_fx_params_;
};

}  // namespace tvx::ui
