// The roster: every dog of the game with its modifiers and build. The mix of
// strengths and weaknesses is what makes the store, loot and rival teams play
// the way they do, so rows are changed only with the whole roster in view.
#include <array>
#include <string>

#include "catalogue/dog_catalogue.h"

namespace {

// One roster line: id, name, the modifiers (speed, agility, durability,
// intelligence, metabolism), length and width scales, and the sentence.
struct roster_row {
  // The dog's row in master_dogarray and the number in its picture name. Lines are stored by this
  // value, not by their place in the list, so two lines with the same id would leave only the
  // later one. The regular ids must also run from 1 without a gap, because dog_exists accepts
  // everything from 0 to totaldogs: a skipped id would count as a dog and read as "No Dog".
  int id;
  // A plain pointer to a literal, which lets the whole roster be constexpr. record_of copies the
  // text into a std::string.
  const char* name;
  // Filled by position, so the order matters, and it differs from dog_record: here intelligence
  // comes before food, there food comes first and intelligence is the last column. Two swapped
  // numbers still compile. Ziggy's "-1, 1, -2, 2, 0" reads as speed -1, agility 1, durability -2,
  // intelligence 2 and food 0.
  int speed, agility, durability, intelligence, food;
  // Draw scales, where 1.0 leaves the picture's size as it is; Brick's 1.2 and 1.5 stretch him
  // more across than along. Their type also guards the line: if one of the five modifiers is left
  // out, the length slides into an int place, and a braced list refuses to turn a double into an
  // int, so the roster does not compile.
  double length, width;
  // Has to stay a single sentence, since it ends up as the text of the info card.
  const char* desc;
};

// The regular dogs, ids 1 to 81 in order.
constexpr std::array<roster_row, 81> regular_dogs = {{
    {1, "Clyde", 0, 0, 0, 1, 0, 1.2, 1.2,
     "Clyde knows every trail marker by smell and is quietly proud of it."},
    {2, "Moose", -2, 1, 1, 0, -2, 1.2, 1.3,
     "Moose eats once a week, naps daily and has never read a trail sign in his life."},
    {3, "Pepper", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Pepper is perfectly average and has made her peace with it."},
    {4, "Biscuit", -1, -1, 1, -1, 0, 1.0, 1.2,
     "Biscuit bounces off snowdrifts unharmed, mostly because he never sees them coming."},
    {5, "Rocky", 0, 0, 2, 0, 0, 1.1, 1.1,
     "Rocky has run into more rocks than any dog on the Kuskokwim and won every time."},
    {6, "Noodle", -1, 1, 0, -2, 0, 1.0, 1.0,
     "Noodle weaves around every willow in style and with no idea where she is going."},
    {7, "Juno", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Juno does exactly what is asked, no more and no less, and expects a treat for both."},
    {8, "Ollie", 0, 0, 0, 0, 0, 1.0, 1.2,
     "Ollie is the dog that everyone in Napakiak has petted at least once."},
    {9, "Sage", -1, -1, 1, 2, 0, 1.2, 1.2,
     "Sage thinks every run through twice and moves about as fast as her thoughts."},
    {10, "Zippy", 2, 0, 0, 0, 1, 0.9, 0.8,
     "Zippy runs like three dogs and eats like four."},
    {11, "Sully", 1, 0, -1, 0, 0, 1.0, 1.0,
     "Sully looks exactly like Sam and uses this to get out of bath day."},
    {12, "Bingo", -1, -1, 0, 2, 0, 1.0, 1.2,
     "Bingo can find the way home in a whiteout but trips over his own tugline doing it."},
    {13, "Bear", 0, 0, 2, 1, 0, 1.2, 1.2,
     "Bear is big, steady and smart enough to let the others think they are in charge."},
    {14, "Samson", -2, 0, 2, -2, 0, 1.0, 1.0,
     "Samson could pull a boat across the tundra if somebody pointed him the right way."},
    {15, "Daisy", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Daisy is the most ordinary dog in the yard, and she is fine with that."},
    {16, "Skipper", 0, 1, 0, 0, 0, 1.0, 1.0,
     "Skipper hops over ruts in the trail just to show that he can."},
    {17, "Peanut", 1, 0, -1, 0, 0, 0.8, 0.6,
     "Peanut is small, quick and fragile, like a very determined snowflake."},
    {18, "Hank", 0, 1, 2, -1, 0, 1.1, 1.0,
     "Hank bounces off trouble like a rubber ball and forgets about it just as fast."},
    {19, "Pip", 1, 2, 0, -1, 0, 0.7, 0.7,
     "Pip darts everywhere at once, which is not always where the sled is going."},
    {20, "Nemo", -1, 0, 0, 0, 0, 0.6, 0.6,
     "Nemo is tiny, a little slow and completely convinced that he is the lead dog."},
    {21, "Dash", 2, 0, 0, 0, 0, 1.0, 1.0,
     "Dash has exactly one setting, and it is fast."},
    {22, "Duke", 0, 0, 2, 2, 0, 1.0, 1.1,
     "Duke is tough, clever and very much aware of how good he is."},
    {23, "Scout", 0, 0, 0, 1, 0, 1.2, 1.0,
     "Scout reads the river ice better than most mushers in Kwethluk."},
    {24, "Rocket", 2, 0, 0, 0, 1, 1.0, 0.9,
     "Rocket is fast because she is always running late for dinner."},
    {25, "Buddy", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Buddy is happy to be here, or anywhere, really."},
    {26, "Tiny", -1, 0, 2, -1, 0, 1.4, 1.4,
     "Tiny is the biggest dog in Akiak, and nobody has had the heart to tell him."},
    {27, "Lola", 0, 0, 0, 0, -1, 1.0, 1.0,
     "Lola eats like a bird and runs like a perfectly ordinary dog."},
    {28, "Blitz", 2, -2, -2, 0, 1, 0.9, 0.9,
     "Blitz is very fast in one direction and very sorry about all the others."},
    {29, "Milo", 0, 0, 0, 0, 0, 1.0, 1.2,
     "Milo is as steady as a kettle on the stove and never boils over."},
    {30, "Beowulf", -1, -2, 1, -2, 2, 1.3, 1.3,
     "Beowulf is enormous, always hungry and only loosely aware that he is on a dog team."},
    {31, "Ziggy", -1, 1, -2, 2, 0, 1.0, 1.0,
     "Ziggy plans every turn perfectly and then bruises like a ripe salmonberry."},
    {32, "Otis", -1, 0, 0, 1, 0, 1.0, 0.9,
     "Otis takes the long way because he thought about it and likes it better."},
    {33, "Chunk", 0, -1, 1, -1, 0, 1.0, 1.2,
     "Chunk has fallen through snow, ice and one porch in Eek, and walked away from all of it."},
    {34, "Iggy", 0, 0, 0, 3, 0, 1.0, 1.0,
     "Iggy once opened the dog food bin, closed it again and blamed the neighbor's cat."},
    {35, "Maximus", 2, 2, 2, -1, 2, 1.1, 1.1,
     "Maximus is all muscle and speed, and he treats trail markers as friendly suggestions."},
    {36, "Hermes", 1, 2, -1, 0, -1, 1.0, 1.0,
     "Hermes wears his lucky gear on every run and dodges trouble like it owes him money."},
    {37, "Tugboat", -1, -1, 2, -1, 0, 1.4, 1.4,
     "Tugboat goes through drifts instead of around them, which is also how he goes through doors."},
    {38, "Slinky", 0, 1, 1, -2, 0, 1.3, 0.9,
     "Slinky is long, bendy and has never once understood the word whoa."},
    {39, "Radar", 0, -1, 0, 2, 0, 1.0, 1.0,
     "Radar hears a snowmachine three bends away and then trips over the first bend."},
    {40, "Gus", -2, 1, 1, 1, -1, 1.2, 1.0,
     "Gus is slow but careful, and he has never wasted a single step or a single kibble."},
    {41, "Waffles", -2, 1, 0, 1, 0, 1.2, 1.2,
     "Waffles takes corners beautifully and straightaways at the pace of a lazy Sunday."},
    {42, "Rosie", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Rosie is the kind of dog you would describe as a dog."},
    {43, "Lumpy", -1, -1, 0, 0, 0, 1.0, 1.0,
     "Lumpy would rather be asleep in a warm house in Tuntutuliak, and it shows."},
    {44, "Watson", -1, 0, 1, 2, 0, 1.0, 1.2,
     "Watson solves every puzzle the trail sets him, just not quickly."},
    {45, "Muffin", 0, 0, 1, 0, 0, 0.9, 1.4,
     "Muffin is shaped like a loaf of bread and is just as hard to knock over."},
    {46, "Rusty", 0, 0, 1, 0, 0, 1.0, 1.0,
     "Rusty was once stepped on by a moose and only looked mildly annoyed."},
    {47, "Tonka", 0, -1, 2, 0, 0, 1.0, 1.2,
     "Tonka cannot turn well, but nothing on the trail has ever turned Tonka back."},
    {48, "Goose", -1, 1, 0, -2, 0, 1.0, 1.0,
     "Goose is light on her feet and even lighter on ideas."},
    {49, "Mochi", -2, -1, 0, 0, 0, 1.3, 1.3,
     "Mochi is large, soft and moves at the pace of the spring breakup."},
    {50, "Pickles", -2, 2, 1, 0, -1, 1.0, 1.2,
     "Pickles dodges everything on the trail beautifully, just very, very slowly."},
    {51, "Geiger", 2, 1, 2, 2, 0, 1.0, 1.2,
     "Geiger is fast, sharp and tough, and the kennel still argues about what she cannot do."},
    {52, "Wiggles", -1, 0, -1, 1, 0, 1.0, 1.0,
     "Wiggles has a good head on his shoulders and very delicate everything else."},
    {53, "Koda", 0, 0, 0, 1, 0, 1.0, 0.9,
     "Koda always knows where the warmest stove is, in any village on the river."},
    {54, "Bella", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Bella does her job, takes her treat and says nothing more about it."},
    {55, "Sleepy", -1, 0, 0, 0, 0, 1.0, 1.2,
     "Sleepy is not lazy, he is saving his energy for something he has not picked yet."},
    {56, "Taco", -1, 1, -1, -1, 0, 1.0, 1.0,
     "Taco can squeeze through any gap and usually gets stuck halfway."},
    {57, "Brick", -1, 1, 2, 0, 0, 1.2, 1.5,
     "Brick is about as wide as the sled and just as hard to tip over."},
    {58, "Nova", 0, 0, 0, 2, 0, 1.0, 1.2,
     "Nova learned the way to Akiachak after one run and has corrected every musher since."},
    {59, "Twister", -2, 2, -1, 0, 0, 1.1, 1.0,
     "Twister spins in circles so well that she sometimes forgets to go forward."},
    {60, "Dumpling", -1, 0, -1, -1, 0, 1.0, 1.0,
     "Dumpling is trying his very best, and his very best is having a snack."},
    {61, "Lucky", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Lucky fell into a fish hole as a pup, climbed right back out and has been average ever since."},
    {62, "Charlie", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Charlie runs in the middle of the pack and stands in the middle of every photo."},
    {63, "Storm", 1, 0, 2, 0, 0, 1.0, 1.0,
     "Storm runs hard and shakes off every hit like snow off a parka."},
    {64, "Bruno", -1, 1, 2, 1, -1, 1.2, 1.3,
     "Bruno is slow to get going, then impossible to stop, tip or trick."},
    {65, "Flash", 2, 0, 0, 0, 0, 0.7, 0.6,
     "Flash is small enough to fit in a coat pocket and fast enough to leave it."},
    {66, "Honey", -1, 0, 0, 0, 0, 1.0, 1.0,
     "Honey stops to greet everyone in Kasigluk, and everyone in Kasigluk stops to greet Honey."},
    {67, "Squirrel", -1, 1, 0, -1, 0, 1.1, 1.0,
     "Squirrel changes direction even faster than she changes her mind, which is often."},
    {68, "Mittens", 0, 0, 0, 1, 0, 1.0, 1.0,
     "Mittens can untie any knot a musher ties, given one quiet minute."},
    {69, "Turbo", 2, -1, 0, -1, 0, 1.0, 0.9,
     "Turbo goes fast and straight, and corners are just a rumor he has heard about."},
    {70, "Maple", 0, 0, 0, 0, 0, 1.0, 1.0,
     "Maple is dependable, cheerful and slightly suspicious of ravens."},
    {71, "Bumble", 0, -1, 0, 0, 0, 1.1, 1.1,
     "Bumble has tripped over every root between Napaskiak and Bethel."},
    {72, "Sprout", 1, 0, 0, 0, 0, 0.8, 0.8,
     "Sprout is little and speedy and believes the sled is chasing her."},
    {73, "Jasper", 1, 0, 1, -1, 0, 1.1, 1.1,
     "Jasper is quick and hardy and once barked at his own reflection for an hour."},
    {74, "Sam", -1, 0, 2, 0, 0, 1.0, 1.2,
     "Sam is slow and sturdy and keeps getting blamed for whatever Sully did."},
    {75, "Comet", 2, 2, 1, -2, 0, 1.0, 1.0,
     "Comet flies down the trail like she is late for something, and she forgot what."},
    {76, "Flea", 1, 2, -1, 0, 0, 0.6, 0.6,
     "Flea is the smallest dog in the yard and jumps clean over the ruts the others fall into."},
    {77, "Olive", -1, 1, -1, 1, 0, 1.0, 1.2,
     "Olive is gentle with the trail and even more gentle with herself."},
    {78, "Rascal", 1, 0, 0, 0, 0, 1.0, 1.0,
     "Rascal steals a head start at every hitch-up and is never once sorry."},
    {79, "Echo", 1, -1, -1, 2, 0, 0.9, 0.9,
     "Echo is clever and quick and falls over at the slightest excuse."},
    {80, "Wally", 0, -1, -1, 1, 0, 1.0, 1.0,
     "Wally is a deep thinker, mostly about the snowbank he just ran into."},
    {81, "Brutus", -1, -1, 3, -1, 0, 1.0, 1.0,
     "Brutus takes every hit the trail can throw at him and asks for seconds."},
}};

// The reward dogs, ids 224 to 227, each given by a reward code.
constexpr std::array<roster_row, 4> reward_dogs = {{
    {224, "Mik", -1, 2, -1, 2, 0, 0.8, 0.6,
     "Mik is small and sly and can find a gap in any trail, or in any fence."},
    {225, "Grace", 1, 0, 3, 1, 0, 1.0, 1.1,
     "Grace has run more miles than anyone can count, and she still runs."},
    {226, "Penny", 3, -1, 0, -1, 0, 1.0, 1.1,
     "Penny is the fastest dog on the river, if anyone can get her to come back."},
    {227, "Luke", -1, -1, 3, 0, 0, 1.1, 1.2,
     "Luke is a solid old soul who never gets hurt and never gets hurried."},
}};

// Sam (74) is Sully's (11) littermate and is drawn from the same picture.
std::string body_role(int id) { return "dog_body_" + std::to_string(id == 74 ? 11 : id); }

// Turns one roster line into the record the catalogue stores. It begins with a default record and
// fills it by field name, which is where the roster's order is translated into the catalogue's.
// Two picture columns, overlay and kennel badge, stay at the "empty" role unless the id is one of
// those tested below. The function only reads its argument; storing the result is left to
// init_dogs, which uses it for regular and reward dogs alike.
dog_record record_of(const roster_row& row) {
  dog_record record;
  record.dog_name = row.name;
  record.dog_desc = row.desc;
  // The picture name follows from the id, so a new dog needs a picture to match: id 5 gives
  // "dog_body_5", while 74 gives "dog_body_11".
  record.dog_sprite = body_role(row.id);
  record.dog_length = row.length;
  record.dog_width = row.width;
  // From here each modifier goes to its column by name. For Moose, "-2, 1, 1, 0, -2" becomes speed
  // -2, agility 1, durability 1 and food -2, and the 0 in fourth place goes to dog_int further
  // down.
  record.dog_speedmod = row.speed;
  record.dog_agilitymod = row.agility;
  record.dog_durabilitymod = row.durability;
  record.dog_foodmod = row.food;
  // The price is no part of a roster line: every dog made here gets the same 800, while the "No
  // Dog" row keeps the default 0.
  record.dog_value = dog_price;
  // Hermes wears his lucky gear, Grace her racing coat.
  if (row.id == 36 || row.id == 225) record.dog_decoration = "dog_overlay_" + std::to_string(row.id);
  // Mik, Grace and Penny come from the Bethel kennel that also builds sled 14.
  if (row.id >= 224 && row.id <= 226) record.dog_kennel = "maker_mark_bethel";
  // Fourth among the roster's modifiers but the last column of the record, so Iggy's 3 lands here
  // and not in dog_foodmod.
  record.dog_int = row.intelligence;
  return record;
}

}  // namespace

// Rebuilds the table from nothing: clear all rows, store the regular dogs, set the count, then add
// the reward dogs. Since it starts by clearing, a second call gives the same result, but it also
// discards whatever else encode_dog has stored in the meantime. Until the first call has run, each
// row reads as "No Dog". References from get_dog point into this same array, so they stay valid
// through a rebuild while the record behind them is rewritten.
void init_dogs() {
  master_dogarray.fill(dog_record{});  // ids without a row read as "No Dog"
  // Row 0 is the one get_dog falls back on for an id without a row, so it has to keep the "No Dog"
  // values.
  encode_dog(0, dog_record{});
  // The array's declared size must match the number of lines. With a line missing, the last
  // element would have id 0 and null text pointers, and record_of cannot make a std::string from a
  // null pointer.
  for (const roster_row& row : regular_dogs) encode_dog(row.id, record_of(row));
  // Taken from the list, so the count follows when a dog is added at the end. On a first run this
  // is the moment dog_exists begins to accept 1 to 81; before it, get_dog(5) returns row 0 even
  // though row 5 is already filled.
  totaldogs = static_cast<int>(regular_dogs.size());
  // Reward dogs stay out of totaldogs, and dog_exists lets them in through its own range of 224 to
  // 227. A fifth one needs dog_reward_last and dog_id_max raised as well: encode_dog silently
  // ignores an id above dog_id_max, so a line with id 228 would simply vanish.
  for (const roster_row& row : reward_dogs) encode_dog(row.id, record_of(row));
}
