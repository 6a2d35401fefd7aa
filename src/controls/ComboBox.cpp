// Holds the class's meta-object; the class itself is all in its header.
#include "controls/ComboBox.h"
