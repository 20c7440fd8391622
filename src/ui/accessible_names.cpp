#include "ui/accessible_names.h"
