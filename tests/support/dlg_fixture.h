#pragma once

// A shown, active main window with a pinned clock and recorded message boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "window/dorvantadlg.h"
#include "window/resource.h"

struct RecordedBox {
    QString text;
    UINT type;
};

class DlgTest : public ::testing::Test {
   protected:
    // "Now" for every window test: 15 December 2026 10:30:15.
    static COleDateTime FixedNow() { return COleDateTime(2026, 12, 15, 10, 30, 15); }

    void SetUp() override {
        // An empty current directory, so no tarih.dat from elsewhere is loaded.
        ASSERT_TRUE(workDir.isValid());
        oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workDir.path()));
        COleDateTime::SetClock([] { return FixedNow(); });
        SetMessageBoxHook([this](const QString& text, UINT type) {
            boxes.push_back({text, type});
            return IDOK;
        });
        dlg = std::make_unique<CDorvantaDlg>();
        dlg->Create();
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }

    void TearDown() override {
        dlg.reset();
        SetMessageBoxHook({});
        COleDateTime::SetClock({});
        QDir::setCurrent(oldCwd);
    }

    template <typename W = QWidget>
    W* item(int id) const {
        auto* w = qobject_cast<W*>(dlg->GetDlgItem(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }

    QString text(int id) const { return item<QLineEdit>(id)->text(); }

    void click(int id) { QTest::mouseClick(item(id), Qt::LeftButton); }

    // Puts two dates into both controls of both calendars, as the program's
    // own calendar handlers keep them.
    void setDates(const COleDateTime& first, const COleDateTime& second) {
        dlg->m_dtPicker1 = first;
        dlg->m_dtMonth1 = first;
        dlg->m_dtPicker2 = second;
        dlg->m_dtMonth2 = second;
        dlg->UpdateData(FALSE);
    }

    QTemporaryDir workDir;
    QString oldCwd;
    std::unique_ptr<CDorvantaDlg> dlg;
    std::vector<RecordedBox> boxes;
};

inline COleDateTime Date(int y, int m, int d) {
    COleDateTime dt;
    dt.SetDate(y, m, d);
    return dt;
}
