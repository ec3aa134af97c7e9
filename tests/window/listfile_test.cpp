// The user's holiday list as a file the window reads and writes, tried as a
// careless or hostile user would: lists in every encoding, with lines the
// editor cannot hold, changed behind the editor's back, reached through
// another user's link. The window must read each list as dorvanta-cli reads
// it, show nothing it cannot save back, and lose nothing on disk.
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextBlock>

#include "holiday_fixture.h"
#include "support/real_box.h"

namespace {

using namespace holidaytest;

// dorvanta-cli of the same build, by where it lies from this test program.
QString CliProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(DORVANTA_CLI));
}

struct CliRun {
    int status = -1;
    QString out, err;
};

// dorvanta-cli with the window's configuration folder.
CliRun RunCli(const QString& configHome, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    p.setProcessEnvironment(env);
    p.start(CliProgram(), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << CliProgram().toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString VisibleNotice(const QWidget& dialog) {
    QStringList shown;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisible() && l->wordWrap() && !l->text().contains(QStringLiteral("YYYY")))
            shown << l->text();
    return shown.join(u'|');
}

class ListFileTest : public HolidayWindowTest {
   protected:
    // The working days from Monday 24 to Monday 31 March 2025 with the
    // holidays ticked, as the window shows them.
    long long windowCount() {
        pick(D(2025, 3, 24), D(2025, 3, 31));
        skipWeekdays(kWorkdays);
        setBox(IDC_SKIP_HOLIDAYS, true);
        return text(IDC_TOTALDAYS).toLongLong();
    }
    // The same count from dorvanta-cli, with its warning.
    CliRun cliCount() {
        return RunCli(configHome.path(), {QStringLiteral("diff"), QStringLiteral("2025-03-24"),
                                          QStringLiteral("2025-03-31"),
                                          QStringLiteral("--holidays"), QStringLiteral("--count"),
                                          QStringLiteral("isgunleri"), QStringLiteral("--tsv")});
    }
};

// --- one list, one reading ---

struct AgreeCase {
    const char* name;
    QByteArray bytes;
    long long count;  // 5 working days without the list
    int badLine;      // the line both name; 0: none; -1: the file as a whole
};

void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.name; }

class SameListSameCount : public ListFileTest, public ::testing::WithParamInterface<AgreeCase> {};

TEST_P(SameListSameCount, in_the_window_and_on_the_command_line) {
    const AgreeCase& c = GetParam();
    writeList(c.bytes);
    restart();
    const QStringList boxes = BoxTexts(takeBoxes());
    EXPECT_EQ(windowCount(), c.count);

    const CliRun cli = cliCount();
    ASSERT_EQ(cli.status, 0) << cli.err.toStdString();
    EXPECT_EQ(cli.out.section(u'\t', 0, 0).toLongLong(), c.count) << cli.out.toStdString();

    // Both say the same of the list, or both say nothing.
    if (c.badLine == 0) {
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(cli.err, QString());
        return;
    }
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    const QString said = c.badLine > 0
                             ? QStringLiteral("dosyasının %1. satırı okunamadı: ").arg(c.badLine)
                             : QStringLiteral(" okunamadı: ");
    ASSERT_TRUE(boxes[0].contains(said)) << boxes[0].toStdString();
    // The window's sentence ends where the command line's line goes on
    // after a semicolon.
    QString why = boxes[0].section(said, 1);
    qsizetype end = why.size();
    for (const QString& stop : {QStringLiteral(". Dosyanın"), QStringLiteral("; yalnızca")})
        if (const qsizetype at = why.indexOf(stop); at >= 0) end = std::min(end, at);
    why.truncate(end);
    ASSERT_FALSE(why.isEmpty()) << boxes[0].toStdString();
    EXPECT_TRUE(cli.err.contains(said + why + u';'))
        << why.toStdString() << " | " << cli.err.toStdString();
}

// A list saved as UTF-16 by a Windows editor: its byte order mark, then
// every character in two bytes.
QByteArray Utf16(const char* ascii) {
    QByteArray out("\xFF\xFE");
    for (const char* p = ascii; *p != '\0'; ++p) {
        out += *p;
        out += '\0';
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SameListSameCount,
    ::testing::Values(
        AgreeCase{"utf8", Utf8("2025-03-28 Şirket tatili\n"), 4, 0},
        AgreeCase{"windows_1254_with_crlf", QByteArray("2025-03-28 \xDEirket tatili\r\n"), 4, 0},
        AgreeCase{"utf8_with_one_windows_1254_line",
                  QByteArray("2025-03-27 \xC5\x9Eirket A\n2025-03-28 \xDEirket B\n"), 3, 0},
        AgreeCase{"a_line_neither_utf8_nor_windows_1254",
                  QByteArray("2025-03-27 A\n2025-03-28 \xDE\x81\x8D\x90\n"), 4, 2},
        AgreeCase{"overlong_utf8", QByteArray("2025-03-27 A\n2025-03-28 \xC0\xAF\n"), 4, 2},
        AgreeCase{"c1_control_in_utf8", QByteArray("2025-03-28 A\xC2\x85\n"), 5, 1},
        AgreeCase{"line_separator_in_a_name", Utf8("2025-03-28 A\u2028B\n2025-03-27 C\n"), 4, 1},
        AgreeCase{"day_first_date", Utf8("28.03.2025 Şirket tatili\n"), 4, 0},
        AgreeCase{"utf16_with_its_byte_order_mark", Utf16("2025-03-28 A\r\n"), 5, -1}),
    RowName());

// --- lines the editor cannot hold ---

struct UnreadableCase {
    const char* name;
    QByteArray bytes;
    int line;
    QString fault;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableLine : public ListFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Reported at start, then shown read-only: a save would write what the
// editor shows in place of bytes it could not show.
TEST_P(UnreadableLine, is_named_at_start_and_the_editor_cannot_save_over_it) {
    const UnreadableCase& c = GetParam();
    const QByteArray bytes = "2025-03-27 A\n" + c.bytes + "\n2025-03-31 C\n";
    writeList(bytes);
    restart();
    const QString said = QStringLiteral(
                             "%1 dosyasının %2. satırı okunamadı: %3. Dosyanın geçerli satırları "
                             "kullanılıyor.")
                             .arg(listPath)
                             .arg(c.line)
                             .arg(c.fault);
    EXPECT_EQ(BoxTexts(takeBoxes()), QStringList{said});
    EXPECT_EQ(windowCount(), 4) << "the good line of 27 March counts";

    std::vector<RecordedBox> atOpen;
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  atOpen = takeBoxes();
                  EXPECT_TRUE(ed.Editor()->isReadOnly());
                  EXPECT_FALSE(ButtonOf(ed, QStringLiteral("Kaydet"))->isEnabled());
                  EXPECT_TRUE(VisibleNotice(ed).contains(QStringLiteral("%1. satır").arg(c.line)))
                      << VisibleNotice(ed).toStdString();
                  // A line of the editor for a line of the file.
                  EXPECT_EQ(ed.Editor()->document()->blockCount(), 4);
                  EXPECT_EQ(ed.Editor()->document()->findBlockByNumber(2).text(),
                            QStringLiteral("2025-03-31 C"));
                  const QString shown = ed.Editor()->toPlainText();
                  Type(ed.Editor(), QStringLiteral("2025-04-01 D"));
                  EXPECT_EQ(ed.Editor()->toPlainText(), shown);
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    ASSERT_EQ(atOpen.size(), 1u);
    EXPECT_TRUE(atOpen[0].text.contains(
        QStringLiteral("%1. satırı okunamadı: %2").arg(c.line).arg(c.fault)))
        << atOpen[0].text.toStdString();
    EXPECT_EQ(readList().toHex(' '), bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UnreadableLine,
    ::testing::Values(
        UnreadableCase{"bytes_windows_1254_leaves_undefined",
                       QByteArray("2025-03-28 \xDEirket \x81\x8D\x90"), 2,
                       QStringLiteral("satır ne UTF-8 ne de Windows-1254 (Türkçe) metni")},
        UnreadableCase{"a_utf8_surrogate", QByteArray("2025-03-28 \xED\xA0\x80"), 2,
                       QStringLiteral("satır ne UTF-8 ne de Windows-1254 (Türkçe) metni")},
        UnreadableCase{"c1_controls_in_utf8", QByteArray("2025-03-28 a\xC2\x81\xC2\x8D\xC2\x90"), 2,
                       QStringLiteral("satırda denetim karakteri var (U+0081)")},
        UnreadableCase{"next_line_u0085",
                       QByteArray("2025-03-28 A\xC2\x85"
                                  "B"),
                       2, QStringLiteral("satırda denetim karakteri var (U+0085)")},
        UnreadableCase{"line_separator_u2028", Utf8("2025-03-28 A\u2028B"), 2,
                       QStringLiteral("satırda görünmeyen bir karakter var (U+2028)")},
        UnreadableCase{"paragraph_separator_u2029", Utf8("2025-03-28 A\u2029B"), 2,
                       QStringLiteral("satırda görünmeyen bir karakter var (U+2029)")},
        UnreadableCase{"a_comment_line_of_100_kilobytes",
                       QByteArray("# ") + QByteArray(100000, 'x'), 2,
                       QStringLiteral("satır çok uzun (en çok 4096 bayt)")}),
    RowName());

// A list in UTF-16 is not read line by line at all.
TEST_F(ListFileTest, utf16_list_is_named_at_start_and_shown_read_only) {
    const QByteArray utf16 = Utf16("2025-03-28 A\r\n");
    writeList(utf16);
    restart();
    const QStringList boxes = BoxTexts(takeBoxes());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(listPath + QStringLiteral(" okunamadı: UTF-16")))
        << boxes[0].toStdString();
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  EXPECT_EQ(takeBoxes().size(), 1u);
                  EXPECT_TRUE(ed.Editor()->isReadOnly());
                  EXPECT_FALSE(ButtonOf(ed, QStringLiteral("Kaydet"))->isEnabled());
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    EXPECT_EQ(readList(), utf16);
}

// One line typed on Windows in a list otherwise in UTF-8: every line shows
// as typed, the editor names the line it converted, and a save writes the
// whole list in UTF-8.
TEST_F(ListFileTest, utf8_list_with_one_windows_1254_line_is_saved_without_damage) {
    writeList(QByteArray(
        "2025-03-27 \xC5\x9Eirket A\n2025-03-28 \xDEirket B\n2025-03-31 \xC5\x9Eirket C\n"));
    restart();
    EXPECT_TRUE(takeBoxes().empty());
    const QString utf8 =
        QStringLiteral("2025-03-27 Şirket A\n2025-03-28 Şirket B\n2025-03-31 Şirket C\n");
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  EXPECT_EQ(ed.Editor()->toPlainText(), utf8);
                  EXPECT_FALSE(ed.Editor()->isReadOnly());
                  const QString notice = VisibleNotice(ed);
                  EXPECT_TRUE(notice.contains(QStringLiteral("2. satır")) &&
                              notice.contains(QStringLiteral("Windows-1254")))
                      << notice.toStdString();
                  Press(ed, QStringLiteral("Kaydet"));
              }),
              IDOK);
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(readList(), utf8.toUtf8());
}

// A separator typed into a line stays in that line: the save names the line
// where it is, not one that is not in the list.
TEST_F(ListFileTest, separator_typed_into_a_name_is_named_in_its_own_line) {
    for (const QChar separator : {QChar(0x2028), QChar(0x0085)}) {
        SCOPED_TRACE(QString::number(separator.unicode(), 16).toStdString());
        const int result = runEditor([&](CHolidayDlg& ed) {
            RealBoxCloser closer;
            Type(ed.Editor(), QStringLiteral("2025-03-27 A\n2025-03-28 B"));
            ed.Editor()->insertPlainText(QString(separator) + QStringLiteral("C"));
            Press(ed, QStringLiteral("Kaydet"));
            ASSERT_EQ(closer.seen.size(), 1u);
            EXPECT_EQ(closer.seen[0].text, QStringLiteral("2. satır: satırda %1 var (U+%2)")
                                               .arg(separator.unicode() < 0x100
                                                        ? QStringLiteral("denetim karakteri")
                                                        : QStringLiteral("görünmeyen bir karakter"))
                                               .arg(QString::number(separator.unicode(), 16)
                                                        .toUpper()
                                                        .rightJustified(4, u'0')));
            EXPECT_TRUE(WaitForWindowActive(&ed));
            EXPECT_EQ(ed.Editor()->textCursor().blockNumber(), 1);
            Press(ed, QStringLiteral("İptal"));
        });
        recordBoxes();
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_FALSE(QFileInfo::exists(listPath));
    }
}

// A line too long to be a holiday, pasted into the editor, is refused as
// a bad line like one read from the file.
TEST_F(ListFileTest, long_line_pasted_into_the_editor_is_a_bad_line) {
    const int result = runEditor([&](CHolidayDlg& ed) {
        ed.Editor()->insertPlainText(QStringLiteral("2025-03-27 A\n# ") + QString(5000, u'x'));
        Press(ed, QStringLiteral("Kaydet"));
        EXPECT_EQ(BoxTexts(takeBoxes()),
                  QStringList{QStringLiteral("2. satır: satır çok uzun (en çok 4096 bayt)")});
        EXPECT_TRUE(ed.isVisible());
        Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(listPath));
}

// A list of many thousand lines comes into the editor in blocks after it
// opens: until it is whole nothing can be typed or saved, and then it is
// the file line for line, with nothing for Ctrl+Z to take away.
TEST_F(ListFileTest, long_list_is_whole_in_the_editor_before_it_can_be_edited) {
    QByteArray bytes;
    for (int i = 0; i < 9001; ++i)
        bytes += QStringLiteral("%1 Gün %2\n")
                     .arg(QDate(2001, 1, 1).addDays(i).toString(Qt::ISODate))
                     .arg(i)
                     .toUtf8();
    writeList(bytes);
    restart();
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  QPushButton* save = ButtonOf(ed, QStringLiteral("Kaydet"));
                  ASSERT_TRUE(QTest::qWaitFor([save] { return save->isEnabled(); }, 30000));
                  EXPECT_FALSE(ed.Editor()->isReadOnly());
                  EXPECT_EQ(ed.Editor()->toPlainText().toUtf8(), bytes);
                  EXPECT_EQ(ed.Editor()->textCursor().position(), 0);
                  QTest::keyClick(ed.Editor(), Qt::Key_Z, Qt::ControlModifier);
                  EXPECT_EQ(ed.Editor()->toPlainText().toUtf8(), bytes);
                  QTest::keyClick(ed.Editor(), Qt::Key_End, Qt::ControlModifier);
                  Type(ed.Editor(), QStringLiteral("2030-01-02 Son"));
                  Press(ed, QStringLiteral("Kaydet"));
              }),
              IDOK);
    EXPECT_EQ(readList(), bytes + "2030-01-02 Son\n");
}

// --- a list changed while the editor is open ---

struct ConflictCase {
    const char* name;
    int answer;  // to the question the save asks
    bool closes;
    const char* file;    // what the list holds afterwards
    const char* editor;  // what the editor shows afterwards; nullptr once closed
};

void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }

class ChangedBehindTheEditor : public ListFileTest,
                               public ::testing::WithParamInterface<ConflictCase> {};

// "echo '2025-03-29 B' >> tatiller.txt" while the editor is open, then a
// line added in the editor and Kaydet: the editor asks before it writes.
TEST_P(ChangedBehindTheEditor, asks_before_it_writes_and_loses_nothing_unasked) {
    const ConflictCase& c = GetParam();
    writeList("2025-03-28 A\n");
    restart();
    std::vector<RecordedBox> asked;
    const int result = runEditor([&](CHolidayDlg& ed) {
        QTest::keyClick(ed.Editor(), Qt::Key_End, Qt::ControlModifier);
        Type(ed.Editor(), QStringLiteral("2025-03-30 C"));
        {
            QFile f(listPath);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("2025-03-29 B\n");
        }
        SetMessageBoxHook([&](const QString& text, UINT type) {
            asked.push_back({text, type});
            return c.answer;
        });
        Press(ed, QStringLiteral("Kaydet"));
        recordBoxes();
        EXPECT_EQ(ed.isVisible(), !c.closes);
        if (ed.isVisible()) {
            EXPECT_EQ(ed.Editor()->toPlainText(), QString::fromUtf8(c.editor));
            Press(ed, QStringLiteral("İptal"));
        }
    });
    EXPECT_EQ(result, c.closes ? IDOK : IDCANCEL);
    ASSERT_EQ(asked.size(), 1u) << "the save did not ask";
    EXPECT_EQ(asked[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(asked[0].text.startsWith(listPath + u',')) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains(QStringLiteral("değişti")));
    EXPECT_EQ(readList(), QByteArray(c.file));
    EXPECT_TRUE(takeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedBehindTheEditor,
    ::testing::Values(ConflictCase{"reload_shows_the_file_and_writes_nothing", IDYES, false,
                                   "2025-03-28 A\n2025-03-29 B\n", "2025-03-28 A\n2025-03-29 B\n"},
                      ConflictCase{"overwrite_writes_the_editors_list", IDNO, true,
                                   "2025-03-28 A\n2025-03-30 C\n", nullptr},
                      ConflictCase{"cancel_keeps_both", IDCANCEL, false,
                                   "2025-03-28 A\n2025-03-29 B\n", "2025-03-28 A\n2025-03-30 C"}),
    RowName());

// The real question box: its buttons say what each answer does, Enter
// picks none of them, and after a reload a save writes what the editor
// shows, now that it has read the change.
TEST_F(ListFileTest, real_question_box_reloads_and_a_second_save_keeps_the_change) {
    writeList("2025-03-28 A\n");
    restart();
    QStringList buttons;
    QString pressedFirst;
    const int result = runEditor([&](CHolidayDlg& ed) {
        {
            QFile f(listPath);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("2025-03-29 B\n");
        }
        int boxesSeen = 0;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            answer.stop();
            ++boxesSeen;
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            // Enter first: the default button must be the one that changes nothing.
            pressedFirst = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Yeniden Yükle")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            box->reject();
        });
        SetMessageBoxHook({});
        answer.start(5);
        Press(ed, QStringLiteral("Kaydet"));
        answer.stop();
        recordBoxes();
        EXPECT_EQ(boxesSeen, 1);
        ASSERT_TRUE(ed.isVisible());
        EXPECT_EQ(ed.Editor()->toPlainText(), QStringLiteral("2025-03-28 A\n2025-03-29 B\n"));
        EXPECT_TRUE(WaitForWindowActive(&ed));
        QTest::keyClick(ed.Editor(), Qt::Key_End, Qt::ControlModifier);
        Type(ed.Editor(), QStringLiteral("2025-03-30 C"));
        Press(ed, QStringLiteral("Kaydet"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Yeniden Yükle")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Üzerine Yaz")));
    EXPECT_EQ(buttons.size(), 3) << buttons.join(u'|').toStdString();
    EXPECT_NE(pressedFirst, QStringLiteral("Yeniden Yükle"));
    EXPECT_NE(pressedFirst, QStringLiteral("Üzerine Yaz"));
    EXPECT_EQ(readList(), QByteArray("2025-03-28 A\n2025-03-29 B\n2025-03-30 C\n"));
}

// --- links and system errors ---

// Another user's link in a sticky world-writable folder, to a list only
// root may read: the window neither uses nor shows what is behind it.
TEST_F(ListFileTest, foreign_link_in_a_sticky_folder_is_not_read) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    const QString secret = workDir.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2025-03-28 Gizli gün\n");
    }
    ASSERT_EQ(chmod(QFile::encodeName(secret).constData(), 0600), 0);
    const QString folder = QFileInfo(listPath).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 01777), 0);
    ASSERT_EQ(
        symlink(QFile::encodeName(secret).constData(), QFile::encodeName(listPath).constData()), 0);
    ASSERT_EQ(lchown(QFile::encodeName(listPath).constData(), 65534, gid_t(-1)), 0);
    restart();
    EXPECT_EQ(BoxTexts(takeBoxes()),
              QStringList{QStringLiteral("%1 okunamadı: erişim izni yok; yalnızca resmî tatiller "
                                         "kullanılıyor.")
                              .arg(listPath)});
    EXPECT_EQ(windowCount(), 5) << "a day of the other user's file counted";
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  EXPECT_EQ(takeBoxes().size(), 1u);
                  EXPECT_FALSE(ed.Editor()->toPlainText().contains(QStringLiteral("Gizli")));
                  EXPECT_TRUE(ed.Editor()->isReadOnly());
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    const CliRun cli =
        RunCli(configHome.path(),
               {QStringLiteral("holidays"), QStringLiteral("2025"), QStringLiteral("--mine")});
    EXPECT_FALSE(cli.out.contains(QStringLiteral("Gizli"))) << cli.out.toStdString();
}

// One failure, one Turkish text: the window at start, the editor and
// dorvanta-cli say the same of a list they cannot read.
TEST_F(ListFileTest, a_system_error_reads_alike_at_start_in_the_editor_and_on_the_command_line) {
    struct Row {
        const char* name;
        std::function<void()> make;
        QString why;
        bool needsNonRoot;
    };
    const QByteArray native = QFile::encodeName(listPath);
    const Row rows[] = {
        {"a loop of links",
         [&] {
             ASSERT_EQ(symlink(QFile::encodeName(listPath + QStringLiteral(".2")).constData(),
                               native.constData()),
                       0);
             ASSERT_EQ(symlink(native.constData(),
                               QFile::encodeName(listPath + QStringLiteral(".2")).constData()),
                       0);
         },
         QStringLiteral("çok fazla sembolik bağ"), false},
        {"no permission to read",
         [&] {
             writeList("2025-03-28 A\n");
             ASSERT_EQ(chmod(native.constData(), 0), 0);
         },
         QStringLiteral("erişim izni yok"), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.needsNonRoot && geteuid() == 0) continue;  // root reads every file
        QDir(QFileInfo(listPath).absolutePath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(listPath).absolutePath()));
        r.make();
        restart();
        EXPECT_EQ(
            BoxTexts(takeBoxes()),
            QStringList{QStringLiteral("%1 okunamadı: %2; yalnızca resmî tatiller kullanılıyor.")
                            .arg(listPath, r.why)});
        std::vector<RecordedBox> atOpen;
        runEditor([&](CHolidayDlg& ed) {
            atOpen = takeBoxes();
            Press(ed, QStringLiteral("İptal"));
        });
        EXPECT_EQ(BoxTexts(atOpen),
                  QStringList{QStringLiteral("%1 okunamadı: %2. Liste bu yüzden kaydedilemez.")
                                  .arg(listPath, r.why)});
        const CliRun cli = cliCount();
        EXPECT_EQ(cli.err, QStringLiteral("dorvanta-cli: %1 okunamadı: %2; yalnızca resmî "
                                          "tatiller kullanılıyor\n")
                               .arg(listPath, r.why));
    }
}

}  // namespace
