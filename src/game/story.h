#pragma once

// The story told in still pictures, each with its line, advanced by the player.

// Before stage `level`: three pictures for a new game (level 1), the last of them only
// for a continued one.
void storyLine(int fromLevel);
// After the last stage: the two closing pictures. The last stays in the back buffer.
void closeStory();
