#error "the package included the application's own platform/Control.h"
