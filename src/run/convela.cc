#include "run/convela.h"

#include <new>
#include <stdexcept>

#include "record/aree.h"
#include "run/cancel.h"
#include "run/file_sink.h"
#include "run/key_wait.h"
#include "run/leggi.h"
#include "run/option_form.h"
#include "run/record_length_check.h"
#include "run/records_in_file.h"
#include "run/report.h"
#include "text/number_text.h"

namespace convela {

namespace {

const Text kInputFolder = "UNIMARC";
const Text kOutputFile = "000.ISO";
const Text kIsisMarcFile = "000.MRC";
const Text kReportFile = "REPORT.TXT";

// The file list: the folder's ordinary files, in the order the listing gives them.
void scan_input_folder(RunVariables& run, FileSystem& files) {
  run.NOMI.assign(1, Text());
  run.DIMFILE.assign(1, 0);
  for (const FolderEntry& entry : files.list(kInputFolder)) {
    if (entry.is_folder || entry.is_hidden || entry.is_special) continue;
    run.NOMI.push_back(entry.name);
    run.DIMFILE.push_back(entry.size);
  }
  run.NUMFILES = static_cast<long long>(run.NOMI.size()) - 1;
}

// Converts one record of the current file, held in MV; true when it was written to the output.
bool convert_record(RunVariables& run) {
  run.NNSOG = 0;
  if (!record_length_check(run)) return false;
  // Only a record actually written counts: TOTMARC always equals the records in the output.
  if (AREE(run) != AreeOutcome::Written) return false;
  run.TOTMARC = run.TOTMARC + 1;
  return true;
}

// Reads the current file whole into MV; false when it could not be held or read whole.
bool read_whole(RunVariables& run, Platform& p) {
  if (run.DIMFILE[static_cast<size_t>(run.I)] > kLargestFile) return false;
  try {
    if (LEGGI(run, p.files)) return true;
  } catch (const std::bad_alloc&) {  // a file too large to hold in memory: not a record
  } catch (const std::length_error&) {
  }
  Text().swap(run.MV);
  return false;
}

// The file's records, converted in turn: one, or each record of an export that holds several.
// The file counts as converted only when every one of its records was written.
bool convert_file(RunVariables& run, Platform& p) {
  const std::vector<std::string_view> records = records_in_file(run.MV);
  if (records.size() == 1) return convert_record(run);
  const Text file = std::move(run.MV);
  bool all_written = true;
  for (const std::string_view record : records) {
    check_cancel(run, p.console);
    run.MV.assign(record);
    all_written = convert_record(run) && all_written;
  }
  return all_written;
}

void take_up_file(RunVariables& run, Platform& p) {
  const Text& name = run.NOMI[static_cast<size_t>(run.I)];
  run.FL = kInputFolder + "\\" + name;
  // A file that cannot be opened reads as blanks and fails the record-length check.
  run.NF = p.files.open_for_reading(p.files.path_in(kInputFolder, name));
  run.NNSOG = 0;
  run.TOTREC = run.TOTREC + 1;
  p.console.show_on_new_line("E' in elaborazione il file : " + name);
  p.console.write_at_cursor(" dimensione = " +
                            in_ten_characters(static_cast<long long>(
                                run.DIMFILE[static_cast<size_t>(run.I)])) +
                            " byte");
  const bool converted = read_whole(run, p) && convert_file(run, p);
  run.ESAMEREC = file_line(run.I, run.FL, converted);
  REPORT(run, p.files);
  p.files.close(run.NF);
  run.NF = kNoFile;
}

void missing_folder_end(RunVariables& run, Platform& p, FileSink& output) {
  run.ESAMEREC = missing_folder_notice(run.CR);
  p.console.show_on_new_line("     Manca la cartella UNIMARC" + run.CR +
                             "     Creare la cartella e inserirvi i dati da elaborare");
  p.console.show_on_new_line("");
  key_wait(run, p.console);
  REPORT(run, p.files);
  output.close();
  p.files.close(run.REPORT);
}

void end_of_run(RunVariables& run, Platform& p, FileSink& output) {
  run.ESAMEREC = totals_block(run.TOTREC, run.TOTMARC);
  REPORT(run, p.files);
  p.console.show_on_new_line(run.ESAMEREC);
  p.console.show_on_new_line("INDICAZIONI DETTAGLIATE IN: REPORT.TXT");
  p.console.show_on_new_line("");
  output.close();
  p.files.close(run.REPORT);
  // A failed rename leaves the records in "000.ISO". When "000.ISO" could not be created, what
  // stands under that name is not this run's output and is left where it is.
  if (run.MRCL0 == "0" && output.created()) p.files.rename(kOutputFile, kIsisMarcFile);
  key_wait(run, p.console);
}

}  // namespace

void CONVELA(RunVariables& run, Platform& p) {
  ActiveRoutine active(run, "CONVELA");
  start_screen_and_form(run, p.console);
  p.console.form_closed();

  // Nothing on disk is touched before the form ends. A delete, create, write or rename that fails
  // gives no message: the run goes on, and the report shows what was converted.
  p.files.remove(kOutputFile);
  p.files.remove(kIsisMarcFile);
  p.files.remove(kReportFile);
  FileSink output(p.files, p.files.create(kOutputFile));
  run.ANDOUT = &output;
  run.REPORT = p.files.create(kReportFile);

  scan_input_folder(run, p.files);
  if (run.NUMFILES == 0) {
    missing_folder_end(run, p, output);
    run.ANDOUT = nullptr;
    return;
  }
  run.ESAMEREC = report_header(run.BIB, p.clock.today());
  REPORT(run, p.files);
  for (run.I = 1; run.I <= run.NUMFILES; run.I = run.I + 1) {
    check_cancel(run, p.console);
    take_up_file(run, p);
  }
  end_of_run(run, p, output);
  run.ANDOUT = nullptr;
}

}  // namespace convela
