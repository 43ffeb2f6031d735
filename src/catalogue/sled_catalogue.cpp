/*
 * Builds the sled table in memory from two constant lists and answers lookups by sled id.
 * `init_sleds` blanks the table, turns each `sled_row` into a `sled_record` through `record_of`,
 * and stores it with `encode_sled` at the index equal to its id. `sled_exists` relies on
 * `sleds_total`, which `init_sleds` sets, so the build has to run before ids are checked or looked
 * up. `get_sled` goes through `sled_exists` and falls back to row 0.
 */
#include "catalogue/sled_catalogue.h"

#include <iterator>

std::array<sled_record, sled_id_max + 1> master_sledarray{};
// While this is still 0, `sled_exists` accepts only id 0 and the event ids, so a regular sled
// looked up before the build comes back as "None".
int sleds_total = 0;

namespace {

// The gangline colours of the table.
constexpr platform::Color black = platform::Color::hex(0x000000);
constexpr platform::Color charcoal = platform::Color::hex(0x404040);
constexpr platform::Color cyan = platform::Color::hex(0x00FFFF);
constexpr platform::Color red = platform::Color::hex(0xFF0000);
constexpr platform::Color maroon = platform::Color::hex(0x800000);
constexpr platform::Color silver = platform::Color::hex(0xC0C0C0);
constexpr platform::Color navy = platform::Color::hex(0x000080);

// Each flag is a bit of its own, so one row can combine several with |: magnetic | secure is 3,
// and `record_of` reads both back.
enum sled_flags : unsigned { plain = 0, magnetic = 1, secure = 2, boosted = 4 };

// The constant form of a sled. It holds plain pointers to literals so that the lists can be
// constexpr; `record_of` copies the text into the strings of a `sled_record`.
struct sled_row {
  // Serves as the index into `master_sledarray`, as the number in the picture role and as the
  // value in save files, so renumbering a row changes which sled an existing save means.
  int id;
  const char* name;
  int speed, durability, agility;
  const char* particle;
  unsigned flags;
  platform::Color gangline;
  const char* branding;  // maker's mark role, or nullptr for none
  const char* desc;
};

// Ids must run from 1 without a gap, because the number of rows is also taken as the highest
// regular id. A new regular sled goes at the end with the next id, 23.
constexpr sled_row regular_sleds[] = {
    {1, "Basic Sled", 0, 0, 0, "na", plain, black, nullptr,
     "A plain wooden sled that gets the job done. Everybody starts somewhere."},
    {2, "Classic Sled", 0, -1, 2, "na", plain, black, nullptr,
     "An old-style frame, lashed rather than bolted, won at the Indigenous People's Day Race. "
     "Nimble, but mind the bumps."},
    {3, "WideLoad Sled", -1, 1, 0, "na", plain, black, nullptr,
     "Room for everything that came in on the barge, and then some. It does not hurry."},
    {4, "Sprinter Sled", 2, -1, 1, "na", boosted, cyan, nullptr,
     "Stripped down for spring racing. Every snack it picks up seems to make it lighter."},
    {5, "Survival Sled", -1, 2, 0, "na", magnetic, charcoal, nullptr,
     "Built for long trips in bad weather. Loose gear on the trail has a way of finding its basket."},
    {6, "Apa's Sled", 0, 2, 0, "na", plain, charcoal, nullptr,
     "Grandpa built it in Kwethluk, and fifty winters have worn its runners smooth. "
     "Heavy, sturdy and full of stories."},
    {7, "SiC Sled", -2, 2, -1, "na", boosted, charcoal, nullptr,
     "Silicon-carbide runners, prize of the Tippy Top Ghost Race. Slow off the line, "
     "but every pickup gives it a kick."},
    {8, "Distance Sled", 0, 2, 0, "na", secure, charcoal, nullptr,
     "Made for the long haul, with a cargo bag lashed down so tight that nothing shakes loose."},
    {9, "Homebuilt Sled", 0, -1, 1, "na", plain, charcoal, nullptr,
     "Plywood, conduit and a lot of duct tape, put together in somebody's shed. Light and twitchy."},
    {10, "Dodger Sled", -1, 0, 2, "na", plain, black, nullptr,
     "Short runners and a tight turn. Great for weaving through willows, less great for getting anywhere fast."},
    {11, "Extreme Condition", -1, 0, 2, "na", plain, red, nullptr,
     "Red-framed and rigged for storms, it slips between hazards that would swallow a bigger sled."},
    {12, "Paleo Sled", -2, 3, -1, "na", plain, maroon, nullptr,
     "Heavy as a mammoth and about as old. You will not go fast, but you will get there."},
    {13, "Girdwood Sled", 0, 1, 0, "na", plain, silver, nullptr,
     "A tidy sled from a ski town near Anchorage, sturdier than it looks."},
    {14, "Bethel Sled", 0, 1, 0, "na", plain, black, "maker_mark_bethel",
     "Made in B-Town, the hub of the delta, and it wears the kennel's mark with pride."},
    {15, "Busted Sled", -1, -1, -2, "na", plain, black, nullptr,
     "Cracked stanchions, a wobbly brushbow and a runner that squeaks. It was cheap for a reason."},
    {16, "Donkey Sled", 0, 0, 0, "na", plain, black, nullptr,
     "Stubborn, plain and perfectly average. It goes where you point it, eventually."},
    {17, "Ancient Sled", -1, 3, 0, "na", plain, black, nullptr,
     "Nobody remembers who built it, but it has outlasted everyone who tried to break it."},
    {18, "Neptune's Bounty", 0, 3, -1, "na", secure, navy, "maker_mark_neptune",
     "Salvaged from a fish camp and fitted with sealed cargo boxes. Nothing falls out of this one."},
    {19, "B-A-N-A-N-A-S", 1, -1, 1, "na", plain, silver, nullptr,
     "Painted bright yellow by somebody who was clearly having fun. Quick, light and a little silly."},
    {20, "Snow City Sled", 0, 1, 2, "na", plain, silver, nullptr,
     "A sleek city-made sled with a good grip in the turns and a frame that holds up."},
    {21, "Homer Sled", 1, 0, 2, "na", magnetic, silver, nullptr,
     "From the end of the road in Homer, with a fishing magnet bolted under the basket. Pickups come to you."},
    {22, "Fairbanks Sled", -1, 1, -1, "na", plain, silver, nullptr, ""},
};

// Ids here must stay within `sled_event_first` to `sled_event_last`. A row with id 106 would be
// dropped silently by `encode_sled` unless `sled_id_max` is raised too, and `sled_exists` would
// refuse it until `sled_event_last` is raised as well.
constexpr sled_row event_sleds[] = {
    {100, "Santa's Sled", 1, 2, -1, "candycane", secure, red, nullptr,
     "The prize of the Holiday Race. It leaves a trail of candy canes and never loses a present."},
    {101, "Spooky Sled", 0, 1, 1, "ghost", plain, red, nullptr,
     "The prize of the Haunted Race. Something pale follows it down the trail, and it is not the dogs."},
    {102, "Lover's Sled", 0, 1, 1, "hearts", plain, red, nullptr,
     "Won on Valentines Day, it leaves little hearts in the snow wherever it goes."},
    {103, "Worker's Sled", 0, 1, 2, "na", plain, red, nullptr,
     "The prize of the International Workers Day Race, built by people who know a fair day's work."},
    {104, "Launchday Sled", 1, 1, 1, "na", magnetic, red, nullptr,
     "Built for the Launch Day Race, with a magnet in the basket that no loose package can resist."},
    {105, "K300 Sled", 0, 2, 1, "na", plain, red, "maker_mark_k300",
     "Earned on the Kuskokwim 300, the big race up the river and back, and it wears the race's mark."},
};

sled_record record_of(const sled_row& row) {
  sled_record record;
  record.sled_name = row.name;
  record.sled_desc = row.desc;
  record.sled_spd = row.speed;
  record.sled_dur = row.durability;
  record.sled_agil = row.agility;
  record.sled_particle = row.particle;
  record.sled_ability = "na";
  // The picture role follows from the id without padding: row 7 gives "sled_7" and row 100 gives
  // "sled_100".
  record.sled_sprite = "sled_" + std::to_string(row.id);
  record.sled_leadcolor = row.gangline;
  // Each mask leaves either 0 or the flag's own value, which is turned into 0 or 1. For the
  // Sprinter Sled the flags are 4: 4 & 1 and 4 & 2 give 0, while 4 & 4 gives 4, so only
  // `sled_boosted` becomes 1.
  record.sled_magnetic = (row.flags & magnetic) ? 1 : 0;
  record.sled_secure = (row.flags & secure) ? 1 : 0;
  record.sled_boosted = (row.flags & boosted) ? 1 : 0;
  // A std::string can't be assigned from a null pointer, so a row without a mark keeps the
  // record's default, `picture_empty`.
  if (row.branding != nullptr) record.sled_branding = row.branding;
  return record;
}

}  // namespace

void encode_sled(int sled_id, const sled_record& record) {
  // The check has to come before the cast, since -1 converted to std::size_t becomes a huge index.
  if (sled_id < 0 || sled_id > sled_id_max) return;
  master_sledarray[static_cast<std::size_t>(sled_id)] = record;
}

void init_sleds() {
  master_sledarray.fill(sled_record{});  // ids without a row read as "None"
  encode_sled(0, sled_record{});
  for (const sled_row& row : regular_sleds) encode_sled(row.id, record_of(row));
  // Equals the highest regular id only while the ids are gapless. If the last row had id 24
  // instead of 22, the total would still be 22 and `sled_exists` would refuse 24.
  sleds_total = static_cast<int>(std::size(regular_sleds));
  for (const sled_row& row : event_sleds) encode_sled(row.id, record_of(row));
}

bool sled_exists(int sled_id) {
  // Two separate ranges, both inclusive: 22 and 100 pass, while 23 and 99 fall in the gap and
  // fail, as do -1 and 106.
  return (sled_id >= 0 && sled_id <= sleds_total) || (sled_id >= sled_event_first && sled_id <= sled_event_last);
}

// The reference points into the live table, not at a copy, so a later `encode_sled` or
// `init_sleds` changes what its holder reads. An id such as -1 or 106 never reaches the indexing
// below.
const sled_record& get_sled(int sled_id) {
  if (!sled_exists(sled_id)) return master_sledarray[0];
  return master_sledarray[static_cast<std::size_t>(sled_id)];
}
