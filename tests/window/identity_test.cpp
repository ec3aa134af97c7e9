// The desktop ties the window to its launcher and icon: on Wayland by the
// name of its desktop entry, given as the window's application id, on X11
// by the window's class against the entry's StartupWMClass. Alone in its
// program: Qt fixes the X11 class with the first window it makes.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <map>

#include "support/dlg_fixture.h"
#include "window/dorvantaapp.h"

namespace {

std::map<QString, QString> ReadEntry(const QString& path) {
    std::map<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) keys.emplace(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

TEST(DesktopIdentity, the_window_carries_the_names_of_its_desktop_entry) {
    // The tests' build names the source folder so (tests/CMakeLists.txt).
    const QString entryPath = QString::fromUtf8(QT_TESTCASE_BUILDDIR) +
                              QStringLiteral("/res/io.github.dorvanta.Dorvanta.desktop");
    ASSERT_TRUE(QFileInfo::exists(entryPath)) << entryPath.toStdString();
    std::map<QString, QString> entry = ReadEntry(entryPath);

    UseDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
              QFileInfo(entryPath).fileName());
    EXPECT_EQ(entry[QStringLiteral("Icon")], QGuiApplication::desktopFileName());

    CDorvantaDlg dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // WM_CLASS as the desktop reads it: instance name, then class.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(dlg.winId()), QStringLiteral("WM_CLASS")});
    ASSERT_TRUE(xprop.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QString wmClass = out.section(QLatin1Char('"'), 3, 3);
    EXPECT_EQ(wmClass, entry[QStringLiteral("StartupWMClass")]) << out.toStdString();
}

}  // namespace
