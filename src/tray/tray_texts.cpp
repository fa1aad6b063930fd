#include "tray/tray_texts.h"

#include "shared/about.h"

namespace brv {

std::string infoBoxTitle(const ProgramSettings& s) {
  return s.ProgTitel + "    -    INFO";
}

std::string infoBoxText(const ProgramSettings& s) {
  std::string text = "Pfad:  " + s.ProgPfad;
  text += "\n       Version   " + s.ProgVersion;
  text += "\n      vom  " + std::string(kVersionDate);
  text += "\n    " + std::string(kMakerWebAddress);
  text += "\n" + std::string(kCopyrightLine);
  return text;
}

}  // namespace brv
