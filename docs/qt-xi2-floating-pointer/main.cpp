#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(200, 100);
  window.show();
  QSystemTrayIcon tray(QIcon::fromTheme("clock"));
  tray.show();
  return app.exec();
}
