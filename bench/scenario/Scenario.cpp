// Whole-game scenario figures from the lodestar executable itself, run as a player would run it,
// each run on a fresh profile folder:
//   - headless main scene for 600 game seconds, plain and with the autopilot: game seconds per
//     wall second of the frame loop, peak memory, and the longest frame of the autopilot run
//     (the first frame included);
//   - the same plain run with four times the crystals of every spawner (a copy of the content);
//   - the speeds and the longest frame also on the CPU time of the frame loop, which the load
//     of a shared machine does not inflate;
//   - process start to the end of the first frame, headless and in a window (under xvfb-run when
//     there is no display), with the window's peak memory over a short run. The start is read
//     on the monotonic clock just before the game's executable is started (for the window, by
//     this program re-run as `--exec-timed FILE BINARY...` inside the wrapper), so loading the
//     executable and its libraries counts too.
// Usage: lodestar_scenario [--runs N] [--seconds S] [--content DIR] BINARY [BINARY...]
// With several binaries the runs alternate between them (A B A B ...) and every figure is the
// median of each binary's runs, so binaries built before and after a change compare fairly on a
// shared machine.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int CrystalFactor = 4;

double MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

fs::path MakeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

/// Runs argv (no shell) with output to `logPath`; the exit code, or -1 when it could not start.
int Run(const std::vector<std::string>& argv, const fs::path& logPath) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<json> ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    json j = json::parse(text.str(), nullptr, false, true);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

/// Multiplies the count of every line of every crystal spawner list in the tree.
void MultiplyCrystals(json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const bool spawns =
                key == "_crystalSpawns" ||
                (key.size() > 15 && key.compare(key.size() - 15, 15, "._crystalSpawns") == 0);
            if (spawns && it->is_array()) {
                for (auto& line : *it)
                    if (line.is_object() && line.contains("_count") &&
                        line["_count"].is_number_integer())
                        line["_count"] = line["_count"].get<int>() * CrystalFactor;
            } else {
                MultiplyCrystals(*it);
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j)
            MultiplyCrystals(e);
    }
}

/// A copy of the content with CrystalFactor times the crystals; empty on failure.
fs::path MoreCrystals(const fs::path& content) {
    fs::path copy = MakeTempDir("lodestar-crystals");
    std::error_code ec;
    fs::copy(content, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return {};
    int changed = 0;
    for (auto& e : fs::recursive_directory_iterator(copy)) {
        if (e.path().extension() != ".json") continue;
        auto j = ReadJson(e.path());
        if (!j) continue;
        json before = *j;
        MultiplyCrystals(*j);
        if (*j == before) continue;
        std::ofstream(e.path(), std::ios::trunc) << j->dump(1) << '\n';
        ++changed;
    }
    return changed ? copy : fs::path{};
}

struct Figures {
    std::vector<double> plainSpeed, autopilotSpeed, crystalSpeed, headlessStartMs, windowStartMs,
        longestFrameMs, headlessPeakMiB, windowPeakMiB;
    // The same on the CPU time of the game's frame loop, which other processes do not inflate.
    std::vector<double> plainCpuSpeed, autopilotCpuSpeed, crystalCpuSpeed, longestFrameCpuMs;
};

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class Runner {
public:
    Runner(double seconds, fs::path crystals) : _seconds(seconds), _crystals(std::move(crystals)) {
        _scratch = MakeTempDir("lodestar-scenario");
        _window = std::getenv("DISPLAY")
                      ? std::vector<std::string>{}
                      : std::vector<std::string>{"xvfb-run", "-a", "-s", "-screen 0 540x960x24"};
    }
    ~Runner() {
        std::error_code ec;
        fs::remove_all(_scratch, ec);
    }

    /// One round of every scenario for `binary`.
    void Round(const std::string& binary, Figures& f) {
        if (auto r = Headless(binary, {})) {
            Speed(*r, f.plainSpeed);
            CpuSpeed(*r, f.plainCpuSpeed);
            Add(*r, "processToFirstFrameMs", f.headlessStartMs);
            Add(*r, "peakMemoryMiB", f.headlessPeakMiB);
        }
        if (auto r = Headless(binary, {"--autopilot"})) {
            Speed(*r, f.autopilotSpeed);
            CpuSpeed(*r, f.autopilotCpuSpeed);
            Longest(*r, "firstFrameMs", "longestFrameMs", f.longestFrameMs);
            Longest(*r, "firstFrameCpuMs", "longestFrameCpuMs", f.longestFrameCpuMs);
        }
        if (!_crystals.empty())
            if (auto r = Headless(binary, {"--content", _crystals.string()})) {
                Speed(*r, f.crystalSpeed);
                CpuSpeed(*r, f.crystalCpuSpeed);
            }
        std::vector<std::string> wrapper = _window;
        if (!wrapper.empty()) wrapper.insert(wrapper.end(), {SelfPath(), "--exec-timed", ""});
        if (auto r = Game(wrapper, binary, {"--scene", "main", "--seconds", "5", "--no-vsync"})) {
            Add(*r, "processToFirstFrameMs", f.windowStartMs);
            Add(*r, "peakMemoryMiB", f.windowPeakMiB);
        }
    }

private:
    std::optional<json> Headless(const std::string& binary, std::vector<std::string> extra) {
        std::vector<std::string> argv{"--headless", "--scene", "main", "--seconds",
                                      std::to_string(_seconds)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return Game({}, binary, argv);
    }

    static std::string SelfPath() {
        std::error_code ec;
        return fs::read_symlink("/proc/self/exe", ec).string();
    }

    /// Runs the game (under `wrapper` when not empty) on a fresh profile; the report's contents,
    /// with "processToFirstFrameMs" added to its timing. A wrapper ending in `--exec-timed ""`
    /// gets the file it writes its start time to.
    std::optional<json> Game(std::vector<std::string> wrapper, const std::string& binary,
                             const std::vector<std::string>& args) {
        const fs::path profile = MakeTempDir((_scratch / "profile").c_str());
        const fs::path report = profile / "report.json";
        const fs::path startFile = profile / "exec-start";
        if (!wrapper.empty() && wrapper.back().empty()) wrapper.back() = startFile.string();
        std::vector<std::string> argv = std::move(wrapper);
        argv.push_back(binary);
        argv.insert(argv.end(), args.begin(), args.end());
        for (const std::string& a :
             {std::string("--profile"), profile.string(), std::string("--report"), report.string()})
            argv.push_back(a);
        const double spawnedAt = MonotonicMs();
        const int code = Run(argv, profile / "output.log");
        auto result = ReadJson(report);
        if (result) {
            double startedAt = spawnedAt;
            if (std::ifstream in(startFile); in) in >> startedAt;
            const double end = result->value("/timing/firstFrameAtMs"_json_pointer, 0.0);
            if (end > 0) (*result)["timing"]["processToFirstFrameMs"] = end - startedAt;
        }
        if (code != 0 || !result) {
            std::fprintf(stderr, "scenario: a run of %s failed (exit %d); see %s\n", binary.c_str(),
                         code, (profile / "output.log").c_str());
            return std::nullopt;
        }
        std::error_code ec;
        fs::remove_all(profile, ec);
        return result;
    }

    static void Speed(const json& r, std::vector<double>& out) {
        const double loop = r.value("/timing/loopSeconds"_json_pointer, 0.0);
        if (loop > 0) out.push_back(r.value("gameSeconds", 0.0) / loop);
    }
    static void CpuSpeed(const json& r, std::vector<double>& out) {
        const double loop = r.value("/timing/loopCpuSeconds"_json_pointer, 0.0);
        if (loop > 0) out.push_back(r.value("gameSeconds", 0.0) / loop);
    }
    static void Add(const json& r, const char* key, std::vector<double>& out) {
        const json::json_pointer at("/timing/" + std::string(key));
        if (r.contains(at)) out.push_back(r.at(at).get<double>());
    }

    /// The longer of the first frame and the longest one after it.
    static void Longest(const json& r, const char* first, const char* rest,
                        std::vector<double>& out) {
        const json::json_pointer a("/timing/" + std::string(first)),
            b("/timing/" + std::string(rest));
        if (r.contains(a) && r.contains(b))
            out.push_back(std::max(r.at(a).get<double>(), r.at(b).get<double>()));
    }

    double _seconds;
    fs::path _crystals;
    fs::path _scratch;
    std::vector<std::string> _window;
};

} // namespace

/// `--exec-timed FILE BINARY ARGS...`: writes the monotonic clock to FILE, then becomes BINARY.
int ExecTimed(int argc, char** argv) {
    if (argc < 4) return 2;
    if (std::FILE* out = std::fopen(argv[2], "w")) {
        std::fprintf(out, "%.6f\n", MonotonicMs());
        std::fclose(out);
    }
    ::execvp(argv[3], argv + 3);
    std::fprintf(stderr, "scenario: cannot start %s: %s\n", argv[3], std::strerror(errno));
    return 127;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--exec-timed") == 0) return ExecTimed(argc, argv);
    int runs = 3;
    double seconds = 600;
    fs::path content = LODESTAR_CONTENT_DIR;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--content DIR] BINARY...\n",
                         argv[0]);
            return 2;
        } else {
            binaries.push_back(fs::absolute(a).string());
        }
    }
    if (binaries.empty()) {
        std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--content DIR] BINARY...\n",
                     argv[0]);
        return 2;
    }
    const fs::path crystals = MoreCrystals(content);
    if (crystals.empty())
        std::fprintf(stderr, "scenario: no crystal spawners found in %s\n", content.c_str());
    std::vector<Figures> figures(binaries.size());
    {
        Runner runner(seconds, crystals);
        for (int round = 0; round < runs; ++round)
            for (size_t b = 0; b < binaries.size(); ++b) {
                std::fprintf(stderr, "scenario: round %d of %d, %s\n", round + 1, runs,
                             binaries[b].c_str());
                runner.Round(binaries[b], figures[b]);
            }
    }
    if (!crystals.empty()) {
        std::error_code ec;
        fs::remove_all(crystals, ec);
    }

    struct Row {
        const char* name;
        std::vector<double> Figures::*values;
        const char* format;
        const char* target;
    };
    const Row rows[] = {
        {"headless main, game s per wall s, plain", &Figures::plainSpeed, "%.0fx", ">= 1000x"},
        {"headless main, game s per wall s, autopilot", &Figures::autopilotSpeed, "%.0fx",
         ">= 800x"},
        {"the same plain with 4x the crystals", &Figures::crystalSpeed, "%.0fx", ">= 400x"},
        {"process start to first frame, headless (ms)", &Figures::headlessStartMs, "%.1f", "< 30"},
        {"process start to first frame, window (ms)", &Figures::windowStartMs, "%.1f", "< 120"},
        {"longest frame, autopilot run (ms)", &Figures::longestFrameMs, "%.2f", "< 2"},
        {"peak memory, headless (MiB)", &Figures::headlessPeakMiB, "%.1f", "< 25"},
        {"peak memory, window (MiB)", &Figures::windowPeakMiB, "%.1f", "< 100"},
        {"on loop CPU time: plain", &Figures::plainCpuSpeed, "%.0fx", ">= 1000x"},
        {"on loop CPU time: autopilot", &Figures::autopilotCpuSpeed, "%.0fx", ">= 800x"},
        {"on loop CPU time: 4x the crystals", &Figures::crystalCpuSpeed, "%.0fx", ">= 400x"},
        {"on loop CPU time: longest autopilot frame (ms)", &Figures::longestFrameCpuMs, "%.2f",
         "< 2"},
    };
    std::printf("medians of %d runs, %.0f game s per headless run\n", runs, seconds);
    std::printf("%-48s", "figure");
    for (size_t b = 0; b < binaries.size(); ++b)
        std::printf(" %12s", ("binary " + std::to_string(b + 1)).c_str());
    std::printf(" %10s\n", "target");
    for (const Row& row : rows) {
        std::printf("%-48s", row.name);
        for (const Figures& f : figures) {
            char cell[32] = "n/a";
            if (const double m = Median(f.*row.values); m >= 0)
                std::snprintf(cell, sizeof cell, row.format, m);
            std::printf(" %12s", cell);
        }
        std::printf(" %10s\n", row.target);
    }
    for (size_t b = 0; b < binaries.size(); ++b)
        std::printf("binary %zu: %s\n", b + 1, binaries[b].c_str());
    return 0;
}
