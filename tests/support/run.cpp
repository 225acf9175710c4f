/*
 * Starts a program with posix_spawn, with three pipes wired to its stdin, stdout and stderr. A
 * single poll loop then drains both outputs and feeds the input without blocking, until both
 * outputs reach end of file and stdin is closed. After that the child is reaped for its exit
 * status. kwx() prepends the built executable, findProgram walks PATH, and readFile slurps a whole
 * file.
 */
#include "support/run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kwx::test {

RunResult run(const std::vector<std::string>& argv, const std::string& input) {
  int in[2], out[2], err[2];
  // When a pipe cannot be made, the result is the default one, with status -1 and empty outputs.
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  // After the dup2 steps the child keeps only descriptors 0 to 2. If it still held in[1], its own
  // stdin would never reach end of file.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent drops the child's ends. Otherwise reads on out[0] and err[0] would never return 0
  // after the child exits.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  RunResult r;
  // When the spawn fails, status stays -1.
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    return r;
  }
  // A child that exits without reading its input then makes write fail with EPIPE instead of
  // killing the test process. That failure counts as not retryable below, so stdin is closed.
  signal(SIGPIPE, SIG_IGN);
  // Never block on a full stdin pipe while the child waits for us to read.
  fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
  size_t written = 0;
  if (input.empty()) close(in[1]);
  // poll ignores a negative descriptor. With no input, stdin is closed at once and the child sees
  // end of file right away.
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {input.empty() ? -1 : in[1], POLLOUT, 0}};
  int open = 2;
  char buf[65536];
  while (open > 0 || fds[2].fd >= 0) {
    if (poll(fds, 3, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP is read too, so that a hung-up pipe yields 0 and gets closed. Any read of 0 or
      // less ends that stream.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP))) {
        ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0)
          (i == 0 ? r.out : r.err).append(buf, size_t(n));
        else {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open;
        }
      }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += size_t(n);
      const bool retry = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
      // A partial write only advances written. For example, if 65536 of 100000 bytes go through,
      // the next POLLOUT writes from byte 65536. EAGAIN keeps the descriptor open, and any other
      // failure closes it.
      if ((n <= 0 && !retry) || written == input.size()) {
        close(in[1]);
        fds[2].fd = -1;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus the signal, so SIGKILL gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

RunResult kwx(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv{KWX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, input);
}

std::string tempPath(const std::string& name) { return std::string(KWX_TEST_TMP) + "/" + name; }

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  // The `<=` lets a trailing entry be visited, and `end > begin` skips empty entries. So
  // "/usr/bin::/bin" tries /usr/bin, then /bin.
  for (size_t begin = 0; begin <= dirs.size();) {
    size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(begin, end - begin) + "/" + name;
    if (end > begin && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return {};
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace kwx::test
