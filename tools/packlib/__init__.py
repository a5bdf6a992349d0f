"""Builder of the game's asset pack: art, sheets, level pictures and scrambled twins."""
