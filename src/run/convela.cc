#include "run/convela.h"

#include "record/aree.h"
#include "run/cancel.h"
#include "run/fetch_requests.h"
#include "run/gathered_output.h"
#include "run/key_wait.h"
#include "run/leggi.h"
#include "run/option_form.h"
#include "run/output_files.h"
#include "run/read_ahead.h"
#include "run/record_ids.h"
#include "run/stated_length_check.h"
#include "run/records_in_file.h"
#include "run/report.h"
#include "run/run_list.h"
#include "run/screen_lines.h"
#include "text/number_text.h"

namespace convela {

namespace {

const Text kInputFolder = "UNIMARC";

// While another run converts in this folder, its lock is tried again this often.
constexpr std::uint64_t kLockRetry = 100;  // milliseconds
const Text kWaiting = "Attendere: un'altra conversione e' in corso in questa cartella...";
// The other run may only be waiting for its final key (two lines, each within 80 columns).
const Text kWaitingForAKey = "Se l'altra finestra mostra \"Press any key to continue...\", premere";
const Text kWaitingForAKeyEnd = "un tasto in quella finestra.";

// Gathered records and report lines reach the disk at least this often while files are processed.
constexpr std::uint64_t kWriteInterval = 100;  // milliseconds

// One run at a time in a folder: two would delete and rename each other's files. Waits, with the
// cancel keys working, while another run holds the folder's lock. A folder that cannot be locked
// at all (no permission to read it, say) does not stop the run.
std::unique_ptr<HeldLock> wait_for_the_folder(const RunVariables& run, Platform& p) {
  FolderLock lock = p.files.lock_folder(".");
  if (lock.busy) {
    // Drawn now: the wait may be long, and nothing else is drawn meanwhile.
    p.console.show_on_new_line(kWaiting);
    p.console.show_on_new_line(kWaitingForAKey);
    p.console.show_on_new_line(kWaitingForAKeyEnd);
    p.console.draw_now();
  }
  while (lock.busy) {
    check_cancel(run, p.console);
    // Keys typed at a waiting window are not kept for the final key wait.
    p.console.forget_typed_keys();
    p.clock.pause(kLockRetry);
    lock = p.files.lock_folder(".");
  }
  return std::move(lock.held);
}

// The file list: the folder's ordinary files, in the order the listing gives them. Where the
// listing gives no size, DIMFILE waits for the file's turn (LEGGI).
void scan_input_folder(RunVariables& run, FileSystem& files) {
  run.NOMI.clear();
  run.DIMFILE.clear();
  for (const FolderEntry& entry : files.list(kInputFolder)) {
    if (entry.is_folder || entry.is_hidden || entry.is_special) continue;
    run.NOMI.push_back(entry.name);
    run.DIMFILE.push_back(entry.size_known ? entry.size : ReadAhead::kSizeToLookUp);
  }
  run.NUMFILES = static_cast<long long>(run.NOMI.size());
}

// What one run hands from file to file besides the run variables.
struct Conversion {
  Platform& p;
  ReadAhead& files;  // the listed files, read in list order
  GatheredOutput& output;
  ConversionSettings settings;
  std::uint64_t last_write = 0;  // when gathered bytes last went to the disk
  Text line = Text();            // the progress line being put together, reused file after file
  RecordVariables rec = RecordVariables();  // the record conversion's buffers, reused
  RecordIds written = RecordIds();  // the 001 of every record written so far
  RecordTold told = RecordTold();  // what became of a record, reused record after record
  RunListCells cells = RunListCells();  // a record's cells in the run list, reused
  RunListCells no_cells = RunListCells();  // those of a record whose directory was never read
};

// Writes what is gathered; the records the disk refused are no longer counted.
void write_gathered(RunVariables& run, Conversion& c) {
  run.TOTMARC -= c.output.write_gathered();
  c.last_write = c.p.clock.milliseconds();
}

// Writes what is gathered when there is much of it, or when the last write is 100 ms old.
void write_when_due(RunVariables& run, Conversion& c) {
  if (c.output.full() || c.p.clock.milliseconds() - c.last_write >= kWriteInterval) {
    write_gathered(run, c);
  }
}

// Converts one record of the current file: MV itself, or a piece of it; true when it was written
// to the output. `number` is its number in a file of several records, 0 for a file's only record.
// The record's outcome is made here, whole, and told to the gathered output once: why it was
// refused, or what to look at in it, and which cells its run-list row shows.
bool convert_record(RunVariables& run, Conversion& c, std::string_view record, long long number) {
  RecordTold& told = c.told;
  told.start(number);
  const size_t gathered = c.output.records().size();
  if (!stated_length_check(run, record)) {
    told.motivo = refusal_of_length(record);
    // No record was read: a record of an export is named by its number in the run list, with
    // nothing else.
    if (number > 0) told.cells = &c.no_cells;
  } else {
    if (AREE(record, c.settings, c.rec, c.output.records()) == AreeOutcome::Written) {
      const RecordPlace earlier = c.written.earlier(c.rec.record_id, RecordPlace{run.I, number});
      if (earlier.file == 0) {
        append_avviso_texts(told.texts, c.rec.utf8, c.rec.ISIS.unshown());
      } else {
        // The same record saved twice: the catalogue gets the copy already written, and this
        // one goes back out of the output.
        c.output.records().resize(gathered);
        told.motivo = Motivo{Refusal::SameRecord};
        told.motivo.earlier_file = earlier.file;
        told.motivo.earlier_record = earlier.record;
        told.texts.assign(c.rec.record_id);
      }
    } else {
      told.motivo = Motivo{c.rec.refusal};
    }
    // A record the conversion read shows its cells, whatever refused it.
    run_list_cells(record, c.rec, told.written(), c.cells);
    told.cells = &c.cells;
  }
  if (!told.written()) {
    // A file that is plainly no record (empty, XML, a web page) is named so, whatever else
    // failed, and has no record to show in the run list.
    const Refusal content = refusal_of_content(record);
    if (content != Refusal::None && number == 0) told.cells = nullptr;
    told.motivo = first_of(told.motivo, Motivo{content});
  }
  c.output.record_done(told);
  if (told.written()) run.TOTMARC = run.TOTMARC + 1;
  return told.written();
}

// Takes the current file, read whole, into MV; false when it could not be held or read whole.
bool read_whole(RunVariables& run, ReadAhead& files) {
  if (LEGGI(run, files)) return true;
  Text().swap(run.MV);
  return false;
}

// The file's records, converted in turn: one, or each record of an export that holds several.
// The file counts as converted only when every one of its records was written.
void convert_file(RunVariables& run, Conversion& c) {
  const RecordsInFile records = records_in_file(run.MV);
  if (records.size() == 1) {
    convert_record(run, c, run.MV, 0);
    return;
  }
  long long number = 0;
  for (const std::string_view record : records) {
    check_cancel(run, c.p.console);
    convert_record(run, c, record, ++number);
    // A long export reaches the disk as it is converted, as a run of files does.
    write_when_due(run, c);
  }
}

void take_up_file(RunVariables& run, Conversion& c) {
  const auto index = static_cast<size_t>(run.I - 1);
  const Text& name = run.NOMI[index];
  run.FL.assign(kInputFolder).append("\\").append(name);
  run.TOTREC = run.TOTREC + 1;
  // Taken before the file is shown: the size shown may have been learnt by the reading.
  const bool read = read_whole(run, c.files);
  c.p.console.show_on_new_line(c.line.assign("E' in elaborazione il file : ").append(name));
  append_padded(c.line.assign(" dimensione = "), static_cast<long long>(run.DIMFILE[index]), 10, ' ');
  c.p.console.write_at_cursor(c.line.append(" byte"));
  if (read) {
    convert_file(run, c);
  } else {
    c.told.start(0);
    c.told.motivo = Motivo{run.DIMFILE[index] > kLargestFile ? Refusal::TooLarge : Refusal::Unreadable};
    c.output.record_done(c.told);
  }
  c.output.file_done(run.I, run.FL);
  write_when_due(run, c);
}

// Where the results went, when the run was given a folder (a folder dropped on the program).
void show_working_folder(const RunVariables& run, Console& console) {
  if (!run.working_folder.empty()) console.show_on_new_line("CARTELLA DI LAVORO: " + run.working_folder);
}

void missing_folder_end(RunVariables& run, Platform& p, GatheredOutput& output) {
  run.ESAMEREC = missing_folder_notice(run.CR);
  p.console.show_on_new_line("     Manca la cartella UNIMARC" + run.CR +
                             "     Creare la cartella e inserirvi i dati da elaborare");
  show_working_folder(run, p.console);
  p.console.show_on_new_line("");
  key_wait(run, p.console);
  REPORT(run, output);
  output.close();
}

// The report's block of the requests of RICHIESTE.TXT below its header, with the fetch's ERRORE
// lines, and the run list's rows of the requests not satisfied before the files' rows.
void tell_requests(RunVariables& run, GatheredOutput& output, const FetchedRequests& fetched) {
  run.ESAMEREC.clear();
  if (fetched.asked) append_request_block(run.ESAMEREC, fetched.outcomes);
  run.ESAMEREC += fetched.failures;
  if (run.ESAMEREC.empty()) return;
  REPORT(run, output);
  Text rows;
  for (const RequestOutcome& outcome : fetched.outcomes) append_request_row(rows, outcome);
  run.TOTMARC -= output.write_list_rows(rows);
}

// The report's header, then what the fetch of RICHIESTE.TXT has to tell.
void begin_report(RunVariables& run, Platform& p, GatheredOutput& output, const FetchedRequests& fetched) {
  run.ESAMEREC = report_header(run.BIB, p.clock.today());
  REPORT(run, output);
  tell_requests(run, output, fetched);
}

// Returns the exit status: 1 when the disk refused a write, the records stayed in "000.ISO"
// against the option, or the fetch of RICHIESTE.TXT failed; 0 otherwise.
int end_of_run(RunVariables& run, Conversion& c, const FetchedRequests& fetched) {
  // The totals count only what reached the disk.
  write_gathered(run, c);
  Text totals = totals_block(run.TOTREC, run.TOTMARC, c.output.files_with_errors(),
                             c.output.records_with_warnings());
  append_request_total(totals, fetched.outcomes);
  run.ESAMEREC = totals;
  REPORT(run, c.output);
  c.output.close_records();
  bool records_where_asked = true;
  if (c.settings.target == Target::IsisMarc &&
      c.p.files.rename(kOutputFile, kIsisMarcFile) != FileStatus::Ok) {
    // The report, still open, ends with the same line.
    records_where_asked = false;
    run.ESAMEREC = kRenameFailure + run.CR;
    REPORT(run, c.output);
  }
  // The screen says where to look next: the report, the list of the books, the file to import.
  c.p.console.show_on_new_line(totals);
  c.p.console.show_on_new_line("INDICAZIONI DETTAGLIATE IN: REPORT.TXT");
  c.p.console.show_on_new_line("ELENCO DELLE SCHEDE IN: " + kListFile);
  if (run.TOTMARC > 0) {
    c.p.console.show_on_new_line("DA IMPORTARE NEL CATALOGO: " +
                                 (c.settings.target == Target::IsisMarc && records_where_asked ? kIsisMarcFile
                                                                                              : kOutputFile));
  }
  show_working_folder(run, c.p.console);
  c.p.console.show_on_new_line("");
  if (!records_where_asked) show_between_words(c.p.console, kRenameFailure);
  const bool whole = records_where_asked && !c.output.refused_any() && fetched.failures.empty();
  c.output.close();
  key_wait(run, c.p.console);
  return whole ? 0 : 1;
}

// Nothing is converted when the outputs cannot be made: what was made is already removed again,
// and the screen says which file failed and what to look at.
int outputs_not_made(const RunVariables& run, Console& console, const OutputFiles& outputs) {
  show_between_words(console, outputs.failure);
  if (!outputs.advice.empty()) show_between_words(console, outputs.advice);
  key_wait(run, console);
  return 1;
}

}  // namespace

int CONVELA(RunVariables& run, Platform& p) {
  ActiveRoutine active(run, "CONVELA");
  start_screen_and_form(run, p.console);
  p.console.form_closed();

  // Nothing on disk is touched before the form ends, nor before this run holds the folder.
  const std::unique_ptr<HeldLock> folder = wait_for_the_folder(run, p);
  OutputFiles outputs = make_output_files(p.files);
  if (!outputs.failure.empty()) return outputs_not_made(run, p.console, outputs);
  GatheredOutput output(std::move(outputs.ANDOUT), std::move(outputs.REPORT), std::move(outputs.LIST));

  // The books of the list come into UNIMARC first, and are converted with the rest.
  FetchedRequests fetched;
  try {
    fetch_requests(run, p, fetched);
  } catch (const Cancelled&) {
    // The report says what was fetched before the stop.
    begin_report(run, p, output, fetched);
    throw;
  }
  scan_input_folder(run, p.files);
  if (run.NUMFILES == 0 && !fetched.asked) {
    tell_requests(run, output, fetched);
    missing_folder_end(run, p, output);
    return output.refused_any() || !fetched.failures.empty() ? 1 : 0;
  }
  // A file that cannot be opened is not read whole: its line names the reason.
  ReadAhead files(p.files, kInputFolder, run.NOMI, run.DIMFILE);
  // A file slow to read (a network folder that stopped answering) never keeps the cancel keys
  // from ending the run.
  files.set_while_waiting([&run, &p] { check_cancel(run, p.console); });
  Conversion c{p, files, output, ConversionSettings{run.BIB, target_of(run.MRCL0)},
               p.clock.milliseconds()};
  begin_report(run, p, output, fetched);
  try {
    for (run.I = 1; run.I <= run.NUMFILES; run.I = run.I + 1) {
      check_cancel(run, p.console);
      take_up_file(run, c);
    }
  } catch (const Cancelled&) {
    // What a file-by-file writer would have written by now reaches the disk before the end.
    write_gathered(run, c);
    throw;
  }
  return end_of_run(run, c, fetched);
}

}  // namespace convela
