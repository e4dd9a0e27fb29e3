/*
 * Plays tones through the host window when there is one and otherwise records them in order, and
 * turns a tone into square-wave samples.
 */
#include "machine/tone.h"

#include <algorithm>
#include <cmath>

#include "machine/machine.h"
#include "machine/machine_state.h"

namespace machine {

namespace {

std::vector<ToneRecord> tones;

}  // namespace

void ResetTones() {
  tones.clear();
}

const std::vector<ToneRecord>& RecordedTones() {
  return tones;
}

void PlayTone(double frequency, double ticks) {
  if (const WindowBackend* window = Machine().window) {
    window->playTone(frequency, ticks);
  } else {
    tones.push_back({frequency, ticks});
  }
}

void AppendSquareWave(double frequency, double ticks, int rate, int16_t amplitude,
                      std::vector<int16_t>& samples) {
  // Written as a negation so that a NaN length is refused too.
  if (!(ticks > 0) || rate <= 0) return;
  double seconds = std::min(ticks / kTicksPerSecond, kLongestToneSeconds);
  auto count = static_cast<size_t>(std::lround(seconds * rate));
  bool audible = frequency > 0 && frequency * 2 <= rate;
  samples.reserve(samples.size() + count);
  for (size_t i = 0; i < count; i++) {
    if (!audible) {
      samples.push_back(0);
      continue;
    }
    // The phase comes from the sample index, so rounding errors do not add up: 1000 Hz at rate
    // 8000 gives four high samples, then four low.
    double phase = std::fmod(static_cast<double>(i) * frequency / rate, 1.0);
    samples.push_back(phase < 0.5 ? amplitude : static_cast<int16_t>(-amplitude));
  }
}

}  // namespace machine
