#pragma once
// Gives the camp controller its explorable camp: the maker of the walker,
// the buildings and the ground, and the link through which the particles
// drift with the world. The game installs it once, when it registers its
// rooms; tests of the walk-around camp install it in their fixture.
void install_realcamp();
