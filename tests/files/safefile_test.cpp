// The safe reader and writer on real files: the link rule both ways, what
// stands at the name, a link swapped in after the checks, the modes a saved
// file gets, the size limits, and a file changed since it was read.
#include "files/safefile.h"

#include <sys/sysmacros.h>

#include <cerrno>
#include <string>

#include "files_fixture.h"

namespace {

using namespace dorvanta::files;
using Kind = FileFault::Kind;
using Outcome = ReadResult::Outcome;

const std::string kOld(24, '\x7f');
const std::string kNew = "new content\n";

// Links at tarih.dat. A link is followed as the kernel's protected_symlinks
// rule would: in a sticky world-writable folder only when the user or the
// folder's owner owns it. Rows that give a link to another user need root.
enum class Links {
    OwnLinkToOwnFile,                       // tarih.dat -> elsewhere/dates.bin
    ChainOfOwnLinks,                        // tarih.dat -> elsewhere/hop -> elsewhere/dates.bin
    OwnLinkInStickyFolder,                  // the folder 01777 and the user's
    ForeignLinkInStickyFolder,              // the same folder, the link another user's
    LinkOfTheStickyFoldersOwner,            // folder and link both of one other user
    ForeignLinkInAnotherUsersStickyFolder,  // folder of one other user, link of a third
    ForeignLinkInFolderWithoutStickyBit,    // 0777: the rule is about sticky folders
    ForeignHopInStickyFolder,   // tarih.dat -> shared/hop -> elsewhere/dates.bin, hop foreign
    ForeignFolderLinkOnTheWay,  // tarih.dat -> shared/dir/dates.bin, shared/dir -> elsewhere
    DanglingOwnLink,            // tarih.dat -> elsewhere/missing.dat
};

struct LinkCase {
    const char* name;
    Links links;
    bool needsRoot;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class ThroughLink : public FilesTest, public ::testing::WithParamInterface<LinkCase> {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        if (GetParam().needsRoot && !IsRoot()) GTEST_SKIP() << "giving a link away needs root";
        makeFolder("elsewhere", 0755);
        writeFile(kDates, kOld);
        const std::string name = "tarih.dat", folder = ".";
        switch (GetParam().links) {
            case Links::OwnLinkToOwnFile:
                link(name, kDates);
                break;
            case Links::ChainOfOwnLinks:
                link("elsewhere/hop", kDates);
                link(name, "elsewhere/hop");
                break;
            case Links::OwnLinkInStickyFolder:
                makeFolder(folder, 01777);
                link(name, kDates);
                break;
            case Links::ForeignLinkInStickyFolder:
                makeFolder(folder, 01777);
                link(name, kDates, kOtherUser);
                break;
            case Links::LinkOfTheStickyFoldersOwner:
                makeFolder(folder, 01777);
                own(folder, kOtherUser);
                link(name, kDates, kOtherUser);
                break;
            case Links::ForeignLinkInAnotherUsersStickyFolder:
                makeFolder(folder, 01777);
                own(folder, kOtherUser);
                link(name, kDates, kThirdUser);
                break;
            case Links::ForeignLinkInFolderWithoutStickyBit:
                makeFolder(folder, 0777);
                link(name, kDates, kOtherUser);
                break;
            case Links::ForeignHopInStickyFolder:
                makeFolder("shared", 01777);
                link("shared/hop", kDates, kOtherUser);
                link(name, "shared/hop");
                break;
            case Links::ForeignFolderLinkOnTheWay:
                makeFolder("shared", 01777);
                link("shared/dir", "elsewhere", kOtherUser);
                link(name, "shared/dir/dates.bin");
                break;
            case Links::DanglingOwnLink:
                link(name, "elsewhere/missing.dat");
                break;
        }
    }
    const std::string kDates = "elsewhere/dates.bin";
};

TEST_P(ThroughLink, a_write_follows_only_the_links_the_rule_allows) {
    const std::map<std::string, std::string> before = tree();
    const FileFault fault = WriteFileSafely(path("tarih.dat"), kNew);
    if (GetParam().followed) {
        EXPECT_FALSE(fault) << FaultText(fault);
        EXPECT_EQ(content(kDates), kNew);
        // The file was replaced, under the same name; the links are as they were.
        std::map<std::string, std::string> after = tree();
        EXPECT_NE(after[kDates], before.at(kDates));
        after[kDates] = before.at(kDates);
        EXPECT_EQ(after, before);
    } else {
        EXPECT_EQ(fault, FileFault::System(EACCES)) << FaultText(fault);
        EXPECT_EQ(content(kDates), kOld);
        // Nothing made, nothing left behind: no temporary file, no file
        // where the dangling link points.
        EXPECT_EQ(tree(), before);
    }
}

// Reading by the same rule: another user's link in a sticky folder is
// refused as the kernel would refuse it; a link to nothing is no file.
TEST_P(ThroughLink, a_read_follows_only_the_links_the_rule_allows) {
    const ReadResult read = ReadFileSafely(path("tarih.dat"), 1 << 20, true);
    if (GetParam().followed) {
        ASSERT_EQ(read.outcome, Outcome::read) << FaultText(read.fault);
        EXPECT_EQ(read.file.content, kOld);
    } else if (GetParam().links == Links::DanglingOwnLink) {
        EXPECT_EQ(read.outcome, Outcome::missing);
    } else {
        EXPECT_EQ(read.outcome, Outcome::unreadable);
        EXPECT_EQ(read.fault, FileFault::System(EACCES)) << FaultText(read.fault);
        EXPECT_EQ(read.file.content, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, ThroughLink,
    ::testing::Values(
        LinkCase{"own_link_to_own_file", Links::OwnLinkToOwnFile, false, true},
        LinkCase{"chain_of_own_links", Links::ChainOfOwnLinks, false, true},
        LinkCase{"own_link_in_sticky_folder", Links::OwnLinkInStickyFolder, false, true},
        LinkCase{"foreign_link_in_own_sticky_folder", Links::ForeignLinkInStickyFolder, true,
                 false},
        LinkCase{"link_of_the_sticky_folders_owner", Links::LinkOfTheStickyFoldersOwner, true,
                 true},
        LinkCase{"foreign_link_in_another_users_sticky_folder",
                 Links::ForeignLinkInAnotherUsersStickyFolder, true, false},
        LinkCase{"foreign_link_in_folder_without_sticky_bit",
                 Links::ForeignLinkInFolderWithoutStickyBit, true, true},
        LinkCase{"foreign_hop_in_sticky_folder", Links::ForeignHopInStickyFolder, true, false},
        LinkCase{"foreign_folder_link_on_the_way", Links::ForeignFolderLinkOnTheWay, true, false},
        LinkCase{"dangling_own_link", Links::DanglingOwnLink, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands at the name instead of a regular file.
enum class Target { Fifo, Directory, LinkToDevice, LinkToFifo };

struct TargetCase {
    const char* name;
    Target target;
};

class NotRegular : public FilesTest, public ::testing::WithParamInterface<TargetCase> {
   protected:
    void SetUp() override {
        FilesTest::SetUp();
        const std::string file = path("tarih.dat");
        switch (GetParam().target) {
            case Target::Fifo:
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                break;
            case Target::Directory:
                ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
                break;
            case Target::LinkToDevice:
                if (!IsRoot()) GTEST_SKIP() << "making a device node needs root";
                // A private copy of /dev/null, so that nothing outside the test is at stake.
                ASSERT_EQ(::mknod(path("device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
                link("tarih.dat", "device");
                break;
            case Target::LinkToFifo:
                ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
                link("tarih.dat", "fifo");
                break;
        }
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
    }
    struct stat before = {};
};

TEST_P(NotRegular, a_write_is_refused_and_changes_nothing) {
    const std::map<std::string, std::string> entries = tree();
    const FileFault fault = WriteFileSafely(path("tarih.dat"), kNew);
    EXPECT_EQ(fault, GetParam().target == Target::Directory ? FileFault::System(EISDIR)
                                                            : FileFault::Of(Kind::notRegular))
        << FaultText(fault);
    struct stat after = {};
    ASSERT_EQ(::stat(path("tarih.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(tree(), entries) << "a temporary file was left behind";
}

// A pipe nobody writes to would block a plain open and read for ever.
TEST_P(NotRegular, a_read_is_refused_without_waiting) {
    const ReadResult read = ReadFileSafely(path("tarih.dat"), 1 << 20, true);
    EXPECT_EQ(read.outcome, Outcome::unreadable);
    EXPECT_FALSE(read.opened);
    EXPECT_EQ(read.fault, FileFault::Of(Kind::notRegular)) << FaultText(read.fault);
}

INSTANTIATE_TEST_SUITE_P(Targets, NotRegular,
                         ::testing::Values(TargetCase{"fifo", Target::Fifo},
                                           TargetCase{"directory", Target::Directory},
                                           TargetCase{"link_to_a_device", Target::LinkToDevice},
                                           TargetCase{"link_to_a_fifo", Target::LinkToFifo}),
                         [](const auto& info) { return std::string(info.param.name); });

// What stands at the name when the write has checked it; then a link to
// another file takes its place before anything is written.
TEST_F(FilesTest, a_link_swapped_in_after_the_check_is_not_written_through) {
    for (const bool fileBefore : {true, false}) {
        SCOPED_TRACE(fileBefore ? "a regular file" : "no file");
        makeFolder("elsewhere", 0755);
        writeFile("elsewhere/victim.dat", kOld);
        ::unlink(path("tarih.dat").c_str());
        if (fileBefore) writeFile("tarih.dat", std::string(24, '\x01'));
        bool swapped = false;
        SetSafeWriteCheckedHook([&] {
            ::unlink(path("tarih.dat").c_str());
            link("tarih.dat", "elsewhere/victim.dat");
            swapped = true;
        });
        const FileFault fault = WriteFileSafely(path("tarih.dat"), kNew);
        SetSafeWriteCheckedHook({});
        ASSERT_TRUE(swapped);
        EXPECT_EQ(fault, FileFault::System(EACCES)) << FaultText(fault);
        EXPECT_EQ(content("elsewhere/victim.dat"), kOld);
        EXPECT_EQ(std::filesystem::read_symlink(path("tarih.dat")).string(),
                  path("elsewhere/victim.dat"));
        EXPECT_EQ(tree().size(), 3u) << "a temporary file was left behind";
    }
}

// The file a write replaces keeps its permissions, a private one stays
// private; a new one gets what the umask leaves of 0666, as any new file.
TEST_F(FilesTest, a_written_file_keeps_the_old_files_mode_or_gets_the_umasks) {
    struct Row {
        const char* name;
        int before;  // -1: no file yet
        mode_t after;
    };
    const Row rows[] = {
        {"private file", 0600, 0600},
        {"group-readable file", 0640, 0640},
        {"set-user-ID file", 04755, 0755},
        {"new file", -1, 0644},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ::unlink(path("tarih.dat").c_str());
        if (r.before >= 0) {
            writeFile("tarih.dat", kOld);
            ASSERT_EQ(::chmod(path("tarih.dat").c_str(), static_cast<mode_t>(r.before)), 0);
        }
        const mode_t oldMask = ::umask(022);
        const FileFault fault = WriteFileSafely(path("tarih.dat"), kNew);
        ::umask(oldMask);
        EXPECT_FALSE(fault) << FaultText(fault);
        struct stat st = {};
        ASSERT_EQ(::lstat(path("tarih.dat").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, r.after);
        EXPECT_EQ(content("tarih.dat"), kNew);
    }
}

TEST_F(FilesTest, a_read_keeps_to_its_limit) {
    struct Row {
        const char* name;
        std::size_t size, limit;
        bool refuseLarger;
        Outcome outcome;
        std::size_t read;
    };
    const Row rows[] = {
        {"empty file", 0, 24, true, Outcome::read, 0},
        {"exactly the limit", 24, 24, true, Outcome::read, 24},
        {"a byte above the limit, refused", 25, 24, true, Outcome::unreadable, 0},
        {"longer than asked, the rest left unread", 30, 24, false, Outcome::read, 24},
        {"a list of a mebibyte", std::size_t{1} << 20, std::size_t{1} << 20, true, Outcome::read,
         std::size_t{1} << 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string bytes(r.size, 'x');
        for (std::size_t i = 0; i < r.size; i += 7) bytes[i] = static_cast<char>('a' + i % 26);
        writeFile("file", bytes);
        const ReadResult read = ReadFileSafely(path("file"), r.limit, r.refuseLarger);
        EXPECT_EQ(read.outcome, r.outcome);
        if (r.outcome == Outcome::unreadable) {
            EXPECT_EQ(read.fault, FileFault::Of(Kind::tooLarge));
        } else {
            EXPECT_EQ(read.file.content, bytes.substr(0, r.read));
            EXPECT_EQ(read.file.size, r.size);
        }
    }
    EXPECT_EQ(ReadFileSafely(path("none"), 24, true).outcome, Outcome::missing);
    EXPECT_EQ(ReadFileSafely(path("none/deeper"), 24, true).outcome, Outcome::missing);
    writeFile("plain", "x");
    EXPECT_EQ(ReadFileSafely(path("plain/deeper"), 24, true).outcome, Outcome::missing);
}

// A file changed since it was read, in every way a second writer changes
// it, is not written over when the caller says what it read.
TEST_F(FilesTest, a_write_against_what_was_read_refuses_a_changed_file) {
    struct Row {
        const char* name;
        bool before;  // a file when it was read
        void (*change)(FilesTest&);
        const char* after;  // what the file holds after the refused write; nullptr: none
    };
    const Row rows[] = {
        {"appended to", true,
         [](FilesTest& t) { std::ofstream(t.path("list"), std::ios::app) << "2025-03-29 B\n"; },
         "2025-03-28 A\n2025-03-29 B\n"},
        {"rewritten with the same size", true,
         [](FilesTest& t) { t.writeFile("list", "2025-03-28 Z\n"); }, "2025-03-28 Z\n"},
        {"replaced by another file", true,
         [](FilesTest& t) {
             t.writeFile("other", "2025-01-01\n");
             ::rename(t.path("other").c_str(), t.path("list").c_str());
         },
         "2025-01-01\n"},
        {"removed", true, [](FilesTest& t) { ::unlink(t.path("list").c_str()); }, nullptr},
        {"made where there was none", false,
         [](FilesTest& t) { t.writeFile("list", "2025-03-29 B\n"); }, "2025-03-29 B\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ::unlink(path("list").c_str());
        if (r.before) writeFile("list", "2025-03-28 A\n");
        const ReadResult read = ReadFileSafely(path("list"), 1 << 20, true);
        ASSERT_EQ(read.outcome, r.before ? Outcome::read : Outcome::missing);
        // Past the resolution of the file system's clock.
        ::usleep(20000);
        r.change(*this);
        const FileFault fault = WriteFileSafely(path("list"), kNew, &read.file);
        EXPECT_EQ(fault, FileFault::Of(Kind::changed)) << FaultText(fault);
        if (r.after)
            EXPECT_EQ(content("list"), r.after);
        else
            EXPECT_FALSE(std::filesystem::exists(path("list")));
        EXPECT_EQ(tree().size(), r.after ? 1u : 0u) << "a temporary file was left behind";
        // Written without the check, it goes in.
        EXPECT_FALSE(WriteFileSafely(path("list"), kNew));
        EXPECT_EQ(content("list"), kNew);
    }
    // Unchanged, the file is written over as usual.
    const ReadResult read = ReadFileSafely(path("list"), 1 << 20, true);
    EXPECT_FALSE(WriteFileSafely(path("list"), "2025-05-05\n", &read.file));
    EXPECT_EQ(content("list"), "2025-05-05\n");
}

// A writer that appends between the check and the rename loses nothing:
// the rename sees the file is no longer the one checked.
TEST_F(FilesTest, a_change_after_the_check_is_not_written_over) {
    writeFile("list", "2025-03-28 A\n");
    const ReadResult read = ReadFileSafely(path("list"), 1 << 20, true);
    SetSafeWriteCheckedHook([this] {
        ::usleep(20000);
        std::ofstream(path("list"), std::ios::app) << "2025-03-29 B\n";
    });
    const FileFault fault = WriteFileSafely(path("list"), kNew, &read.file);
    SetSafeWriteCheckedHook({});
    EXPECT_EQ(fault, FileFault::Of(Kind::changed)) << FaultText(fault);
    EXPECT_EQ(content("list"), "2025-03-28 A\n2025-03-29 B\n");
    EXPECT_EQ(tree().size(), 1u) << "a temporary file was left behind";
}

TEST_F(FilesTest, folders_for_a_file_are_made_once) {
    EXPECT_FALSE(MakeFoldersFor(path("a/b/c/list.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(path("a/b/c")));
    EXPECT_FALSE(std::filesystem::exists(path("a/b/c/list.txt")));
    EXPECT_FALSE(MakeFoldersFor(path("a/b/c/list.txt")));
    writeFile("plain", "x");
    EXPECT_EQ(MakeFoldersFor(path("plain/sub/list.txt")), FileFault::System(ENOTDIR));
}

}  // namespace
