#include "media_info/peaks_loader.h"
