#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// The tests that run the real executable (RONIN_EXE, set by their target) start it here: its
// stdout and stderr on the given descriptors, `env` ("NAME=value") added to this process's.
namespace testing_support {

// The same for another program (a copy of the game, a shell script).
inline pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& args, int out,
                          int err, const std::vector<std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

inline pid_t SpawnRonin(const std::vector<std::string>& args, int out, int err,
                        const std::vector<std::string>& env = {}) {
    return SpawnProgram(RONIN_EXE, args, out, err, env);
}

}  // namespace testing_support
