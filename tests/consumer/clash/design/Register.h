#error "the package included the application's own design/Register.h"
