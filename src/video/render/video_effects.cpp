#include "video/render/video_effects.h"

namespace tvx::video_effects {

namespace {

constexpr std::array<ParamDef, 1> SATURATION_PARAMS{{{"amount", "Saturation :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> CONTRAST_PARAMS{{{"amount", "Contraste :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> BRIGHTNESS_PARAMS{{{"amount", "Luminosité :", 0.0, 200.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> GRAYSCALE_PARAMS{{{"amount", "Intensité :", 0.0, 100.0, 100.0, " %", 0}}};
constexpr std::array<ParamDef, 1> SEPIA_PARAMS{{{"amount", "Intensité :", 0.0, 100.0, 100.0, " %", 0}}};

}  // namespace

const std::array<EffectDef, 6> EFFECT_DEFS{{
    {NONE, "Aucun", {}},
    {SATURATION, "Saturation", SATURATION_PARAMS},
    {CONTRAST, "Contraste", CONTRAST_PARAMS},
    {BRIGHTNESS, "Luminosité", BRIGHTNESS_PARAMS},
    {GRAYSCALE, "Noir et blanc", GRAYSCALE_PARAMS},
    {SEPIA, "Sépia", SEPIA_PARAMS},
}};

const EffectDef* find_effect(std::string_view fx_type) noexcept {
  for (const auto& def : EFFECT_DEFS) {
    if (def.type == fx_type) return &def;
  }
  return nullptr;
}

QImage apply_effect(const QImage& img, const std::string& /*fx_type*/, const OrderedMap<double>& /*params*/) {
  return img;  // bodies follow
}

}  // namespace tvx::video_effects
