#include "texts/copyright.h"

#include "shared/about.h"

namespace brv {

std::string Benutzer_Name(UserNameProbe& probe) {
  std::string name;
  try {
    name = probe.userName();
  } catch (...) {
    return {};
  }
  if (const auto zero = name.find('\0'); zero != std::string::npos) name.resize(zero);
  if (name.size() > kMaxUserNameLength) return {};
  return name;
}

std::string crInfoTitle(const ProgramSettings& s) {
  return s.ProgTitel + "              - INFO -";
}

std::array<std::string, 15> crInfoLines(const ProgramSettings& s) {
  const std::string quote = "\"";
  const std::string tenSpaces(10, ' ');
  return {
      "Das Programm  " + s.ProgTitel + " 1.0" + quote + "  ermittelt automatisch die  ",
      "Einschaltdauer des Computers, Zeiten in der die Maus ",
      "oder  die  Tastatur  benutzt  wurde  sowie die Dauer  ",
      "der Online-Zeit.",
      "   Diese Zeiten werden in einer Monatsübersicht ",
      "grafisch dargestellt.  ",
      "   Eine Verknüpfung mit dem Progr. " + quote + "Quendalw.exe" + quote + " ",
      " muß im Windows AutoStart-Verzeichnis angelegt sein.",
      "",
      " " + std::string(kCopyrightLine),
      std::string(kMakerMailLine),
      tenSpaces,
      std::string(kAuthorNameTown),
      std::string(kAuthorStreet),
      tenSpaces,
  };
}

std::string crInfoText(const ProgramSettings& s) {
  std::string text;
  for (const auto& line : crInfoLines(s)) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace brv
