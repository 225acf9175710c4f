// The bars of a collection code: interleaved 2 of 5 with a 1 : 3 ratio, 80
// pixels tall from column 0, drawn as one filled polygon per bar.
#pragma once

#include <string>
#include <string_view>

#include "package/canvas.h"

namespace kwx {

// The interleaved 2 of 5 element sequence of `texto` (ElementosI25): an odd
// last digit is ignored. Empty when texto holds anything but "0" to "9".
std::string SequenciaArrecadacao(std::string_view texto);

// The columns the bars of texto take (narrow elements 1, wide ones 3); 0 when
// texto holds a non-digit.
int LarguraArrecadacao(std::string_view texto);

// Draws texto's bars: a white background over columns 1 to 2000 (further when
// the bars go further) and rows 0 to 79, then each bar in black, a narrow one
// 1 pixel wide and a wide one 3. Leaves the pen 1 pixel wide, pen and brush
// black. Returns false, drawing nothing and leaving the canvas as it was,
// when texto holds a non-digit.
bool CriaBarrasArrecadacao(std::string_view texto, Canvas& canvas);

}  // namespace kwx
