#include "ui/frameless_window.h"
