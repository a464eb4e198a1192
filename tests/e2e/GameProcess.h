// Test helper: the built lodestar executable run as a child process on a profile folder, with
// its stdout and stderr captured into files of that folder; the shipped content unless
// LODESTAR_E2E_CONTENT names another content folder. Run() waits for the end; Start(),
// Kill() and Wait() let a test end it abruptly mid-play.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

class GameProcess {
public:
    explicit GameProcess(std::filesystem::path profile) : _profile(std::move(profile)) {}
    ~GameProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Starts `lodestar --headless --profile <profile> <args>`; false when it could not start.
    bool Start(const std::vector<std::string>& args) {
        std::vector<std::string> all = {LODESTAR_BINARY, "--headless", "--profile",
                                        _profile.string()};
        // LODESTAR_E2E_CONTENT plays a draft of the content instead of the shipped one.
        if (const char* content = std::getenv("LODESTAR_E2E_CONTENT"); content && *content)
            all.insert(all.end(), {"--content", content});
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        std::string out = (_profile / "stdout.txt").string();
        std::string err = (_profile / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        int rc = posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (rc != 0) _pid = -1;
        return _pid > 0;
    }
    /// Waits for the end; the exit code, or 128 + signal number when a signal ended it.
    int Wait() {
        if (_pid <= 0) return -1;
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return -1;
    }
    void Kill() { Signal(SIGKILL); }
    void Signal(int signal) {
        if (_pid > 0) ::kill(_pid, signal);
    }
    int Run(const std::vector<std::string>& args) { return Start(args) ? Wait() : -1; }

    std::string File(const std::string& name) const { return (_profile / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// The run report written with --report <profile>/<name>; null when there is none.
    nlohmann::json Report(const std::string& name) const {
        std::ifstream in(File(name));
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }

private:
    std::filesystem::path _profile;
    pid_t _pid = -1;
};

} // namespace e2e
