#include "ui/palette.h"
