// What the window does with the safe reader and writer of the files module
// (whose link rule, targets, races and modes tests/files covers): the boxes
// of a refused save of tarih.dat, a load that follows no other user's link,
// and a load that takes only dates the window can show.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>

#include "files/savedate.h"
#include "support/dlg_fixture.h"
#include "support/real_box.h"
#include "window/dorvantaapp.h"
#include "window/mainmenu.h"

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
    struct stat before = {};
    ASSERT_EQ(stat(native.constData(), &before), 0);

    ASSERT_TRUE(dlg->OnCommand(ID_FILE_SAVEDATES));

    const std::vector<RecordedBox> shown = std::exchange(boxes, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Access to %1 was denied.").arg(file));
    EXPECT_EQ(shown[0].type & 0xF0, MB_ICONSTOP);
    struct stat after = {};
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
                         ::testing::Values(RefusedCase{"directory", Target::Directory},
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

// Links at tarih.dat, saved with Ctrl+S as a user saves: one the rule
// follows, and the two kinds it refuses, which the window reports with the
// access box. Rows that give a link to another user need root.
enum class Links {
    OwnLinkToOwnFile,           // tarih.dat -> elsewhere/dates.bin
    ForeignLinkInStickyFolder,  // the folder 01777, the link another user's
    DanglingOwnLink,            // tarih.dat -> elsewhere/missing.dat
};

struct LinkCase {
    const char* name;
    Links links;
    bool needsRoot;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

constexpr uid_t kOtherUser = 65534;  // nobody

// The window with its accelerators, and a test folder to build links in.
class LinkTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        app.Attach(dlg.get(), &AcceleratorTable());
    }
    void TearDown() override {
        app.Detach();
        DlgTest::TearDown();
    }

    QString path(const QString& name) const { return QDir(workDir.path()).absoluteFilePath(name); }
    QByteArray native(const QString& name) const { return QFile::encodeName(path(name)); }

    void makeFolder(const QString& name, mode_t mode) {
        ASSERT_TRUE(QDir(workDir.path()).mkpath(name));
        ASSERT_EQ(chmod(native(name).constData(), mode), 0);
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A link at `name` to the absolute path of `to`, owned by `owner` when given.
    void link(const QString& name, const QString& to, uid_t owner = uid_t(-1)) {
        ASSERT_EQ(symlink(native(to).constData(), native(name).constData()), 0) << errno;
        if (owner != uid_t(-1)) {
            ASSERT_EQ(lchown(native(name).constData(), owner, -1), 0) << errno;
        }
    }

    // Everything in the test's folder, links as links: name, then type,
    // inode and a link's target; a file's content is read apart.
    std::map<QString, QString> tree() const {
        std::map<QString, QString> out;
        QDirIterator it(workDir.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            struct stat st = {};
            lstat(QFile::encodeName(file).constData(), &st);
            out[QDir(workDir.path()).relativeFilePath(file)] =
                QStringLiteral("%1 %2 %3")
                    .arg(st.st_mode & S_IFMT)
                    .arg(st.st_ino)
                    .arg(QFileInfo(file).symLinkTarget());
        }
        return out;
    }

    QByteArray content(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    void pressCtrlS() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }

    CDorvantaApp app;
};

class SaveThroughLink : public LinkTest, public ::testing::WithParamInterface<LinkCase> {};

const QByteArray kOldBytes(24, '\x7f');

QByteArray SavedBytesOf(const COleDateTime& first, const COleDateTime& second) {
    const std::vector<std::uint8_t> bytes =
        dorvanta::SavedDatesBytes(first, second, Date(2026, 12, 15));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

TEST_P(SaveThroughLink, follows_only_the_links_the_rule_allows) {
    const LinkCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    const QString dates = QStringLiteral("elsewhere/dates.bin");
    makeFolder(QStringLiteral("elsewhere"), 0755);
    writeFile(dates, kOldBytes);
    const QString name = QStringLiteral("tarih.dat");
    const QString folder = QStringLiteral(".");
    switch (c.links) {
        case Links::OwnLinkToOwnFile:
            link(name, dates);
            break;
        case Links::ForeignLinkInStickyFolder:
            makeFolder(folder, 01777);
            link(name, dates, kOtherUser);
            break;
        case Links::DanglingOwnLink:
            link(name, QStringLiteral("elsewhere/missing.dat"));
            break;
    }
    const std::map<QString, QString> before = tree();
    setDates(Date(2024, 5, 1), Date(2024, 6, 1));

    RealBoxCloser shown;
    pressCtrlS();

    if (c.followed) {
        EXPECT_TRUE(shown.seen.empty());
        EXPECT_EQ(content(dates).toHex(' '),
                  SavedBytesOf(Date(2024, 5, 1), Date(2024, 6, 1)).toHex(' '));
        // The file was replaced, under the same name; the links are as they were.
        std::map<QString, QString> after = tree();
        EXPECT_NE(after[dates], before.at(dates));
        after[dates] = before.at(dates);
        EXPECT_EQ(after, before);
    } else {
        ASSERT_EQ(shown.seen.size(), 1u);
        EXPECT_EQ(shown.seen[0].text, QStringLiteral("Access to %1 was denied.").arg(path(name)));
        EXPECT_EQ(shown.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(content(dates), kOldBytes);
        // Nothing made, nothing left behind: no temporary file, no file
        // where the dangling link points.
        EXPECT_EQ(tree(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLink,
    ::testing::Values(LinkCase{"own_link_to_own_file", Links::OwnLinkToOwnFile, false, true},
                      LinkCase{"foreign_link_in_own_sticky_folder",
                               Links::ForeignLinkInStickyFolder, true, false},
                      LinkCase{"dangling_own_link", Links::DanglingOwnLink, false, false}),
    RowName());

// Ctrl+L through another user's link in a sticky folder: the file is not
// opened, so the load, as for any file it cannot open, applies nothing and
// says nothing.
TEST_F(LinkTest, load_through_a_foreign_link_in_a_sticky_folder_reads_nothing) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    makeFolder(QStringLiteral("elsewhere"), 0700);
    writeFile(QStringLiteral("elsewhere/secret.dat"),
              SavedBytesOf(Date(2024, 5, 1), Date(2024, 6, 1)));
    makeFolder(QStringLiteral("."), 01777);
    link(QStringLiteral("tarih.dat"), QStringLiteral("elsewhere/secret.dat"), kOtherUser);
    setDates(Date(2020, 2, 2), Date(2020, 3, 3));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);

    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(2020, 2, 2));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), QDate(2020, 3, 3));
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
