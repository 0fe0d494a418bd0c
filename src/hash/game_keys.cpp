/*
 * Defines the single process-wide record of the game's position keys.
 */
#include "hash/game_keys.h"

GameRecord game_record;
