/*
 * Starts the game's binary as a child process with its output sent to files in a temporary folder,
 * and turns the way it ended into a process_result. The constructor forks and execs; running()
 * polls, kill_now() forces the end, and both hand the wait status to reaped(), which sets done_.
 * That flag guards every later waitpid and kill, since a reaped pid may belong to another process.
 * Output is read from the files by wait() once the child has ended.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace wingle::testing {
namespace {

// A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

}  // namespace

temp_dir::temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wingle-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and the real name is known
    // only afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path = tmpl;
}

temp_dir::~temp_dir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

game_process::game_process(const std::vector<std::string>& args, const environment& env) {
    const std::string out_path = io_.path + "/out", err_path = io_.path + "/err";
    // Everything the child needs is made before fork: a threaded parent may only exec after it.
    std::string binary = WINGLE_BINARY;
    // argv wants writable char pointers; they point into this copy, which must not change once
    // they are taken.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool replaced = false;
        for (const auto& set : env) replaced = replaced || set.first == name;
        // An inherited variable is dropped when the caller sets the same name: A=1 outside and
        // {"A", "2"} in env leave only A=2.
        if (!replaced) vars.push_back(var);
    }
    for (const auto& [name, value] : env) vars.push_back(name + "=" + value);
    // The game under test fetches nothing from outside this machine.
    bool offline_set = false;
    // rfind from position 0 is a prefix test. A value already set by the caller or the environment
    // is kept.
    for (const auto& v : vars) offline_set = offline_set || v.rfind("WINGLE_OFFLINE=", 0) == 0;
    if (!offline_set) vars.push_back("WINGLE_OFFLINE=1");
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    // O_CLOEXEC closes these descriptors at exec, while the copies dup2 makes on 1 and 2 stay
    // open.
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out, 1);
        dup2(err, 2);
        execve(binary.c_str(), argv.data(), envp.data());
        // Reached only if execve fails. _exit skips the parent's exit handlers and buffered
        // output, and the failure shows as status 127.
        _exit(127);
    }
    // The parent closes its own copies before the check below, so a failed fork leaks neither.
    close(out);
    close(err);
    if (pid_ < 0) throw std::runtime_error("cannot start the game's binary");
}

game_process::~game_process() {
    if (!done_) kill_now();
}

void game_process::reaped(int status) {
    done_ = true;
    // An exit with code 3 gives status 3 and signal 0; a SIGKILL gives status -1 and signal 9.
    result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool game_process::running() {
    if (done_) return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so only a match with pid_ means
    // it ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped(status);
    return !done_;
}

void game_process::kill_now() {
    if (done_) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // A signal caught by the test process can interrupt the wait, which is then tried again.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped(status);
}

process_result game_process::wait(int timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A timed-out child is still reaped, and its output so far is collected below.
            kill_now();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result_.out = slurp(io_.path + "/out");
    result_.err = slurp(io_.path + "/err");
    return result_;
}

process_result run_game_binary(const std::vector<std::string>& args, int timeout_seconds) {
    return run_game_binary(args, {}, timeout_seconds);
}

process_result run_game_binary(const std::vector<std::string>& args, const environment& env,
                               int timeout_seconds) {
    game_process p(args, env);
    return p.wait(timeout_seconds);
}

}  // namespace wingle::testing
