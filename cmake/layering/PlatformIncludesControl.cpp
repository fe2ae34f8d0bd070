// Must not compile: the platform layer cannot see the controls.
#include "ombrel/control/Ombrel.h"
