#include "report/report_arguments.h"

#include <algorithm>
#include <array>
#include <utility>

#include "evaluation/arbeitszeit_settings.h"
#include "evaluation/feiertage.h"

namespace brv::report {
namespace {

// Text of an option that takes a value, and the form of that value for messages.
struct ValueOption {
  std::string_view name;
  std::string_view form;
};
constexpr std::array<ValueOption, 11> kValueOptions = {{
    {"--dir", "ORDNER"},
    {"--pause", "MINUTEN"},
    {"--soll", "H:MM"},
    {"--day", "JJJJ-MM-TT"},
    {"--week", "JJJJ-Www"},
    {"--month", "JJJJ-MM"},
    {"--year", "JJJJ"},
    {"--format", "text, csv, json oder xlsx"},
    {"--output", "DATEI"},
    {"--trennzeichen", "ein Zeichen: , oder ;"},
    {"--bundesland", "Kürzel wie BY"},
}};

// An option that chooses the report's mode; without one the report gives the day sums. Two of them
// are named in a message in this order.
struct ModeOption {
  std::string_view name;
  ReportMode mode;
};
constexpr std::array<ModeOption, 2> kModeOptions = {{
    {"--arbeitszeit", ReportMode::Arbeitszeit},
    {"--minutes", ReportMode::Minutes},
}};

const ModeOption* findModeOption(std::string_view name) {
  for (const ModeOption& m : kModeOptions)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

std::string usageText() {
  return std::string("Aufruf: ") + std::string(kCommandName) +
         " [ZEITRAUM] [--format text|csv|json|xlsx] [--minutes | --arbeitszeit [--pause MIN]\n"
         "       [--soll H:MM] [--bundesland XX] [--je-monat]] [--trennzeichen ';'] [--output DATEI]\n"
         "       [--dir ORDNER]...\n"
         "\n"
         "Zeigt die von Brenvolat aufgezeichnete Zeit: je Tag die Minuten mit eingeschaltetem\n"
         "Computer (PC-an), mit Tastatur oder Maus (T+M) und mit Internetverbindung (Online), gezählt\n"
         "wie im Monatsfenster. Die Jahresdateien (Brvo_JJ.log) werden nur gelesen.\n"
         "Meldet die Sitzung nur, dass eine Eingabe erfolgte, nicht ob mit Tastatur oder Maus (etwa\n"
         "unter Wayland), zählt die Minute ebenfalls unter T+M.\n"
         "\n"
         "Zeitraum (höchstens einer):\n"
         "  --day JJJJ-MM-TT    ein Tag\n"
         "  --week JJJJ-Www     eine Kalenderwoche nach ISO 8601, Montag bis Sonntag (etwa 2026-W01;\n"
         "                      sie kann in zwei Jahre fallen)\n"
         "  --month JJJJ-MM     ein Monat; ohne Zeitraum: der laufende Monat\n"
         "  --year JJJJ         ein Kalenderjahr\n"
         "\n"
         "Ausgabe:\n"
         "  --format text       Tabelle mit Stunden:Minuten und einer Summenzeile (Vorgabe)\n"
         "  --format csv        CSV (RFC 4180) für Tabellenkalkulationen: ganze Minuten, Kopfzeile\n"
         "                      Datum,PC-an,T+M,Online und am Ende die Zeile Summe\n"
         "  --trennzeichen ';'  bei CSV Semikolon statt Komma zwischen den Feldern, wie es deutsche\n"
         "                      Tabellenkalkulationen erwarten; ein Feld, das das Trennzeichen\n"
         "                      enthält, steht in Anführungszeichen\n"
         "  --format json       ein JSON-Objekt mit Zeitraum, Tagen und Summen, ganze Minuten\n"
         "  --format xlsx       mit --arbeitszeit (je Tag) und --output: eine Tabellendatei (Excel-\n"
         "                      Arbeitsmappe) mit Datumswerten, Uhrzeiten und Dauern als Zahlen\n"
         "                      ([h]:mm), dem Saldo auch in Stunden und den Summen als Formeln\n"
         "  --output DATEI      den Bericht in DATEI schreiben statt auf die Standardausgabe; die\n"
         "                      Datei erscheint erst vollständig (über eine temporäre Datei)\n"
         "  --minutes           eine Zeile je Minute statt je Tag, je eine Spalte 0/1 für\n"
         "                      PC-an, Taste, Maus, Online und Eingabe (Tastatur oder Maus,\n"
         "                      von der Sitzung nicht unterschieden)\n"
         "\n"
         "Arbeitszeit:\n"
         "  --arbeitszeit       je Tag Beginn (erste Minute mit Tastatur, Maus oder Eingabe), Ende\n"
         "                      (die Minute nach der letzten), Pausen und Arbeitszeit = Ende - Beginn\n"
         "                      - Pausen. Pausen sind Lücken ohne Eingabe zwischen Beginn und Ende\n"
         "                      von mindestens MIN Minuten (Vorgabe 15); kürzere zählen als\n"
         "                      Arbeitszeit. Ist ein Soll eingestellt, folgen Soll und Saldo\n"
         "                      (Arbeitszeit - Soll). Ohne Zeitnachweis (siehe unten) bleiben\n"
         "                      Tage ohne Eingabe leer und zählen nicht im Saldo; mit ihm\n"
         "                      schulden Feiertage nichts, Urlaub und Krank schreiben das Soll\n"
         "                      des Tages gut (ein halber Tag die Hälfte), Gleittag nichts, Frei\n"
         "                      setzt das Soll auf 0. Welche Tage der Saldo zählt, sagt eine\n"
         "                      Zeile unter der Tabelle, in JSON \"hinweis\", bei CSV ein\n"
         "                      Hinweis auf der Fehlerausgabe.\n"
         "                      CSV: Datum,Beginn,Ende,Pausen,Arbeitszeit(,Soll,Saldo), Zeiten\n"
         "                      als HH:MM, Dauern in ganzen Minuten; JSON: null für leere Werte.\n"
         "  --pause MIN         Mindestlänge einer Pause in Minuten (1 bis 1440)\n"
         "  --soll H:MM         dasselbe Soll für Montag bis Freitag (etwa 8:00); Samstag und\n"
         "                      Sonntag behalten ihr Soll aus der Einstellungsdatei (ein Tag\n"
         "                      ohne Soll zählt im Saldo mit 0:00)\n"
         "  Beide ersetzen die Werte der Einstellungsdatei ~/.config/brenvolat/brenvolat.ini\n"
         "  (bzw. $XDG_CONFIG_HOME/brenvolat/brenvolat.ini), Abschnitt [Arbeitszeit]:\n"
         "    Pause=15, Soll=8:00 (Montag bis Freitag), Mo= Di= Mi= Do= Fr= Sa= So= (ein Tag;\n"
         "    leer: kein Soll). Ohne Datei gilt Pause=15 und kein Soll.\n"
         "  --bundesland XX     die Feiertage dieses Bundeslands (BW, BY, BE, BB, HB, HH, HE, MV, NI,\n"
         "                      NW, RP, SL, SN, ST, SH, TH) statt Bundesland= der Einstellungsdatei\n"
         "  --je-monat          mit --year: eine Zeile je Monat mit Soll, Ist (Arbeitszeit und\n"
         "                      Gutschrift), davon Gutschrift, Saldo (Ist - Soll), Übertrag,\n"
         "                      Urlaubs-, Krankheits- und offenen Tagen statt je Tag\n"
         "  Zeitnachweis: Mit Bundesland=, Freie_Tage=, Saldo_Start=, Saldo_ab=, Urlaubstage= oder\n"
         "  Hinweise=ja in der Einstellungsdatei, mit --bundesland oder mit Einträgen in der Datei\n"
         "  Arbeitszeit_JJ.txt neben den Jahresdateien, eine Zeile je Eintrag, etwa:\n"
         "    2026-12-24 Urlaub      2026-12-23 ½ Urlaub    2026-12-22 Krank\n"
         "    2026-12-21 Gleittag    2026-12-31 Frei\n"
         "    2026-12-02 +14:00-17:00 Kundentermin    2026-12-02 -12:00-12:30 privat\n"
         "  zeigt --arbeitszeit dazu je Tag Feiertag, Abwesenheit, Korrekturen, offene Tage (ein\n"
         "  vergangener Werktag mit Soll ohne Eingabe und ohne Eintrag; nicht im Saldo) und die\n"
         "  Hinweise zum Arbeitszeitgesetz (§3, §4, §5, §9; Hinweise=nein schaltet sie ab), darunter\n"
         "  Soll und Ist (Arbeitszeit und Gutschrift), Saldo-Vortrag (zum Beginn des Zeitraums oder\n"
         "  zum Saldo_ab, was später ist) und -Übertrag und den Urlaub (genommen, übrig, geplant;\n"
         "  überzogen: \"-0,5 übrig\"); CSV mit den Spalten Feiertag, Abwesenheit, Gutschrift,\n"
         "  Korrekturen, Offen, Stand und Hinweise. Ein Tag zählt, wenn er vorbei ist: heute\n"
         "  (\"läuft\") und spätere Tage mit Eintrag (\"geplant\") zählen noch nicht. Vor Saldo_ab\n"
         "  und vor der ersten Aufzeichnung ist kein Tag offen. Der Saldo läuft ab Saldo_ab=JJJJ-MM-TT\n"
         "  (ein Tag der Jahre 2000 bis 2099, die die zweistelligen Jahresdateien eindeutig benennen)\n"
         "  mit Saldo_Start=+H:MM als Stand an diesem Tag. Mit mehreren --dir zählen die Einträge\n"
         "  aller Ordner, eine Abwesenheit in zwei Ordnern einmal. Ohne all das bleibt die Ausgabe\n"
         "  wie oben.\n"
         "\n"
         "  --dir ORDNER        Ordner mit den Jahresdateien; mehrmals angegeben (etwa mit Ordnern,\n"
         "                      die von anderen Computern abgeglichen werden) zählt jede Minute,\n"
         "                      die in einem der Ordner aufgezeichnet ist, einmal. Ohne --dir:\n"
         "                      als Paket installiert (unter /usr) $XDG_DATA_HOME/brenvolat/\n"
         "                      (~/.local/share/brenvolat/), sonst der Ordner, in dem dieses\n"
         "                      Programm liegt, wenn dort Jahresdateien oder das Programm\n"
         "                      brenvolat liegen, sonst der aktuelle Ordner.\n"
         "  --help              diese Hilfe\n"
         "\n"
         "Fehlt eine Jahresdatei des Zeitraums, gelten ihre Tage als nicht aufgezeichnet; ein Hinweis\n"
         "darauf steht auf der Fehlerausgabe. Rückgabewert: 0, wenn der Bericht geschrieben ist,\n"
         "2 bei falschen Angaben (auch in der Einstellungsdatei), fehlendem Ordner oder unlesbarer\n"
         "Datei.\n"
         "\n"
         "Beispiele:\n"
         "  dieser Monat als Tabelle:\n"
         "    " +
         std::string(kCommandName) +
         "\n"
         "  ein Jahr als CSV für die Tabellenkalkulation:\n"
         "    " +
         std::string(kCommandName) +
         " --year 2026 --format csv > brenvolat-2026.csv\n"
         "  die Arbeitszeit dieses Monats mit 8 Stunden Soll an Werktagen:\n"
         "    " +
         std::string(kCommandName) +
         " --arbeitszeit --soll 8:00\n"
         "  der Zeitnachweis eines Jahres je Monat als CSV für deutsche Tabellenkalkulationen:\n"
         "    " +
         std::string(kCommandName) +
         " --arbeitszeit --year 2026 --je-monat --format csv --trennzeichen ';'\n"
         "  die Arbeitszeit eines Monats als Tabellendatei:\n"
         "    " +
         std::string(kCommandName) +
         " --arbeitszeit --month 2026-01 --format xlsx --output Arbeitszeit.xlsx\n";
}

ParsedArguments parseArguments(const std::vector<std::string_view>& args, const LocalDateTime& today) {
  ParsedArguments r;
  Options& o = r.options;
  for (std::string_view a : args) {
    if (a == "--help" || a == "-h") {
      o.help = true;
      r.ok = true;
      return r;
    }
  }
  const auto fail = [&r](std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
  };
  std::string periodOption;
  bool formatGiven = false;
  bool separatorGiven = false;
  bool perMonth = false;
  std::vector<const ModeOption*> modesGiven;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    std::string_view name = a;
    std::string_view value;
    bool inlineValue = false;
    if (a.starts_with("--")) {
      if (const std::size_t eq = a.find('='); eq != std::string_view::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
    }
    if (name == "--je-monat") {
      if (inlineValue) return fail(std::string(name) + " nimmt keinen Wert: \"" + shortQuote(a) + "\".");
      if (perMonth) return fail("--je-monat ist mehrfach angegeben.");
      perMonth = true;
      continue;
    }
    if (const ModeOption* mode = findModeOption(name)) {
      if (inlineValue) return fail(std::string(name) + " nimmt keinen Wert: \"" + shortQuote(a) + "\".");
      if (std::find(modesGiven.begin(), modesGiven.end(), mode) != modesGiven.end())
        return fail(std::string(name) + " ist mehrfach angegeben.");
      modesGiven.push_back(mode);
      continue;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& v : kValueOptions)
      if (v.name == name) option = &v;
    if (!option) {
      if (a.starts_with("-")) return fail("Unbekannte Option \"" + shortQuote(a) + "\".");
      return fail("Unerwartetes Argument \"" + shortQuote(a) + "\".");
    }
    if (!inlineValue) {
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
    }
    if (value.empty())
      return fail("Zu " + std::string(name) + " fehlt der Wert (" + std::string(option->form) + ").");

    std::string error;
    if (name == "--dir") {
      o.dirs.emplace_back(value);
    } else if (name == "--output") {
      if (!o.output.empty()) return fail("--output ist mehrfach angegeben.");
      o.output = std::string(value);
    } else if (name == "--pause" || name == "--soll") {
      std::optional<int>& target = name == "--pause" ? o.pause : o.soll;
      if (target) return fail(std::string(name) + " ist mehrfach angegeben.");
      int minutes = 0;
      if (name == "--pause" && !parsePauseValue(value, minutes)) return fail(pauseProblem(name, value));
      if (name == "--soll" && !parseSollValue(value, minutes)) return fail(sollProblem(name, value));
      target = minutes;
    } else if (name == "--bundesland") {
      if (o.bundesland) return fail("--bundesland ist mehrfach angegeben.");
      o.bundesland = parseBundesland(value);
      if (!o.bundesland) return fail(bundeslandProblem(name, value));
    } else if (name == "--trennzeichen") {
      if (separatorGiven) return fail("--trennzeichen ist mehrfach angegeben.");
      separatorGiven = true;
      if (value != "," && value != ";")
        return fail("Unbekanntes Trennzeichen \"" + shortQuote(value) + "\" (erlaubt: , oder ;).");
      o.separator = value[0];
    } else if (name == "--format") {
      if (formatGiven) return fail("--format ist mehrfach angegeben.");
      formatGiven = true;
      if (value == "text") {
        o.format = Format::Text;
      } else if (value == "csv") {
        o.format = Format::Csv;
      } else if (value == "json") {
        o.format = Format::Json;
      } else if (value == "xlsx") {
        o.xlsx = true;
      } else {
        return fail("Unbekanntes Format \"" + shortQuote(value) + "\" (erlaubt: text, csv, json, xlsx).");
      }
    } else {
      if (!periodOption.empty())
        return fail("Nur ein Zeitraum ist möglich: " + periodOption + " und " + std::string(name) + ".");
      periodOption = std::string(name);
      bool ok = false;
      if (name == "--day") ok = parseDay(value, o.period, error);
      if (name == "--week") ok = parseWeek(value, o.period, error);
      if (name == "--month") ok = parseMonth(value, o.period, error);
      if (name == "--year") ok = parseYear(value, o.period, error);
      if (!ok) return fail(error);
    }
  }
  std::sort(modesGiven.begin(), modesGiven.end());  // in the table's order
  if (modesGiven.size() > 1)
    return fail(std::string(modesGiven[0]->name) + " und " + std::string(modesGiven[1]->name) +
                " schließen einander aus.");
  if (!modesGiven.empty()) o.mode = modesGiven[0]->mode;
  if (o.mode != ReportMode::Arbeitszeit) {
    const std::pair<std::string_view, bool> workingTimeOnly[] = {{"--pause", o.pause.has_value()},
                                                                 {"--soll", o.soll.has_value()},
                                                                 {"--bundesland", o.bundesland.has_value()},
                                                                 {"--je-monat", perMonth}};
    for (const auto& [option, given] : workingTimeOnly)
      if (given) return fail(std::string(option) + " gilt nur zusammen mit --arbeitszeit.");
  }
  if (perMonth) {
    if (o.period.kind != PeriodKind::Year || periodOption.empty())
      return fail("--je-monat gilt nur zusammen mit --year.");
    o.mode = ReportMode::ArbeitszeitJeMonat;
  }
  if (o.xlsx && o.mode != ReportMode::Arbeitszeit)
    return fail("--format xlsx gilt nur zusammen mit --arbeitszeit (ohne --je-monat).");
  if (o.xlsx && o.output.empty())
    return fail(
        "--format xlsx schreibt eine Tabellendatei, nie auf das Terminal oder die Standardausgabe: "
        "Bitte mit --output DATEI angeben.");
  if (separatorGiven && (o.format != Format::Csv || o.xlsx))
    return fail("--trennzeichen gilt nur zusammen mit --format csv.");
  if (periodOption.empty()) o.period = monthPeriod(today.year, today.month);
  r.ok = true;
  return r;
}

}  // namespace brv::report
