// Moves and squares in coordinate text, as the "position" command gives them.
#pragma once

#include "board/board.h"

// File (0..7) of a letter "a".."h" and rank (0..7) of a digit "1".."8"; -1 for any other character.
inline int File_of_letter(char c) { return c >= 'a' && c <= 'h' ? c - 'a' : -1; }
inline int Rank_of_digit(char c) { return c >= '1' && c <= '8' ? c - '1' : -1; }

// Plays one move given in coordinate text ("e2e4", "e7e8n"), or warns and leaves the board as it was.
void Apply_move_text(Board& board, const char* token);
