#include "ui/hit_test.h"
