#include "DeviceSections.h"
