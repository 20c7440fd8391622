#include "ui/inspector/effects_section.h"
