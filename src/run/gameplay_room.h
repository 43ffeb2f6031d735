#pragma once
// The `gameplay` room: the sled run.
namespace platform {
class Runtime;
}

// What the room holds when it starts, in the order they step: the mission
// carrier (first, so the sled has its start distance and packages before its
// first step), the night lighting, the sled (which makes the HUD), the
// spawner, and the pause.
void start_gameplay_room(platform::Runtime& runtime);

// Readies, a little each frame from now on, the large pictures a run draws
// from its first frame (its floor, its snowfall), and lays out the first
// run's steering hint: the camp, where every run starts, asks as it opens.
void prepare_gameplay_room_ahead();
