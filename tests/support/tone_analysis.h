// Reads tones back out of rendered samples: where each stretch of sound begins and ends, and
// the frequency it has, measured from its rising zero crossings.
#pragma once

#include <cstddef>
#include <vector>

namespace numtrn::testing {

struct MeasuredTone {
  std::size_t beginSample = 0;  // the first sample that is not silent
  std::size_t endSample = 0;    // one past the last
  double frequencyHz = 0.0;
};

// Stretches of sound apart from each other by at least minimumSilence samples of exact 0.
// The frequency is measured between the first and the last rising crossing inside the
// stretch, leaving out margin samples at each end.
inline std::vector<MeasuredTone> measureTones(const std::vector<float>& samples, int sampleRateHz,
                                              std::size_t margin, std::size_t minimumSilence = 16) {
  std::vector<MeasuredTone> tones;
  std::size_t silentRun = minimumSilence;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    if (samples[index] == 0.0f) {
      ++silentRun;
      continue;
    }
    if (silentRun >= minimumSilence) tones.push_back({index, index + 1, 0.0});
    tones.back().endSample = index + 1;
    silentRun = 0;
  }
  for (MeasuredTone& tone : tones) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t index = tone.beginSample + margin + 1; index + margin < tone.endSample;
         ++index) {
      const float before = samples[index - 1];
      const float after = samples[index];
      if (before < 0.0f && after >= 0.0f) {
        const double at = static_cast<double>(index - 1) + before / (before - after);
        if (first < 0.0) first = at;
        last = at;
        ++crossings;
      }
    }
    if (crossings >= 2) tone.frequencyHz = (crossings - 1) * sampleRateHz / (last - first);
  }
  return tones;
}

}  // namespace numtrn::testing
