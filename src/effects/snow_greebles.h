#pragma once
// Snow clumps. On the trail (`greeble_snow`) a clump scrolls past and bursts
// with a crunch when the sled runs over it; in the dog yard's pen
// (`greeble_digsnow`) the digging dog leaves clumps that go with the dog.
#include "platform/loop/instance.h"

class greeble_snow : public platform::Instance {
 public:
  void create() override;
  void step() override;
  const char* kind_name() const override { return "greeble_snow"; }
};

class greeble_digsnow : public platform::Instance {
 public:
  void create() override;
  void step() override;
  const char* kind_name() const override { return "greeble_digsnow"; }
};

// The five crunches of snow under runners and paws, for whoever makes snow
// crunch: a random one of them.
int random_crunch_sound();
