// The run variables: they live for the whole run and every routine reads and writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_system.h"
#include "record/byte_sink.h"
#include "text/text.h"

namespace convela {

struct RunVariables {
  Text BIB = Text(6, ' ');  // library code; after the form upper-cased and trimmed
  Text MRCL0 = " ";         // output option: "0" IsisMarc ("000.MRC"), anything else CDS/ISIS
  Text CR = "\r\n";         // line end
  Text COLLOC1;             // shelf-mark class part, kept from record to record
  Text COLLOC2;             // shelf-mark author part, kept from record to record
  Text COLLOC3;             // shelf-mark title part, kept from record to record
  Text ESAMEREC;            // the text that the next REPORT call appends to the report
  Text FL;                  // "UNIMARC\" and the current file's name, as the report shows it
  Text MV;                  // the whole current file; later the field text being converted
  double LNMV = 0;          // expected record length of the record-length check
  long long NNSOG = 0;      // subject counter, 0 before each file
  long long TOTREC = 0;     // files taken up so far
  long long TOTMARC = 0;    // records written to the output so far
  ByteSink* ANDOUT = nullptr;         // the output file "000.ISO", open for the whole run
  FileHandle REPORT = kNoFile;        // the report file "REPORT.TXT", open for the whole run
  long long NUMFILES = 0;             // files in the file list
  std::vector<Text> NOMI;             // file names without the folder; index 0 unused, 1 to NUMFILES
  std::vector<std::uint64_t> DIMFILE; // file sizes as the listing gives them; same indexing
  long long I = 0;                    // file number of the current file
  FileHandle NF = kNoFile;            // the current file, open for reading

  // The routines running now, outermost first: the cancel message names them.
  std::vector<const char*> active_routines;
};

}  // namespace convela
