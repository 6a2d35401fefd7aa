// Holds the class's meta-object; the class itself is all in its header.
#include "kit/ColorPopupMenu.h"
