#error "the package included the application's own platform/Graphics.h"
