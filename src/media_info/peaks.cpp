#include "media_info/peaks.h"
