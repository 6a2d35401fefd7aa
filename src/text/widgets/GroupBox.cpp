// Holds no code of its own: it makes the build run moc over the header.
#include "text/widgets/GroupBox.h"
