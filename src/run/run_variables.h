// The run variables: they live for the whole run. The record conversion sees only what it is
// handed (the record's bytes and the settings).
#pragma once

#include <cstdint>
#include <vector>

#include "text/text.h"
#include "z3950/client.h"

namespace convela {

struct RunVariables {
  Text BIB = Text(6, ' ');  // library code; after the form upper-cased and trimmed
  Text MRCL0 = " ";         // output option: "0" IsisMarc ("000.MRC"), anything else CDS/ISIS
  Text CR = "\r\n";         // line end
  Text ESAMEREC;            // the report text being composed
  Text FL;                  // "UNIMARC\" and the current file's name, as the report shows it
  Text MV;                  // the whole current file (a file of several records stays whole)
  double LNMV = 0;          // the length the record's leader states, of the stated length check
  long long TOTREC = 0;     // files taken up so far
  long long TOTMARC = 0;    // records written to the output so far
  long long NUMFILES = 0;   // files in the file list
  std::vector<Text> NOMI;             // file names without the folder, in list order
  std::vector<std::uint64_t> DIMFILE; // file sizes as the listing gives them, in list order; one
                                      // it left to look up is set by LEGGI at the file's turn
  long long I = 0;                    // file number of the current file, from 1
  Text working_folder;                // the folder the run was given, shown below the totals;
                                      // empty when it works where it was started
  z3950::Server catalogue;            // where the records of RICHIESTE.TXT are fetched from
  z3950::Limits catalogue_limits;     // how long a connection and an answer may take

  // The routines running now, outermost first: the cancel message names them.
  std::vector<const char*> active_routines;
};

}  // namespace convela
