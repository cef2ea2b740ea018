// The win sound: a short rising major arpeggio, synthesised as 16-bit mono PCM and
// written as a WAV file for the MP3 encoder.
#ifndef KUGELWERK_TOOLS_WIN_SOUND_H_
#define KUGELWERK_TOOLS_WIN_SOUND_H_

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace tools {

inline constexpr int kSampleRate = 44100;

// C5, E5, G5 as quick plucks, then C6 with its third and fifth above, ringing out; the
// overtones give the bright timbre and fade faster than the fundamental, like a bell.
inline std::vector<int16_t> SynthesiseWinSound() {
  struct Note {
    double start;  // seconds
    double frequency;
    double level;
    double decay;  // seconds for the level to fall to 1/e
  };
  const Note notes[] = {
      {0.00, 523.25, 0.80, 0.22},  {0.11, 659.26, 0.80, 0.22},  {0.22, 783.99, 0.85, 0.24},
      {0.33, 1046.50, 1.00, 0.45}, {0.33, 1318.51, 0.35, 0.40}, {0.33, 1567.98, 0.25, 0.35},
  };
  const double harmonics[] = {1.0, 0.5, 0.3, 0.18, 0.1};
  constexpr double kDuration = 1.0;
  constexpr double kAttack = 0.008;
  constexpr double kFadeOut = 0.12;

  const size_t count = static_cast<size_t>(kDuration * kSampleRate);
  std::vector<double> mix(count, 0.0);
  for (const Note& note : notes) {
    for (size_t i = static_cast<size_t>(note.start * kSampleRate); i < count; ++i) {
      double t = static_cast<double>(i) / kSampleRate - note.start;
      double envelope = std::min(1.0, t / kAttack) * std::exp(-t / note.decay);
      double sample = 0;
      for (size_t h = 0; h < std::size(harmonics); ++h) {
        double overtone = static_cast<double>(h + 1);
        sample += harmonics[h] * std::exp(-t * 6 * h) *
                  std::sin(2 * std::numbers::pi * note.frequency * overtone * t);
      }
      mix[i] += note.level * envelope * sample;
    }
  }
  // A soft end instead of a click, then the loudest sample at 85 % of full scale.
  for (size_t i = 0; i < count; ++i) {
    double left = kDuration - static_cast<double>(i) / kSampleRate;
    if (left < kFadeOut) mix[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / kFadeOut);
  }
  double peak = 0;
  for (double sample : mix) peak = std::max(peak, std::abs(sample));
  std::vector<int16_t> pcm(count);
  for (size_t i = 0; i < count; ++i) {
    pcm[i] = static_cast<int16_t>(std::lround(mix[i] / peak * 0.85 * 32767));
  }
  return pcm;
}

// A RIFF WAVE file of 16-bit mono PCM, little-endian as the format defines.
inline std::string EncodeWav(const std::vector<int16_t>& samples, int sample_rate) {
  auto put32 = [](std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
  };
  auto put16 = [](std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
  };
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);  // size of the format chunk
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, static_cast<uint32_t>(sample_rate));
  put32(out, static_cast<uint32_t>(sample_rate) * 2);  // bytes per second
  put16(out, 2);                                       // bytes per sample frame
  put16(out, 16);                                      // bits per sample
  out += "data";
  put32(out, data_bytes);
  for (int16_t sample : samples) put16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace tools

#endif  // KUGELWERK_TOOLS_WIN_SOUND_H_
