#include "ui/inspector/drag_spin_box.h"

#include <gtest/gtest.h>
