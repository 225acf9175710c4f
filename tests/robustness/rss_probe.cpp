// rss_probe PROGRAM [ARGS...]: runs PROGRAM with this process's stdin,
// stdout and stderr, then writes "maxrss_kb=N" (PROGRAM's peak resident size)
// to stderr and exits with PROGRAM's status. Started from a small process,
// the child's peak is its own: a child forked by a large test process would
// report the parent's size instead.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  if (pid < 0 || wait4(pid, &status, 0, &ru) < 0) return 2;
  std::fprintf(stderr, "maxrss_kb=%ld\n", ru.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
