#include "run/command_line.h"

#include "platform/paths.h"

namespace convela {

namespace {

const std::string kInputFolder = "UNIMARC";

CommandLine refused(Text reason) { return CommandLine{CommandLine::Action::Refused, "", std::move(reason), {}}; }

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

bool read_server(std::string_view text, z3950::Server& server) {
  // Only printable ASCII without blanks: the name goes to the system's look-up as it is.
  for (const char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  std::string_view host;
  std::size_t after_host = 0;
  if (text.starts_with("[")) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    host = text.substr(1, close - 1);
    after_host = close + 1;
  } else {
    after_host = text.find(':');
    if (after_host == std::string_view::npos) return false;
    host = text.substr(0, after_host);
  }
  if (host.empty() || after_host >= text.size() || text[after_host] != ':') return false;
  const std::size_t slash = text.find('/', after_host);
  if (slash == std::string_view::npos) return false;
  const std::string_view port = text.substr(after_host + 1, slash - after_host - 1);
  const std::string_view database = text.substr(slash + 1);
  if (port.empty() || port.size() > 5 || database.empty()) return false;
  int number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 65535) return false;
  server.host.assign(host);
  server.port = number;
  server.database.assign(database);
  return true;
}

CommandLine read_command_line(const std::vector<std::string>& arguments, bool slash_options) {
  if (arguments.empty()) return CommandLine{};
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h" || (slash_options && argument == "/?")) {
      return CommandLine{CommandLine::Action::Help, "", "", {}};
    }
    if (argument == "--version") return CommandLine{CommandLine::Action::Version, "", "", {}};
  }
  std::string folder;
  z3950::Server server;
  bool server_given = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--server" || argument.starts_with("--server=")) {
      if (server_given) return refused("--server indicato piu' di una volta");
      std::string_view value;
      if (argument == "--server") {
        if (k + 1 == arguments.size()) return refused("manca il catalogo dopo --server (HOST:PORTA/BASE)");
        value = arguments[++k];
      } else {
        value = std::string_view(argument).substr(9);
      }
      if (!read_server(value, server)) {
        return refused("il catalogo va indicato come HOST:PORTA/BASE, per esempio opac.sbn.it:2100/nopac");
      }
      server_given = true;
      continue;
    }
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
  return CommandLine{CommandLine::Action::Run, folder, "", server};
}

Text usage_text(bool slash_options) {
  Text usage =
      "Uso: convela [CARTELLA]\n"
      "     convela --server HOST:PORTA/BASE [CARTELLA]\n"
      "\n"
      "Converte le schede della cartella UNIMARC in 000.ISO (CDS/ISIS) o 000.MRC\n"
      "(IsisMarc) e scrive il rapporto REPORT.TXT e l'elenco ELENCO.CSV. Se accanto\n"
      "alla cartella UNIMARC c'e' RICHIESTE.TXT, prima scarica dal catalogo SBN le\n"
      "schede dei BID e degli ISBN che elenca.\n"
      "\n"
      "  CARTELLA     la cartella che contiene la cartella UNIMARC; vanno bene anche la\n"
      "               cartella UNIMARC stessa o uno o piu' file che vi si trovano. Se\n"
      "               manca, si usa la cartella corrente.\n";
  usage += slash_options ? "  --help, -h, /?\n               mostra questo aiuto\n"
                         : "  --help, -h   mostra questo aiuto\n";
  usage += "  --version    mostra la versione del programma\n";
  usage +=
      "  --server HOST:PORTA/BASE\n"
      "               il catalogo Z39.50 da cui scaricare le schede di RICHIESTE.TXT\n"
      "               (se manca: opac.sbn.it:2100/nopac)\n";
  return usage;
}

}  // namespace convela
