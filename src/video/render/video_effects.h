// The pixel effects of video and image cues (software output window only): the
// catalogue the inspector builds a cue's effect controls from, and the one function
// the window's effect step calls on every new frame or still image.
//
// Threads: any; no state between calls, the tables are constants.
#pragma once

#include <QImage>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/models/ordered_map.h"
#include "core/models/effect_catalogue.h"

namespace tvx::video_effects {

// Effect type values, stored in a cue's fx_type and so in show files.
inline constexpr std::string_view NONE = "none";
inline constexpr std::string_view SATURATION = "saturation";
inline constexpr std::string_view CONTRAST = "contrast";
inline constexpr std::string_view BRIGHTNESS = "brightness";
inline constexpr std::string_view GRAYSCALE = "grayscale";
inline constexpr std::string_view SEPIA = "sepia";

// The one parameter every effect reads, and its value when the cue's map lacks it.
inline constexpr std::string_view AMOUNT = "amount";
inline constexpr double DEFAULT_AMOUNT = 100.0;

// Catalogue rows, in the shape the inspector reads for every effect.
using ParamDef = EffectParamDef;
using EffectDef = tvx::EffectDef;

// The six definitions in the order none, saturation, contrast, brightness,
// grayscale, sepia. Constant; read without a lock by any thread.
extern const std::array<EffectDef, 6> EFFECT_DEFS;

// Selectable types in menu order ("none" is not selectable: fx_enabled switches off).
inline constexpr std::array<std::string_view, 5> EFFECT_ORDER{SATURATION, CONTRAST, BRIGHTNESS, GRAYSCALE,
                                                              SEPIA};

// The definition of a type value, or null when the text is no type.
const EffectDef* find_effect(std::string_view fx_type) noexcept;

// `img` with the effect `fx_type` at params["amount"] percent: a new image of the same
// size with rows of exactly 4 x width bytes, Format_RGB32 for an RGB32 source and
// Format_ARGB32 (straight alpha) for any other. `img` itself for "none", a type that
// is no effect, a null image, an amount that is not a number (or that makes a factor
// beyond a float), or a computation that fails (memory). Never changes `img`. The
// signature of PixelEffect.
QImage apply_effect(const QImage& img, const std::string& fx_type, const OrderedMap<double>& params);

}  // namespace tvx::video_effects
