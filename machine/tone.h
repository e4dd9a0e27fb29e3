// The speaker: tones are square waves; a headless run only records them.
#pragma once

#include <cstdint>
#include <vector>

namespace machine {

constexpr double kTicksPerSecond = 18.2;
// Longer tones are cut short: one call never queues more sound than this.
constexpr double kLongestToneSeconds = 10;

void ResetTones();

// Appends `ticks` clock ticks of a square wave at `frequency` Hz, sampled at
// `rate`; a frequency outside what the rate can carry is a rest.
void AppendSquareWave(double frequency, double ticks, int rate, int16_t amplitude,
                      std::vector<int16_t>& samples);

}  // namespace machine
