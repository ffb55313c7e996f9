#include "desktop_opener.h"

#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace zel::platform::detail {
namespace {

// How long the opener has to fail: it looks for a program at once, and a viewer it found may
// run for as long as the person reads.
constexpr int kVerdictSteps = 30;
constexpr long kStepNanoseconds = 100L * 1000L * 1000L;

} // namespace

OpenerResult run_desktop_opener(const std::string& target) {
    const std::string opener = QStandardPaths::findExecutable("xdg-open").toStdString();
    if (opener.empty())
        return OpenerResult::no_opener;
    int verdict[2];
    if (::pipe2(verdict, O_CLOEXEC) != 0)
        return OpenerResult::failed;
    // A process between the program and the opener waits for the verdict and then leaves the
    // opener to the system, so that a viewer left running is never the program's child. Only
    // calls safe after fork run in it.
    const pid_t middle = ::fork();
    if (middle == 0) {
        const pid_t run = ::fork();
        if (run == 0) {
            ::setsid();
            ::execl(opener.c_str(), opener.c_str(), target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        char answer = run < 0 ? 'f' : 'o';
        const timespec step{0, kStepNanoseconds};
        for (int i = 0; run > 0 && i < kVerdictSteps; ++i) {
            int status = 0;
            if (::waitpid(run, &status, WNOHANG) == run) {
                answer = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 'o' : 'f';
                break;
            }
            ::nanosleep(&step, nullptr);
        }
        const bool told = ::write(verdict[1], &answer, 1) == 1;
        ::_exit(told ? 0 : 1);
    }
    ::close(verdict[1]);
    char answer = 'f';
    const bool heard = middle > 0 && ::read(verdict[0], &answer, 1) == 1;
    ::close(verdict[0]);
    if (middle > 0)
        ::waitpid(middle, nullptr, 0);
    return heard && answer == 'o' ? OpenerResult::opened : OpenerResult::failed;
}

} // namespace zel::platform::detail
