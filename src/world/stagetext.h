#pragma once

// Stages as text a designer can edit, and back.
//
// A stage text is a list of lines:
//   # anything          a comment
//   legend C N          character C stands for tile number N (0..255) in this stage; it
//                       adds to the default legend below or overrides one of its entries
//   (blank)             ignored
//   anything else       a row of the stage, one character per column, top row first
// There are exactly 12 rows, all of the same length (1 to 65536 columns). Legend lines
// apply to every row wherever they stand. C is any printable character but '#'; rows hold
// no spaces.
//
// Default legend (the tiles with a role; themed scenery comes from legend lines):
//   .  0   empty                  X  21  plain wall
//   @  65  start position         F  17  checkpoint flag
//   o  41  ring                   L  26  extra life
//   $  137 bonus                  ?  20  bump block
//   b  40  breakable block        %  22  crumbling floor
//   H  25  pushable block         P  66  moving platform
//   ^  87  spikes (hidden when they come into reach)
//   !  105 spikes, always shown   t  86  hidden trap
//   *  140 mine                   ~  85  water
//   _  88  open trapdoor          =  69  closed trapdoor
//   D d 27 28  door, top row      E e 47 48  door, bottom row (e is the exit cell)
//   M  9   masky                  B  13  beetle
//   W  33  winged eye             A  53  acid fish (in water)
//   S  67  skull                  s  121 skull, second marker

#include "world/stagefile.h"

#include <optional>
#include <string>
#include <string_view>

// The stage the text describes, or nothing, with "line L, column C: what is wrong" in
// *why when given.
std::optional<Stage> parseStageText(std::string_view text, std::string *why = nullptr);

// The stage as text with the default legend; tile numbers it lacks get legend lines with
// characters the stage does not otherwise use. Nothing when the stage holds more
// different tiles than there are characters to show them.
std::optional<std::string> writeStageText(const Stage &stage);

// The default legend's character for a tile, 0 when it has none.
char legendChar(int tile);
