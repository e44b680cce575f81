#pragma once

// What happens between stages and when a game ends. Each runs to its end and leaves the
// game loop ready for its next stage start.

struct GameLoop;

// The exit reached: bonuses for the time and lives left, then the next stage (with the
// progress saved) or, after the last one, the ending.
void stageComplete(GameLoop *loop);
// "NEW GAME" or "CONTINUE" chosen on the title: the story, then the first stage to play.
void startGame(GameLoop *loop);
// The last life lost: the hiscore entry and the question whether to play the stage again.
void gameOver(GameLoop *loop);
// The closing story and the hiscore entry, then the title.
void ending(GameLoop *loop);
