#pragma once

// A fresh folder for each test, in which files, folders, pipes and links are
// made by plain system calls, with a look at everything in it afterwards.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

class FilesTest : public ::testing::Test {
   public:
    void SetUp() override {
        char name[] = "/tmp/dorvanta-files-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override {
        // Folders a test made unwritable or sticky must not stop the clean-up.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
        ::chmod(root.c_str(), 0755);
        std::filesystem::remove_all(root, ec);
    }

    std::string path(const std::string& name) const { return root + "/" + name; }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream f(path(name), std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(f) << path(name);
        f << bytes;
    }
    std::string content(const std::string& name) const {
        std::ifstream f(path(name), std::ios::binary);
        if (!f) return "(unreadable)";
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    void makeFolder(const std::string& name, mode_t mode) {
        std::filesystem::create_directories(path(name));
        ASSERT_EQ(::chmod(path(name).c_str(), mode), 0);
    }
    // A link at `name` to the absolute path of `to`, owned by `owner` when given.
    void link(const std::string& name, const std::string& to, uid_t owner = uid_t(-1)) {
        ASSERT_EQ(::symlink(path(to).c_str(), path(name).c_str()), 0) << errno;
        if (owner != uid_t(-1)) {
            ASSERT_EQ(::lchown(path(name).c_str(), owner, gid_t(-1)), 0) << errno;
        }
    }
    void own(const std::string& name, uid_t owner) {
        ASSERT_EQ(::chown(path(name).c_str(), owner, gid_t(-1)), 0) << errno;
    }

    // Everything in the folder, links as links: name, then type, inode and a
    // link's target; a file's content is read apart.
    std::map<std::string, std::string> tree() const {
        std::map<std::string, std::string> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            struct stat st = {};
            ::lstat(it->path().c_str(), &st);
            std::string target;
            if (S_ISLNK(st.st_mode)) target = std::filesystem::read_symlink(it->path(), ec);
            out[it->path().lexically_relative(root).string()] =
                std::to_string(st.st_mode & S_IFMT) + " " + std::to_string(st.st_ino) + " " +
                target;
        }
        return out;
    }

    std::string root;
};

// Runs with the environment variable set (or unset, for nullptr) and puts
// the old value back afterwards.
class ScopedEnv {
   public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        m_had = std::getenv(name) != nullptr;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

   private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// Another user's numbers, for links and folders that must not be the
// tester's own; giving a file to them needs root.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr uid_t kThirdUser = 65533;

inline bool IsRoot() { return ::geteuid() == 0; }
