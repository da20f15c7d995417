// The catalogue named on the command line, "HOST:PORT/DATABASE": what is taken and what is not.
#include <gtest/gtest.h>

#include "run/command_line.h"

namespace convela {
namespace {

TEST(ServerAddress, HostPortAndDatabase) {
  struct Case {
    const char* text;
    bool taken;
    // An IPv6 address is written in brackets, which keep its colons apart from the port's; they
    // are dropped here, so "[::1]:210/nopac" gives "::1".
    const char* host;
    // From 1 to 65535; "0002100" is refused although its value would be in range.
    int port;
    // Runs from the first slash to the end, so "a/b" stays whole.
    const char* database;
  } const cases[] = {
      {"opac.sbn.it:2100/nopac", true, "opac.sbn.it", 2100, "nopac"},
      {"127.0.0.1:9999/Default", true, "127.0.0.1", 9999, "Default"},
      {"[::1]:210/nopac", true, "::1", 210, "nopac"},
      {"z3950.example:1/a/b", true, "z3950.example", 1, "a/b"},
      {"host:65535/db", true, "host", 65535, "db"},
      {"host:65536/db", false, "", 0, ""},
      {"host:0/db", false, "", 0, ""},
      {"host:21a/db", false, "", 0, ""},
      {"host:/db", false, "", 0, ""},
      {"host:2100/", false, "", 0, ""},
      {"host:2100", false, "", 0, ""},
      {":2100/db", false, "", 0, ""},
      {"[::1]2100/db", false, "", 0, ""},
      {"[::1:2100/db", false, "", 0, ""},
      {"ho st:2100/db", false, "", 0, ""},
      {"host\x1B:2100/db", false, "", 0, ""},
      {"host:0002100/db", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    z3950::Server server;
    // Blanked so that a refused text is seen to write nothing: "host:65536/db" has a good host,
    // yet host must still be empty after the call.
    server.host = "";
    server.port = 0;
    server.database = "";
    EXPECT_EQ(read_server(c.text, server), c.taken) << c.text;
    EXPECT_EQ(server.host, c.host) << c.text;
    EXPECT_EQ(server.port, c.port) << c.text;
    EXPECT_EQ(server.database, c.database) << c.text;
  }
}

TEST(ServerAddress, TheNationalCatalogueUnlessNamed) {
  const CommandLine none = read_command_line({}, false);
  EXPECT_EQ(none.server.host, "opac.sbn.it");
  EXPECT_EQ(none.server.port, 2100);
  EXPECT_EQ(none.server.database, "nopac");
  const CommandLine named = read_command_line({"--server", "127.0.0.1:9999/nopac"}, false);
  // Naming a server leaves the action an ordinary run.
  EXPECT_EQ(named.action, CommandLine::Action::Run);
  EXPECT_EQ(named.server.host, "127.0.0.1");
  EXPECT_EQ(named.server.port, 9999);
  // The value may also be joined to the option with an equals sign.
  EXPECT_EQ(read_command_line({"--server=127.0.0.1:9999/x"}, true).server.database, "x");
}

}  // namespace
}  // namespace convela
