#pragma once
// A NEC-2 card deck read as a design, as 4nec2, xnec2c and nec2c read decks:
//
//   CM, CE   comments: the first is the title, the others the comments
//   SY       4nec2 symbols, evaluated in file order (files/nec_symbols.h)
//   GW       a straight wire: tag, segments, both ends, radius (free format,
//            fields separated by blanks or commas, any field an expression)
//   GS       scales the wires given so far
//   GE       end of the geometry
//   EX       the source (types 0, 5 and 6, a voltage or current on a wire
//            segment): which wire is fed
//   FR       the design frequency: the first frequency, or the centre of a
//            swept card
//   EN       the end; nothing after it is read
//
// Cards that move, copy or bend wires (GA, GH, GM, GR, GX, GC, SP, SM, ...)
// would change the antenna: the deck is refused rather than read without
// them. Every other card (GN, LD, RP, ...) is left out, with a note. A
// 4nec2 comment ("'" or "!") ends any other card's line.

#include <string_view>

#include "files/import_text.h"

namespace elemira {

ImportResult ReadNecDeck(std::string_view text);

}  // namespace elemira
