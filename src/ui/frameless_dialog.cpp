#include "ui/frameless_dialog.h"
