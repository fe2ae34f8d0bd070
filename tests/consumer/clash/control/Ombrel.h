#error "the package included the application's own control/Ombrel.h"
