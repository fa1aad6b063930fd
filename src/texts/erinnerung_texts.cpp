#include "texts/erinnerung_texts.h"

#include "evaluation/arbeitszeit_table.h"

namespace brv {

ErinnerungsText erinnerungsText(Erinnerung e, const ArbeitstagStand& stand) {
  const std::string zahlen = "Arbeitszeit heute " + hoursMinutes(stand.arbeitszeit) + " Std., Pausen " +
                             hoursMinutes(stand.pausen) + " Std. ";
  switch (e) {
    case Erinnerung::OhnePause:
      return {"Seit " + hoursMinutes(stand.amStueck) + " Std. ohne Pause – Zeit für eine Pause",
              zahlen +
                  "Das Arbeitszeitgesetz (§4) erlaubt höchstens 6 Stunden Arbeit hintereinander ohne "
                  "eine Pause von mindestens 15 Minuten."};
    case Erinnerung::SechsStunden:
      return {"6 Stunden Arbeit – Zeit für eine Pause",
              zahlen +
                  "Das Arbeitszeitgesetz (§4) verlangt bei mehr als 6 Stunden Arbeit mindestens 30 "
                  "Minuten Pause, in Abschnitten von mindestens 15 Minuten."};
    case Erinnerung::NeunStunden:
      return {"9 Stunden Arbeit – Zeit für eine Pause",
              zahlen +
                  "Das Arbeitszeitgesetz (§4) verlangt bei mehr als 9 Stunden Arbeit mindestens 45 "
                  "Minuten Pause, in Abschnitten von mindestens 15 Minuten."};
    case Erinnerung::ZehnStunden:
      return {"Noch 15 Minuten bis 10 Stunden Arbeit",
              zahlen + "Das Arbeitszeitgesetz (§3) erlaubt höchstens 10 Stunden Arbeit am Tag."};
  }
  return {};
}

}  // namespace brv
