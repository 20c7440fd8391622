// The mask panel of the geometry page: where the mask comes from, which shape, its size
// in percent and pixels, its position and its turn. Only layout and wiring here; what
// each control does to the surface is in surface_editor_mask.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "i18n/i18n.h"
#include "ui/surfaces/arrow_pad.h"
#include "ui/surfaces/surface_editor.h"

namespace tvx::ui {
namespace {

// Builds the controls in an order the code relies on: _construire_forme creates the percent and
// pixel fields, the row and frame builders place them in layouts, and _connect_shape_size attaches
// the size handlers last. Nothing here writes to the record; signals go to handlers of the same
// editor. Along the way the controls are gathered in _forme_champs and the group boxes in
// _forme_cadres, while _forme_px pairs a text key with each pixel field. The combos carry
// untranslated keys as item data, so the logic never depends on the displayed language.
constexpr int PAD_W = 44;
constexpr int PAD_H = 32;

// Returns a parentless button that its caller must put in a layout. With `repeat` set, Qt emits
// clicked at intervals while the button is held down, so the handler must accept being called many
// times in one press.
QPushButton* pad_button(const QString& text, const QString& tooltip, bool repeat) {
  auto* b = new QPushButton(text);
  b->setFixedSize(PAD_W, PAD_H);
  b->setAutoRepeat(repeat);
  if (!tooltip.isEmpty()) b->setToolTip(tooltip);
  return b;
}

}  // namespace

// Runs at the end of _build_warp_tab, because it collects _forme_force_barre and _forme_force,
// which that method creates. _forme_grp_layout must exist too, as the rows are added to it.
// Clearing both lists first keeps pointers from an earlier build out of them.
void SurfaceEditor::_construire_forme() {
  _forme_champs.clear();
  _forme_cadres.clear();
  // Creates a percent field and registers it in _forme_champs in one step. Raising the minimum to
  // 5 moves the spin box's initial 0 to 5 and emits valueChanged, which is harmless because no
  // handler is connected yet.
  auto pourcent = [this](std::string_view info) {
    auto* f = new DragDoubleSpinBox;
    f->setRange(5.0, 200.0);
    f->setDecimals(2);
    f->setSuffix(QStringLiteral(" %"));
    f->setToolTip(i18n::tr(info));
    _forme_champs.push_back(f);
    return f;
  };
  // The range differs per use: sizes start at 1 pixel, while offsets may be negative.
  auto pixels = [this](int mini, int maxi) {
    auto* f = new DragSpinBox;
    f->setRange(mini, maxi);
    f->setSuffix(QStringLiteral(" px"));
    _forme_champs.push_back(f);
    return f;
  };

  // 1. Mask row, 2. shape row.
  _build_mask_row();
  _build_shape_row();

  // 3. Size, position and rotation frames.
  _forme_largeur = pourcent("Largeur de la forme, en % de la largeur de la surface");
  _forme_hauteur = pourcent("Hauteur de la forme, en % de la hauteur de la surface");
  // Only the field half of each pair is filled here; the keys are already in _forme_px. This must
  // come before the frames are built, since they fetch the fields by key through _shape_px_field.
  _forme_px[0].second = pixels(1, 15360);
  _forme_px[1].second = pixels(1, 15360);
  _forme_px[2].second = pixels(-7680, 7680);
  _forme_px[3].second = pixels(-4320, 4320);

  auto* frames_row = new QHBoxLayout;
  frames_row->addWidget(_build_size_frame(), 1);
  frames_row->addWidget(_build_position_frame());
  frames_row->addWidget(_build_rotation_frame());
  _forme_grp_layout->addLayout(frames_row);
  _forme_grp_layout->addStretch(1);
  // These two sit in the warp tab's own force group, but join this list so that they are handled
  // together with the shape controls.
  _forme_champs.push_back(_forme_force_barre);
  _forme_champs.push_back(_forme_force);

  _connect_shape_size();
}

// The keys "forme" and "image" are the ones _on_masque_source compares and stores in
// masque_source, so they must stay the same when a label is reworded.
void SurfaceEditor::_build_mask_row() {
  auto* mask_row = new QHBoxLayout;
  mask_row->addWidget(new QLabel(i18n::tr("Masque :")));
  _masque_source = new QComboBox;
  _masque_source->addItem(i18n::tr("Selon la forme"), QStringLiteral("forme"));
  _masque_source->addItem(i18n::tr("Depuis une image"), QStringLiteral("image"));
  _masque_source->setToolTip(
      i18n::tr("Depuis une image : le blanc s'affiche, le noir est masqué, le gris à moitié. L'image est "
               "étirée à la résolution de la surface et enregistrée avec elle."));
  // Connected after the items are added: the first addItem moves the index from -1 to 0 and would
  // otherwise call the handler during the build.
  connect(_masque_source, &QComboBox::currentIndexChanged, this, [this](int i) { _on_masque_source(i); });
  _masque_choisir = new QPushButton(i18n::tr("Choisir une image…"));
  // Lets the operator replace a picture already stored, whereas choosing "image" in the combo
  // opens the file dialog only when the record has none. The result can be ignored: on cancel the
  // record has not been touched.
  connect(_masque_choisir, &QPushButton::clicked, this, [this] { (void)_choisir_masque_image(); });
  _masque_nom = new QLabel;
  mask_row->addWidget(_masque_source);
  mask_row->addWidget(_masque_choisir);
  mask_row->addWidget(_masque_nom);
  mask_row->addStretch();
  _forme_grp_layout->addLayout(mask_row);
}

// Each combo and spin box is filled before it is connected, so the initial index or range change
// reaches no handler. _forme_choix is left out of _forme_champs; only the side count and the axis
// are added from this row.
void SurfaceEditor::_build_shape_row() {
  auto* shape_row = new QHBoxLayout;
  shape_row->addWidget(new QLabel(i18n::tr("Forme :")));
  _forme_choix = new QComboBox;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> SHAPE_LABELS{{
      {"Aucune", "aucune"},
      {"Boule", "boule"},
      {"Cylindre", "cylindre"},
      {"Rectangle", "rectangle"},
      {"Triangle", "triangle"},
      {"Polygone", "polygone"},
  }};
  for (const auto& [label, key] : SHAPE_LABELS) {
    // A string_view carries its own length and promises no terminating zero, so the size is passed
    // along with the pointer.
    _forme_choix->addItem(i18n::tr(label), QString::fromLatin1(key.data(), static_cast<int>(key.size())));
  }
  _forme_choix->setToolTip(
      i18n::tr("Tout ce qui sort du masque est noir, quoi qu'il arrive : le warp déforme l'image, jamais le "
               "masque. Une vidéo sphérique est projetée dans une boule ou un cylindre."));
  connect(_forme_choix, &QComboBox::currentIndexChanged, this, [this](int i) { _on_forme_choisie(i); });
  _forme_cotes_lbl = new QLabel(i18n::tr("Côtés :"));
  _forme_cotes = new QSpinBox;
  // Three sides is the smallest polygon; the spin box clamps anything outside 3 to 12.
  _forme_cotes->setRange(3, 12);
  connect(_forme_cotes, &QSpinBox::valueChanged, this, [this](int) { _on_forme_change(); });
  _forme_axe_lbl = new QLabel(i18n::tr("Axe :"));
  _forme_axe = new QComboBox;
  _forme_axe->addItem(i18n::tr("Colonne (verticale)"), QStringLiteral("vertical"));
  _forme_axe->addItem(i18n::tr("Tube couché (horizontal)"), QStringLiteral("horizontal"));
  connect(_forme_axe, &QComboBox::currentIndexChanged, this, [this](int) { _on_forme_change(); });
  shape_row->addWidget(_forme_choix);
  shape_row->addWidget(_forme_cotes_lbl);
  shape_row->addWidget(_forme_cotes);
  shape_row->addWidget(_forme_axe_lbl);
  shape_row->addWidget(_forme_axe);
  shape_row->addStretch();
  _forme_grp_layout->addLayout(shape_row);
  _forme_champs.push_back(_forme_cotes);
  _forme_champs.push_back(_forme_axe);
}

// Needs _forme_largeur, _forme_hauteur and the pixel fields to exist already, because it only
// places them: percent in column 1, the matching pixels in column 2.
QGroupBox* SurfaceEditor::_build_size_frame() {
  auto* taille = new QGroupBox(i18n::tr("Taille"));
  _forme_cadres.push_back(taille);
  auto* size_grid = new QGridLayout(taille);
  size_grid->addWidget(new QLabel(i18n::tr("Largeur :")), 0, 0);
  size_grid->addWidget(_forme_largeur, 0, 1);
  size_grid->addWidget(_shape_px_field("largeur"), 0, 2);
  size_grid->addWidget(new QLabel(i18n::tr("Hauteur :")), 1, 0);
  size_grid->addWidget(_forme_hauteur, 1, 1);
  size_grid->addWidget(_shape_px_field("hauteur"), 1, 2);
  _forme_proportions = new QCheckBox(i18n::tr("Proportions"));
  _forme_proportions->setToolTip(i18n::tr("Garder le rapport entre largeur et hauteur quand on agrandit la forme"));
  connect(_forme_proportions, &QCheckBox::toggled, this, [this](bool) { _on_forme_change(); });
  size_grid->addWidget(_forme_proportions, 2, 0, 1, 3);
  auto* buttons_row = new QHBoxLayout;
  _forme_reguliere = new QPushButton(i18n::tr("Forme régulière"));
  _forme_reguliere->setToolTip(
      i18n::tr("Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré"));
  connect(_forme_reguliere, &QPushButton::clicked, this, [this] { _forme_regularisee(); });
  _forme_plein = new QPushButton(i18n::tr("Plein écran"));
  _forme_plein->setToolTip(i18n::tr("Toute la surface, centrée : 100 % de large et de haut"));
  connect(_forme_plein, &QPushButton::clicked, this, [this] { _forme_plein_ecran(); });
  buttons_row->addWidget(_forme_reguliere);
  buttons_row->addWidget(_forme_plein);
  size_grid->addLayout(buttons_row, 3, 0, 1, 3);
  _forme_champs.push_back(_forme_proportions);
  _forme_champs.push_back(_forme_reguliere);
  _forme_champs.push_back(_forme_plein);
  return taille;
}

// The arrows and the times-ten button come from build_arrow_pad, which reports a direction as dx
// and dy. They are kept as members and listed in _forme_champs with the recentre button; the X and
// Y fields were listed when they were created.
QGroupBox* SurfaceEditor::_build_position_frame() {
  auto* position = new QGroupBox(i18n::tr("Position"));
  _forme_cadres.push_back(position);
  auto* position_col = new QVBoxLayout(position);
  ArrowPad pad = build_arrow_pad(this, i18n::tr("Déplacer de 10 pixels (ou tourner de 10°) au lieu d'un"),
                                 [this](int dx, int dy) { _forme_deplacer(dx, dy); });
  _forme_pave = pad.arrows;
  _forme_x10 = pad.x10;
  position_col->addLayout(pad.row);
  auto* xy_row = new QHBoxLayout;
  xy_row->addWidget(new QLabel(QStringLiteral("X:")));
  xy_row->addWidget(_shape_px_field("dx"));
  xy_row->addWidget(new QLabel(QStringLiteral("Y:")));
  xy_row->addWidget(_shape_px_field("dy"));
  position_col->addLayout(xy_row);
  _forme_recentrer = new QPushButton(i18n::tr("Recentrer"));
  connect(_forme_recentrer, &QPushButton::clicked, this, [this] { _forme_au_centre(); });
  position_col->addWidget(_forme_recentrer);
  for (QPushButton* b : _forme_pave) _forme_champs.push_back(b);
  _forme_champs.push_back(_forme_x10);
  _forme_champs.push_back(_forme_recentrer);
  return position;
}

QGroupBox* SurfaceEditor::_build_rotation_frame() {
  auto* rotation = new QGroupBox(i18n::tr("Rotation"));
  _forme_cadres.push_back(rotation);
  auto* rotation_row = new QHBoxLayout(rotation);
  _forme_rot_moins = pad_button(QStringLiteral("⟲"), i18n::tr("Tourner d'un degré vers la gauche"), true);
  _forme_rotation = new DragDoubleSpinBox;
  _forme_rotation->setRange(-180.0, 180.0);
  _forme_rotation->setDecimals(1);
  _forme_rotation->setSuffix(QStringLiteral("°"));
  _forme_rotation->setToolTip(i18n::tr("Rotation de la forme sur la sortie, pour suivre un objet posé de biais"));
  connect(_forme_rotation, &QDoubleSpinBox::valueChanged, this, [this](double) { _on_forme_change(); });
  _forme_rot_plus = pad_button(QStringLiteral("⟳"), i18n::tr("Tourner d'un degré vers la droite"), true);
  // The sign is the direction of the turn: -1 for left, 1 for right. It is copied into the lambda,
  // as the loop variable is gone by the time a click arrives.
  for (auto [b, sens] : {std::pair{_forme_rot_moins, -1}, std::pair{_forme_rot_plus, 1}}) {
    connect(b, &QPushButton::clicked, this, [this, sens = sens] { _forme_tourner(sens); });
  }
  rotation_row->addWidget(_forme_rot_moins);
  rotation_row->addWidget(_forme_rotation);
  rotation_row->addWidget(_forme_rot_plus);
  _forme_champs.push_back(_forme_rot_moins);
  _forme_champs.push_back(_forme_rotation);
  _forme_champs.push_back(_forme_rot_plus);
  return rotation;
}

// Connected once the layout exists, so building the panel runs no handler.
void SurfaceEditor::_connect_shape_size() {
  // Width and height share one handler, told apart by the key, which also names the matching pixel
  // field.
  connect(_forme_largeur, &QDoubleSpinBox::valueChanged, this, [this](double v) { _on_forme_taille("largeur", v); });
  connect(_forme_hauteur, &QDoubleSpinBox::valueChanged, this, [this](double v) { _on_forme_taille("hauteur", v); });
  for (const auto& [cle, field] : _forme_px) {
    connect(field, &QSpinBox::valueChanged, this, [this, cle = cle](int v) { _on_forme_px(cle, v); });
  }
  // Pixel values depend on the surface size as well as on the percentage: 50 % is 960 px on a
  // surface 1920 wide but 640 px on one 1280 wide. A change of either dimension therefore
  // refreshes them.
  connect(_geo_sw, &QSpinBox::valueChanged, this, [this](int) { _sync_forme_px(); });
  connect(_geo_sh, &QSpinBox::valueChanged, this, [this](int) { _sync_forme_px(); });
}

// Lists the controls that hold a shape value, including _forme_choix, which _forme_champs lacks.
// The push buttons, present in _forme_champs, are left out, so the two lists are not
// interchangeable.
std::vector<QWidget*> SurfaceEditor::_forme_widgets() const {
  std::vector<QWidget*> widgets{_forme_choix,  _forme_cotes,       _forme_axe,      _forme_largeur,
                                _forme_hauteur, _forme_proportions, _forme_rotation, _forme_force,
                                _forme_force_barre};
  for (const auto& entry : _forme_px) widgets.push_back(entry.second);
  return widgets;
}

// Linear search over the few pairs, giving nullptr for an unknown key. The frame builders add the
// result to a layout without checking it, so the keys they pass must match those in _forme_px
// exactly.
DragSpinBox* SurfaceEditor::_shape_px_field(std::string_view cle) const {
  for (const auto& [key, field] : _forme_px) {
    if (key == cle) return field;
  }
  return nullptr;
}

}  // namespace tvx::ui
