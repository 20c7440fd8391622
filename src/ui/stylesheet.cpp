#include "ui/stylesheet.h"
