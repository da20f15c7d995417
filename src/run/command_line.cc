#include "run/command_line.h"

#include "platform/paths.h"

namespace convela {

namespace {

const std::string kInputFolder = "UNIMARC";

CommandLine refused(Text reason) { return CommandLine{CommandLine::Action::Refused, "", std::move(reason)}; }

// The folder one argument stands for: a folder itself, a file the folder that holds it, the
// UNIMARC folder the folder that holds it. `reason` says why when it stands for none.
std::string folder_of(const std::string& path, Text& reason) {
  std::string folder = without_final_dots(path);
  switch (kind_of_path(path)) {
    case PathKind::Missing:
      reason = "la cartella o il file non esiste: " + path;
      return std::string();
    case PathKind::Other:
      reason = "non e' una cartella ne' un file: " + path;
      return std::string();
    case PathKind::File:
      folder = folder_holding(path);
      break;
    case PathKind::Folder:
      break;
  }
  // A folder named only by "." or ".." (a file of the current folder, say) is named by its whole
  // path, so that its own name tells whether it is the UNIMARC folder.
  const std::string name = last_name(folder);
  if (name == "." || name == ".." || name.empty()) folder = whole_path(folder);
  // The UNIMARC folder stands for the folder that holds it, where the outputs go.
  if (is_named(last_name(folder), kInputFolder)) return folder_holding(folder);
  // Any other folder must hold one: a "Download" folder dropped by mistake is left untouched.
  if (kind_of_path(folder + "/" + kInputFolder) != PathKind::Folder) {
    reason = "nella cartella " + folder + " non c'e' la cartella UNIMARC";
    return std::string();
  }
  return folder;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments, bool slash_options) {
  if (arguments.empty()) return CommandLine{};
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h" || (slash_options && argument == "/?")) {
      return CommandLine{CommandLine::Action::Help, "", ""};
    }
    if (argument == "--version") return CommandLine{CommandLine::Action::Version, "", ""};
  }
  std::string folder;
  for (const std::string& argument : arguments) {
    if ((argument.size() > 1 && argument[0] == '-') || (slash_options && argument.size() > 1 && argument[0] == '/')) {
      return refused("opzione sconosciuta: " + argument);
    }
    Text reason;
    const std::string this_one = folder_of(argument, reason);
    if (this_one.empty()) return refused(reason);
    // Files of one UNIMARC folder dropped together stand for one folder.
    if (!folder.empty() && !same_folder(folder, this_one)) {
      return refused("troppi argomenti: indicare una sola cartella");
    }
    if (folder.empty()) folder = this_one;
  }
  return CommandLine{CommandLine::Action::Run, folder, ""};
}

Text usage_text(bool slash_options) {
  Text usage =
      "Uso: convela [CARTELLA]\n"
      "\n"
      "Converte le schede della cartella UNIMARC in 000.ISO (CDS/ISIS) o 000.MRC\n"
      "(IsisMarc) e scrive il rapporto REPORT.TXT e l'elenco ELENCO.CSV.\n"
      "\n"
      "  CARTELLA     la cartella che contiene la cartella UNIMARC; vanno bene anche la\n"
      "               cartella UNIMARC stessa o uno o piu' file che vi si trovano. Se\n"
      "               manca, si usa la cartella corrente.\n";
  usage += slash_options ? "  --help, -h, /?\n               mostra questo aiuto\n"
                         : "  --help, -h   mostra questo aiuto\n";
  usage += "  --version    mostra la versione del programma\n";
  return usage;
}

}  // namespace convela
