#include "media_info/media_probe.h"
