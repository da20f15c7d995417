#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/iso2709_check.h"
#include "support/keys_script.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "record/aree.h"
#include "support/record_builder.h"
#include "run/cancel.h"
#include "run/convela.h"
#include "run/leggi.h"
#include "run/stated_length_check.h"
#include "run/report.h"

namespace convela {
namespace {

using testing::keys;
using K = KeyCode;

const std::string kGood = testing::unimarc_record(
    {{"200", "1 \x1F" "aCasa sul lago\x1F" "fdi Mario Rossi"},
     {"676", "  \x1F" "a853.914\x1F" "v21"},
     {"700", " 1\x1F" "aRossi\x1F" "bMario\x1F" "3IT\\ICCU\\CFIV\\1"}});
const std::string kBad = "01000nam0 2200025   450 \x1Exx";  // states 1000 bytes, has 27

const std::string kHeaderVdpn =
    "REPORT DI CONVERSIONE UNIMARC IN WINISIS\r\n"
    "                 BIBLIOTECA VDPN\r\n"
    "            DATA ELABORAZIONE 07/03/24\r\n" +
    std::string(60, '_') + "\r\n\r\n";

std::string totals(int files, int records, int with_errors = 0) {
  return "\r\n" + std::string(63, '_') + "\r\n\r\nTOTALE FILE ELABORATI  = " +
         std::to_string(files) + "\r\nTOTALE RECORD DA IMPORTARE = " + std::to_string(records) +
         "\r\n" + (with_errors > 0 ? "TOTALE FILE CON ERRORI = " + std::to_string(with_errors) + "\r\n" : "");
}

// The line under an error line that says why.
std::string motivo(const std::string& why) { return std::string(12, ' ') + "MOTIVO : " + why + "\r\n"; }
const std::string kBadLength = motivo(
    "la scheda e' incompleta o alterata (dichiara 1000 byte, il file ne ha 27): scaricarla di nuovo");
const std::string kNotWhole = motivo("il file non si e' potuto leggere per intero: ripetere la conversione");

class ConversionRun : public ::testing::Test {
 protected:
  void convert(std::vector<Key> script, int rows = 30) {
    console = std::make_unique<MemoryConsole>(rows, 80, std::move(script));
    Platform platform{*console, fs, clock};
    try {
      CONVELA(run, platform);
    } catch (const Cancelled& c) {
      cancel_message = c.message;
    }
  }
  std::string converted(const std::string& record, const char* option) {
    return testing::converted_alone(record, "VDPN", option);
  }
  // Screen rows from `first` on, up to the cursor's row.
  std::vector<std::string> rows_from(int first) {
    std::vector<std::string> out;
    for (int r = first; r <= console->cursor().row; ++r) out.push_back(console->row_text(r));
    return out;
  }

  MemoryFileSystem fs;
  FixedClock clock{Date{7, 3, 2024}};
  std::unique_ptr<MemoryConsole> console;
  RunVariables run;
  std::string cancel_message;
};

TEST_F(ConversionRun, OneGoodFile) {
  fs.add_file("UNIMARC", "SCHEDA1.TXT", kGood);
  convert(keys({"vdpn", K::Enter, K::Enter, "q"}), 40);
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            kHeaderVdpn + "         1) \"UNIMARC\\SCHEDA1.TXT\"\t - File correttamente elaborato \r\n" +
                totals(1, 1));
  EXPECT_EQ(fs.bytes("000.ISO"), converted(kGood, " "));
  EXPECT_FALSE(fs.exists("000.MRC"));
  const std::string size = std::to_string(kGood.size());
  EXPECT_EQ(rows_from(27),
            (std::vector<std::string>{
                "E' in elaborazione il file : SCHEDA1.TXT dimensione = " +
                    std::string(10 - size.size(), ' ') + size + " byte",
                // The totals own the row below the progress line: the form's hint no longer
                // shows there, as if it were part of them.
                "",
                std::string(63, '_'), "", "TOTALE FILE ELABORATI  = 1",
                "TOTALE RECORD DA IMPORTARE = 1", "", "INDICAZIONI DETTAGLIATE IN: REPORT.TXT",
                // What to do next: the list of the books, the file to import.
                "ELENCO DELLE SCHEDE IN: ELENCO.CSV", "DA IMPORTARE NEL CATALOGO: 000.ISO", "",
                "Press any key to continue...q"}));
  EXPECT_EQ(fs.open_handles(), std::vector<std::string>{});
}

// The second progress line stands on the row of the form's hint: a short file name must not
// leave "Opzione = 0" after it, as if that option had been chosen.
TEST_F(ConversionRun, ShortSecondProgressLineOwnsTheHintRow) {
  fs.add_file("UNIMARC", "prima-scheda.mrc", kGood);
  fs.add_file("UNIMARC", "a", kGood);
  convert(keys({"vdpn", K::Enter, K::Enter, "q"}), 40);
  const std::string size = std::to_string(kGood.size());
  EXPECT_EQ(rows_from(28)[0], "E' in elaborazione il file : a dimensione = " +
                                  std::string(10 - size.size(), ' ') + size + " byte");
}

// A file refused, for whatever reason, gets its error line and the reason under it, and the run
// goes on with the next file: only the good file's record reaches the output.
TEST_F(ConversionRun, ARefusedFileGetsItsReasonAndTheRunGoesOn) {
  const std::string kTooLarge = motivo("il file supera 256 MB: non e' una scheda, toglierlo dalla cartella UNIMARC");
  struct Refused {
    const char* name;
    std::string bytes;
    std::uint64_t listed_size;  // 0: the file's own size
    bool fails_to_open;
    std::string motivo;
  };
  const Refused cases[] = {
      {"rotto.mrc", kBad, 0, false, kBadLength},
      {"chiuso", kGood, 0, true, kNotWhole},
      {"vuoto", "", 0, false, motivo("il file e' vuoto: scaricare di nuovo la scheda")},  // 0 bytes pass the check
      {"base", "00030nam0 2200010   450 \x1E\x1D\x1D\x1D\x1D\x1D", 0, false,
       motivo("la scheda e' danneggiata (indirizzo base o directory): scaricarla di nuovo")},
      {"enorme", kGood, 1ULL << 63, false, kTooLarge},
      // Shrunk between the listing and the reading: blanks in place of the missing bytes (here
      // they would pass the check, after 1E 1D) are not a record.
      {"accorciato", kGood, kGood.size() + 55, false, kNotWhole},
      {"grande", kGood, kLargestFile + 1, false, kTooLarge},  // above 256 MiB: never read
  };
  for (const Refused& c : cases) {
    fs = MemoryFileSystem();
    run = RunVariables();
    fs.add_file("UNIMARC", c.name, c.bytes);
    if (c.listed_size != 0) fs.set_listed_size(std::string("UNIMARC/") + c.name, c.listed_size);
    if (c.fails_to_open) fs.fail_open(std::string("UNIMARC/") + c.name);
    fs.add_file("UNIMARC", "buono", kGood);
    convert(keys({"vdpn", K::Enter, K::Enter}));
    EXPECT_EQ(fs.bytes("REPORT.TXT"), kHeaderVdpn + file_line(1, std::string("UNIMARC\\") + c.name, false) +
                                          c.motivo + file_line(2, "UNIMARC\\buono", true) + totals(2, 1, 1))
        << c.name;
    EXPECT_EQ(fs.bytes("000.ISO"), converted(kGood, " ")) << c.name;
  }
  // The file above 256 MiB (the last case) is never read: only the good file's bytes were.
  EXPECT_EQ(fs.bytes_read(), kGood.size());
}

// A file alone that fails gets the error line, and the output stays empty.
TEST_F(ConversionRun, OneFailingFile) {
  fs.add_file("UNIMARC", "rotto.mrc", kBad);
  convert(keys({"vdpn", K::Enter, K::Enter}));
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            kHeaderVdpn +
                "         1) \"UNIMARC\\rotto.mrc\"\t - ERRORE : Errore nel formato MARC o File errato\r\n" +
                kBadLength + totals(1, 0, 1));
  EXPECT_EQ(fs.bytes("000.ISO"), "");
}

TEST_F(ConversionRun, OnlyOrdinaryFilesInListingOrder) {
  fs.add_file("UNIMARC", "c.mrc", kGood);
  fs.add_folder("UNIMARC", "sub");
  fs.add_file("UNIMARC", ".nascosto", kGood);
  fs.add_file("UNIMARC", "a.mrc", kBad);
  fs.add_file("UNIMARC", "fifo", "", /*special=*/true);
  fs.add_file("UNIMARC", "b.mrc", kGood);
  convert(keys({"vdpn", K::Enter, "0"}));
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            kHeaderVdpn + file_line(1, "UNIMARC\\c.mrc", true) +
                file_line(2, "UNIMARC\\a.mrc", false) + kBadLength +
                file_line(3, "UNIMARC\\b.mrc", true) + totals(3, 2, 1));
  EXPECT_EQ(fs.bytes("000.MRC"), converted(kGood, "0") + converted(kGood, "0"));
  EXPECT_FALSE(fs.exists("000.ISO"));
}

TEST_F(ConversionRun, TenOrMoreFilesKeepTheNumberTenWide) {
  for (int i = 1; i <= 12; ++i) fs.add_file("UNIMARC", "f" + std::to_string(i), kGood);
  convert(keys({"vdpn", K::PgDn}));
  const std::string& report = fs.bytes("REPORT.TXT");
  EXPECT_NE(report.find("\r\n         9) \"UNIMARC\\f9\""), std::string::npos);
  EXPECT_NE(report.find("\r\n        10) \"UNIMARC\\f10\""), std::string::npos);
  EXPECT_NE(report.find("\r\n        12) \"UNIMARC\\f12\""), std::string::npos);
  EXPECT_NE(report.find("TOTALE FILE ELABORATI  = 12\r\nTOTALE RECORD DA IMPORTARE = 12\r\n"),
            std::string::npos);
  std::string problem;
  const std::string joined = testing::join_iso_lines(fs.bytes("000.ISO"), problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(joined.size(), 12 * converted(kGood, "0").size());
}

TEST_F(ConversionRun, OptionChoosesTheFile) {
  for (const char* option : {"0", "1", " "}) {
    MemoryFileSystem fresh;
    fs = fresh;
    run = RunVariables();
    fs.add_file("UNIMARC", "a", kGood);
    convert(option[0] == ' ' ? keys({"vdpn", K::Enter, K::Enter}) : keys({"vdpn", K::Enter, option}));
    const bool isismarc = option[0] == '0';
    EXPECT_EQ(fs.exists("000.MRC"), isismarc) << option;
    EXPECT_EQ(fs.exists("000.ISO"), !isismarc) << option;
    EXPECT_EQ(fs.bytes(isismarc ? "000.MRC" : "000.ISO"), converted(kGood, option)) << option;
  }
}

// The earlier run's outputs are put aside, this run's made, and only then the earlier ones removed.
TEST_F(ConversionRun, SecondRunRemovesTheFirstRunsFiles) {
  for (const char* name : {"000.ISO", "000.MRC", "REPORT.TXT", "ELENCO.CSV"}) fs.add_top_file(name, "old");
  fs.add_file("UNIMARC", "a", kGood);
  convert(keys({"vdpn", K::Enter, K::Enter}));
  EXPECT_FALSE(fs.exists("000.MRC"));
  EXPECT_EQ(fs.bytes("000.ISO"), converted(kGood, " "));
  EXPECT_EQ(fs.bytes("ELENCO.CSV").substr(0, 3), "\xEF\xBB\xBF");
  const std::vector<std::string> first_steps(fs.log().begin(), fs.log().begin() + 13);
  EXPECT_EQ(first_steps,
            (std::vector<std::string>{
                "lock .", "rename 000.ISO 000.ISO.precedente", "rename 000.MRC 000.MRC.precedente",
                "rename REPORT.TXT REPORT.TXT.precedente", "rename ELENCO.CSV ELENCO.CSV.precedente",
                "create 000.ISO", "create REPORT.TXT", "create ELENCO.CSV",
                "remove 000.ISO.precedente", "remove 000.MRC.precedente",
                "remove REPORT.TXT.precedente", "remove ELENCO.CSV.precedente", "list UNIMARC"}));
  for (const char* name : {"000.ISO", "000.MRC", "REPORT.TXT", "ELENCO.CSV"}) {
    EXPECT_FALSE(fs.exists(std::string(name) + ".precedente")) << name;
  }
}

TEST_F(ConversionRun, WaitsWhileAnotherRunHoldsTheFolder) {
  fs.add_file("UNIMARC", "a", kGood);
  fs.hold_folder_lock(3);
  convert(keys({"vdpn", K::Enter, K::Enter, "q"}), 40);
  const auto rows = rows_from(25);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Attendere: un'altra conversione e' in corso in questa cartella...");
  // The other run may only be waiting for its key: two lines, broken between words.
  EXPECT_EQ(rows[1], "Se l'altra finestra mostra \"Press any key to continue...\", premere");
  EXPECT_EQ(rows[2], "un tasto in quella finestra.");
  EXPECT_EQ(rows[3].substr(0, 31), "E' in elaborazione il file : a ");
  const std::vector<std::string> first_steps(fs.log().begin(), fs.log().begin() + 5);
  EXPECT_EQ(first_steps, (std::vector<std::string>{"lock .", "lock .", "lock .", "lock .",
                                                   "rename 000.ISO 000.ISO.precedente"}));
  EXPECT_EQ(fs.bytes("000.ISO"), converted(kGood, " "));
}

// The waiting line is drawn as soon as it is shown, not with the next line a tenth of a second
// later; and keys typed at the waiting window do not end the final key wait.
TEST_F(ConversionRun, WaitingLineDrawnAtOnceAndKeysTypedMeanwhileForgotten) {
  fs.add_file("UNIMARC", "a", kGood);
  fs.hold_folder_lock(3);
  console = std::make_unique<MemoryConsole>(40, 80, keys({"vdpn", K::Enter, K::Enter, "x", "y"}));
  console->record_frames();
  Platform platform{*console, fs, clock};
  EXPECT_EQ(CONVELA(run, platform), 0);
  const std::string waiting = "Attendere: un'altra conversione e' in corso in questa cartella...";
  bool drawn_alone = false;
  for (const std::string& frame : console->frames()) {
    drawn_alone |= frame.find(waiting) != std::string::npos &&
                   frame.find("E' in elaborazione") == std::string::npos;
  }
  EXPECT_TRUE(drawn_alone);
  EXPECT_EQ(console->row_text(console->cursor().row), "Press any key to continue...");
}

TEST_F(ConversionRun, CancelWhileWaitingForTheFolderTouchesNothing) {
  fs.add_top_file("000.ISO", "old");
  fs.add_file("UNIMARC", "a", kGood);
  fs.hold_folder_lock(1000);
  convert(keys({"vdpn", K::Enter, K::Enter, K::AltC}));
  EXPECT_EQ(cancel_message, "Cancelled at: CONVELA");
  EXPECT_EQ(fs.bytes("000.ISO"), "old");
  EXPECT_FALSE(fs.exists("REPORT.TXT"));
}

TEST_F(ConversionRun, MissingFolderEnd) {
  fs.add_top_file("000.MRC", "old");
  convert(keys({K::Enter, "0", "k"}), 40);
  EXPECT_EQ(fs.bytes("000.ISO"), "");
  EXPECT_FALSE(fs.exists("000.MRC"));  // no rename on this path
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            "Manca la cartella UNIMARC\r\nCreare la cartella e inserirvi i dati da elaborare");
  EXPECT_EQ(fs.bytes("REPORT.TXT").size(), 77u);
  EXPECT_EQ(rows_from(27), (std::vector<std::string>{
                               "     Manca la cartella UNIMARC",
                               // The message owns its rows: nothing of the hint stays after it.
                               "     Creare la cartella e inserirvi i dati da elaborare",
                               "",
                               "Press any key to continue...k"}));
}

TEST_F(ConversionRun, FolderWithoutOrdinaryFilesIsAMissingFolder) {
  fs.add_folder("UNIMARC", "sub");
  fs.add_file("UNIMARC", ".hidden", kGood);
  convert(keys({K::Enter, K::Enter}));
  EXPECT_EQ(fs.bytes("REPORT.TXT").size(), 77u);
  EXPECT_EQ(fs.bytes("000.ISO"), "");
}

TEST_F(ConversionRun, NoticeIsWrittenOnlyAfterTheKeyWait) {
  convert(keys({K::Enter, K::Enter, K::AltC}));
  EXPECT_EQ(cancel_message, "Cancelled at: CONVELA");
  EXPECT_EQ(fs.bytes("REPORT.TXT"), "");
  EXPECT_TRUE(fs.exists("000.ISO"));
}

TEST_F(ConversionRun, CancelAtTheFormTouchesNothingOnDisk) {
  fs.add_top_file("000.ISO", "old");
  fs.add_file("UNIMARC", "a", kGood);
  convert(keys({"ab", K::AltC}));
  EXPECT_EQ(cancel_message, "Cancelled at: CONVELA");
  EXPECT_EQ(fs.log(), std::vector<std::string>{});
  EXPECT_EQ(fs.bytes("000.ISO"), "old");
}

TEST_F(ConversionRun, CancelWhileTheRunWorksKeepsWhatWasWritten) {
  fs.add_file("UNIMARC", "a", kGood);
  convert(keys({"vdpn", K::Enter, K::Enter, K::CtrlBreak}));
  EXPECT_EQ(cancel_message, "Cancelled at: CONVELA");
  EXPECT_EQ(fs.bytes("REPORT.TXT"), kHeaderVdpn);
  EXPECT_EQ(fs.bytes("000.ISO"), "");
}

TEST_F(ConversionRun, KeysTypedAheadWaitForTheKeyWait) {
  fs.add_file("UNIMARC", "a", kGood);
  std::vector<Key> script = keys({K::Enter, K::Enter});
  for (int i = 0; i < 60; ++i) script.push_back(Key::character('a' + i % 26));
  convert(script);
  EXPECT_EQ(console->row_text(console->cursor().row), "Press any key to continue...a");
  // 50 keys were kept: the key wait took one, 49 are left.
  int left = 0;
  while (console->read_key().code == K::Character) ++left;
  EXPECT_EQ(left, 49);
}

// Outputs that cannot be made: nothing of "UNIMARC" is read, what this run created is removed
// again, the screen names the first file that failed, and the exit status is 1.
TEST_F(ConversionRun, OutputsThatCannotBeMadeStopTheRunBeforeAnyFile) {
  // Whatever fails, the earlier run's four outputs stay exactly as they were.
  struct Case {
    const char* fails;  // "remove NAME", "rename NAME" (moving it aside) or "create NAME"
    const char* message;
  } cases[] = {
      {"remove 000.ISO", "ERRORE : impossibile eliminare il file 000.ISO"},
      {"remove 000.MRC", "ERRORE : impossibile eliminare il file 000.MRC"},
      {"remove REPORT.TXT", "ERRORE : impossibile eliminare il file REPORT.TXT"},
      {"remove ELENCO.CSV", "ERRORE : impossibile eliminare il file ELENCO.CSV"},
      {"rename REPORT.TXT", "ERRORE : impossibile eliminare il file REPORT.TXT"},
      {"rename ELENCO.CSV", "ERRORE : impossibile eliminare il file ELENCO.CSV"},
      {"create 000.ISO", "ERRORE : impossibile creare il file 000.ISO"},
      {"create REPORT.TXT", "ERRORE : impossibile creare il file REPORT.TXT"},
      {"create ELENCO.CSV", "ERRORE : impossibile creare il file ELENCO.CSV"},
  };
  const char* const kOutputs[] = {"000.ISO", "000.MRC", "REPORT.TXT", "ELENCO.CSV"};
  for (const Case& c : cases) {
    fs = MemoryFileSystem();
    run = RunVariables();
    fs.add_file("UNIMARC", "a", kGood);
    for (const char* leftover : kOutputs) fs.add_top_file(leftover, std::string("old ") + leftover);
    const std::string op = std::string(c.fails).substr(0, 6);
    const std::string name = std::string(c.fails).substr(7);
    if (op == "remove") fs.fail_remove(name);
    if (op == "rename") fs.fail_rename(name);
    if (op == "create") fs.fail_create(name);
    console = std::make_unique<MemoryConsole>(30, 80, keys({"vdpn", K::Enter, "0", "x"}));
    Platform platform{*console, fs, clock};
    EXPECT_EQ(CONVELA(run, platform), 1) << c.fails;
    // The advice is longer than a row: it wraps, as every text written at the cursor does.
    EXPECT_EQ(rows_from(console->cursor().row - 3),
              (std::vector<std::string>{
                  c.message,
                  "Controllare che la cartella non sia protetta in scrittura e che il file non sia",
                  "aperto in un altro programma.", "Press any key to continue...x"}))
        << c.fails;
    EXPECT_EQ(fs.opens(), 0u) << c.fails;  // no file of UNIMARC read
    EXPECT_EQ(fs.bytes("UNIMARC/a"), kGood);
    for (const char* name : kOutputs) {
      EXPECT_EQ(fs.bytes(name), std::string("old ") + name) << c.fails << ": " << name;
      EXPECT_FALSE(fs.exists(std::string(name) + ".precedente")) << c.fails << ": " << name;
    }
    EXPECT_EQ(run.TOTREC, 0);
  }
}

// A file or folder named like a copy put aside, there before the run (the cataloguer's own, or
// left by a run killed on the way), is never removed nor replaced: the run stops first.
TEST_F(ConversionRun, AnAsideNameAlreadyTakenStopsTheRunUntouched) {
  for (const char* taken : {"000.ISO.precedente", "000.MRC.precedente", "REPORT.TXT.precedente",
                            "ELENCO.CSV.precedente"}) {
    for (const bool folder : {false, true}) {
      fs = MemoryFileSystem();
      run = RunVariables();
      fs.add_file("UNIMARC", "a", kGood);
      fs.add_top_file("REPORT.TXT", "old report");
      if (folder) {
        fs.add_top_folder(taken);
      } else {
        fs.add_top_file(taken, "mine");
      }
      console = std::make_unique<MemoryConsole>(30, 80, keys({"vdpn", K::Enter, "0", "x"}));
      Platform platform{*console, fs, clock};
      EXPECT_EQ(CONVELA(run, platform), 1) << taken;
      const std::string message = std::string("ERRORE : esiste gia' ") + taken + ":";
      EXPECT_EQ(rows_from(console->cursor().row - 2),
                (std::vector<std::string>{message, "spostarlo o eliminarlo prima di convertire",
                                          "Press any key to continue...x"}))
          << taken;
      EXPECT_EQ(fs.opens(), 0u);
      EXPECT_EQ(fs.bytes("REPORT.TXT"), "old report");
      EXPECT_FALSE(fs.exists("000.ISO"));
      EXPECT_FALSE(fs.exists("ELENCO.CSV"));
      if (!folder) {
        EXPECT_EQ(fs.bytes(taken), "mine");
      }
      for (const std::string& step : fs.log()) {
        EXPECT_TRUE(step.starts_with("lock") || step.starts_with("list")) << step;
      }
    }
  }
}

TEST_F(ConversionRun, ARenameThatFailsEndsTheReportAndTheRunWithAnError) {
  fs.add_file("UNIMARC", "a", kGood);
  fs.fail_rename("000.ISO");
  console = std::make_unique<MemoryConsole>(40, 80, keys({"vdpn", K::Enter, "0", "x"}));
  Platform platform{*console, fs, clock};
  EXPECT_EQ(CONVELA(run, platform), 1);
  const std::string message =
      "ERRORE : impossibile rinominare il file 000.ISO in 000.MRC: i record sono in 000.ISO";
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            kHeaderVdpn + "         1) \"UNIMARC\\a\"\t - File correttamente elaborato \r\n" +
                totals(1, 1) + message + "\r\n");
  EXPECT_EQ(fs.bytes("000.ISO"), converted(kGood, "0"));
  EXPECT_FALSE(fs.exists("000.MRC"));
  // The records are where the screen says, and the message is broken between words.
  EXPECT_EQ(rows_from(console->cursor().row - 6),
            (std::vector<std::string>{"INDICAZIONI DETTAGLIATE IN: REPORT.TXT",
                                      "ELENCO DELLE SCHEDE IN: ELENCO.CSV",
                                      "DA IMPORTARE NEL CATALOGO: 000.ISO", "",
                                      "ERRORE : impossibile rinominare il file 000.ISO in 000.MRC:",
                                      "i record sono in 000.ISO", "Press any key to continue...x"}));
}

TEST_F(ConversionRun, SubjectCounterAndShelfMarkFromEachFileAlone) {
  const std::string with_class = testing::unimarc_record(
      {{"200", "1 "}, {"676", "  \x1F" "a945.08\x1F" "cStoria"}, {"606", "  \x1F" "aArte\x1F" "2FIR"}});
  const std::string without =
      testing::unimarc_record({{"200", "1 "}, {"606", "  \x1F" "aMusica\x1F" "2FIR"}});
  fs.add_file("UNIMARC", "1", with_class);
  fs.add_file("UNIMARC", "2", without);
  convert(keys({K::Enter, "0"}));
  std::string problem;
  const auto records = testing::split_records(fs.bytes("000.MRC"), problem);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(records[1].find("^N1^1Musica"), std::string::npos);
  // The second book has no class of its own: it never takes the first one's.
  EXPECT_NE(records[1].find("^c ^mA^p\x1E \x1E\x1D"), std::string::npos);
}

// A name can never write lines of its own into the report: its control bytes show as "?".
TEST_F(ConversionRun, ControlBytesOfANameShowAsQuestionMarks) {
  const std::string forged = "x.mrc\"\t - File correttamente elaborato \r\n         2) \"y\x1B\x7F";
  fs.add_file("UNIMARC", forged, kBad);
  convert(keys({"vdpn", K::Enter, K::Enter}));
  EXPECT_EQ(fs.bytes("REPORT.TXT"),
            kHeaderVdpn + "         1) \"UNIMARC\\x.mrc\"? - File correttamente elaborato ??         2) "
                          "\"y??\"\t - ERRORE : Errore nel formato MARC o File errato\r\n" +
                kBadLength + totals(1, 0, 1));
}

// Where the listing gives no sizes (POSIX), each file tells its size by its reading, and only one
// that cannot be opened has its size looked up: the run shows, reports and writes exactly what it
// does with the sizes listed.
TEST(ConversionRunSizes, LookedUpAtEachTurnGiveTheSameRun) {
  struct Outcome {
    std::string iso, report;
    std::vector<std::string> rows;
  };
  Outcome outcome[2];
  for (const bool looked_up : {false, true}) {
    MemoryFileSystem fs;
    if (looked_up) fs.leave_sizes_to_look_up();
    fs.add_file("UNIMARC", "buono", kGood);
    fs.add_file("UNIMARC", "cattivo", kBad);
    fs.add_file("UNIMARC", "chiuso", kGood);
    fs.fail_open("UNIMARC/chiuso");
    fs.add_file("UNIMARC", "ancora", kGood);
    MemoryConsole console(40, 80, keys({"vdpn", K::Enter, K::Enter, "q"}));
    FixedClock clock{Date{7, 3, 2024}};
    Platform platform{console, fs, clock};
    RunVariables run;
    CONVELA(run, platform);
    Outcome& o = outcome[looked_up ? 1 : 0];
    o.iso = fs.bytes("000.ISO");
    o.report = fs.bytes("REPORT.TXT");
    for (int r = 0; r <= console.cursor().row; ++r) o.rows.push_back(console.row_text(r));
    EXPECT_EQ(fs.size_look_ups(), looked_up ? 1u : 0u);
  }
  EXPECT_EQ(outcome[1].iso, outcome[0].iso);
  EXPECT_EQ(outcome[1].report, outcome[0].report);
  EXPECT_EQ(outcome[1].rows, outcome[0].rows);
  EXPECT_NE(std::find(outcome[1].rows.begin(), outcome[1].rows.end(),
                      "E' in elaborazione il file : chiuso dimensione = " +
                          std::string(10 - std::to_string(kGood.size()).size(), ' ') +
                          std::to_string(kGood.size()) + " byte"),
            outcome[1].rows.end());
}

}  // namespace
}  // namespace convela
