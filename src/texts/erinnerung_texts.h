#pragma once
// The German texts of the reminders before a limit of the working day (evaluation/erinnerungen.h):
// a short title and a body with today's working time and breaks as the law counts them and what the
// law asks.

#include <string>

#include "evaluation/erinnerungen.h"

namespace brv {

struct ErinnerungsText {
  std::string titel;  // "6 Stunden Arbeit – Zeit für eine Pause", "Seit 5:45 Std. ohne Pause – ..."
  std::string text;   // "Arbeitszeit heute 6:00 Std., Pausen 0:10 Std. Das Arbeitszeitgesetz (§4) ..."
};

ErinnerungsText erinnerungsText(Erinnerung e, const ArbeitstagStand& stand);

}  // namespace brv
