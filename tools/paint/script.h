// The picture description language of `paint`.
//
// One command a line; '#' starts a comment. Numbers may have decimals;
// a colour is a name given by `colour` or six hex digits RRGGBB. Inside a
// `shape` … `end` block the shape commands take '+' (add to the shape) or
// '-' (cut from it) instead of a colour, and the effects after the block
// paint around or inside that shape.
//
//   size W H                       the picture, all magenta (the colour the game keys
//                                  out); first command of a picture
//   wrap                           repeat seamlessly sideways from here on
//   colour NAME RRGGBB
//   use FILE [X Y [SCALE [flip]]]  run FILE moved to (X, Y), scaled, mirrored
//   fill C
//   rect X Y W H C
//   gradient X Y W H TOP BOTTOM STEPS   vertical, STEPS dithered bands
//   ellipse CX CY RX RY C
//   poly X1 Y1 X2 Y2 X3 Y3 ... C
//   line X1 Y1 X2 Y2 THICKNESS C
//   arc CX CY R FROM TO THICKNESS C     angles in degrees, clockwise from the right
//   dot X Y C
//   hills BASE A1 N1 P1 [A2 N2 P2 ...] C  ground under a skyline of sine waves
//   peaks BASE A1 N1 P1 [...] C           the same with sharp triangular peaks
//                                         (A amplitude, N cycles per width, P phase)
//   shape … end                    build a shape
//   shadow DX DY C                 the shape moved by (DX, DY), under what follows
//   outline WIDTH C [DX DY]        a rounded outline around the shape, or moved
//                                  by (DX, DY) as the drop shadow of one
//   rim DX DY C                    shape pixels whose (x+DX, y+DY) is outside it
//   vfill TOP BOTTOM STEPS         fill the shape top to bottom
//   rfill CX CY R INNER OUTER STEPS     fill the shape outward from (CX, CY)
#pragma once

#include "canvas.h"

#include <string>

// Paints the picture the file describes. Throws std::runtime_error with
// "file:line: what went wrong" for any fault in a description.
Canvas paintPicture(const std::string &path);
