#pragma once

#include <string_view>
#include <vector>

#include "record/conversion_settings.h"
#include "record/element_sink.h"
#include "record/refusal.h"
#include "record/unshown_characters.h"
#include "text/text.h"

namespace convela {

// The output record while its fields are put: each element that is not blank goes through
// TRASFORMAZIONI straight into the data area RECDATI as it is put, and its directory entry into
// INDICE; finish() writes the leader, INDICE and RECDATI out as the ISO 2709 record. Its buffers
// are kept from record to record, so once they have grown to the largest record seen, building
// a record allocates nothing.
class OutputRecord final : public ElementSink {
 public:
  // A new record for `target`: what the last one left is cleared.
  void start(Target target);
  // Skipped when `data` is blank. A field the exchange format cannot hold (over 9999 bytes, a
  // start position over 99999), whose terminators are out of place (one inside its data, none
  // at its end: a record with a lying directory), or, in the lines of CDS/ISIS, that holds a
  // CR LF refuses the whole record. The later fields are still looked at, so that the reason
  // named is the first of the list that applies anywhere in the record.
  void put(std::string_view tag, std::string_view data) override;
  // Appends the record in its file form to `out`: for CDS/ISIS in lines of 80 bytes each ended
  // by CR LF, for IsisMarc as it is. Returns false, leaving `out` as it was, when the record was
  // refused or its length would be over 99999, or over the 32767 bytes the catalogue holds.
  bool finish(Text& out);

  // Why the record was refused (None while it is not).
  Refusal refusal() const { return refusal_; }
  // The characters its fields keep although the target lacks them.
  const UnshownCharacters& unshown() const { return unshown_; }

 private:
  Target target_ = Target::CdsIsis;
  // The directory entries so far (tag, length in 4 digits, start in 5 digits): its first
  // indice_size_ bytes, grown like RECDATI.
  Text INDICE;
  size_t indice_size_ = 0;
  // The converted fields so far, one after another: its first recdati_size_ bytes. The text itself
  // only grows, so that it is not filled again for each field converted into it.
  Text RECDATI;
  size_t recdati_size_ = 0;
  Refusal refusal_ = Refusal::None;
  UnshownCharacters unshown_;
};

}  // namespace convela
