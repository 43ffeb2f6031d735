// Save files that a person edited or a crash damaged: every content loads,
// unreadable numbers read as 0, and the readers' repairs still hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "camp/draw_camp.h"
#include "core/catalogue_ids.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/save_lines.h"
#include "test_support.h"

namespace {

// whole is kept apart from number because line_whole rounds and then needs an int: 2.5 reads as 3,
// -2.5 as -3, and 2147483648 as 0 although line_number still returns it in full.
struct line_case {
  std::string line;
  double number;
  int whole;
};

// Reading skips leading blanks, accepts one sign and takes the longest decimal number it finds;
// what follows is ignored. So "12abc" gives 12, "1e" gives 1 because the exponent has no digits,
// and "0x1F" gives 0 because reading stops at the x. A second sign, a word such as nan or inf, and
// a number too large for a double all give 0.
TEST(CoreSaveLines, NumberAtTheStartOfALine) {
  const double big = 99999999999.0;
  const line_case cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"12abc", 12, 12},
      {"12 40", 12, 12},
      {"1,5", 1, 1},
      {"  7", 7, 7},
      {"\t-3", -3, -3},
      {"+5", 5, 5},
      {"+-5", 0, 0},
      {"--5", 0, 0},
      {"-", 0, 0},
      {".5", 0.5, 1},
      {"2.5", 2.5, 3},
      {"-2.5", -2.5, -3},
      {"2.4999", 2.4999, 2},
      {"1e3", 1000, 1000},
      {"1e", 1, 1},
      {"0x1F", 0, 0},
      {"007", 7, 7},
      {"nan", 0, 0},
      {"NaN", 0, 0},
      {"-nan", 0, 0},
      {"inf", 0, 0},
      {"-Infinity", 0, 0},
      {"1e999", 0, 0},
      {"-1e999", 0, 0},
      {"1e-999", 0, 0},
      {"99999999999", big, 0},
      {"2147483647", 2147483647, 2147483647},
      {"-2147483648", -2147483648.0, std::numeric_limits<int>::min()},
      {"2147483648", 2147483648.0, 0},
      {"-2147483649", -2147483649.0, 0},
      {"2147483647.4", 2147483647.4, 2147483647},
      {"2147483647.5", 2147483647.5, 0},
      {std::string("\x01\xff\x80", 3), 0, 0},
      {std::string("4\0junk", 6), 4, 4},
      {std::string(100000, '9'), 0, 0},                 // too large for a double
      {"1" + std::string(300, '0'), 1e300, 0},
      {"0." + std::string(100000, '0') + "1", 0, 0},  // underflows
      {std::string(100000, ' ') + "8", 8, 8},
  };
  for (const line_case& c : cases) {
    // Some rows are 100000 characters long, so a failure message shows just the first 40.
    const std::string shown = c.line.substr(0, 40);
    EXPECT_DOUBLE_EQ(line_number(c.line), c.number) << shown;
    // The int range is judged after rounding: 2147483647.4 rounds down to the largest int and is
    // kept, while 2147483647.5 rounds up past it and gives 0.
    EXPECT_EQ(line_whole(c.line), c.whole) << shown;
  }
  EXPECT_EQ(line_seconds("1658664000"), 1658664000);
  // 9007199254740992 is 2 to the power 53, the end of the range in which a double holds every
  // whole number. It is still accepted; the next number a double can hold, two higher, reads as 0,
  // and so does a huge negative one.
  EXPECT_EQ(line_seconds("9007199254740992"), 9007199254740992);
  EXPECT_EQ(line_seconds("9007199254740994"), 0);
  EXPECT_EQ(line_seconds("-1e300"), 0);
}

// Contents written into every save file at once.
struct hostile_case {
  // Printed with each failed check, since the contents themselves may be a megabyte long or hold
  // unprintable bytes.
  const char* name;
  std::string contents;
};

// Each entry is written to all the save files alike, so one text meets readers that expect
// different line counts and kinds of value. Most entries therefore have a dozen or more lines,
// enough to reach the later fields of the player record and the yard entries that follow the team.
std::vector<hostile_case> hostile_contents() {
  std::string many_lines;
  for (int i = 0; i < 20000; ++i) many_lines += "12\n";
  std::string binary;
  // The counter is an int because a char cannot reach 256 and the loop would never end. The bytes
  // include 0 and the line break (10), so this text has a zero byte inside it and also splits into
  // lines.
  for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
  return {
      {"empty", ""},
      {"only line breaks", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"},
      {"text", "abc\ndef\nghi\njkl\nmno\npqr\nstu\nvwx\nyz\n"},
      {"trailing junk", "5kg\n6kg\n7kg\n999kg\n8kg\n9kg\n1kg\n3kg\n0kg\n2kg\n1kg\n4kg\n1kg\n12kg\n"},
      {"huge numbers", "1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n1e308\n"},
      {"out of int range", "3000000000\n-3000000000\n3000000000\n0\n9e18\n-9e18\n3e9\n3e9\n3e9\n3e9\n3e9\n3e9\n"},
      {"not finite", "nan\ninf\n-inf\nnan\ninf\n-inf\nnan\ninf\n-inf\nnan\ninf\n-inf\nnan\n"},
      {"negative", "-1\n-2\n-3\n-4\n-5\n-6\n-7\n-8\n-9\n-10\n-11\n-12\n-13\n-14\n"},
      {"int limits", "2147483647\n2147483647\n2147483647\n2147483647\n2147483647\n2147483647\n2147483647\n"
                     "2147483647\n2147483647\n2147483647\n2147483647\n2147483647\n2147483647\n"},
      {"ids without rows", "82\n0\n228\n0\n223\n0\n-1\n0\n1000\n0\n23\n99\n106\n-5\n"},
      {"very long line", std::string(1 << 20, '7') + "\n5\n"},
      {"binary bytes", binary + "\n" + binary},
      {"no final line break", "3\n4\n5\n6\n7\n8\n9\n1\n2\n3\n4\n5\n6"},
      {"carriage returns only", "3\r4\r5\r6\r7"},
      {"many lines", many_lines},
  };
}

// Checks the ranges the rest of the game relies on, whatever was loaded. A failed ASSERT leaves
// just this helper, not the test that called it, so the caller goes on with its next step.
void expect_state_usable(const char* name) {
  const game_state& s = global;
  EXPECT_TRUE(std::isfinite(s.money_player)) << name;
  EXPECT_TRUE(std::isfinite(s.lastdrop_km)) << name;
  EXPECT_TRUE(std::isfinite(s.volume_music)) << name;
  for (double love : {s.dog_lead_love, s.dog_swing1_love, s.dog_swing2_love, s.dog_wheel1_love, s.dog_wheel2_love}) {
    EXPECT_TRUE(std::isfinite(love)) << name;
  }
  EXPECT_GE(s.durability_player, 0) << name;
  EXPECT_GE(s.food_player, 0) << name;
  // Level 1 and a food store of 65 are the first-launch values, and loading may not go below them.
  EXPECT_GE(s.level_player, 1) << name;
  EXPECT_GE(s.food_player_max, 65) << name;
  // Needed beside the next check, because sled_id_valid also accepts 0, the empty place, and the
  // player must have a real sled.
  EXPECT_GE(s.sled_player, 1) << name;
  EXPECT_TRUE(sled_id_valid(s.sled_player)) << name;
  // An empty place in the team has id 0, which dog_id_valid accepts, so a team with gaps passes.
  for (int id : {s.dog_lead_id, s.dog_swing1_id, s.dog_swing2_id, s.dog_wheel1_id, s.dog_wheel2_id}) {
    EXPECT_TRUE(dog_id_valid(id)) << name << " team dog " << id;
  }
  // These three stop the helper on failure, because the loop below indexes the array up to
  // dogyard_size; a size beyond the array would make it read past the end.
  ASSERT_GE(s.dogyard_size, 0) << name;
  ASSERT_LE(s.dogyard_size, list_lines_max) << name;
  ASSERT_LE(static_cast<std::size_t>(s.dogyard_size), s.dogyard_array.size()) << name;
  for (int place = 0; place < s.dogyard_size; ++place) {
    EXPECT_TRUE(dog_id_valid(s.dogyard_array[static_cast<std::size_t>(place)].dog_id)) << name;
  }
  // The same guard as for the dog yard: the size must be within the array before the loop uses it
  // as a bound.
  ASSERT_GE(s.sledyard_size, 0) << name;
  ASSERT_LE(s.sledyard_size, list_lines_max) << name;
  ASSERT_LE(static_cast<std::size_t>(s.sledyard_size), s.sledyard_array.size()) << name;
  for (int place = 0; place < s.sledyard_size; ++place) {
    EXPECT_TRUE(sled_id_valid(s.sledyard_array[static_cast<std::size_t>(place)])) << name;
  }
  EXPECT_LE(s.redeemed_array.size(), static_cast<std::size_t>(list_lines_max)) << name;
}

class CoreSaveHostile : public test_support::state_test {};

TEST_F(CoreSaveHostile, EveryFileLoadsAnyContent) {
  for (const hostile_case& c : hostile_contents()) {
    for (const char* file : {"item1.txt", "item2.txt", "item3.txt", "item4.txt", "item5.txt", "settings.txt",
                             "launched.txt", "rd.txt"}) {
      files.put(file, c.contents);
    }
    // Clears what the previous contents left in memory, so each case starts from first-launch
    // values.
    reset_game_state();
    test_support::import_every_save_file();
    expect_state_usable(c.name);
    // What was loaded writes out and loads again to the same values.
    io_export_money();
    // The exports replace the hostile text with the repaired values, so the second import reads
    // what the game itself wrote. launched.txt, rd.txt and item5.txt are not exported here and
    // keep the hostile contents.
    io_export_player();
    io_export_dogs();
    io_export_sleds();
    io_export_settings();
    // A copy, not a reference: the import that follows overwrites global, and a reference would
    // compare the state with itself.
    const game_state first = global;
    test_support::import_every_save_file();
    EXPECT_EQ(global.money_player, first.money_player) << c.name;
    EXPECT_EQ(global.level_player, first.level_player) << c.name;
    EXPECT_EQ(global.sled_player, first.sled_player) << c.name;
    EXPECT_EQ(global.dog_lead_id, first.dog_lead_id) << c.name;
    EXPECT_EQ(global.volume_sfx, first.volume_sfx) << c.name;
  }
}

TEST_F(CoreSaveHostile, IdsWithoutCatalogueRows) {
  // The first ten lines are five pairs of id and love in team order; after them each line is one
  // yard dog. Here 82, 228 and -1 have no row and become 0, while 224 and 81 stay. The yard 12,
  // 500, 227, -7, 223 becomes 12, 0, 227, 0, 0.
  files.put("item3.txt", "82\n1\n228\n2\n224\n3\n-1\n4\n81\n5\n12\n500\n227\n-7\n223\n");
  files.put("item4.txt", "22\n23\n100\n99\n105\n106\n0\n-2\n");
  // The tenth line is the player's sled. 106 has no row, and since the player cannot be without a
  // sled it becomes 1 rather than 0.
  files.put("item2.txt", "0\n0\n0\n0\n0\n0\n0\n1\n0\n106\n0\n0\n0\n");
  io_import_dogs();
  io_import_sleds();
  io_import_player();
  EXPECT_EQ(global.dog_lead_id, 0);
  // Only the id is repaired; the love on the line after it is kept.
  EXPECT_EQ(global.dog_lead_love, 1);
  EXPECT_EQ(global.dog_swing1_id, 0);
  EXPECT_EQ(global.dog_swing2_id, 224);
  EXPECT_EQ(global.dog_wheel1_id, 0);
  EXPECT_EQ(global.dog_wheel2_id, 81);
  ASSERT_EQ(global.dogyard_size, 5);
  const int dogs[] = {12, 0, 227, 0, 0};
  for (int place = 0; place < 5; ++place) EXPECT_EQ(global.dogyard_array[static_cast<std::size_t>(place)].dog_id, dogs[place]);
  EXPECT_EQ(global.sledyard_array, (std::vector<int>{22, 0, 100, 0, 105, 0, 0, 0}));
  // Rejected ids still hold their place as 0, so the size stays at the eight lines read.
  EXPECT_EQ(global.sledyard_size, 8);
  EXPECT_EQ(global.sled_player, 1);

  // The bad entries are empty places now and leave the yard at the next save.
  io_export_dogs();
  io_export_sleds();
  // The team pairs are written even when the id is 0, because a pair's position decides which dog
  // place it belongs to. The yard has no such meaning, so its zeros are dropped and 12, 0, 227, 0,
  // 0 is saved as 12, 227.
  EXPECT_EQ(files.get("item3.txt"), "0\n1\n0\n2\n224\n3\n0\n4\n81\n5\n12\n227\n");
  EXPECT_EQ(files.get("item4.txt"), "22\n100\n105\n");
}

TEST_F(CoreSaveHostile, LongListsStopAtTheBound) {
  // Ten team lines come before the yard in item3.txt. They do not count towards the bound, so the
  // yard alone still reaches list_lines_max.
  std::string team = "1\n0\n2\n0\n3\n0\n4\n0\n5\n0\n";
  std::string yard;
  std::string codes;
  for (int i = 0; i < 25000; ++i) {
    yard += "7\n";
    codes += "0042\n";
  }
  files.put("item3.txt", team + yard);
  files.put("item4.txt", yard);
  files.put("rd.txt", codes);
  io_import_dogs();
  io_import_sleds();
  io_import_redeemed();
  EXPECT_EQ(global.dogyard_size, list_lines_max);
  EXPECT_EQ(global.sledyard_size, list_lines_max);
  EXPECT_EQ(global.redeemed_array.size(), static_cast<std::size_t>(list_lines_max));
  EXPECT_EQ(global.redeemed_array.back(), "0042");
}

TEST_F(CoreSaveHostile, NotFiniteMoneyAndCountsReadAsZero) {
  const char* contents[] = {"nan", "inf", "-inf", "1e400", "abc", ""};
  for (const char* text : contents) {
    files.put("item1.txt", text);
    files.put("item2.txt", std::string(text) + "\n9\n" + text + "\n0\n" + text + "\n" + text + "\n0\n2\n0\n1\n" +
                               text + "\n" + text + "\n0\n");
    // Not 0 beforehand, so the 0 expected below has to come from the reader and not from a value
    // left alone.
    global.money_player = 50;
    io_import_money();
    io_import_player();
    EXPECT_EQ(global.money_player, 0) << text;
    EXPECT_EQ(global.durability_player, 0) << text;
    EXPECT_EQ(global.durability_player_max, 9) << text;
    EXPECT_EQ(global.food_player, 0) << text;
    EXPECT_EQ(global.lastfeed_player, 0) << text;
    EXPECT_EQ(global.nextfeed_player, 0) << text;
    EXPECT_EQ(global.level_player, 2) << text;
    EXPECT_EQ(global.lastdrop_km, 0) << text;
    EXPECT_EQ(global.repairkits_player, 0) << text;
  }
}

TEST_F(CoreSaveHostile, RedeemedCodesKeepOddLinesAsText) {
  // The length is given because the text holds a zero byte, at which a plain literal would be cut
  // to one character.
  const std::string binary("\x01\x00\xff", 3);
  files.put("rd.txt", "007\n\n" + binary + "\n 12 \n" + std::string(5000, '1'));
  io_import_redeemed();
  // Five lines: the blank second line counts as an entry, and the last one counts although no line
  // break ends it. Codes are kept as text, so leading zeros and surrounding blanks survive.
  ASSERT_EQ(global.redeemed_array.size(), 5u);
  EXPECT_EQ(global.redeemed_array[0], "007");
  EXPECT_EQ(global.redeemed_array[1], "");
  EXPECT_EQ(global.redeemed_array[2], binary);
  EXPECT_EQ(global.redeemed_array[3], " 12 ");
  EXPECT_EQ(global.redeemed_array[4].size(), 5000u);
}

}  // namespace

namespace {

// One line of a file set to a value, and what the game holds after reading.
struct clamp_case {
  const char* file;
  int line;  // 1-based
  const char* value;
  double expected;
  // Called after the import, so it sees the loaded state. Converting to double lets ints, seconds
  // and money share one expected column.
  double (*read)();
};

std::string file_with(int lines, int line, const char* value) {
  std::string contents;
  for (int at = 1; at <= lines; ++at) contents += (at == line ? std::string(value) : std::string("1")) + "\n";
  return contents;
}

TEST_F(CoreSaveHostile, EveryValueIsClampedToWhatTheGameCanUse) {
  const clamp_case cases[] = {
      {"item1.txt", 1, "1e13", 1e12, [] { return global.money_player; }},
      {"item1.txt", 1, "-1e13", -1e12, [] { return global.money_player; }},
      {"item2.txt", 1, "-1", 0, [] { return double(global.durability_player); }},
      {"item2.txt", 1, "16", 15, [] { return double(global.durability_player); }},
      {"item2.txt", 2, "2147483647", 15, [] { return double(global.durability_player_max); }},
      {"item2.txt", 3, "2147483647", 1000000, [] { return double(global.food_player); }},
      {"item2.txt", 5, "-5", 0, [] { return double(global.lastfeed_player); }},
      {"item2.txt", 6, "9e15", 253402300799, [] { return double(global.nextfeed_player); }},
      {"item2.txt", 7, "2", 1, [] { return double(global.raced_player); }},
      {"item2.txt", 8, "0", 1, [] { return double(global.level_player); }},
      {"item2.txt", 8, "7", 6, [] { return double(global.level_player); }},
      {"item2.txt", 8, "2147483647", 90, [] { return double(global.food_player_max); }},
      {"item2.txt", 9, "-1", 0, [] { return double(global.race_placed); }},
      {"item2.txt", 11, "-3", 0, [] { return global.lastdrop_km; }},
      {"item2.txt", 11, "1e300", 1e9, [] { return global.lastdrop_km; }},
      {"item2.txt", 12, "-2", 0, [] { return double(global.repairkits_player); }},
      {"item2.txt", 12, "2147483647", 1000000, [] { return double(global.repairkits_player); }},
      {"item2.txt", 13, "9", 1, [] { return double(global.tutorial_done); }},
      {"item5.txt", 1, "2", 1, [] { return double(global.dev_mode); }},
      {"settings.txt", 1, "11", 10, [] { return double(global.volume_sfx); }},
      {"settings.txt", 1, "-1", 0, [] { return double(global.volume_sfx); }},
      {"settings.txt", 3, "2", 1, [] { return double(global.control_style); }},
      {"settings.txt", 5, "-4", 0, [] { return double(global.notification_disabled); }},
      {"settings.txt", 6, "3", 1, [] { return double(global.camp_new); }},
      {"settings.txt", 7, "4", 3, [] { return double(global.player_gender); }},
      {"settings.txt", 7, "-1", 0, [] { return double(global.player_gender); }},
      {"launched.txt", 1, "-5", 0, [] { return double(global.launched); }},
  };
  for (const clamp_case& c : cases) {
    files.put(c.file, file_with(13, c.line, c.value));
    reset_game_state();
    test_support::import_every_save_file();
    EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.file << " line " << c.line << " = " << c.value;
    // Takes the file away again, so the next row loads with its own file as the one present.
    files.storage().remove(c.file);
  }
  // The camp's licence price worked out from the top level read back.
  files.put("item2.txt", file_with(13, 8, "2147483647"));
  io_import_player();
  // Level 2147483647 has been cut to 6 before the price is worked out from it.
  EXPECT_EQ(upgrade_cost(global.level_player), 84000);
}

}  // namespace
