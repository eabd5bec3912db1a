#pragma once
// Runs a piece of a test as a user without the right to override file permissions: root reads and writes any
// file whatever its mode, so checks of what a mode refuses need an ordinary user.
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

struct UnprivilegedUser {
    bool available = false; // false: this process is root and there is no ordinary user to become
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user a child runs as: "nobody" when this process is root, else this process's own user.
inline UnprivilegedUser unprivilegedUser() {
    if (::geteuid() != 0)
        return {true, ::geteuid(), ::getegid()};
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || pw->pw_uid == 0)
        return {};
    return {true, pw->pw_uid, pw->pw_gid};
}

// The exit code of a child that could not give up root.
constexpr int kCannotDropPrivileges = 250;

// Runs the body in a child process as unprivilegedUser(); the child's exit code is the body's result (keep it
// below 250), a signal that ended it gives 128 + its number.
inline int asUnprivilegedUser(const std::function<int()>& body) {
    const UnprivilegedUser user = unprivilegedUser();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (!user.available || ::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(kCannotDropPrivileges);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace corvane::test
