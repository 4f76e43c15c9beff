/*
 * Builds each sound as doubles, one sample per kDt step, and passes the result through toPcm,
 * which alone sets the final level, so the mix weights inside a sound matter only relative to each
 * other. sounds() pairs file names with the synthesis functions without running them. writeWav
 * assembles header and samples in memory through put16 and put32, then writes them in one go.
 */
#include "tools/assets/sounds.h"

#include "tools/assets/noise.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDt = 1.0 / kSampleRate;  // seconds per sample

// Scales to a common peak so both sounds play at the same loudness, and fades the last 30 ms
// so the cut at the end does not click.
std::vector<std::int16_t> toPcm(std::vector<double> signal)
{
    const auto fade = static_cast<size_t>(0.03 * kSampleRate);
    // Counts back from the end: the last sample is multiplied by 0, the one 1323 samples earlier
    // is left whole. A shorter signal is faded over what it has.
    for (size_t i = 0; i < fade && i < signal.size(); ++i)
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    // Starts above zero so that a silent signal is not divided by zero.
    double peak = 1e-9;
    for (double v : signal)
        peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (double v : signal)
        pcm.push_back(static_cast<std::int16_t>(std::lround(v / peak * 0.85 * 32767)));
    return pcm;
}

double whiteNoise(Random& random) { return 2.0 * random.uniform() - 1.0; }

// The target lighting up: a mains-like buzz torn by crackle, over a falling zap.
std::vector<std::int16_t> fizzle()
{
    const int n = static_cast<int>(0.6 * kSampleRate);
    std::vector<double> out(n);
    Random random(0xF122);
    double zapPhase = 0, previousNoise = 0, gate = 0;
    for (int i = 0; i < n; ++i) {
        double t = i * kDt;
        double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.2);
        double buzz = std::sin(kTwoPi * 120 * t) > 0 ? 1.0 : -1.0;
        buzz = 0.6 * buzz + 0.4 * std::sin(kTwoPi * 360 * t);
        buzz *= 0.6 + 0.4 * std::sin(kTwoPi * 28 * t);
        // Crackle: high-passed noise let through in short random bursts.
        if (i % 96 == 0)
            gate = random.uniform() < 0.45 ? 1.0 : 0.15;
        double noise = whiteNoise(random);
        double crackle = (noise - previousNoise) * 0.5 * gate;
        previousNoise = noise;
        // Phase is summed step by step because the pitch falls, from 2900 Hz towards 300;
        // sin(kTwoPi * f * t) with a changing f would sweep wrongly.
        zapPhase += kTwoPi * (300 + 2600 * std::exp(-t / 0.07)) * kDt;
        double zap = std::sin(zapPhase) * std::exp(-t / 0.12);
        out[i] = envelope * (0.35 * buzz + 0.55 * crackle) + 0.45 * zap * std::min(1.0, t / 0.002);
    }
    return toPcm(out);
}

// A piece destroyed: a falling low thump under a noise burst that darkens as it dies away.
std::vector<std::int16_t> explode()
{
    const int n = static_cast<int>(0.9 * kSampleRate);
    std::vector<double> out(n);
    Random random(0xB00F);
    double thumpPhase = 0, low = 0;
    for (int i = 0; i < n; ++i) {
        double t = i * kDt;
        double attack = std::min(1.0, t / 0.003);
        thumpPhase += kTwoPi * (42 + 110 * std::exp(-t / 0.07)) * kDt;
        double thump = std::sin(thumpPhase) * std::exp(-t / 0.22);
        double cutoff = 300 + 5000 * std::exp(-t / 0.09);  // Hz
        // One-pole low-pass coefficient for this cutoff: about 0.53 at 5300 Hz at the start, about
        // 0.04 near 300 Hz, so low follows the noise ever more slowly.
        double k = 1 - std::exp(-kTwoPi * cutoff * kDt);
        low += k * (whiteNoise(random) - low);
        double burst = low * std::exp(-t / 0.28);
        // tanh rounds off loud peaks smoothly where thump and burst add up.
        out[i] = std::tanh(1.6 * attack * (0.8 * thump + 0.9 * burst));
    }
    return toPcm(out);
}

// Low byte first, as RIFF requires, whatever the host's byte order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

const std::vector<Sound>& sounds()
{
    static const std::vector<Sound> all{{"Fizzle.wav", fizzle}, {"explode.wav", explode}};
    return all;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // with the sample format.
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary);
    // A failed open also lands here, since writing to an unopened stream fails.
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())))
        throw std::runtime_error("cannot write " + path);
}
