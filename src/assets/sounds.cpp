/*
 * Builds short clips out of sine tones and filtered noise and hands each one to the caller's sink
 * under its role name. A group function lays voices on a tape at chosen start times, where
 * overlapping voices add up; finish then scales the sum, fades its ends and converts it to 16
 * bits. Because of that scaling, a voice's gain counts only against the other voices on the same
 * tape, not against other clips. Noise draws on generators built from fixed seeds, and the voices
 * read their sines from one table that is built on first use and not changed afterwards.
 */
#include "assets/sounds.h"

#include <algorithm>
#include <cmath>

#include "assets/canvas.h"

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rate = sound_rate;
// Every clip is scaled so its loudest sample sits here: clear of full
// scale, so nothing clips even after the mixer's conversion.
constexpr double peak = 0.72;

// Sines and decay curves from tables: synthesis runs at start-up, and the
// library calls per sample would cost more than everything else together.
class sine_table {
 public:
  // The table holds one entry more than size, so the last interval also has a right-hand neighbour
  // to interpolate towards: i = 4095 reads values_[4096], which closes the cycle.
  sine_table() {
    for (int i = 0; i <= size; ++i) values_[i] = std::sin(2 * pi * i / size);
  }
  double operator()(double phase) const {
    double turns = phase / (2 * pi);
    // Only the fraction of a turn is kept, so callers may let a phase grow without wrapping it. A
    // phase of 5 pi is 2.5 turns, becomes 0.5 and lands on entry 2048.
    turns -= std::floor(turns);
    const double at = turns * size;
    const int i = static_cast<int>(at);
    return values_[i] + (values_[i + 1] - values_[i]) * (at - i);
  }

 private:
  static constexpr int size = 4096;
  double values_[size + 1];
};

double fast_sin(double phase) {
  // A function-local static is initialised once even if several threads arrive together, and the
  // table is only read after that, so groups running side by side can share it.
  static const sine_table table;
  return table(phase);
}

// (1 - u) ^ power for u in 0..1, from 256 steps of the curve.
class decay_curve {
 public:
  explicit decay_curve(double power) {
    for (int i = 0; i <= steps; ++i) values_[i] = std::pow(1.0 - static_cast<double>(i) / steps, power);
  }
  double operator()(double u) const {
    const double at = std::clamp(u, 0.0, 1.0) * steps;
    // At u = 1 the position is 256, which has no right-hand neighbour. Holding i at 255 makes the
    // fraction 1 instead, and the result is values_[256], the exact zero at the end of the curve.
    const int i = std::min(steps - 1, static_cast<int>(at));
    return values_[i] + (values_[i + 1] - values_[i]) * (at - i);
  }

 private:
  static constexpr int steps = 256;
  double values_[steps + 1];
};

// A clip being built: float samples, mixed voice by voice.
class tape {
 public:
  // The extra sample keeps the tape from being empty when seconds is 0, which finish relies on
  // when it computes size() - 1.
  explicit tape(double seconds) : samples_(static_cast<std::size_t>(seconds * rate) + 1, 0.0) {}
  std::size_t size() const { return samples_.size(); }
  double& operator[](std::size_t i) { return samples_[i]; }

  // A tone from `start` for `length` seconds: frequency sweeping from f0 to
  // f1 (exponentially), a percussive envelope (attack, then decay to zero),
  // and a little of the 2nd and 3rd harmonic.
  void tone(double start, double length, double f0, double f1, double gain, double attack = 0.004,
            double harmonics = 0.0, double vibrato = 0.0, double decay_power = 1.6) {
    double phase = 0;
    const std::size_t first = static_cast<std::size_t>(start * rate);
    const std::size_t count = static_cast<std::size_t>(length * rate);
    const decay_curve decay(decay_power);
    // The sweep multiplies by the same ratio at each sample, so equal times cover equal musical
    // intervals: 420 to 840 Hz passes about 594 Hz halfway, not 630. Both frequencies must be
    // above zero. The test on count avoids dividing by zero for a voice shorter than one sample.
    const double step = count > 0 ? std::pow(f1 / f0, 1.0 / count) : 1.0;
    double sweep = f0;
    // A voice that runs past the end of the tape is cut off here, so start plus length may exceed
    // the tape.
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = i / rate, u = t / length;
      // Vibrato bends only the frequency used for this sample; sweep itself stays clean, so the
      // wobble does not build up and the tone still arrives at f1.
      const double f = sweep * (vibrato != 0 ? 1 + vibrato * fast_sin(2 * pi * 5.5 * t) : 1.0);
      sweep *= step;
      // The phase is summed step by step because f changes. Computing it as f times t would make
      // the wave jump whenever the pitch moves.
      phase += 2 * pi * f / rate;
      // The decay runs from the very start, underneath the attack, so a slow attack peaks below
      // gain. With attack 0.05, length 0.55 and decay power 0.6, the top is about 0.94 of gain. An
      // attack of 0 skips the division.
      const double env = (t < attack ? t / attack : 1.0) * decay(u);
      const double wave =
          fast_sin(phase) + (harmonics != 0 ? harmonics * (0.5 * fast_sin(2 * phase) + 0.25 * fast_sin(3 * phase)) : 0.0);
      samples_[first + i] += gain * env * wave;
    }
  }

  // A bell: inharmonic partials that ring and fade.
  void bell(double start, double length, double f, double gain) {
    // The upper partials sit at 2.76 and 5.4 times f, off the whole-number harmonics, and die
    // sooner than the base note. Keep f below about 4080 Hz, or the top partial passes half the
    // sample rate and folds back as a false lower pitch.
    tone(start, length, f, f, gain, 0.002, 0, 0, 2.2);
    tone(start, length * 0.7, f * 2.76, f * 2.76, gain * 0.35, 0.002, 0, 0, 3);
    tone(start, length * 0.4, f * 5.4, f * 5.4, gain * 0.15, 0.001, 0, 0, 3);
  }

  // Filtered noise: a one-pole low-pass (cutoff in Hz, 0 for none) and a
  // high-pass, under a percussive envelope.
  void noise(double start, double length, double gain, double low_cut, double high_cut, std::uint64_t seed,
             double attack = 0.002, double decay_power = 2.0) {
    art_random random(seed);
    const std::size_t first = static_cast<std::size_t>(start * rate);
    const std::size_t count = static_cast<std::size_t>(length * rate);
    // Despite the parameter names, low_cut is where the high-pass starts to remove lows and
    // high_cut is where the low-pass starts to remove highs. With high_cut 0 the factor is 1 and
    // lp simply follows the white noise; with low_cut 0 the other factor is 0, hp_state stays at 0
    // and nothing is subtracted.
    const double a_low = high_cut > 0 ? 1 - std::exp(-2 * pi * high_cut / rate) : 1.0;
    const double a_high = low_cut > 0 ? 1 - std::exp(-2 * pi * low_cut / rate) : 0.0;
    const decay_curve decay(decay_power);
    double lp = 0, hp_state = 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = i / rate, u = t / length;
      const double white = random.real(-1, 1);
      lp += a_low * (white - lp);
      hp_state += a_high * (lp - hp_state);
      // hp_state is a slow running average of lp, so subtracting it leaves the part above low_cut.
      const double filtered = lp - hp_state;
      const double env = (t < attack ? t / attack : 1.0) * decay(u);
      samples_[first + i] += gain * env * filtered;
    }
  }

  // Many tiny noise grains: crunching snow, pouring kibble.
  void grains(double start, double length, int count, double grain_length, double gain, double low_cut,
              double high_cut, std::uint64_t seed) {
    art_random random(seed);
    for (int i = 0; i < count; ++i) {
      // length must be greater than grain_length, or this range turns backwards. A grain stretched
      // to 1.2 may still end up to a fifth of grain_length after the nominal end.
      const double at = start + random.real(0, length - grain_length);
      // Later grains are quieter, falling from full level at the start towards 0.4 at the end.
      const double fade = 1 - (at - start) / length * 0.6;
      // These draws stand in declarations of their own, which fixes their order. Inside the call
      // below, the order of evaluating arguments would be up to the compiler.
      const double level = random.real(0.4, 1), stretch = random.real(0.5, 1.2);
      // Each grain gets its own seed. Neighbouring values of seed do not collide while count stays
      // at or below 977: seed 20 starts at 19540 and seed 21 at 20517.
      noise(at, grain_length * stretch, gain * fade * level, low_cut, high_cut, seed * 977 + i, 0.0008, 3);
    }
  }

  // A dog's bark: a voiced burst whose pitch drops, with breath.
  void bark(double start, double length, double pitch, double gain, std::uint64_t seed) {
    // A harmonics value of 1.6 puts the second harmonic at 0.8 of the base and the third at 0.4,
    // which gives the rough voice. For pitch 420 this layer falls from 525 to 336 Hz, and the next
    // one from 1050 to 714 Hz.
    tone(start, length, pitch * 1.25, pitch * 0.8, gain, 0.008, 1.6, 0.02, 1.2);
    tone(start, length * 0.8, pitch * 2.5, pitch * 1.7, gain * 0.35, 0.006, 0.6, 0, 1.5);
    noise(start, length * 0.9, gain * 0.5, 500, 3000, seed, 0.004, 1.5);
  }

  // A howl: a long voiced note rising and falling, with vibrato.
  void howl(double start, double length, double low, double high, double gain) {
    const std::size_t first = static_cast<std::size_t>(start * rate);
    const std::size_t count = static_cast<std::size_t>(length * rate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const double t = i / rate, u = t / length;
      // The pitch reaches high at about 36 % of the length, is back at low by about 71 %, and
      // holds there for the rest.
      const double shape = fast_sin(pi * std::min(1.0, u * 1.4));
      const double f = (low + (high - low) * shape) * (1 + 0.012 * fast_sin(2 * pi * 5 * t));
      phase += 2 * pi * f / rate;
      // Straight ramps of 0.12 s in and 0.25 s out replace the decay curve, so the note holds its
      // level in between. A howl shorter than 0.37 s would not reach full gain.
      const double env = std::min(1.0, t / 0.12) * std::min(1.0, (length - t) / 0.25);
      samples_[first + i] += gain * env * (fast_sin(phase) + 0.3 * fast_sin(2 * phase) + 0.1 * fast_sin(3 * phase));
    }
  }

  sound_clip finish(std::string role) const {
    double loudest = 0;
    for (double s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent tape gets scale 0 rather than a division by zero.
    const double scale = loudest > 0 ? peak / loudest : 0;
    sound_clip clip;
    clip.role = std::move(role);
    clip.samples.resize(samples_.size());
    // 3 ms fades at both ends, so no clip starts or stops with a click.
    const std::size_t fade = static_cast<std::size_t>(0.003 * rate);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      double s = samples_[i] * scale;
      if (i < fade) s *= static_cast<double>(i) / fade;
      // The fade is 132 samples long, and both the first and the last sample come out as exactly
      // 0. Fading happens after scaling, so a clip whose loudest sample lies within a fade ends up
      // below peak.
      if (samples_.size() - 1 - i < fade) s *= static_cast<double>(samples_.size() - 1 - i) / fade;
      clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
    }
    return clip;
  }

 private:
  scratch_vector<double> samples_;
};

std::string numbered(const char* stem, int n) { return std::string(stem) + "_" + std::to_string(n); }

void interface_sounds(const sound_sink& sink) {
  {
    tape t(0.05);
    t.tone(0, 0.035, 2200, 1500, 1, 0.001);
    t.noise(0, 0.012, 0.4, 2000, 0, 1);
    sink(t.finish("menu_tap"));
  }
  {
    tape t(0.2);
    t.tone(0, 0.08, 660, 660, 1, 0.003, 0.4);
    t.tone(0.07, 0.12, 990, 990, 1, 0.003, 0.4);
    sink(t.finish("selection"));
  }
  {
    tape t(0.7);
    t.bell(0, 0.6, 1318.5, 1);
    t.bell(0.09, 0.6, 1760, 0.9);
    t.noise(0, 0.05, 0.2, 3000, 0, 2);
    sink(t.finish("cash_chime"));
  }
  {
    tape t(0.8);
    t.bell(0, 0.45, 784, 1);
    t.bell(0.1, 0.45, 987.8, 1);
    t.bell(0.2, 0.6, 1174.7, 1);
    sink(t.finish("sale_chime"));
  }
  const double coin_notes[3][2] = {{1975.5, 2637}, {1760, 2349.3}, {2093, 2793.8}};
  // The two gains set the balance within a coin only; finish brings the three variants to the same
  // scaled peak.
  for (int i = 0; i < 3; ++i) {
    tape t(0.4);
    t.bell(0, 0.12, coin_notes[i][0], 0.8);
    t.bell(0.07, 0.32, coin_notes[i][1], 1);
    sink(t.finish(numbered("coin", i + 1)));
  }
  {
    tape t(0.025);
    t.tone(0, 0.02, 3200, 2600, 1, 0.0005);
    t.noise(0, 0.008, 0.5, 3000, 0, 3);
    sink(t.finish("keypad_click"));
  }
  {
    tape t(0.9);
    const double notes[] = {523.3, 659.3, 784, 1046.5, 1318.5};
    for (int i = 0; i < 5; ++i) t.bell(i * 0.08, 0.5, notes[i], 0.8);
    t.tone(0.4, 0.45, 1046.5, 1046.5, 0.3, 0.02, 0.3, 0.01);
    sink(t.finish("reward"));
  }
  {
    tape t(0.4);
    t.tone(0, 0.16, 233, 220, 1, 0.004, 1.8);
    t.tone(0.17, 0.22, 175, 160, 1, 0.004, 1.8);
    sink(t.finish("refusal"));
  }
  {
    tape t(0.35);
    t.tone(0, 0.3, 180, 140, 0.7, 0.001, 0.3);
    t.bell(0, 0.3, 930, 0.6);
    t.bell(0.005, 0.25, 1433, 0.4);
    t.noise(0, 0.04, 0.5, 1500, 0, 4);
    sink(t.finish("equip"));
  }
}

void run_sounds(const sound_sink& sink) {
  for (int i = 0; i < 3; ++i) {
    // A wooden crack, a heavy thud and a splintering crunch.
    tape t(0.5);
    t.tone(0, 0.25, 120 - i * 20, 45, 1, 0.002, 0.8);
    t.noise(0, 0.08 + 0.1 * i, 0.9, 150 + 300 * i, 2500 + 1500 * i, 10 + i, 0.001, 2.5);
    // The second crash has no splinters, only thud and noise; the first gets 10 grains and the
    // third 26.
    if (i != 1) t.grains(0.03, 0.35, 10 + 8 * i, 0.02, 0.5, 800, 5000, 20 + i);
    sink(t.finish(numbered("crash", i + 1)));
  }
  {
    tape t(0.22);
    t.tone(0, 0.09, 420, 840, 1, 0.004, 0.3);
    t.tone(0.08, 0.12, 630, 1260, 0.8, 0.004, 0.3);
    sink(t.finish("pickup_food"));
  }
  {
    tape t(0.5);
    for (int i = 0; i < 5; ++i) t.noise(i * 0.045, 0.02, 0.7, 2000, 7000, 30 + i, 0.0005, 3);
    t.tone(0.22, 0.25, 520, 1040, 0.8, 0.01, 0.5);
    sink(t.finish("pickup_repair"));
  }
  {
    tape t(0.35);
    t.noise(0, 0.06, 0.5, 60, 600, 40);
    t.bell(0.02, 0.25, 523.3, 0.8);
    t.bell(0.09, 0.25, 784, 0.8);
    sink(t.finish("pickup_cargo"));
  }
  {
    tape t(0.9);
    const double notes[] = {1046.5, 1318.5, 1568, 2093, 2637};
    for (int i = 0; i < 5; ++i) t.bell(i * 0.05, 0.6, notes[i], 0.7);
    t.grains(0.1, 0.7, 20, 0.012, 0.25, 5000, 0, 41);
    sink(t.finish("pickup_special"));
  }
  {
    tape t(1.1);
    const double notes[] = {392, 523.3, 659.3, 784};
    const double at[] = {0, 0.12, 0.24, 0.4};
    const double length[] = {0.14, 0.14, 0.18, 0.65};
    // Each note starts 0.02 s before the previous one ends, so the phrase has no holes. Only the
    // last, long note has vibrato.
    for (int i = 0; i < 4; ++i) t.tone(at[i], length[i], notes[i], notes[i], 1, 0.01, 0.8, i == 3 ? 0.012 : 0, 0.8);
    t.tone(0.4, 0.65, 392, 392, 0.4, 0.02, 0.5, 0.01, 0.8);
    sink(t.finish("arrival"));
  }
  {
    tape t(0.7);
    const std::size_t n = t.size();
    art_random random(50);
    double lp = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double u = static_cast<double>(i) / n;
      const double cut = 300 + 4000 * u;
      // The cutoff climbs from 300 to 4300 Hz, so the filter factor is worked out afresh for each
      // sample. The form x / (1 + x) stays below 1 and needs no exponential; it goes from about
      // 0.04 to 0.38.
      lp += (2 * pi * cut / rate) / (1 + 2 * pi * cut / rate) * (random.real(-1, 1) - lp);
      t[i] += 0.8 * lp * fast_sin(pi * u);
    }
    t.bell(0.35, 0.35, 880, 0.5);
    sink(t.finish("departure"));
  }
}

void camp_sounds(const sound_sink& sink) {
  for (int i = 0; i < 3; ++i) {
    // A creak on the hinge, then the door knocking shut.
    tape t(0.6);
    // The creak must fit on the tape, as t[k] has no bounds check. It ends at 0.35 s, just before
    // the knock at 0.36 s.
    const std::size_t n = static_cast<std::size_t>(0.35 * rate);
    double phase = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const double u = static_cast<double>(k) / n;
      const double f = (220 + 60 * i) * (1 + 0.25 * std::sin(2 * pi * (2 + i) * u) + 0.1 * u);
      phase += 2 * pi * f / rate;
      // The phase in turns minus its nearest whole number runs from -0.5 to 0.5, so this is a
      // sawtooth between -1 and 1 that jumps once per cycle.
      const double saw = 2 * (phase / (2 * pi) - std::floor(phase / (2 * pi) + 0.5));
      t[k] += 0.25 * saw * fast_sin(pi * u);
    }
    t.tone(0.36, 0.2, 110 - i * 10, 70, 1, 0.002, 0.6);
    t.noise(0.36, 0.06, 0.6, 100, 1200, 60 + i);
    sink(t.finish(numbered("door", i + 1)));
  }
  for (int i = 0; i < 4; ++i) {
    tape t(0.16);
    t.noise(0, 0.11, 1, 300 + i * 120, 2200 + i * 400, 70 + i, 0.006, 1.5);
    t.grains(0.01, 0.1, 6, 0.012, 0.5, 1500, 6000, 75 + i);
    sink(t.finish(numbered("footstep", i + 1)));
  }
  for (int i = 0; i < 5; ++i) {
    tape t(0.3);
    t.grains(0, 0.26, 14 + i * 3, 0.018, 0.9, 700 + i * 150, 5000, 80 + i);
    t.noise(0, 0.12, 0.4, 200, 1500, 90 + i, 0.004);
    sink(t.finish(numbered("snow_crunch", i + 1)));
  }
  {
    tape t(0.9);
    for (int i = 0; i < 5; ++i) {
      t.noise(i * 0.17, 0.09, 1, 150, 2200, 100 + i, 0.01, 1.2);
      t.grains(i * 0.17, 0.08, 4, 0.01, 0.4, 2000, 6000, 110 + i);
    }
    sink(t.finish("eating"));
  }
  for (int i = 0; i < 3; ++i) {
    // Kibble poured into a bowl, with the bowl's ring.
    tape t(0.8);
    t.grains(0, 0.6, 40 + i * 15, 0.008, 0.8, 2500, 9000, 120 + i);
    t.bell(0.02, 0.6, 660 + i * 110, 0.35);
    sink(t.finish(numbered("feeding", i + 1)));
  }
  for (int i = 0; i < 4; ++i) {
    // Slow breath in through the nose, with the rumble of the soft palate.
    tape t(1.3);
    const std::size_t n = t.size();
    art_random random(130 + i);
    double lp = 0;
    const double smooth = 1 - std::exp(-2 * pi * (500 + i * 100) / rate);
    for (std::size_t k = 0; k < n; ++k) {
      const double time = k / rate, u = static_cast<double>(k) / n;
      lp += smooth * (random.real(-1, 1) - lp);
      const double rumble = 0.5 + 0.5 * fast_sin(2 * pi * (28 + i * 6) * time);
      // The swell peaks near 0.5 s and closes near 1.0 s, leaving the last 0.3 s of the tape
      // silent as a pause after the breath.
      t[k] += lp * rumble * fast_sin(pi * std::min(1.0, u * 1.3));
    }
    sink(t.finish(numbered("snore", i + 1)));
  }
}

void dog_sounds(const sound_sink& sink) {
  // The stables: barks near and far, and howls.
  const double stable_pitch[7] = {420, 520, 360, 610, 0, 0, 0};
  for (int i = 0; i < 7; ++i) {
    tape t(1.4);
    // The zeros in stable_pitch only fill the howl slots and must not reach bark, where tone would
    // divide by them. Of the four barking clips, the first and third get a second, slightly higher
    // bark.
    if (i < 4) {
      t.bark(0, 0.14, stable_pitch[i], 1, 200 + i);
      if (i % 2 == 0) t.bark(0.24, 0.12, stable_pitch[i] * 1.05, 0.8, 210 + i);
    } else {
      t.howl(0, 1.2 - (i - 4) * 0.15, 380 + (i - 4) * 60, 640 + (i - 4) * 90, 1);
    }
    sink(t.finish(numbered("bark_stables", i + 1)));
  }
  // The pen dog: single barks, doubles, yips and a woof.
  for (int i = 0; i < 8; ++i) {
    tape t(0.6);
    const double pitch = 380 + i * 55;
    const int count = i % 3 + 1;
    // There are at most three barks per clip, so a stride of 8 keeps the seeds of different clips
    // apart.
    for (int k = 0; k < count; ++k) t.bark(k * 0.17, i == 7 ? 0.2 : 0.11, pitch * (1 + 0.04 * k), 1, 300 + i * 8 + k);
    sink(t.finish(numbered("bark_pen", i + 1)));
  }
  // Begging: a high whine that rises and breaks.
  for (int i = 0; i < 3; ++i) {
    tape t(0.7);
    t.tone(0, 0.55, 820 + i * 90, 1150 + i * 80, 1, 0.05, 0.5, 0.03, 0.6);
    t.bark(0.5, 0.09, 700 + i * 60, 0.6, 400 + i);
    sink(t.finish(numbered("bark_beg", i + 1)));
  }
}

void reveal_sounds(const sound_sink& sink) {
  {
    tape t(1.0);
    t.bark(0, 0.13, 520, 1, 500);
    t.bark(0.2, 0.13, 560, 1, 501);
    const double notes[] = {784, 987.8, 1174.7, 1568};
    // The fourth bell starts at 0.56 s and would ring until 1.06 s. The tape ends at 1.0 s, when
    // that bell is down to about 1 % of its starting level.
    for (int i = 0; i < 4; ++i) t.bell(0.35 + i * 0.07, 0.5, notes[i], 0.5);
    sink(t.finish("reveal_dog"));
  }
  {
    tape t(1.0);
    t.noise(0, 0.35, 0.7, 300, 3000, 510, 0.1, 1);
    t.tone(0.3, 0.6, 392, 392, 0.6, 0.02, 0.8, 0, 1);
    t.tone(0.3, 0.6, 587.3, 587.3, 0.5, 0.02, 0.8, 0, 1);
    t.bell(0.3, 0.6, 1174.7, 0.5);
    sink(t.finish("reveal_sled"));
  }
  {
    tape t(0.9);
    // The three bursts are 0.12 s apart, and the first bell at 0.36 s falls on the next beat.
    for (int i = 0; i < 3; ++i) t.noise(i * 0.12, 0.07, 0.7, 200, 2500, 520 + i, 0.008);
    t.bell(0.36, 0.45, 659.3, 0.6);
    t.bell(0.44, 0.45, 880, 0.6);
    sink(t.finish("reveal_food"));
  }
}

}  // namespace

const std::vector<sound_synthesizer>& sound_synthesizers() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. A new group has to be added here to be synthesised.
  static const std::vector<sound_synthesizer> groups = {interface_sounds, run_sounds, camp_sounds, dog_sounds,
                                                        reveal_sounds};
  return groups;
}

// Runs the groups one after another on the calling thread, so sink receives the clips in list
// order.
void synthesize_sounds(const sound_sink& sink) {
  for (sound_synthesizer group : sound_synthesizers()) group(sink);
}

}  // namespace assets
