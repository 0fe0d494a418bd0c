// The "position" command: FEN reading and the game's keys.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "hash/game_keys.h"

// Handles a "position " line.
void Position_command(Board& board, const char* line);

// Reads "fen <FEN record>" into the board's placement, side, castling and en-passant fields.
void Read_fen(Board& board, const char* text);
