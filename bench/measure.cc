// Runs a command and appends its wall-clock seconds, peak memory (the largest resident set, in
// KiB) and processor seconds (user and system together) as one line "SECONDS KIB CPU" to RESULTS.
// Standard input, output and error are the command's.
// Usage: measure RESULTS COMMAND [ARG...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measure RESULTS COMMAND [ARG...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) return 1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::FILE* results = std::fopen(argv[1], "a");
  if (results == nullptr) return 1;
  const auto as_seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  std::fprintf(results, "%.4f %ld %.4f\n", seconds, usage.ru_maxrss,
               as_seconds(usage.ru_utime) + as_seconds(usage.ru_stime));
  std::fclose(results);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
