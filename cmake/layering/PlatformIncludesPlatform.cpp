// Compiles: the check's own control, showing that the probes above fail for the include alone.
#include "ombrel/platform/core/Types.h"
