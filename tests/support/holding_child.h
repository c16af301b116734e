// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace namenswerk::test {

// Another process that holds what this one cannot take away from itself,
// such as a lock that the holders of one process share, until it is let go.
// `take` runs in the child and says whether it got hold; it must keep what
// it took alive (a static local does), since the child never returns.
class HoldingChild {
public:
    explicit HoldingChild(const std::function<bool()> &take)
    {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            const char held = take() ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        char held = 0;
        (void)!::read(ready[0], &held, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        held_ = child_ > 0 && held == 'y';
    }
    ~HoldingChild() { letGo(); }
    HoldingChild(const HoldingChild &) = delete;
    HoldingChild &operator=(const HoldingChild &) = delete;

    bool held() const { return held_; }

    // Ends the child, and with it whatever it held.
    void letGo()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
        }
        held_ = false;
    }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace namenswerk::test
