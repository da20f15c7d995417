#include "run/command_line.h"

#include "platform/paths.h"

namespace convela {

namespace {

bool same_letters_any_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

CommandLine refused(Text reason) { return CommandLine{CommandLine::Action::Refused, "", std::move(reason)}; }

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments, bool slash_options) {
  if (arguments.empty()) return CommandLine{};
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h" || (slash_options && argument == "/?")) {
      return CommandLine{CommandLine::Action::Help, "", ""};
    }
    if (argument == "--version") return CommandLine{CommandLine::Action::Version, "", ""};
  }
  if (arguments.size() > 1) return refused("troppi argomenti: indicare una sola cartella");
  const std::string& path = arguments[0];
  if (path.size() > 1 && path[0] == '-') return refused("opzione sconosciuta: " + path);
  std::string folder = path;
  switch (kind_of_path(path)) {
    case PathKind::Missing:
      return refused("la cartella o il file non esiste: " + path);
    case PathKind::File:
      folder = folder_holding(path);
      break;
    case PathKind::Folder:
      break;
  }
  // The UNIMARC folder stands for the folder that holds it, where the outputs go.
  if (same_letters_any_case(last_name(folder), "UNIMARC")) folder = folder_holding(folder);
  return CommandLine{CommandLine::Action::Run, folder, ""};
}

Text usage_text(bool slash_options) {
  Text usage =
      "Uso: convela [CARTELLA]\n"
      "\n"
      "Converte le schede della cartella UNIMARC in 000.ISO (CDS/ISIS) o 000.MRC\n"
      "(IsisMarc) e scrive il rapporto REPORT.TXT.\n"
      "\n"
      "  CARTELLA     la cartella che contiene la cartella UNIMARC; vanno bene anche la\n"
      "               cartella UNIMARC stessa o un file che vi si trova. Senza, la\n"
      "               cartella corrente.\n";
  usage += slash_options ? "  --help, -h, /?\n               questo aiuto\n" : "  --help, -h   questo aiuto\n";
  usage += "  --version    la versione del programma\n";
  return usage;
}

}  // namespace convela
