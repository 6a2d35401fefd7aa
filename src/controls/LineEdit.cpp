/*
 * A line edit whose text is centred from construction.
 */
#include "controls/LineEdit.h"

namespace kdv {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignCenter); }

}  // namespace kdv
