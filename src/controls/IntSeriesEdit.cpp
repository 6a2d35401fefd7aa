// Holds the editor's meta-object; the class itself is all in its header.
#include "controls/IntSeriesEdit.h"
