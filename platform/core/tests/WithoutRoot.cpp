/*
 * Runs a test body without root's rights, directly or in a forked child whose exit status carries
 * the result back.
 */
#include "WithoutRoot.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

int giveToNobody(const char* path, const struct stat*, int, FTW*)
{
    // A nonzero result stops the walk and fails the assertion on nftw. lchown changes a link
    // itself, not its target.
    return lchown(path, kNobody, kNogroup);
}

}  // namespace

void RunWithoutRoot(const QString& folder, const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    ASSERT_EQ(nftw(QFile::encodeName(folder).constData(), giveToNobody, 16, FTW_PHYS), 0);
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups go first, because after setuid the process may no longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)
            _exit(2);
        body();
        std::fflush(nullptr);
        // _exit skips the exit handlers inherited from the parent, hence the flush before it.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an unprivileged user failed (wait status " << status << ")";
}

}  // namespace platform::test
