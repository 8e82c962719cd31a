// The skin's source: a readable text that names every colour, font, metric
// and piece, and paints the pictures from simple operations, so the skin can
// be changed with a text editor. Line by line ('#' starts a comment only at
// the start of a line or after a blank; colours are written #RRGGBB):
//
//   colour NAME #RRGGBB
//   metric NAME VALUE
//   font NAME "FACE" HEIGHT WEIGHT CHARSET
//   picture NAME WIDTH HEIGHT          (starts transparent)
//     fill X Y W H #RRGGBB
//     vgradient X Y W H #TOP #BOTTOM
//     hgradient X Y W H #LEFT #RIGHT
//     outline X Y W H #RRGGBB
//     plot X Y #RRGGBB
//     glyph X Y STEP #C1 [#C2 ...]     (the mask rows follow, '#' or 'X' set,
//       ..X..X..                        anything else clear, up to "end"; it is
//     end                               drawn once per colour, STEP pixels apart
//   end                                 to the right)
//   piece NAME [picture=P] [font=F] [text=#RRGGBB] [margins=L,T,R,B]
//     state NAME X Y W H
//   end
#pragma once

#include <string_view>

#include "skin/format/Skin.h"

namespace skin {

// Throws ESkinError("line N: ...") for the first line it cannot take.
Skin ParseSkinSource(std::string_view source);

}  // namespace skin
