#include "ui/cue_colors.h"
