// What the video and stream pages share: the "Géométrie" group with its linked scaling,
// full screen and resets, the picture effect, the sound sections, the preview buttons,
// and the save that writes the fields one gesture changed through the open show's door
// (asked first, written second, recorded once) and hands it to the engine: picture changes to the cue's picture and to its preview
// through their picture targets, rate and mix to the cue's player when the engine
// holds one (paused included), never to the preview.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "core/models/cue_media.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/inspector_media/picture_geometry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace tvx {
class PlaybackEngine;
class VideoEngineContract;
}  // namespace tvx

namespace tvx::ui {

class EffectsSection;
class InspectorPanel;
class MixerSection;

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

  // Writes the fields of `fields` from the controls through the door, then pushes them.
  // Nothing while the panel fills its widgets, or when the show refuses. False: nothing
  // was written.
  bool save(PictureFieldSet fields);
  // The page's own writes after the fields, within the same edit (the stream page's
  // name rule, the markers).
  virtual void after_write(PictureFieldSet fields) { (void)fields; }
  virtual bool has_rate() const { return false; }
  // The address the preview may open; empty: nothing.
  virtual bool may_preview() const { return !cue_->file_path.empty(); }

  void push(PictureFieldSet fields);
  void push_sphere();
  void do_preview();
  void do_stop_preview();

  PlaybackEngine* engine() const;
  VideoEngineContract* video() const;

  InspectorPanel& panel_;
  std::shared_ptr<VideoCue> cue_;
  const PicturePageNames names_;
  double ratio_ = 1.0;

  GeometryControls geo_;
  QPointer<QComboBox> surface_;
  QPointer<EffectsSection> fx_;
  QPointer<MixerSection> mixer_;
  QPointer<EffectsSection> afx_;
  QPointer<QPushButton> preview_;
  QPointer<QPushButton> stop_preview_;
  MediaThumbnail thumb_;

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

  // The parameter values shown when the effect was last written.
  OrderedMap<double> shown_fx_params_;
};

}  // namespace tvx::ui
