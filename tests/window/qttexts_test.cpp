// Qt's own texts in a dialog the program opens before any message box: the
// file dialog of "Takvim Dosyası...". As the program starts, the
// translation waits for the first Qt text; a window of Qt's own must not
// open in English before it. Alone in its program: the translation, once
// in, stays for the process.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include "holiday_fixture.h"

namespace {

using holidaytest::HolidayWindowTest;
using holidaytest::Press;

TEST_F(HolidayWindowTest, the_calendar_file_dialog_speaks_turkish) {
    ASSERT_EQ(QCoreApplication::translate("QFileDialog", "Cancel"), QStringLiteral("Cancel"))
        << "translated before the test";
    DeferQtTranslations();
    QStringList buttons;
    QString nameLabel;
    runEditor([&](CHolidayDlg& ed) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files || !files->isVisible() || !buttons.isEmpty()) return;
            for (const QAbstractButton* b : files->findChild<QDialogButtonBox*>()->buttons())
                buttons << b->text();
            for (const QLabel* label : files->findChildren<QLabel*>())
                if (label->buddy() &&
                    label->buddy()->objectName() == QStringLiteral("fileNameEdit"))
                    nameLabel = label->text();
            files->reject();
        });
        poll.start(5);
        Press(ed, QStringLiteral("Takvim Dosyası..."));
        poll.stop();
        Press(ed, QStringLiteral("İptal"));
    });
    ASSERT_EQ(buttons.size(), 2) << "no file dialog";
    const QStringList english{QStringLiteral("&Save"), QStringLiteral("Cancel")};
    for (const QString& text : buttons) EXPECT_FALSE(english.contains(text)) << text.toStdString();
    EXPECT_TRUE(buttons.contains(QCoreApplication::translate("QPlatformTheme", "Cancel")));
    EXPECT_NE(nameLabel, QStringLiteral("File &name:"));
    EXPECT_FALSE(nameLabel.isEmpty());
}

}  // namespace
