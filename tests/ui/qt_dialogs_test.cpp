// Qt's own dialogs in German: the save question as the windows open it shows Qt's German labels
// once the catalogue is loaded; a missing catalogue is told and changes nothing. The save question
// follows the chosen file type with the name's suffix.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/qt_translations.h"
#include "ui/save_file_dialog.h"

namespace brv {

class QtDialogsTest : public QObject {
  Q_OBJECT

  static QStringList textsOf(QFileDialog* dialog) {
    QStringList texts;
    for (const QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text();
    for (const QPushButton* b : dialog->findChildren<QPushButton*>()) texts << b->text();
    return texts;
  }

 private slots:
  // Runs first: no translator is installed yet.
  void missingCatalogueIsToldAndChangesNothing() {
    QTemporaryDir empty;
    const QString note = loadQtGerman(*QCoreApplication::instance(), empty.path());
    QVERIFY2(note.contains(QDir(empty.path()).filePath(QStringLiteral("qtbase_de.qm"))), qPrintable(note));
    QVERIFY(note.contains(QStringLiteral("qt6-translations-l10n")));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  }

  void saveQuestionIsGerman() {
    QCOMPARE(loadQtGerman(*QCoreApplication::instance()), QString());
    QTemporaryDir dir;
    QWidget parent;
    parent.show();
    QString chosen;
    saveFileDialog().askSaveFileName(&parent, QStringLiteral("Arbeitszeit als Tabelle speichern"),
                                     QDir(dir.path()).filePath(QStringLiteral("Arbeitszeit_2026-01.xlsx")),
                                     QStringLiteral("Excel-Arbeitsmappe (*.xlsx);;CSV-Dateien (*.csv)"),
                                     [&chosen](const QString& path) { chosen = path; });
    auto* dialog = parent.findChild<QFileDialog*>(QStringLiteral("saveFileDialog"));
    QVERIFY(dialog);
    const QStringList texts = textsOf(dialog);
    for (const char* german : {"Suchen in:", "Datei&name:", "Dateien des Typs:", "S&peichern", "Abbrechen"})
      QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(german + (": " + texts.join(" | "))));
    for (const char* english : {"Look in:", "File &name:", "&Save", "Cancel"})
      QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);

    // The spreadsheet file first; choosing CSV changes the suffix, and a name typed without one gets it.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(edit && types);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("xlsx"));
    QCOMPARE(edit->text(), QStringLiteral("Arbeitszeit_2026-01.xlsx"));
    QTest::keyClick(types, Qt::Key_Down);  // the second choice, as the keyboard chooses it
    QCOMPARE(types->currentText(), QStringLiteral("CSV-Dateien (*.csv)"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
    QCOMPARE(edit->text(), QStringLiteral("Arbeitszeit_2026-01.csv"));
    edit->setText(QStringLiteral("monat"));
    static_cast<QDialog*>(dialog)->accept();  // the save button
    QCOMPARE(chosen, QDir(dir.path()).filePath(QStringLiteral("monat.csv")));
  }
};

}  // namespace brv

QTEST_MAIN(brv::QtDialogsTest)
#include "qt_dialogs_test.moc"
