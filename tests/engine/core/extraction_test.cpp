#include "engine/core/components/extraction.h"
