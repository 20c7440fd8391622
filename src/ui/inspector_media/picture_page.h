// What the video and stream pages share: the "Géométrie" group with its linked scaling,
// full screen and resets, the picture effect, the sound sections, the preview buttons,
// and the save that writes the fields one gesture changed, announces the edit once and
// hands it to the engine: picture changes to the cue's picture and to its preview
// through their picture targets, rate and mix to the cue's player when the engine
// holds one (paused included), never to the preview.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

#include "core/models/cue_media.h"
#include "ui/inspector/drag_spin_box.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace tvx {
class VideoEngine;
class VideoEngineContract;
class VideoThumb;
}  // namespace tvx

namespace tvx::ui {

class EffectsSection;
class InspectorPanel;
class MixerSection;

// The cue fields a save writes, one bit each.
enum PictureField : std::uint32_t {
  PF_FILE = 1u << 0,
  PF_SURFACE = 1u << 1,
  PF_FULLSCREEN = 1u << 2,
  PF_LOOP = 1u << 3,
  PF_LOOP_COUNT = 1u << 4,
  PF_OPACITY = 1u << 5,
  PF_SCALE_X = 1u << 6,
  PF_SCALE_Y = 1u << 7,
  PF_LOCK = 1u << 8,
  PF_POS_X = 1u << 9,
  PF_POS_Y = 1u << 10,
  PF_ROT_X = 1u << 11,
  PF_ROT_Y = 1u << 12,
  PF_ROT_Z = 1u << 13,
  PF_RATE = 1u << 14,
  PF_FX = 1u << 15,  // the picture effect: the enable box, and the type and parameters as below
  PF_START = 1u << 16,
  PF_END = 1u << 17,
};
using PictureFieldSet = std::uint32_t;

inline constexpr PictureFieldSet PF_PICTURE = PF_FULLSCREEN | PF_OPACITY | PF_SCALE_X | PF_SCALE_Y | PF_POS_X |
                                              PF_POS_Y | PF_ROT_X | PF_ROT_Y | PF_ROT_Z | PF_FX;

// The other scale of a linked pair: `value` times `ratio`, to the nearest tenth (halves
// to even), within 1 to 500.
double linked_scale(double value, double ratio);

// The page prefix of the panel fields, and the differences of the two pages.
struct PicturePageNames {
  const char* fs;       // "_video_fs" / "_strm_fs"
  const char* geo;      // "_vid" / "_strm": opacity, scales, lock, positions, rotations
  const char* sphere;   // the sphere group's prefix
  const char* sound;    // "_vid" / "_strm": mixer and audio effect
  const char* preview;  // "_video" / "_strm": the preview buttons
};

class PicturePage : public QObject {
 public:
  PicturePage(InspectorPanel& panel, std::shared_ptr<VideoCue> cue, PicturePageNames names);

 protected:
  // The geometry group, filled from the cue; connected later by connect_geometry.
  QGroupBox* build_geometry_group(QVBoxLayout* layout);
  // Spherical media, picture effect and "Audio" (mixer and audio effect). `audio_top`
  // goes first in the Audio group (the video page's trims and loop).
  void build_sections(QVBoxLayout* layout, QLayout* audio_top);
  void build_preview_row(QVBoxLayout* layout);
  void connect_geometry();

  // Writes the fields of `fields` from the controls, announces the edit once, then
  // pushes it. Nothing while the panel fills its widgets.
  void save(PictureFieldSet fields);
  // The page's own writes after the fields (the stream page's name rule, the markers).
  virtual void after_write(PictureFieldSet fields) { (void)fields; }
  virtual bool has_rate() const { return false; }
  // The address the preview may open; empty: nothing.
  virtual bool may_preview() const { return !cue_->file_path.empty(); }

  void announce();
  void push(PictureFieldSet fields);
  void push_sphere();
  void do_preview();
  void do_stop_preview();

  VideoEngineContract* video() const;
  VideoEngine* video_engine() const;

  InspectorPanel& panel_;
  std::shared_ptr<VideoCue> cue_;
  const PicturePageNames names_;
  double ratio_ = 1.0;

  QPointer<QCheckBox> fs_;
  QPointer<DragDoubleSpinBox> opacity_;
  QPointer<DragDoubleSpinBox> scale_x_;
  QPointer<DragDoubleSpinBox> scale_y_;
  QPointer<QCheckBox> lock_;
  QPointer<DragSpinBox> pos_x_;
  QPointer<DragSpinBox> pos_y_;
  QPointer<DragDoubleSpinBox> rot_x_;
  QPointer<DragDoubleSpinBox> rot_y_;
  QPointer<DragDoubleSpinBox> rot_z_;
  QPointer<QPushButton> scale_reset_;
  QPointer<QPushButton> pos_reset_;
  QPointer<QPushButton> rot_reset_;
  QPointer<QComboBox> surface_;
  QPointer<EffectsSection> fx_;
  QPointer<MixerSection> mixer_;
  QPointer<EffectsSection> afx_;
  QPointer<QPushButton> preview_;
  QPointer<QPushButton> stop_preview_;
  QPointer<VideoThumb> thumb_;

 private:
  void on_scale_x(double value);
  void on_scale_y(double value);
  void on_fullscreen(bool checked);
  void do_scale_reset();
  void do_pos_reset();
  void do_rot_reset();
  void on_fx_type_changed();
  void on_fx_edit();
  // A collaborator's scales shown in place: the proportion follows them.
  void take_ratio_from_fields();
  void write_fx();

  // The parameter values shown when the effect was last written.
  OrderedMap<double> shown_fx_params_;
};

}  // namespace tvx::ui
