// The dog yard and the sled yard: adds reuse empty places before growing,
// and the ownership test that keeps the store from offering owned dogs.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "team/dog_yard.h"
#include "team/sled_yard.h"
#include "test_support.h"

namespace {

class TeamYards : public test_support::state_test {
 protected:
  static void set_dogyard(const std::vector<int>& ids, int size) {
    global.dogyard_array.clear();
    for (int id : ids) global.dogyard_array.push_back({id, 0});
    global.dogyard_size = size;
  }
  static std::vector<int> dogyard_ids() {
    std::vector<int> ids;
    for (const dogyard_entry& entry : global.dogyard_array) ids.push_back(entry.dog_id);
    return ids;
  }
};

// The same rule for both yards: the list before (all of it, left-overs past
// the size included), its size, and the list and size after adding id 7.
struct add_case {
  const char* what;
  std::vector<int> before;
  int size_before;
  std::vector<int> after;
  int size_after;
};

const std::vector<add_case>& add_cases() {
  static const std::vector<add_case> cases = {
      {"empty yard", {}, 0, {7}, 1},
      {"empty place in the middle", {12, 0, 40}, 3, {12, 7, 40}, 3},
      {"no empty place", {12, 40}, 2, {12, 40, 7}, 3},
      {"first of two empty places", {0, 5, 0}, 3, {7, 5, 0}, 3},
      {"duplicates are not refused", {7}, 1, {7, 7}, 2},
      // A shorter list read over a longer one leaves entries behind its size;
      // they are not part of the yard, and the next add overwrites the first.
      {"left-overs past the size", {12, 40, 99, 98}, 2, {12, 40, 7, 98}, 3},
      {"an empty left-over is the end, not a place", {12, 0}, 1, {12, 7}, 2},
      {"left-overs of an emptied yard", {55, 66}, 0, {7, 66}, 1},
  };
  return cases;
}

TEST_F(TeamYards, DogAddFillsTheFirstEmptyPlaceOrAppends) {
  for (const add_case& c : add_cases()) {
    SCOPED_TRACE(c.what);
    set_dogyard(c.before, c.size_before);
    EXPECT_EQ(dogyard_dog_add(7), 1);
    EXPECT_EQ(dogyard_ids(), c.after);
    EXPECT_EQ(global.dogyard_size, c.size_after);
  }
}

TEST_F(TeamYards, SledAddFillsTheFirstEmptyPlaceOrAppends) {
  for (const add_case& c : add_cases()) {
    SCOPED_TRACE(c.what);
    global.sledyard_array = c.before;
    global.sledyard_size = c.size_before;
    EXPECT_EQ(sledyard_sled_add(7), 1);
    EXPECT_EQ(global.sledyard_array, c.after);
    EXPECT_EQ(global.sledyard_size, c.size_after);
  }
}

TEST_F(TeamYards, ANewDogStartsWithoutHover) {
  global.dogyard_array = {{12, 0}, {0, 17}};
  global.dogyard_size = 2;
  dogyard_dog_add(30);
  EXPECT_EQ(global.dogyard_array[1].dog_id, 30);
  EXPECT_EQ(global.dogyard_array[1].hover_counter, 0);
}

TEST_F(TeamYards, SizeBeyondTheListIsClosedUp) {
  // Never written by the game; the add must not index past the list.
  set_dogyard({12}, 5);
  dogyard_dog_add(7);
  EXPECT_EQ(dogyard_ids(), (std::vector<int>{12, 7}));
  EXPECT_EQ(global.dogyard_size, 2);

  global.sledyard_array = {};
  global.sledyard_size = 3;
  sledyard_sled_add(4);
  EXPECT_EQ(global.sledyard_array, std::vector<int>{4});
  EXPECT_EQ(global.sledyard_size, 1);
}

TEST_F(TeamYards, CrossreferenceSeesTeamSlotsAndTheYard) {
  EXPECT_EQ(dogyard_dog_crossreference(35), 1) << "nothing owned at first launch";

  int* const slots[] = {&global.dog_lead_id, &global.dog_swing1_id, &global.dog_swing2_id, &global.dog_wheel1_id,
                        &global.dog_wheel2_id};
  for (int* slot : slots) {
    *slot = 35;
    EXPECT_EQ(dogyard_dog_crossreference(35), 0);
    EXPECT_EQ(dogyard_dog_crossreference(36), 1);
    *slot = 0;
  }

  set_dogyard({12, 0, 40, 35}, 3);
  EXPECT_EQ(dogyard_dog_crossreference(12), 0);
  EXPECT_EQ(dogyard_dog_crossreference(40), 0);
  EXPECT_EQ(dogyard_dog_crossreference(35), 1) << "a left-over past the size is not owned";
  EXPECT_EQ(dogyard_dog_crossreference(41), 1);

  dogyard_dog_add(41);
  EXPECT_EQ(dogyard_dog_crossreference(41), 0);
}

}  // namespace
