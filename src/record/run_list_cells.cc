#include "record/run_list_cells.h"

#include "record/field_cuts.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record/trasformazioni.h"

namespace convela {

namespace {

// Takes what the mapping puts and keeps nothing: a record refused before its fields were mapped
// is mapped once more for its shelf-mark parts alone.
class NoSink final : public ElementSink {
 public:
  void put(std::string_view, std::string_view) override {}
};

// "Kafka" and ", Franz" as they stand, "Groza," and "Ion" by a blank, otherwise by ", ".
void join_name(std::string_view a, std::string_view b, Text& out) {
  out.assign(a);
  if (b.empty()) return;
  if (b.front() != ',') out += a.empty() || a.back() != ',' ? ", " : " ";
  out += b;
}

}  // namespace

void run_list_cells(std::string_view record, RecordVariables& rec, bool written, RunListCells& cells) {
  cells.BID.clear();
  cells.ISBN.clear();
  cells.AUTORE.clear();
  cells.TITOLO.clear();
  cells.COLLOCAZIONE.clear();
  if (!rec.directory_read) return;
  if (!rec.mapped) {
    NoSink nothing;
    map_directory_entries(record, rec, nothing);
  }
  cells.BID.assign(rec.record_id);
  // The entries noted as the directory was read: the first 010, the last 200.
  const std::size_t isbn = rec.noted.first_010;
  if (isbn < rec.SKIND.size()) cells.ISBN.assign(first_subfield(stored_entry(record, rec, isbn), 'a'));
  if (rec.parts.author_rank < kNoAuthorYet && rec.parts.author_entry < rec.SKIND.size()) {
    const std::string_view author = stored_entry(record, rec, rec.parts.author_entry);
    join_name(first_subfield(author, 'a'), first_subfield(author, 'b'), cells.AUTORE);
  }
  const std::size_t title = rec.noted.last_200;
  if (title < rec.SKIND.size()) {
    // Its non-sorting marks are left out when the cell is written, as any cell's are.
    cells.TITOLO.assign(first_subfield(stored_entry(record, rec, title), 'a'));
  }
  // As field 022 shows it, its letters left in UTF-8.
  if (written) common_steps(rec.shelf_mark, cells.COLLOCAZIONE, rec.reread);
}

}  // namespace convela
