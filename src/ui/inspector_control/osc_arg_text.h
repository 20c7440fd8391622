// The OSC page's argument texts: what a typed token becomes, and how a stored argument
// reads back, so that an argument shown and saved again keeps its type (2.0 stays a
// decimal, true stays a truth value).
//
// Pure functions, any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue_messages.h"
#include "osc/osc_codec.h"

namespace tvx::ui {

// One typed token: "true"/"false" in any case a truth value, a decimal integer an
// integer, a decimal number (exponent, inf, nan) a decimal, anything else the text as
// typed. An integer too large for 64 bits reads as a decimal, as the OSC engine sends
// no wider integer.
OscArg infer_osc_arg(std::string_view token);

// The tokens of an argument text, cut at every run of blanks.
std::vector<OscArg> infer_osc_args(std::string_view text);

// The text that infer_osc_arg reads back as the same value: "True"/"False", decimals
// always with a point or an exponent ("1.0", "1e-05", "1e+16"), "inf", "nan".
std::string osc_value_text(const OscArg::Value& value);
std::string osc_value_text(const OscValue& value);

// The arguments as the manual field shows them, one blank between them.
std::string osc_args_text(const std::vector<OscArg>& args);

}  // namespace tvx::ui
