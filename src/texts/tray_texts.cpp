#include "texts/tray_texts.h"

#include "shared/about.h"

namespace brv {

std::string infoBoxTitle(const ProgramSettings& s) {
  return s.ProgTitel + "    -    INFO";
}

std::string infoBoxText(const ProgramSettings& s, InputRecording recording) {
  std::string text = "Pfad:  " + s.ProgPfad;
  text += "\n       Version   " + s.ProgVersion;
  text += "\n      vom  " + std::string(kVersionDate);
  text += "\n    " + std::string(kMakerWebAddress);
  text += "\n" + std::string(kCopyrightLine);
  switch (recording) {
    case InputRecording::KeysAndMouse:
      break;
    case InputRecording::AnyInput:
      text += "\n" + std::string(kRecordsAnyInput);
      break;
    case InputRecording::AnyInputKeptAwake:
      text += "\n" + std::string(kRecordsAnyInput);
      text += "\n" + std::string(kKeptAwakeCountsAsInput);
      break;
    case InputRecording::None:
      text += "\n" + std::string(kRecordsNoInput);
      break;
  }
  return text;
}

}  // namespace brv
