// Writes the sound that calls the player (powiadomienia/DzwiekPliku) into a WAV file: two short
// bell-like notes, a fourth apart, 16-bit mono PCM, which Qt's QSoundEffect plays without a
// decoder. Usage: plytkon_dzwiek FILE. Run at build time.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Note {
    double hertz;
    double start; // seconds
    double length;
};

// A note whose overtones fade faster than its fundamental, with a short rise and fall against
// clicks.
double Bell(const Note& note, double t)
{
    if (t < note.start || t >= note.start + note.length)
        return 0.0;
    const double since = t - note.start;
    const double edges = std::min({1.0, since / 0.004, (note.length - since) / 0.03});
    constexpr std::array<std::pair<double, double>, 3> kPartials{{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}}};
    double value = 0.0;
    for (const auto& [multiple, weight] : kPartials)
        value += weight * std::exp(-since * 9.0 * multiple) * std::sin(2.0 * std::numbers::pi * note.hertz * multiple * since);
    return edges * value;
}

std::vector<std::int16_t> Samples()
{
    constexpr std::array<Note, 2> kNotes{{{880.0, 0.0, 0.30}, {1174.66, 0.13, 0.42}}};
    constexpr double kLength = 0.55;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kLength * kRate));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double t = static_cast<double>(k) / kRate;
        double value = 0.0;
        for (const Note& note : kNotes)
            value += Bell(note, t);
        samples[k] = static_cast<std::int16_t>(std::lround(std::clamp(value * 0.3, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

void Put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.put(static_cast<char>((value >> (8 * k)) & 0xFF));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: plytkon_dzwiek FILE\n";
        return 2;
    }
    const std::vector<std::int16_t> samples = Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::ofstream out(argv[1], std::ios::binary);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);        // the format's size
    Put(out, 1, 2);         // PCM
    Put(out, 1, 2);         // one channel
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4); // bytes a second
    Put(out, 2, 2);         // bytes a frame
    Put(out, 16, 2);        // bits a sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        Put(out, static_cast<std::uint16_t>(sample), 2);
    if (!out) {
        std::cerr << "Cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
