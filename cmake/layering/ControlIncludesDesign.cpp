// Must not compile: the controls cannot see the design-time code.
#include "ombrel/design/Register.h"
