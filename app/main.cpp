#include <QApplication>
#include <QLabel>

// Placeholder main block until the start-up sequence lands.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Trevix 4.0"));
    label.show();
    return app.exec();
}
