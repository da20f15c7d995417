/*
 * Draws the fixed introductory text and then scrolls it, on a low console, until the form's rows
 * fit. The screen is to be shown before scroll_for_form is called, whose result tells how far the
 * rows have moved up.
 */
#include "run/start_screen.h"

namespace convela {

namespace {

struct ScreenLine {
  int column;
  const char* text;
};

// Rows 1 to 24; each text is shown on a new line, starting at its column.
constexpr ScreenLine kStartScreen[] = {
    {22, "CATALOGAZIONE DERIVATA DA SBN"},
    {0, ""},
    {9, "Programma di conversione delle schede bibliografiche SBN "},
    {9, "nel formato utile all'importazione in VELA."},
    {0, ""},
    {9, "I file da convertire devono essere scaricati dall'OPAC SBN"},
    {9, "nel formato UNIMARC (non MARC 21) e raccolti in una"},
    {9, "cartella denominata UNIMARC."},
    {0, ""},
    {9, "Il file risultante \"000.iso\" sara' la somma dei file scaricati"},
    {9, "e potra' essere direttamente importato in CDS/ISIS 1.5 (build 3)."},
    {9, "Per ottenere invece \"000.mrc\" (formato a \"riga unica\"), richiesto"},
    {9, "per IsisMarc 1.542, inserire \"0\" (zero) nella relativa opzione."},
    {0, ""},
    {9, "Il programma propone anche un tipo di collocazione (CDD AUT TIT)"},
    {9, "e, indicando la sigla della biblioteca, provvede a precompilare"},
    {9, "\"V21^b\" in RCI (Registro Cronologico di Ingresso)."},
    {0, ""},
    {13, "VDPN = Valdoria - \"Porta Nuova\""},
    {13, "VDCV = Valdoria - \"Colle Verde\""},
    {13, "............"},
    {13, "BSF1 = Borgosereno - \"Fontanelle\" - Sede centrale"},
    {13, "............"},
    {10, "__________________________________________________________"},
};

}  // namespace

// Clearing comes first, so that the new lines count from the top; an empty text still takes up its
// row.
void show_start_screen(Console& console) {
  console.clear();
  console.set_normal_cursor();
  for (const ScreenLine& line : kStartScreen) {
    console.show_on_new_line(std::string(static_cast<size_t>(line.column), ' ') + line.text);
  }
}

// Rows count from 0, so the last visible one is rows() - 1. With 25 rows, the hint row 28 must
// come up to 24: the result is 4. With 29 rows or more nothing needs to scroll.
int scroll_for_form(Console& console) {
  while (kHintRow - console.scrolled_rows() > console.rows() - 1) console.scroll_up();
  return console.scrolled_rows();
}

}  // namespace convela
