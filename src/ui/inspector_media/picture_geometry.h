// The "Géométrie" controls every picture page shows (full screen, opacity, linked scales,
// position, rotation), how a gesture on them moves the others, and the writes of the
// placement and the picture effect into the cue.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <qnamespace.h>

#include <cstdint>
#include <functional>

#include "core/models/cue_fields.h"
#include "core/models/ordered_map.h"
#include "ui/toolkit/drag_spin_box.h"

class QCheckBox;
class QGroupBox;
class QObject;
class QPushButton;

namespace tvx::ui {

class EffectsSection;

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

struct GeometryControls {
  QPointer<QCheckBox> fs;
  QPointer<DragDoubleSpinBox> opacity;
  QPointer<DragDoubleSpinBox> scale_x;
  QPointer<DragDoubleSpinBox> scale_y;
  QPointer<QCheckBox> lock;
  QPointer<DragSpinBox> pos_x;
  QPointer<DragSpinBox> pos_y;
  QPointer<DragDoubleSpinBox> rot_x;
  QPointer<DragDoubleSpinBox> rot_y;
  QPointer<DragDoubleSpinBox> rot_z;
  // With `GeometryLook::resets` only.
  QPointer<QPushButton> scale_reset;
  QPointer<QPushButton> pos_reset;
  QPointer<QPushButton> rot_reset;
};

// What the pages' groups differ in.
struct GeometryLook {
  Qt::Alignment labels;
  bool resets;     // a reset button after the scales, the position and the rotations
  bool lock_tip;   // the lock box tells what it keeps
  bool axis_tips;  // each rotation field names its axis
};

// Fills `group` (which takes a form layout) with the controls, showing `place`.
void build_geometry_rows(QGroupBox* group, const PlacementFields& place, const GeometryLook& look,
                         GeometryControls& c);

// Opacity, lock, positions and rotations: each change saves its own field, while
// `context` lives.
void connect_plain_fields(const GeometryControls& c, QObject* context,
                          const std::function<void(PictureFieldSet)>& save);

// A scale edited by hand: the other follows when linked and full screen goes off. The
// fields changed. With `unlinked_sets_ratio`, an unlinked edit makes the shown scales the
// proportion the link keeps.
PictureFieldSet scale_edited(GeometryControls& c, bool x, double value, double& ratio, bool unlinked_sets_ratio);
// Full screen set by hand resets scales and positions. The fields changed.
PictureFieldSet fullscreen_edited(GeometryControls& c, bool checked);

void write_placement(PlacementFields& p, const GeometryControls& c, PictureFieldSet fields);
// `shown`: the parameter values shown when the effect was last written.
void write_picture_effect(PictureEffectFields& f, EffectsSection& fx, OrderedMap<double>& shown);

}  // namespace tvx::ui
