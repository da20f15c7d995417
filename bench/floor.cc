// The floor the conversion run is measured against: what any program must do to take up every
// file of the folder UNIMARC: list it, then open, read and close each file, its bytes going to a
// buffered output file. Usage (in the folder that holds UNIMARC): floor OUTPUT
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: floor OUTPUT\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  DIR* dir = opendir("UNIMARC");
  if (out == nullptr || dir == nullptr) return 1;
  std::vector<char> buffer(1 << 20);
  std::size_t files = 0, bytes = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    close(fd);
    if (n <= 0) continue;
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out);
    ++files;
    bytes += static_cast<std::size_t>(n);
  }
  closedir(dir);
  std::fclose(out);
  std::printf("%zu files, %zu bytes\n", files, bytes);
  return 0;
}
