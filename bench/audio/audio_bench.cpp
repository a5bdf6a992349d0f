// CPU cost of the sound manager: one background music streaming on a real-time device, and the
// whole-file decode of an effect at load time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/scheduler.h"
#include "engine/res/file_utils.h"
#include "sound_files.h"
#include "xxx/frame/audio/audio_device.h"
#include "xxx/frame/audio/audio_manager.h"
#include "xxx/frame/audio/ogg_buffer.h"
#include "xxx/frame/audio/stream_source.h"

namespace {

std::string folder() {
    static std::string path = [] {
        char pattern[] = "/tmp/audio_bench_XXXXXX";
        std::string root = mkdtemp(pattern);
        engine::FileUtils::shared()->setAssetRoot(root);
        return root;
    }();
    return path;
}

// A music-like file: stereo 44100 Hz, two tones.
std::string makeMusic(const std::string& name, float seconds, int channels, int rate) {
    std::string path = folder() + "/" + name;
    if (!std::filesystem::exists(path)) {
        std::vector<short> low = sound_files::tone(channels, rate, seconds, 220.0f, 0.3f);
        std::vector<short> high = sound_files::tone(channels, rate, seconds, 1320.0f, 0.2f);
        for (size_t i = 0; i < low.size(); ++i) low[i] = static_cast<short>(low[i] + high[i]);
        sound_files::writeOgg(path, channels, rate, low);
    }
    return path;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Nanoseconds on the CPU of every thread of the process, by thread id.
std::map<std::string, double> threadCpu() {
    std::map<std::string, double> cpu;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) cpu[task.path().filename().string()] = ns;
    }
    return cpu;
}

// CPU share of one core while the process does nothing but what is given.
double cpuShareWhile(const std::function<void()>& wait) {
    auto start = std::chrono::steady_clock::now();
    double cpu = processCpuSeconds();
    wait();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (processCpuSeconds() - cpu) / wall;
}

// 10 s of music on the null device, which mixes in real time like a sound card, with a frame of
// the engine every 20 ms (where a build without threads streams). Reported: the streaming thread's
// own share of one core (decoding, polling, queueing; 0 without threads), and the process's share
// while the music plays less its share with the device idle (adds the device's mixing).
void BM_StreamCpuShareOfOneCore(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Default);
    std::string music = makeMusic("music.ogg", 10.0f, 2, 44100);
    xxx::AudioManager* manager = xxx::AudioManager::getInstance();
    for (auto _ : state) {
        // Idle is measured with the same watching of the threads as the music, so that the
        // watching itself is not counted as the music's.
        double idle = cpuShareWhile([] {
            std::map<std::string, double> seen;
            for (int i = 0; i < 100; ++i) {
                for (const auto& thread : threadCpu()) seen[thread.first] = thread.second;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        manager->load(music, 2, 1, false, "ogg");
        auto* stream = dynamic_cast<xxx::StreamSource*>(manager->getSource(music, 2));
        std::map<std::string, double> before = threadCpu();
        std::map<std::string, double> last;
        auto start = std::chrono::steady_clock::now();
        double playing = cpuShareWhile([&] {
            stream->play();
            while (stream->isRunning()) {
                for (const auto& thread : threadCpu()) last[thread.first] = thread.second;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                engine::Scheduler::shared()->update(0.02f);
            }
        });
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double streamNs = 0;  // the thread that play started
        double deviceNs = 0;  // the threads OpenAL Soft started with the device: its mixing
        const std::string self = std::to_string(getpid());
        for (const auto& thread : last) {
            if (!before.count(thread.first)) streamNs += thread.second;
            if (before.count(thread.first) && thread.first != self)
                deviceNs += thread.second - before[thread.first];
        }
        manager->unload(music, 2);
        state.counters["idle_percent"] = 100 * idle;
        state.counters["playing_percent"] = 100 * playing;
        state.counters["playing_less_idle_percent"] = 100 * (playing - idle);
        state.counters["stream_thread_percent"] = 100 * streamNs / 1e9 / wall;
        state.counters["device_threads_percent"] = 100 * deviceNs / 1e9 / wall;
    }
    xxx::AudioManager::release();
}
BENCHMARK(BM_StreamCpuShareOfOneCore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Load-time decode of a 5-s effect (22050 Hz mono, as the pack's effects) into one buffer.
void BM_DecodeFiveSecondOggEffect(benchmark::State& state) {
    xxx::AudioDevice::setOutput(xxx::AudioDevice::Output::Loopback);
    std::string effect = makeMusic("effect.ogg", 5.0f, 1, 22050);
    xxx::AudioManager::getInstance();
    for (auto _ : state) {
        xxx::OggBuffer buffer(effect, false);
        buffer.load();
        benchmark::DoNotOptimize(buffer.bufferId);
    }
    xxx::AudioManager::release();
}
BENCHMARK(BM_DecodeFiveSecondOggEffect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
