#include "shared/settings.h"

namespace brv {

ProgramSettings& Var_Deklar() {
  static ProgramSettings settings;
  return settings;
}

std::string progPfadFrom(std::string_view exeDir) {
  std::string path(exeDir);
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

void Var_Setzen(std::string_view exeDir) {
  ProgramSettings& s = Var_Deklar();
  s.ProgTitel = "Brenvolat ";
  s.ProgVersion = "4.3.23";
  s.ProgPfad = progPfadFrom(exeDir);
  for (std::size_t i = 0; i < kTagName.size(); ++i) s.TagName[i] = std::string(kTagName[i]);
  for (std::size_t i = 0; i < kMonatName.size(); ++i) s.MonatName[i] = std::string(kMonatName[i]);
  s.MonatTage = kMonatTage;
}

}  // namespace brv
