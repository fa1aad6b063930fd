#include "texts/liesmich_text.h"

#include "shared/about.h"

namespace brv {

namespace {

InputRecording sessionRecording = InputRecording::AnyInput;

std::string buildText(bool keptAwakeCounts) {
  const std::string web(kMakerWebAddress);
  const std::string copyright(kCopyrightLine);
  const std::string toc = "          ";
  const std::string lines[] = {
      "",
      "",
      "",
      "          Brenvolat",
      "          Version 4.3",
      "          " + copyright,
      "          " + web,
      "",
      "              Info",
      "",
      toc + std::string(kLiesmichHeadings[0]),
      toc + std::string(kLiesmichHeadings[1]),
      toc + std::string(kLiesmichHeadings[2]),
      toc + std::string(kLiesmichHeadings[3]),
      toc + std::string(kLiesmichHeadings[4]),
      toc + std::string(kLiesmichHeadings[5]),
      toc + std::string(kLiesmichHeadings[6]),
      toc + std::string(kLiesmichHeadings[7]),
      "",
      std::string(79, '-'),
      "",
      std::string(kLiesmichHeadings[0]),
      "     Das Programm ermittelt automatisch, wie lange der Computer ein-",
      "     geschaltet ist, in welchen Zeiten die Maus oder die Tastatur benutzt",
      "     wurde und wie lange eine Internetverbindung bestand (Online-Zeit).",
      "     Diese Zeiten werden in einer Monatsübersicht grafisch dargestellt.",
      "     Eine Lupenfunktion zeigt einen Ausschnitt noch genauer.",
      "",
      std::string(kLiesmichHeadings[1]),
      "       - Linux mit einer grafischen Sitzung (z. B. Debian 12)",
      "       - ein Benachrichtigungsfeld für das Programmsymbol (empfohlen)",
      "       - Bildschirmauflösung 800 x 600 oder höher",
      "       - zum Drucken ein in CUPS eingerichteter Standarddrucker",
      "       - eine Maus wird empfohlen, ist aber nicht erforderlich",
      "     Was das Programm aufzeichnet, hängt von der Sitzung ab. Unter X11",
      "     werden Tastatur und Maus getrennt aufgezeichnet. In einer Sitzung",
      "     unter Wayland mit GNOME oder KDE Plasma gilt: Tastatur und Maus",
      "     werden zusammen aufgezeichnet, nicht getrennt. In anderen Sitzungen",
      "     unter Wayland gilt: Aufgezeichnet werden nur Einschaltzeit und",
      "     Online-Zeit, nicht Tastatur und Maus. Wo Tastatur und Maus nicht",
      "     getrennt aufgezeichnet werden, sagt es auch das Info-Feld des",
      "     Programmsymbols (Menüeintrag \"Info\").",
      "     Ohne Benachrichtigungsfeld zeichnet das Programm trotzdem auf; ein",
      "     erneuter Start des Programms öffnet dann die Monatsübersicht.",
      "",
      std::string(kLiesmichHeadings[2]),
      "     Im Quellverzeichnis richtet der Befehl \"make install\" das Programm",
      "     für Ihren Benutzer ein, ohne Administratorrechte; fehlende Debian-",
      "     Pakete werden vorher eingerichtet. Das Programm liegt dann im",
      "     Verzeichnis ~/.local/lib/brenvolat/, zusammen mit seinen Jahres-",
      "     dateien (Brvo_JJ.log). Nur Ihr Benutzer kann diese Dateien lesen,",
      "     denn sie zeigen minutengenau, wann Sie am Computer waren.",
      "     Der Befehl trägt das Programm ins Menü und in den Autostart ein",
      "     (~/.config/autostart/example.brenvolat.Brenvolat.desktop) und",
      "     startet es; von da an startet es bei jeder Anmeldung. Dann",
      "     erscheint ein Uhr-Symbol im Benachrichtigungsfeld des Panels. Ein",
      "     Klick mit der linken Maustaste darauf öffnet die Monatsübersicht.",
      "     Ein zweiter Start des Programms endet sofort; hat das laufende",
      "     Programm kein Symbol, weil die Sitzung kein Benachrichtigungsfeld",
      "     bietet, öffnet er vorher dessen Monatsübersicht. \"make uninstall\"",
      "     entfernt das Programm wieder; die Jahresdateien bleiben erhalten.",
      "     Als Debian-Paket (\"make deb\", dann \"apt install ./build/",
      "     brenvolat_...deb\") liegt das Programm in /usr/bin, und jeder",
      "     Benutzer zeichnet in seinen eigenen Ordner auf: ~/.local/share/",
      "     brenvolat/ (bzw. $XDG_DATA_HOME/brenvolat/), nur für ihn lesbar.",
      "     Den Autostart schaltet ein Benutzer für sich ab, indem er die",
      "     Datei ~/.config/autostart/example.brenvolat.Brenvolat.desktop mit",
      "     der Zeile \"Hidden=true\" anlegt. Entfernen des Pakets, auch",
      "     \"apt purge\", lässt die Jahresdateien stehen.",
      "",
      std::string(kLiesmichHeadings[3]),
      "",
      std::string(kLiesmichHeadings[4]),
      "     Die Übersicht zeigt links das Datum und oben die Stunden jedes Tages.",
      "     Farbige Balken kennzeichnen die aktiven Zeiten:",
      "       blau = Computer eingeschaltet",
      "       gelb = Maus und/oder Tastatur benutzt",
      "       rot  = Online-Zeit",
      "     Ein nur blauer Balkenabschnitt bedeutet: Computer ein, ohne Maus-",
      "     oder Tastaturbenutzung; blau-gelb: Computer ein mit Maus- oder",
      "     Tastaturbenutzung; blau-gelb-rot: online mit Maus- oder Tastatur-",
      "     benutzung; blau-rot: online ohne Maus- oder Tastaturbenutzung.",
      "     Die minimale Balkenlänge beträgt 3 Minuten.",
      "     Die Zeiterfassung erfolgt aber im Minutenabstand.",
      "     Die Zeiten rechts neben der Grafik sind minutengenau. Unter \"PC-an\"",
      "     (blau) steht die Einschaltzeit des Computers, unter \"T + M\" (gelb)",
      "     die Tastatur- oder Mauszeit: jede Minute, in der die Maus bewegt",
      "     oder die Tastatur gedrückt wurde, zählt dazu. Unter \"www\" (rot)",
      "     steht die Online-Zeit. Die Zeiten rechts unten sind die Summen des",
      "     gezeigten Monats.",
      "     Den Monat wählen Sie mit den Pfeil-Schaltflächen, das Jahr mit den",
      "     Doppelpfeil-Schaltflächen. Das aktuelle Datum steht oben rechts.",
      "     Strg+J öffnet die Jahres-Übersicht des gezeigten Jahres, Strg+P",
      "     druckt die Monatsübersicht (bei offener Lupe die Lupe) auf dem",
      "     Standarddrucker. Strg+A öffnet die Arbeitszeit des gezeigten",
      "     Monats (siehe unten). Strg+Umschalt+P speichert die Seite, die",
      "     Strg+P druckt, als PDF-Datei. Ebenso speichern die Jahres-Übersicht",
      "     (Kontextmenü oder Strg+Umschalt+P) und dieses Info-Fenster",
      "     (\"Als PDF speichern\") ihre Seiten; die Schrift darin ist",
      "     durchsuchbar.",
      "     Über den PDF-Drucker von Debian (cups-pdf) oder einen PostScript-",
      "     Drucker gedruckt, bleiben die Seiten scharf, doch ihre Schrift",
      "     lässt sich in der so entstandenen Datei nicht suchen oder kopieren:",
      "     Der Umweg über PostScript wandelt sie in Bildzeichen um. Eine",
      "     durchsuchbare PDF-Datei gibt \"Als PDF speichern\".",
      "",
      std::string(kLiesmichHeadings[5]),
      "     Ein Klick in die Grafik oder die Schaltfläche \"Lupe\" öffnet das",
      "     Lupenfenster. Es zeigt die Balken vergrößert und unterscheidet die",
      "     Mausbenutzung (gelb) von der Tastaturbenutzung (grün). Meldet die",
      "     Sitzung nur, dass eine Eingabe erfolgte, nicht ob mit Tastatur oder",
      "     Maus (etwa unter Wayland), steht dort ein magentafarbener Balken",
      "     über die Höhe beider Balken. Fährt man mit dem Mauszeiger über die",
      "     Fläche, erscheint eine rote Linie, mit der sich eine Zeitspanne",
      "     messen lässt; die Differenz wird gelb im kleinen Feld links angezeigt.",
      "",
      std::string(kLiesmichHeadings[6]),
      "     Anders als die Summe unter \"T + M\" zählt die Arbeitszeit eines",
      "     Tages auch kurze Lücken mit. Beginn ist die erste Minute mit Eingabe",
      "     (Tastatur, Maus oder eine Eingabe, die die Sitzung nicht unter-",
      "     scheidet), Ende die Minute nach der letzten. Lücken ohne Eingabe",
      "     dazwischen, die mindestens 15 Minuten dauern, sind Pausen; kürzere",
      "     Lücken (Lesen, ein Telefonat) zählen als Arbeitszeit:",
      "       Arbeitszeit = Ende - Beginn - Pausen",
      "     Gezählt wird die wirklich vergangene Zeit. Am Tag, an dem die",
      "     Sommerzeit beginnt, fehlt die Stunde von 2:00 bis 2:59; sie ist",
      "     weder Arbeitszeit noch Pause. Am Tag, an dem sie endet, läuft diese",
      "     Stunde zweimal ab, und eine Zeitspanne über sie hinweg dauert eine",
      "     Stunde länger. Beide Durchgänge teilen sich in der Jahresdatei",
      "     dieselben Minuten; zu welchem eine Eingabe darin gehörte, lässt",
      "     sich nicht mehr erkennen. Das Programm nimmt an: Gab es an dem Tag",
      "     auch vor und nach dieser Stunde Eingaben, gehören ihre Eingaben zu",
      "     beiden Durchgängen, sonst nur zu dem, der an die übrigen Eingaben",
      "     grenzt (ohne übrige Eingaben zum ersten).",
      "     Für jeden Wochentag kann ein Soll gelten. Der Saldo ist die Summe",
      "     von Arbeitszeit minus Soll über die Tage mit Arbeitszeit; ohne",
      "     Zeitnachweis zählt ein Tag ohne Eingabe nicht gegen ihn. Mit dem",
      "     Zeitnachweis (Bundesland, freie Tage, Saldo, Urlaubstage oder",
      "     Einträge eines Tages) schulden Feiertage nichts, Urlaub und Krank",
      "     schreiben das Soll des Tages gut (ein halber Tag die Hälfte),",
      "     Gleittag nichts, und Frei setzt das Soll auf 0. Der Saldo läuft",
      "     ab einem Tag von 2000 bis 2099 (Saldo_ab), denn die Jahresdateien",
      "     tragen nur zwei Ziffern des Jahres.",
      "     Mindestpause und Soll stehen in der Datei",
      "     ~/.config/brenvolat/brenvolat.ini (oder, wenn gesetzt, in",
      "     $XDG_CONFIG_HOME/brenvolat/brenvolat.ini), zum Beispiel:",
      "       [Arbeitszeit]",
      "       Pause=15",
      "       Soll=8:00",
      "       Fr=6:00",
      "       Sa=",
      "     \"Pause\" ist die Mindestlänge einer Pause in Minuten (1 bis 1440),",
      "     \"Soll\" gilt für Montag bis Freitag (Stunden:Minuten), Mo, Di, Mi,",
      "     Do, Fr, Sa und So gelten für einen einzelnen Tag (leer: kein Soll).",
      "     Ohne die Datei gilt Pause=15 und kein Soll. Der Befehl",
      "     \"brenvolat-report --arbeitszeit\" zeigt je Tag Beginn, Ende, Pausen",
      "     und Arbeitszeit, mit Soll auch Soll und Saldo. Die Hinweise und",
      "     Erinnerungen zum Arbeitszeitgesetz zählen wie das Gesetz, gleich was",
      "     unter \"Pause\" steht: Pausen sind Lücken ab 15 Minuten, und mehr",
      "     als 6 Stunden am Stück ohne Pause ergeben einen Hinweis.",
      "     Strg+A im Monatsfenster öffnet das Fenster \"Arbeitszeit\" für den",
      "     gezeigten Monat: eine Zeile je Tag, darunter Arbeitstage, Summe,",
      "     Durchschnitt je Arbeitstag und (mit Soll) der Saldo. Die Zeile des",
      "     heutigen Tages wächst, solange das Fenster offen ist. \"Drucken\"",
      "     druckt es auf dem Standarddrucker, \"Als PDF speichern\" schreibt",
      "     dieselbe Seite als PDF-Datei (Vorschlag: Arbeitszeit_JJJJ-MM.pdf im",
      "     Dokumente-Ordner), \"Als Tabelle speichern\" den Monat als Tabellen-",
      "     datei (Arbeitszeit_JJJJ-MM.xlsx: Datum, Uhrzeiten und Dauern als",
      "     Zahlen, die Summen als Formeln) oder, als zweite Wahl im Dialog, als",
      "     CSV-Datei. Ein Klick auf",
      "     einen Tag, oder die Pfeiltasten und Enter, öffnen den Tag: dort",
      "     werden Abwesenheit (Urlaub, Krank, Gleittag, Frei, ganz oder halb)",
      "     und Korrekturen mit Notiz eingetragen; \"Speichern\" schreibt sie in",
      "     die Datei Arbeitszeit_JJ.txt neben den Jahresdateien. Ein ungültiger",
      "     Wert in der Einstellungsdatei wird beim Öffnen gemeldet; an seiner",
      "     Stelle gilt die Vorgabe.",
      "     Strg+E im Monatsfenster oder \"Einstellungen\" im Fenster",
      "     \"Arbeitszeit\" öffnen die \"Einstellungen\": Soll je",
      "     Wochentag, Pause, Hinweise und Erinnerungen, Bundesland und freie",
      "     Tage, Saldo und Urlaubstage, der Start mit der Desktop-Sitzung",
      "     und der Datenordner. Jeder Wert wird schon bei der Eingabe",
      "     geprüft. \"Speichern\" schreibt die Einstellungsdatei und behält",
      "     ihre Kommentare und übrigen Zeilen; \"Abbrechen\" und Esc lassen",
      "     sie, wie sie war. Ein offenes Fenster \"Arbeitszeit\" zeigt neue",
      "     Werte sofort, auch wenn die Datei von Hand geändert wird.",
      "",
      std::string(kLiesmichHeadings[7]),
      "     Das Programm darf kostenlos benutzt und unverändert weitergegeben",
      "     werden, wenn dieser Text dabei bleibt. Verkauf und Weitergabe gegen",
      "     Entgelt sind nur mit Zustimmung des Herstellers erlaubt.",
      "     Das Programm wurde sorgfältig geprüft. Für Schäden, die aus seiner",
      "     Benutzung entstehen, und für verlorene Daten wird keine Haftung",
      "     übernommen. Mit der Benutzung erkennen Sie diese Bedingungen an.",
      "     Die aktuelle Version finden Sie unter",
      "     " + web,
  };
  // Only on a session whose idle notification follows idle inhibitors: the requirements end with
  // that note (tray_texts.h: kKeptAwakeCountsAsInput).
  const std::string keptAwakeNote[] = {
      "     Programme, die den Bildschirm wach halten (Video, Präsentation),",
      "     können auf diesem Desktop als Eingabe zählen.",
  };
  std::string text;
  bool first = true;
  for (const std::string& line : lines) {
    if (keptAwakeCounts && line == kLiesmichHeadings[2]) {
      // The requirements end with a blank line, which now follows the note.
      for (const std::string& note : keptAwakeNote) text += note + '\n';
    }
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

const std::string& liesmichText(InputRecording recording) {
  static const std::string plain = buildText(false);
  static const std::string withNote = buildText(true);
  return recording == InputRecording::AnyInputKeptAwake ? withNote : plain;
}

const std::string& liesmichText() {
  return liesmichText(sessionRecording);
}

void setLiesmichRecording(InputRecording recording) {
  sessionRecording = recording;
}

}  // namespace brv
