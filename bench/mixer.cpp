#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/Sound.hpp"

// The device's work for one buffer: every effect voice busy at an odd pitch, two music
// streams cross-fading, 1024 frames at 48 kHz (about 21 ms of sound).
static void BM_MixFullPoolAndCrossFade(benchmark::State& state) {
    auto tone = std::make_shared<Sound>();
    tone->rate = 22050;
    tone->channels = 1;
    for (int i = 0; i < 22050 * 2; ++i) tone->samples.push_back(0.1f * static_cast<float>(std::sin(i * 0.05)));
    auto music = std::make_shared<Sound>();
    music->rate = 44100;
    music->channels = 2;
    music->samples.assign(44100 * 2 * 4, 0.05f);
    Mixer m(12);
    std::vector<float> buf(2 * 1024);
    for (int i = 0; i < 12; ++i) m.play(tone, 0.95 + 0.01 * i, 0.8);
    int a = m.play_music(music, 0.0);
    int b = m.play_music(music, -40.0);
    m.ramp_music(a, -40.0, 1000.0);
    m.ramp_music(b, 0.0, 1000.0);
    int rendered = 0;
    for (auto _ : state) {
        m.render(buf.data(), 1024);
        benchmark::DoNotOptimize(buf.data());
        if (++rendered % 40 == 0)  // keep the pool busy
            for (int i = 0; i < 12; ++i) m.play(tone, 0.95 + 0.01 * i, 0.8);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixFullPoolAndCrossFade);
