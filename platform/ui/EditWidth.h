#pragma once

class QLineEdit;

namespace vesko::ui {

// The width a box needs to show `characters` of the widest digit in its own font, with its frame and
// inner margins: what a code, a number or a date box must at least have to be read whole.
int widthForCharacters(const QLineEdit *edit, int characters);

// Keeps a box at least that wide, whatever room its layout has.
void widenForCharacters(QLineEdit *edit, int characters);

} // namespace vesko::ui
