#pragma once
// A full disk in small: runs a piece of work in a forked child whose files
// may not grow beyond a size limit (RLIMIT_FSIZE). SIGXFSZ is ignored there,
// so a write past the limit fails with an error, as on a full disk, instead
// of ending the process. The limit never reaches the test process itself.
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs fn in the child and returns what it returned (0 to 255, its exit
// status), or -1 when the child could not start or did not end normally.
inline int mintRunWithFileSizeLimit(long lngBytes, const std::function<int()> &fn)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(lngBytes);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            _exit(254);
        _exit(fn() & 0xFF);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
