/*
 * Runs a program as a child process with its standard output on a pipe, kills it and hands back
 * what it wrote. RunAndKill forks, reads until the marker shows up, goes on reading for the given
 * time, then kills, drains the pipe and reaps the child. CompleteLines can then drop a last line
 * that the kill cut short.
 */
#include "killed_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

extern char** environ;

namespace testing_support {

namespace {
// The result points into the strings of `texts`, so those must outlive it unchanged. execve needs
// the closing null.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
    out.push_back(nullptr);
    return out;
}
}  // namespace

KilledChild RunAndKill(const std::string& path, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& marker,
                       std::chrono::milliseconds life) {
    using namespace std::chrono_literals;
    KilledChild result;
    int out[2];
    if (pipe(out) != 0) return result;
    std::vector<std::string> argvTexts = {path};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envp = Pointers(env);
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        close(out[0]);
        // execve returns only when it fails; _exit then ends the child without running the exit
        // handlers copied from the parent.
        execve(path.c_str(), argv.data(), env.empty() ? environ : envp.data());
        _exit(5);
    }
    // If the parent kept this write end, the pipe would never report its end and the drain after
    // the kill would not finish.
    close(out[1]);
    char buffer[4096];
    auto readSome = [&](int waitMs) {
        pollfd p{out[0], POLLIN, 0};
        // A wait that brings no data counts as true; false means that a read met the end of the
        // pipe or an error.
        if (poll(&p, 1, waitMs) <= 0) return true;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        result.output.append(buffer, static_cast<size_t>(n));
        return true;
    };
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!marker.empty() && result.output.find(marker) == std::string::npos &&
           std::chrono::steady_clock::now() < limit)
        if (!readSome(5)) break;
    const auto end = std::chrono::steady_clock::now() + life;
    while (std::chrono::steady_clock::now() < end) readSome(1);
    kill(pid, SIGKILL);
    while (readSome(1000)) {}  // what it wrote before it died
    close(out[0]);
    int status = 0;
    // A child that had already exited by itself has no signal in its status, so `killed` comes out
    // false.
    waitpid(pid, &status, 0);
    result.killed = WIFSIGNALED(status);
    return result;
}

std::vector<std::string> CompleteLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    // For "a\nb", reading "b" runs into the end and sets eof, so only "a" is kept.
    while (std::getline(in, line))
        if (!in.eof()) lines.push_back(line);
    return lines;
}

}  // namespace testing_support
