#include "info/liesmich.h"

#include <QPlainTextEdit>

#include "texts/liesmich_text.h"

namespace brv {

Liesmich::Liesmich(QWidget* parent)
    : ProgramWindow(WindowKind::FixedDialog, parent), Text1(addControl<QPlainTextEdit>("Text1")) {
  setObjectName(QStringLiteral("Liesmich"));
  setWindowTitle(QStringLiteral("Liesmich"));
  name(Text1, QStringLiteral("Hilfetext"));
  setOuterSizeTwips(6345, 3360);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setPlainText(QString::fromStdString(liesmichText()));
  place(Text1, 120, 180, 6075, 3015);
}

void Liesmich::Form_Load() {
  LMich = Text1->toPlainText();
}

frmLesen::frmLesen(QWidget* parent) : ProgramWindow(WindowKind::FixedToolWindow, parent) {
  setObjectName(QStringLiteral("frmLesen"));
  setWindowTitle(QStringLiteral("Info.frm"));
  setOuterSizeTwips(4680, 3195);
}

}  // namespace brv
