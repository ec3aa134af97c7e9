// Saving never writes anything but a regular file, and loading takes only
// dates that the window can show.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cstdint>
#include <utility>

#include "support/dlg_fixture.h"

namespace {

// What stands at tarih.dat before the save.
enum class Target { Fifo, Directory, LinkToDevice, LinkToFifo };

struct RefusedCase {
    const char* name;
    Target target;
};

class SaveOverNonRegularFile : public DlgTest, public ::testing::WithParamInterface<RefusedCase> {
   protected:
    QString path(const char* name) const {
        return QDir(workDir.path()).absoluteFilePath(QString::fromLatin1(name));
    }
};

TEST_P(SaveOverNonRegularFile, is_refused_with_the_access_box_and_changes_nothing) {
    const QString file = path("tarih.dat");
    const QByteArray native = QFile::encodeName(file);
    switch (GetParam().target) {
        case Target::Fifo:
            ASSERT_EQ(mkfifo(native.constData(), 0600), 0);
            break;
        case Target::Directory:
            ASSERT_TRUE(QDir().mkdir(file));
            break;
        case Target::LinkToDevice: {
            if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
            // A private copy of /dev/null, so that nothing outside the test is at stake.
            ASSERT_EQ(
                mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0600, makedev(1, 3)),
                0);
            ASSERT_TRUE(QFile::link(path("device"), file));
            break;
        }
        case Target::LinkToFifo:
            ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
            ASSERT_TRUE(QFile::link(path("fifo"), file));
            break;
    }
    struct stat before {};
    ASSERT_EQ(stat(native.constData(), &before), 0);

    ASSERT_TRUE(dlg->OnCommand(ID_FILE_SAVEDATES));

    const std::vector<RecordedBox> shown = std::exchange(boxes, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Access to %1 was denied.").arg(file));
    EXPECT_EQ(shown[0].type & 0xF0, MB_ICONSTOP);
    struct stat after {};
    ASSERT_EQ(stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(QDir(workDir.path())
                  .entryList(QDir::Files | QDir::Hidden | QDir::System)
                  .filter(".tarih")
                  .size(),
              0)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveOverNonRegularFile,
                         ::testing::Values(RefusedCase{"fifo", Target::Fifo},
                                           RefusedCase{"directory", Target::Directory},
                                           RefusedCase{"link_to_a_device", Target::LinkToDevice},
                                           RefusedCase{"link_to_a_fifo", Target::LinkToFifo}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DlgTest, saving_through_a_link_to_a_regular_file_updates_the_target_and_keeps_the_link) {
    const QString target = QDir(workDir.path()).absoluteFilePath(QStringLiteral("elsewhere.dat"));
    const QString link = QDir(workDir.path()).absoluteFilePath(QStringLiteral("tarih.dat"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(24, '\0')), 24);
    }
    ASSERT_TRUE(QFile::link(target, link));
    setDates(Date(2024, 5, 1), Date(2024, 6, 1));

    ASSERT_TRUE(dlg->OnCommand(ID_FILE_SAVEDATES));

    EXPECT_TRUE(std::exchange(boxes, {}).empty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 24);
    // The first date's serial: 1 May 2024 is day 45413.
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
    EXPECT_EQ(std::bit_cast<double>(bits), 45413.0);
}

// A stored date whose status is not valid cannot be shown; the load stops
// as it does for a damaged serial.
struct StatusCase {
    const char* name;
    std::int32_t status1, status2;
};

class LoadWithStatus : public DlgTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LoadWithStatus, stops_with_the_format_box_and_applies_nothing) {
    const StatusCase& c = GetParam();
    QByteArray bytes;
    auto field = [&bytes](std::int32_t status, double serial) {
        const auto s = static_cast<std::uint32_t>(status);
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>(s >> (8 * i)));
        const auto b = std::bit_cast<std::uint64_t>(serial);
        for (int i = 0; i < 8; ++i) bytes.append(static_cast<char>(b >> (8 * i)));
    };
    field(c.status1, 45413.0);  // 1 May 2024
    field(c.status2, 45444.0);  // 1 June 2024
    QFile f(QDir(workDir.path()).absoluteFilePath(QStringLiteral("tarih.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), 24);
    f.close();
    setDates(Date(2020, 2, 2), Date(2020, 3, 3));
    dlg->Calculate();
    const QString totalBefore = text(IDC_TOTALDAYS);

    ASSERT_TRUE(dlg->OnCommand(ID_FILE_LOADDATES));

    const std::vector<RecordedBox> shown = std::exchange(boxes, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Unexpected file format."));
    EXPECT_EQ(shown[0].type & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(2020, 2, 2));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), QDate(2020, 3, 3));
    EXPECT_EQ(text(IDC_TOTALDAYS), totalBefore);
}

INSTANTIATE_TEST_SUITE_P(Statuses, LoadWithStatus,
                         ::testing::Values(StatusCase{"first_invalid", 1, 0},
                                           StatusCase{"second_null", 0, 2},
                                           StatusCase{"both_invalid", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
