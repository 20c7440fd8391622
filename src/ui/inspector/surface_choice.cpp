#include "ui/inspector/surface_choice.h"
