// CommandLine: the options of the lodestar executable and their parser. Parse() never exits;
// it returns an error text for bad input, which main prints with the usage line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds; ///< game length; headless default 10
    std::string profile;           ///< data folder override
    std::optional<uint64_t> seed;  ///< random seed; default 1 headless, time-based in a window
    std::string report;            ///< JSON summary written at the end
    int windowWidth = 540;         ///< --window WxH
    int windowHeight = 960;
    std::string screenshot; ///< PNG written after `frames` frames
    int frames = 0;         ///< with --screenshot: frames before the shot (default 60)
    std::string uiDump;     ///< JSON layout of the UI at the shot's frame (or the last one)
    std::string frameTrace; ///< one line per frame: its times and the active scene
    bool autopilot = false;
    bool checkInvariants = false;    ///< end the run at the first frame that breaks a game rule
    std::optional<bool> onlyTickets; ///< --ab-test control|only-tickets
    bool ads = true;                 ///< --ads on|off
    std::string timeSource;          ///< --time-source URL; empty: the content's address
    std::string audioWav;            ///< headless audio written to a wave file
    std::string content;             ///< content folder override
    bool checkContent = false;       ///< --check-content: check a content folder, do not play
    std::string checkContentDir;     ///< its folder; empty: the content folder in use
    std::string scene;               ///< first scene by name instead of build index 0
    bool fixture = false;            ///< show the engine's fixture scene instead of the game
    bool vsync = true;
    struct Press {
        std::string path; ///< scene path of a button, from a root object
        uint64_t frame = 0;
    };
    std::vector<Press> presses; ///< --press PATH@FRAME, a development aid for screenshots
    struct Move {
        std::string path;   ///< scene path of the object moved
        std::string target; ///< scene path of the object whose position it takes
        uint64_t frame = 0;
    };
    std::vector<Move> moves; ///< --move PATH=TARGET@FRAME, the same kind of aid

    /// Parses argv[1..]; returns an error message, or nullopt when the line is valid.
    std::optional<std::string> Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

} // namespace platform
