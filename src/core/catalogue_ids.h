#pragma once
// Which dog and sled ids have a catalogue row. The save readers ask these
// before they take an id from a file, so a hand-edited or damaged file can
// never make the game index past the end of a catalogue. Both ask the
// catalogues, so they hold once start-up has built them.

// Dogs: 0 ("No Dog"), the regular dogs 1 to 81 and the reward dogs 224 to 227.
bool dog_id_valid(int id);
// Sleds: 0 ("None"), the regular sleds 1 to 22 and the event sleds 100 to 105.
bool sled_id_valid(int id);
