#include "ui/inspector/sphere_section.h"
