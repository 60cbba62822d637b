// Test entry point for window and integration tests: one QApplication for the whole run,
// on the offscreen platform unless the caller chose another (a screenshot test may use xcb).
#include <QApplication>
#include <gtest/gtest.h>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
