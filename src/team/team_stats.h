#pragma once
// The four team stats: each dog's modifier weighted by its place in the
// harness, plus the equipped sled's modifier. They read the five team slots
// and `sled_player` from the game state, change nothing and are cheap, so
// callers recompute them whenever they need them (a change of team or sled
// shows at once; nothing is cached).

// Wheel dogs pull the hardest, so they weigh most (the right one 1.5, the
// left 1.1); the lead 0.9. No bounds: may be negative or fractional.
double calc_dogspeed();
// Swing dogs turn the team (1.5 each), the lead 1.3, the wheel dogs 0.9.
// Never below 5, so even a clumsy team can steer; no upper bound.
double calc_dogagility();
// Every dog weighs 1, plus the sled and a base of 4, kept from 1 to 15: the
// team's maximum durability in hits.
int calc_dogdurability();
// Only the dogs in front think for the team: the lead 1.0, each swing dog 0.5.
double calc_dogintel();
