// The fetch of RICHIESTE.TXT when the disk says no, in memory: a record that cannot be saved, a
// list that cannot be rewritten or read, a UNIMARC folder that cannot be made. Nothing is lost or
// left half-written: what was not done stays in the list, and the run says so. The catalogue is
// one of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include "run/fetch_requests.h"
#include "support/catalogue_servers.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"

namespace convela {
namespace {

class FetchFailures : public ::testing::Test {
 protected:
  FetchFailures()
      : record(testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-0001.mrc")),
        catalogue([this](unsigned char kind, const std::string&) -> std::string {
          if (kind == 0xB4) return testing::answers::init();
          if (kind == 0xB6) return testing::answers::search(1);
          if (kind == 0xB8) return testing::answers::present({testing::answers::name_plus_record(record)});
          return std::string();
        }) {
    run.catalogue.host = "127.0.0.1";
    run.catalogue.port = catalogue.port();
    run.catalogue_limits = z3950::Limits{2000, 2000};
  }
  void fetch() {
    MemoryConsole console(30, 80, {});
    Platform platform{console, fs, clock};
    fetch_requests(run, platform, fetched);
  }

  const std::string record;
  testing::ScriptedCatalogue catalogue;
  MemoryFileSystem fs;
  FixedClock clock{Date{2027, 1, 3}};
  RunVariables run;
  FetchedRequests fetched;
};

TEST_F(FetchFailures, ARecordThatCannotBeSavedStaysInTheList) {
  fs.add_top_file("RICHIESTE.TXT", "ANA0279640\r\n");
  fs.add_top_folder("UNIMARC");
  fs.fail_create("UNIMARC/.ANA0279640.mrc.part");
  fetch();
  ASSERT_EQ(fetched.outcomes.size(), 1u);
  EXPECT_EQ(fetched.outcomes[0].what, RequestOutcome::What::NotSaved);
  EXPECT_FALSE(fs.exists("UNIMARC/ANA0279640.mrc"));
  EXPECT_EQ(fs.bytes("RICHIESTE.TXT"), "ANA0279640\r\n");
  Text block;
  append_request_block(block, fetched.outcomes);
  EXPECT_EQ(block,
            "RICHIESTE DA RICHIESTE.TXT: 1 (scaricate 0, gia' presenti 0, non scaricate 1)\r\n"
            "   RICHIESTA riga 1 : ANA0279640: impossibile salvarla nella cartella UNIMARC: controllare lo "
            "spazio sul disco e che la cartella non sia protetta in scrittura\r\n");
}

TEST_F(FetchFailures, ARecordCutByAFullDiskIsNotLeftHalfWritten) {
  fs.add_top_file("RICHIESTE.TXT", "ANA0279640\r\n");
  fs.add_top_folder("UNIMARC");
  fs.refuse_writes_beyond("UNIMARC/.ANA0279640.mrc.part", 100);
  fetch();
  EXPECT_EQ(fetched.outcomes.at(0).what, RequestOutcome::What::NotSaved);
  EXPECT_FALSE(fs.exists("UNIMARC/ANA0279640.mrc"));
  EXPECT_FALSE(fs.exists("UNIMARC/.ANA0279640.mrc.part"));
  EXPECT_EQ(fs.bytes("RICHIESTE.TXT"), "ANA0279640\r\n");
}

TEST_F(FetchFailures, AListThatCannotBeRewrittenIsLeftAsItWas) {
  fs.add_top_file("RICHIESTE.TXT", "ANA0279640\r\nnon so\r\n");
  fs.fail_rename("RICHIESTE.TXT.nuova");
  fetch();
  // The record is in; the list still names it, and the run says why.
  EXPECT_EQ(fs.bytes("UNIMARC/ANA0279640.mrc"), record);
  EXPECT_EQ(fs.bytes("RICHIESTE.TXT"), "ANA0279640\r\nnon so\r\n");
  EXPECT_FALSE(fs.exists("RICHIESTE.TXT.nuova"));
  EXPECT_EQ(fetched.failures,
            "ERRORE : impossibile riscrivere RICHIESTE.TXT: le schede scaricate vi restano\r\n");
  // The next run finds the file there and asks nothing.
  const int searches = catalogue.searches();
  FetchedRequests again;
  MemoryConsole console(30, 80, {});
  Platform platform{console, fs, clock};
  fs.add_top_file("RICHIESTE.TXT", "ANA0279640\r\nnon so\r\n");
  fetch_requests(run, platform, again);
  EXPECT_EQ(again.outcomes.at(0).what, RequestOutcome::What::AlreadyThere);
  EXPECT_EQ(catalogue.searches(), searches);
}

TEST_F(FetchFailures, WhenTheListOrTheFolderCannotBeHadNothingIsAsked) {
  // A folder named RICHIESTE.TXT, or a list that cannot be opened.
  fs.add_top_folder("RICHIESTE.TXT");
  fs.fail_open("RICHIESTE.TXT");
  fetch();
  EXPECT_FALSE(fetched.asked);
  EXPECT_EQ(fetched.failures, "ERRORE : impossibile leggere RICHIESTE.TXT: nessuna scheda scaricata\r\n");

  MemoryFileSystem other;
  other.add_top_file("RICHIESTE.TXT", "ANA0279640\n");
  other.fail_create("UNIMARC");
  MemoryConsole console(30, 80, {});
  Platform platform{console, other, clock};
  FetchedRequests none;
  fetch_requests(run, platform, none);
  EXPECT_TRUE(none.asked);
  EXPECT_EQ(none.outcomes.at(0).what, RequestOutcome::What::NotAsked);
  EXPECT_EQ(none.failures, "ERRORE : impossibile creare la cartella UNIMARC: nessuna scheda scaricata\r\n");
  EXPECT_EQ(other.bytes("RICHIESTE.TXT"), "ANA0279640\n");
  EXPECT_EQ(catalogue.connections(), 0);
}

}  // namespace
}  // namespace convela
