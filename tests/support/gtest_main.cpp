#include <QGuiApplication>
#include <clocale>
#include <gtest/gtest.h>

// Engine and report code needs an application object (fonts, locale, settings) even without
// windows.
int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "");
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
